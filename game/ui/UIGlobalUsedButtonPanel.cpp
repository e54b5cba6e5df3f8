/*
 * Keeps one shared button whose picture and action are swapped by whoever needs it. Load reads the
 * pictures by type, Setup chooses one and stores the action, and a click or Hide uses it up, so
 * Setup is needed again before the next press does anything.
 */
#include "game/ui/UIGlobalUsedButtonPanel.h"

#include "engine/core/Json.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"

namespace hamroll {

void UIGlobalUsedButtonPanel::Awake() {
    Transform* t = transform().Find(imagePath_);
    if (!t) return;
    buttonImage_ = t->gameObject().GetComponent<Image>();
    if (auto* b = t->gameObject().GetComponent<Button>()) b->onClick = [this] { OnClick(); };
}

void UIGlobalUsedButtonPanel::Setup(ButtonType type, std::function<void()> cb) {
    // Covers a Setup that comes before Awake has found the image.
    if (!buttonImage_) Awake();
    for (const ButtonPreset& p : buttonPreset)
        if (p.buttonType == type) {
            if (Image* i = buttonImage_.Get()) i->SetSprite(p.buttonSprite);
            break;
        }
    buttonCallback_ = std::move(cb);
}

void UIGlobalUsedButtonPanel::Show() { gameObject().SetActive(true); }

void UIGlobalUsedButtonPanel::Hide() {
    buttonCallback_ = nullptr;
    gameObject().SetActive(false);
}

void UIGlobalUsedButtonPanel::OnClick() {
    if (!buttonCallback_) return;
    // Taken out and cleared before it runs, so the action may itself call Setup or Hide: a new
    // action set there survives, and the running one isn't destroyed under itself.
    auto action = std::move(buttonCallback_);
    buttonCallback_ = nullptr;
    action();
}

const std::string& UIGlobalUsedButtonPanel::sprite() const {
    // Static, so the returned reference stays valid when there is no image.
    static const std::string none;
    return buttonImage_ ? buttonImage_->sprite() : none;
}

void UIGlobalUsedButtonPanel::Load(JsonReader& in) {
    in.Read("buttonImage", imagePath_);
    const Json* list = in.Get("buttonPreset");
    if (!list) return;
    if (!list->is_array()) {
        in.Fail("buttonPreset", "must be a list");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        JsonReader e = in.Element((*list)[i], i, "buttonPreset");
        ButtonPreset p;
        std::string type;
        e.Read("buttonText", p.buttonText);
        e.Read("buttonSprite", p.buttonSprite);
        e.Read("buttonType", type);
        if (type == "Skip") p.buttonType = ButtonType::Skip;
        else if (type == "Pause") p.buttonType = ButtonType::Pause;
        else if (type == "Close") p.buttonType = ButtonType::Close;
        else {
            // A preset with an unknown type is reported and left out; reading goes on with the
            // next one.
            e.Fail("buttonType", "unknown button type \"" + type + "\"");
            continue;
        }
        buttonPreset.push_back(p);
    }
}

}  // namespace hamroll
