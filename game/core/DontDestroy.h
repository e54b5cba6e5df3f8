#pragma once
// Keeps one root object, and everything under it, alive for the whole process. A second
// DontDestroy destroys its own object at creation.
#include "engine/core/Object.h"

namespace hamroll {

class DontDestroy : public Component {
    HAMROLL_COMPONENT(DontDestroy)
public:
    static DontDestroy* singleton();
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace hamroll
