#pragma once
// The in-game guide panel of the tutorial: one picture group per guide (by its Index) with a
// line of text under it, and the control-select popup that the first guide opens. It is the
// template "UITutorialGuide" (UI/Tutorial.json), made under the in-game interface's "Frame" the
// first time a guide needs it; it stays up until hidden (by the next guide, the stage-clear
// popup, or when the in-game interface starts). As it sits over the room while play goes on, a
// picture shown for HoldSeconds of real time fades to DimAlpha so the room shows through.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class CanvasGroup;
class Text;
class UIControlSelectPopup;

class UITutorialGuide : public Component {
    HAMROLL_COMPONENT(UITutorialGuide)
public:
    static constexpr const char* TemplateName = "UITutorialGuide";
    static constexpr float HoldSeconds = 3.0f;
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float DimAlpha = 0.3f;

    struct GuideGroup {
        int Index = 0;
        std::string guideText;  // string key
        std::string groupPath;  // child path of its pictures (a CanvasGroup), may be empty
        Ref<CanvasGroup> Group;
    };

    // The panel of the in-game interface (made there when missing), or null without one.
    static UITutorialGuide* Current();
    // Hides the in-game interface's panel when there is one (makes none).
    static void HideShown();

    void Show();
    void HideTutorialGuide();
    // Shows the panel with the text of the entry at list position `index` and only the
    // pictures of the entries whose Index is `index`.
    void ShowTutorialGuide(int index);
    void ShowControlPopup();
    bool IsPopupShowing() const;
    bool IsShow() const { return gameObject().activeSelf(); }
    // The guide whose pictures are shown (-1 none).
    int ShownGuide() const { return shown_; }
    UIControlSelectPopup* ControlPopup() const;
    Text* GuideText() const { return guideText_.Get(); }
    // The panel's opacity now (1 while a picture is fresh or the popup shows).
    float Opacity() const;

    std::vector<GuideGroup> guides;

    // Authored values: "guides" ([{"index", "text", "group"}]); child paths "guideText",
    // "controlPopup", "panel" (the box of the pictures and text, hidden while the popup shows).
    void Load(JsonReader& in) override;
    void Update() override;

private:
    void Resolve();
    std::string textPath_ = "Box/Text", popupPath_ = "ControlPopup", boxPath_ = "Box";
    Ref<Text> guideText_;
    Ref<UIControlSelectPopup> controlPopup_;
    Ref<GameObject> box_;
    bool resolved_ = false;
    int shown_ = -1;
    float shownFor_ = 0;
};

}  // namespace hamroll
