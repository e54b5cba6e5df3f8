#pragma once
// A full-screen "please wait" indicator (while an ad is fetched): a dimmed screen and a
// spinner, only shown and hidden.
#include "engine/core/Object.h"

namespace hamroll {

class UILoading : public Component {
    HAMROLL_COMPONENT(UILoading)
public:
    void Show() { gameObject().SetActive(true); }
    void Hide() { gameObject().SetActive(false); }
    bool IsShow() const { return gameObject().activeInHierarchy(); }
};

}  // namespace hamroll
