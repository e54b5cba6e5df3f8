/*
 * Shows one tutorial hint at a time in a panel under the in-game interface, and dims it after a
 * while so it stops covering play. Current finds the panel or builds it from a template,
 * ShowTutorialGuide fills it and restarts the dimming clock, and Update turns that clock into the
 * panel's alpha. The control choice popup shares the panel: opening it hides the hint box, and the
 * next guide brings the box back.
 */
#include "game/ui/UITutorialGuide.h"

#include <algorithm>

#include "engine/core/Ensure.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/StringLoader.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/UIControlSelectPopup.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIParts.h"

namespace hamroll {

namespace {
// Where the panel sits: the in-game interface's "Frame" (or its root).
Transform* PanelParent() {
    UIManager* ui = UIManager::Instance();
    GameUIManager* game = ui ? ui->GameUI() : nullptr;
    if (!game) return nullptr;
    Transform* frame = game->transform().Find("Frame");
    return frame ? frame : &game->transform();
}

UITutorialGuide* Existing(Transform* frame) {
    Transform* t = frame ? frame->Find("Guide") : nullptr;
    return t ? t->gameObject().GetComponent<UITutorialGuide>() : nullptr;
}
}  // namespace

// Uses the lookup alone, so hiding never creates a panel.
void UITutorialGuide::HideShown() {
    if (UITutorialGuide* g = Existing(PanelParent())) g->HideTutorialGuide();
}

UITutorialGuide* UITutorialGuide::Current() {
    Transform* frame = PanelParent();
    if (!frame) return nullptr;
    if (UITutorialGuide* g = Existing(frame)) return g;
    if (!Templates::Get(TemplateName)) return nullptr;
    GameObject* made = Templates::Instantiate(TemplateName, frame);
    if (!made) return nullptr;
    // Existing searches by this name, so it is what lets the next call find this panel instead of
    // building a second one.
    made->SetName("Guide");
    made->SetActive(false);
    return made->GetComponent<UITutorialGuide>();
}

void UITutorialGuide::Load(JsonReader& in) {
    in.Read("guideText", textPath_);
    in.Read("controlPopup", popupPath_);
    in.Read("panel", boxPath_);
    const Json* list = in.Get("guides");
    // Without a "guides" entry the present list is kept; it is cleared only once a real list has
    // been found.
    if (!list) return;
    if (!list->is_array()) return in.Fail("guides", "must be a list");
    guides.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        JsonReader e = in.Element((*list)[i], i, "guides");
        GuideGroup g;
        e.Read("index", g.Index);
        e.Read("text", g.guideText);
        e.Read("group", g.groupPath);
        guides.push_back(std::move(g));
    }
}

// Runs once, and needs the guides already loaded because it binds each one's group here.
void UITutorialGuide::Resolve() {
    if (resolved_) return;
    resolved_ = true;
    guideText_ = ui::FindPart<Text>(*this, textPath_);
    controlPopup_ = ui::FindPart<UIControlSelectPopup>(*this, popupPath_);
    box_ = ui::FindObjectPart(*this, boxPath_);
    for (GuideGroup& g : guides)
        if (!g.groupPath.empty()) g.Group = ui::FindPart<CanvasGroup>(*this, g.groupPath);
}

UIControlSelectPopup* UITutorialGuide::ControlPopup() const {
    // The lookup is lazy, so even this const getter may have to fill the cached references first.
    const_cast<UITutorialGuide*>(this)->Resolve();
    return controlPopup_.Get();
}

void UITutorialGuide::Show() {
    Resolve();
    gameObject().SetActive(true);
}

void UITutorialGuide::HideTutorialGuide() {
    shown_ = -1;
    // A choice left open (the run ended under it) does not come back with the next guide.
    Resolve();
    if (UIControlSelectPopup* p = controlPopup_.Get(); p && p->IsShowing) {
        p->IsShowing = false;
        p->gameObject().SetActive(false);
    }
    gameObject().SetActive(false);
}

void UITutorialGuide::ShowTutorialGuide(int index) {
    Show();
    shown_ = index;
    shownFor_ = 0;
    if (GameObject* box = box_.Get()) box->SetActive(true);
    // The text is chosen by position in the list but the group by its authored Index, so entries
    // should be listed in index order from 0. An index outside the list blanks the text.
    const bool known = index >= 0 && static_cast<size_t>(index) < guides.size();
    if (Text* t = guideText_.Get()) t->SetText(known ? StringLoader::GetString(guides[static_cast<size_t>(index)].guideText) : "");
    for (GuideGroup& g : guides)
        if (CanvasGroup* group = g.Group.Get()) group->alpha = g.Index == index ? 1.0f : 0.0f;
}

void UITutorialGuide::ShowControlPopup() {
    Resolve();
    shownFor_ = 0;
    if (GameObject* box = box_.Get()) box->SetActive(false);
    if (UIControlSelectPopup* p = controlPopup_.Get()) p->Show();
}

float UITutorialGuide::Opacity() const {
    const CanvasGroup* g = GetComponent<CanvasGroup>();
    return g ? g->alpha : 1.0f;
}

void UITutorialGuide::Update() {
    CanvasGroup* g = GetComponent<CanvasGroup>();
    if (!HAMROLL_ENSURE(g, "tutorial guide panel without a CanvasGroup")) return;
    // An open choice holds the clock at zero, keeping the panel fully opaque; a background pause
    // merely stops it.
    if (IsPopupShowing()) shownFor_ = 0;
    else if (!Time::backgroundPaused()) shownFor_ += Time::unscaledDeltaTime();
    // Zero until HoldSeconds have passed, then rising to 1 over FadeSeconds. Halfway through the
    // fade it is 0.5, which puts the alpha midway between 1 and DimAlpha.
    const float fade = std::clamp((shownFor_ - HoldSeconds) / FadeSeconds, 0.0f, 1.0f);
    g->alpha = 1.0f + (DimAlpha - 1.0f) * fade;
}

bool UITutorialGuide::IsPopupShowing() const {
    const UIControlSelectPopup* p = ControlPopup();
    return p && p->IsShowing;
}

}  // namespace hamroll
