#pragma once
// The title screen's part of the interface root: it waits for a touch (a click, a finger, Enter,
// Space or the pad's A) and then leads a new player into the world-1 opening and the tutorial,
// every other player into the main menu. Its look is authored in UI/Title.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class CanvasGroup;
class RectTransform;
class Text;

class TitleScreen : public Component {
    HAMROLL_COMPONENT(TitleScreen)
public:
    // Runs each time the title is shown: title music, fade in from black, touch prompt on, the
    // version line; touches count from 0.5 s on.
    void Begin();
    // A touch: accepted once, after the first 0.5 s; 1.5 s later the scene changes.
    void OnScreenTouched();

    bool isClickable() const { return isClickable_; }
    bool isNext() const { return isNext_; }
    // The last trigger set on the touch-to-start element ("idle" or "confirm").
    const std::string& touchTrigger() const { return touchTrigger_; }

    void OnEnable() override;
    void Update() override;
    // Authored child paths: "versionText", "touchTextGroup", "loadingSpinner", "touchElement",
    // "hamster" (the big hamster, which bobs gently).
    void Load(JsonReader& in) override;

private:
    Sequence Leave();
    void Resolve();

    std::string versionPath_ = "Version", touchPath_ = "Touch", spinnerPath_ = "Spinner", elementPath_ = "Touch/Prompt";
    Ref<Text> versionText_;
    std::string hamsterPath_ = "Hamster";
    Ref<GameObject> touchTextGroup_, loadingSpinner_, touchElement_;
    Ref<RectTransform> hamster_;
    float hamsterY_ = 0, bobClock_ = 0;
    bool resolved_ = false;
    bool isClickable_ = false;
    bool isNext_ = false;
    std::string touchTrigger_;
    float elementClock_ = 0;
};

}  // namespace hamroll
