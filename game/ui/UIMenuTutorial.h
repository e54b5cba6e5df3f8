#pragma once
// The main menu's first steps: a guide is a few dialogue lines (with pictures beside some of
// them) and may end on a mask screen that darkens the menu except for the one control to press
// next; pressing it runs TutorialAct with that screen's step, which chains to the next guide.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/data/TutorialGuideData.h"

namespace hamroll {

class CanvasGroup;
class UIDialoguePanel;

// A control on a mask screen: pressing it runs the tutorial step it is bound to.
class UIMenuTutorialMask : public Component {
    HAMROLL_COMPONENT(UIMenuTutorialMask)
public:
    int step = 0;
    void Awake() override;
    // Authored values: "step", "button" (child path of the control).
    void Load(JsonReader& in) override { in.Read("step", step); in.Read("button", buttonPath_); }

private:
    std::string buttonPath_ = "Target";
};

class UIMenuTutorial : public Component {
    HAMROLL_COMPONENT(UIMenuTutorial)
public:
    using Guide = TutorialGuideData::GuideMessage;

    bool IsActive() const { return gameObject().activeSelf(); }
    void ShowTutorial(int index);
    void HideTutorial();
    void HideTutorialMaskScreen();
    void TutorialAct(int index);

    // The guide whose texts run now (-1 none), the mask screen shown (-1 none).
    int runningGuide() const { return runningGuide_; }
    int shownMask() const;
    // The global layer's dialogue panel, which speaks the guides' lines (null without one).
    UIDialoguePanel* Dialogue() const;

    std::vector<Guide> menuTutorialGuide;
    // Authored values: "guides" ([{"texts": [...], "images": [{"picture", "text"}],
    // "endEvent": n}]); child paths "maskLayer", "masks", "pictures".
    void Load(JsonReader& in) override;

private:
    void Resolve();
    Sequence RunGuide(int index);
    void ShowMaskOnly(int index);
    void HidePictures();

    std::string maskLayerPath_ = "MaskLayer", masksPath_ = "Masks", picturesPath_ = "Pictures";
    Ref<CanvasGroup> maskLayer_;
    std::vector<Ref<GameObject>> maskImage_, guideImage_;
    bool resolved_ = false;
    int runningGuide_ = -1;
    SequenceHandle task_;
};

}  // namespace hamroll
