/*
 * Draws the achievement badges, the unlocked count and the best posted score from the local game
 * services client. Opening the popup clears the last explanation and runs Refresh, which recolours
 * the badges and rewrites the texts. A badge is explained either when its button is pressed or
 * when Update finds the visible focus on it; both ways go through Explain, which keeps the current
 * index in explained_.
 */
#include "game/ui/UIServiceBoardPopup.h"

#include "engine/core/Ensure.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/services/GameServices.h"
#include "engine/services/LocalGameServicesClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SlicedImage.h"
#include "game/core/AchievementCheckManager.h"
#include "game/data/StringLoader.h"
#include "game/ui/UIParts.h"
#include "game/ui/UIScoreCalculatorPanel.h"
#include "game/ui/UISound.h"

namespace hamroll {
namespace {
constexpr int Count = AchievementCheckManager::AchievementCount;
// Unlocked badges: a gold card and the trophy in colour; locked ones: a pale card, the trophy faded.
const Color kLit = Color::White();
const Color kDim{0.35f, 0.3f, 0.3f, 0.4f};
const Color kLitCard{1.0f, 0.85f, 0.42f, 1};
const Color kLockedCard{0.93f, 0.9f, 0.85f, 1};

std::string BadgePath(int i) { return "Window/Badges/Badge" + std::to_string(i); }
// Null when the client in use is of another kind; the board then shows no badge as unlocked and no
// best score.
LocalGameServicesClient* Local() { return dynamic_cast<LocalGameServicesClient*>(&GameServices::Client()); }
}  // namespace

void UIServiceBoardPopup::Awake() {
    player_ = ui::FindPart<Text>(*this, "Window/Player/Name");
    best_ = ui::FindPart<Text>(*this, "Window/Player/Best");
    count_ = ui::FindPart<Text>(*this, "Window/Count");
    detail_ = ui::FindPart<Text>(*this, "Window/Detail");
    ui::OnClick<Button>(*this, "Window/Close", [this] {
        PlayUISE(SoundLibrary::SE::MENU_BUTTON_CANCEL);
        Hide();
    });
    // The index is captured by value, so each button keeps its own badge number after the loop has
    // moved on.
    for (int i = 0; i < Count; ++i) ui::OnClick<Button>(*this, BadgePath(i), [this, i] { Explain(i); });
}

void UIServiceBoardPopup::Open(bool achievements) {
    Show();
    const std::string focus = achievements ? BadgePath(0) : "Window/Close";
    if (Transform* t = transform().Find(focus))
        if (auto* b = t->gameObject().GetComponent<Button>()) EventSystem::SetFocus(b);
}

void UIServiceBoardPopup::OnShow() {
    // With -1 set first, the Explain call at the end of Refresh empties the detail text left from
    // the last visit.
    explained_ = -1;
    Refresh();
}

void UIServiceBoardPopup::Refresh() {
    LocalGameServicesClient* local = Local();
    const std::set<std::string> unlocked = local ? local->UnlockedAchievements() : std::set<std::string>{};
    int lit = 0;
    for (int i = 0; i < Count; ++i) {
        const bool on = unlocked.count(AchievementCheckManager::AchievementId(i)) > 0;
        // Counted before the badge is looked up, so an unlocked achievement whose badge is absent
        // from the layout still shows in the total.
        lit += on;
        Transform* badge = transform().Find(BadgePath(i));
        if (!HAMROLL_ENSURE(badge, "service board without an achievement badge")) continue;
        if (auto* card = badge->gameObject().GetComponent<SlicedImage>()) card->color = on ? kLitCard : kLockedCard;
        if (Transform* icon = badge->Find("Icon"))
            if (auto* img = icon->gameObject().GetComponent<Image>()) img->SetColor(on ? kLit : kDim);
        if (Transform* name = badge->Find("Name"))
            if (auto* text = name->gameObject().GetComponent<Text>())
                text->SetText(StringLoader::GetString("S_ACHIEVEMENT_NAME_" + std::to_string(i)));
    }
    if (Text* t = count_.Get()) t->SetText(std::to_string(lit) + " / " + std::to_string(Count));
    if (Text* t = player_.Get()) t->SetText(GameServices::Client().LocalUserName());
    // Empty when there is no local client or no score has been posted; the line then shows
    // S_BOARD_3 in place of a number.
    auto best = local ? local->BestScore(AchievementCheckManager::leaderboard_tumbleton__adventure_level) : std::nullopt;
    if (Text* t = best_.Get())
        t->SetText(best ? StringLoader::GetString("S_BOARD_2") + " : " + UIScoreCalculatorPanel::GroupThousands(static_cast<int>(*best))
                        : StringLoader::GetString("S_BOARD_3"));
    // Writes the current explanation again, so a refresh while the board is open keeps the chosen
    // badge.
    Explain(explained_);
}

void UIServiceBoardPopup::Explain(int index) {
    // An index outside the badge range becomes -1, which stands for no badge and clears the text.
    explained_ = index >= 0 && index < Count ? index : -1;
    if (Text* t = detail_.Get())
        t->SetText(explained_ < 0 ? "" : StringLoader::GetString("S_ACHIEVEMENT_NAME_" + std::to_string(explained_)) + "\n" +
                                             StringLoader::GetString("S_ACHIEVEMENT_DESC_" + std::to_string(explained_)));
}

void UIServiceBoardPopup::Update() {
    // The base step checks the back key; without this call it would no longer close the board.
    UIPopupBase::Update();
    // The badge under the keyboard or pad focus explains itself.
    Selectable* focused = EventSystem::focused();
    // While no focus is being shown, the badge pressed last keeps its explanation.
    if (!focused || !EventSystem::focusVisible()) return;
    for (int i = 0; i < Count; ++i) {
        // The badge already explained is skipped, so its text is not set again each frame. Focus
        // on anything that is not a badge, such as the close button, matches nothing and leaves
        // the text alone.
        if (i == explained_) continue;
        Transform* badge = transform().Find(BadgePath(i));
        if (badge && &badge->gameObject() == &focused->gameObject()) return Explain(i);
    }
}

std::string UIServiceBoardPopup::BestShown() const { return best_ ? best_->text() : ""; }
std::string UIServiceBoardPopup::CountShown() const { return count_ ? count_->text() : ""; }
std::string UIServiceBoardPopup::DetailShown() const { return detail_ ? detail_->text() : ""; }
// Reads the state back from the icon's colour, so it holds only after a Refresh and relies on
// unlocked icons getting exactly kLit. A missing icon counts as not lit.
bool UIServiceBoardPopup::IsBadgeLit(int index) const {
    Transform* icon = transform().Find(BadgePath(index) + "/Icon");
    auto* img = icon ? icon->gameObject().GetComponent<Image>() : nullptr;
    return img && img->color() == kLit;
}

}  // namespace hamroll
