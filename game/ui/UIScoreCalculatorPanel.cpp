/*
 * Turns the player's total score into a rank title, a level and a coin bonus, and shows them on a
 * panel built on first use. The static functions hold the arithmetic; Refresh feeds them the
 * current score and writes the results into the text parts that Resolve found. The save remembers
 * the highest level already paid, so the bonus on offer is the gap between that and the level
 * reached. Claiming it moves the paid level up and redraws the bonus part.
 */
#include "game/ui/UIScoreCalculatorPanel.h"

#include <algorithm>

#include "engine/render/Text.h"
#include "engine/services/GameServices.h"
#include "engine/ui/Button.h"
#include "game/core/AchievementCheckManager.h"
#include "game/core/Constant.h"
#include "game/core/GameData.h"
#include "game/data/StringLoader.h"
#include "game/save/SaveData.h"
#include "game/ui/MenuUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UIMenuParts.h"
#include "game/ui/UIParts.h"
#include "game/ui/UISound.h"

namespace hamroll {
namespace {
using ui::MainMenu;
using ui::SetText;
using ui::TextOf;

// Does nothing when there is no popup manager to show the message.
void Tell(const char* key) {
    if (PopupManager* p = ui::Popups()) p->ShowDefaultPopup(StringLoader::GetString(key), StringLoader::GetString("UI_MENU_19"));
}
// Asks the achievement manager first, falls back to working the total out from the save, and gives
// 0 when neither exists.
int Score() {
    if (AchievementCheckManager* a = AchievementCheckManager::Instance()) return a->CalculateScore();
    const SaveData* save = ui::CurrentSave();
    return save ? AchievementCheckManager::TotalScore(*save) : 0;
}
}  // namespace

// A negative score counts as 0 and a part level is dropped: with a step of 50,000, a score of
// 120,000 is level 2.
int UIScoreCalculatorPanel::Level(int score) { return std::max(0, score) / Constant::ExtendedScore; }
// Levels go on rising after the titles run out, so the index stops at the last one: level 14 still
// gives index 9.
int UIScoreCalculatorPanel::RankIndex(int score) { return std::clamp(Level(score), 0, RankCount - 1); }
// The result runs from 1 to a full step and is never 0: with a step of 50,000, a score of 120,000
// leaves 30,000, while exactly 100,000 leaves 50,000.
int UIScoreCalculatorPanel::PointsToNextLevel(int score) {
    return Constant::ExtendedScore - std::max(0, score) % Constant::ExtendedScore;
}

std::string UIScoreCalculatorPanel::GroupThousands(int value) {
    // Widened before the sign is turned, because the lowest int has no positive counterpart. The
    // minus sign is put back at the end so that it never counts as a digit.
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    // Works from the right, so an inserted comma does not shift the places still to come: 1234567
    // gets one at 4, then one at 1, giving 1,234,567. Three digits or fewer start at 0 or below
    // and stay as they are.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
    return value < 0 ? "-" + digits : digits;
}

void UIScoreCalculatorPanel::Load(JsonReader& in) {
    in.Read("layout", layout_);
    const Json* list = in.Get("rankTextGradients");
    if (!list) return;
    if (!list->is_array()) return in.Fail("rankTextGradients", "must be a list of [fill, outline] colour pairs");
    // Reached only with a proper list, so a missing or wrongly typed value keeps the colours
    // already there. A bad entry ends the loading, and the pairs before it stay.
    rankTextGradients.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& pair = (*list)[i];
        Gradient g;
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string() ||
            !Color::FromHex(pair[0].get<std::string>().c_str(), g.top) ||
            !Color::FromHex(pair[1].get<std::string>().c_str(), g.bottom))
            return in.Fail("rankTextGradients", "entry " + std::to_string(i) + " is not a pair of \"#RRGGBB\" colours");
        rankTextGradients.push_back(g);
    }
}

void UIScoreCalculatorPanel::Awake() {
    for (int i = 0; i < RankCount; ++i) rankString[static_cast<size_t>(i)] = "S_RANK_" + std::to_string(i + 1);
    Resolve();
}

// The tab may be asked for its bonus before it was ever shown, so the layout is built on the
// first call of any kind; the eleven labels are set then too.
void UIScoreCalculatorPanel::Resolve() {
    if (resolved_) return;
    resolved_ = true;
    // Resolve can run before Awake has filled the string keys. Index 0 maps to S_RANK_1, one
    // higher than the index.
    if (rankString[0].empty())
        for (int i = 0; i < RankCount; ++i) rankString[static_cast<size_t>(i)] = "S_RANK_" + std::to_string(i + 1);
    // The layout has to exist before the lookups below, since their paths lead into it.
    ui::BuildLayout<Button>(*this, layout_);
    auto text = [this](const char* path) { return Ref<Text>(ui::FindPart<Text>(*this, std::string("Layout/") + path)); };
    rankText_ = text("Rank");
    levelBonusAmount_ = text("Bonus/Button/Amount");
    // Both lists run in parallel, and the position also picks the string: index 0 gets
    // S_MENU_RANK_1 and index 9, the next bonus line, S_MENU_RANK_10. Moving an entry in one list
    // alone, or in both, changes which text a label shows.
    Ref<Text>* labels[] = {&adventureLevelText_, &totalAdventureScoreText_, &scoreCalculationDescriptionText_,
                           &discoveryText_, &adventureText_, &discoveryDetailText_, &adventureDetailText_,
                           &adventureBonusText_, &bonusDescriptionText_, &nextBonusText_, &rankButtonText_};
    const char* paths[] = {"RankLabel", "Total", "Description", "Discover/Title", "Adventure/Title", "Discover/Detail",
                           "Adventure/Detail", "Bonus/Title", "Bonus/Description", "Bonus/Next", "Leaderboard/Text"};
    for (size_t i = 0; i < std::size(labels); ++i) {
        *labels[i] = text(paths[i]);
        SetText(*labels[i], StringLoader::GetString("S_MENU_RANK_" + std::to_string(i + 1)));
    }
    levelBonusButtonOff_ = ui::FindObjectPart(*this, "Layout/Bonus/Button/Off");
    ui::OnClick<Button>(*this, "Layout/Bonus/Button", [this] { GetLevelBonus(); });
    ui::OnClick<Button>(*this, "Layout/Leaderboard", [this] { GetLeaderboard(); });
}

void UIScoreCalculatorPanel::Show() {
    gameObject().SetActive(true);
    Refresh();
}

void UIScoreCalculatorPanel::Refresh() {
    Resolve();
    const int total = Score();
    // Replaces the bare label from Resolve with the label and the total; the next bonus line is
    // extended the same way.
    SetText(totalAdventureScoreText_, StringLoader::GetString("S_MENU_RANK_2") + " : " + std::to_string(total));
    const int rank = RankIndex(total);
    if (Text* t = rankText_.Get()) {
        t->SetText(StringLoader::GetString(rankString[static_cast<size_t>(rank)]));
        // A rank without an authored pair keeps the colours the text has.
        if (static_cast<size_t>(rank) < rankTextGradients.size()) {
            const Gradient& g = rankTextGradients[static_cast<size_t>(rank)];
            t->SetColor(g.top);
            // Only the outline's colour changes; the width falls back to 4 when the text had no
            // outline.
            t->SetOutline(g.bottom, t->hasOutline() ? t->outlineWidth() : 4.0f);
        }
    }
    RefreshLevelBonus(total, false);
}

void UIScoreCalculatorPanel::RefreshLevelBonus(int calculatedScore, bool isRefreshBottomMenu) {
    Resolve();
    const int level = Level(calculatedScore);
    SetText(nextBonusText_, StringLoader::GetString("S_MENU_RANK_10") + " : " + GroupThousands(PointsToNextLevel(calculatedScore)));
    const SaveData* save = ui::CurrentSave();
    // This is a level, not an amount of coins: the highest one already paid for.
    const int paid = save ? save->GetLevelBonus() : 0;
    const bool open = save && paid < level;
    if (GameObject* off = levelBonusButtonOff_.Get()) off->SetActive(!open);
    // At 200 coins a level, level 5 with 3 paid offers (5 - 3) * 200 = 400.
    SetText(levelBonusAmount_, open ? std::to_string((level - paid) * Constant::ExtendBonus) : "-");
    if (open && isRefreshBottomMenu)
        if (MenuUIManager* m = MainMenu(); m && m->BottomMenu()) m->BottomMenu()->SetNew(MenuFlow::Ranking, true);
}

void UIScoreCalculatorPanel::GetLevelBonus() {
    SaveData* save = ui::CurrentSave();
    if (!save) return;
    // The score is worked out afresh, so the payment follows the current total and not the amount
    // last drawn.
    const int total = Score();
    const int level = Level(total);
    if (save->GetLevelBonus() >= level) return;
    // The amount depends on the old paid level, so it must be added before SetLevelBonus raises
    // that level; the other way round it would come to 0. Saving after both writes the coins and
    // the level together.
    save->SetCoin((level - save->GetLevelBonus()) * Constant::ExtendBonus, SaveData::Operation::Add);
    save->SetLevelBonus(level);
    save->Save();
    if (MenuUIManager* m = MainMenu(); m && m->TopMenu()) m->TopMenu()->Refresh();
    PlayUISE(SoundLibrary::SE::PETSHOP_ITEM_BUY);
    Tell("S_POPUP_1");
    RefreshLevelBonus(total, false);
}

void UIScoreCalculatorPanel::GetLeaderboard() {
    GameData* data = GameData::Instance();
    if (data && data->IsDebug) return Tell("S_FORTEST");
    GameServicesClient& client = GameServices::Client();
    if (!client.IsLocalUserAuthenticated()) return AskGameServicesSignIn();
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_CLICK);
    // The callback captures nothing from the panel, so the answer may arrive after the panel is
    // gone. The board opens only once the score was accepted.
    client.ReportScore(Score(), AchievementCheckManager::leaderboard_tumbleton__adventure_level, [](bool ok) {
        if (ok) GameServices::Client().ShowLeaderboardUI(AchievementCheckManager::leaderboard_tumbleton__adventure_level);
        else Tell("S_POPUP_3");
    });
}

std::string UIScoreCalculatorPanel::RankShown() const { return TextOf(rankText_); }
std::string UIScoreCalculatorPanel::TotalShown() const { return TextOf(totalAdventureScoreText_); }
std::string UIScoreCalculatorPanel::BonusShown() const { return TextOf(levelBonusAmount_); }
std::string UIScoreCalculatorPanel::NextBonusShown() const { return TextOf(nextBonusText_); }
bool UIScoreCalculatorPanel::IsBonusButtonOff() const {
    GameObject* off = levelBonusButtonOff_.Get();
    return off && off->activeSelf();
}

}  // namespace hamroll
