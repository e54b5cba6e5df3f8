#pragma once
// A key held in a spider's web in the tutorial: it counts as one of the map's keys but cannot be
// taken until the tutorial guide releases it; then the web vanishes and the key is an ordinary
// key of the map.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/StageObjects.h"

namespace hamroll {

class Key;

class TutorialKeyWeb : public Component, public IMapKey {
    HAMROLL_COMPONENT(TutorialKeyWeb)
public:
    // Frees the key: dust, the key moved out of the web and activated, the web deactivated.
    void KeyRelease();
    Key* HeldKey() const;

    void Awake() override;
    void OnDestroy() override;

private:
    Ref<Key> key_;
};

}  // namespace hamroll
