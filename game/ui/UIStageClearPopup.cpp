/*
 * Works out and shows the result of a finished run, and leads on to the menu or the ending
 * cutscene. OnShow clears what the last result left, then StageClear takes one of three paths
 * (tutorial, adventure or normal stage), updates the save, fills the texts and starts
 * ResultAnimation, which reveals marks, stars and coins in turn. For stages that paid coins a
 * reward ad can pay the same amount again. The ad and the quit button share isButtonPressed_, so
 * neither can start while the other is under way.
 */
#include "game/ui/UIStageClearPopup.h"

#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "game/core/AchievementCheckManager.h"
#include "game/core/AnalyticsChecker.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/core/MathExtension.h"
#include "game/core/SceneChanger.h"
#include "game/core/StatusManager.h"
#include "game/data/StringLoader.h"
#include "game/map/MapLibrary.h"
#include "game/save/SaveData.h"
#include "engine/ui/SlicedImage.h"
#include "game/ui/AdWatch.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIParts.h"
#include "game/ui/UIStageClearDance.h"
#include "game/ui/UISound.h"

namespace hamroll {

namespace {
constexpr int LastWorld = 10;
constexpr int EndingCutscene = 11;
// The ad button's two looks: offered, and spent.
const Color AdButtonOn{0.96f, 0.65f, 0.23f, 1};
const Color AdButtonOff{0.6f, 0.58f, 0.6f, 1};
// The score gain of an adventure is written in green.
const Color GainColor{0, 1, 0, 1};

}  // namespace

void UIStageClearPopup::Awake() {
    // The back key would only hide the popup, whereas the menu button also runs Quit, which leaves
    // the stage.
    isBackButtonEnabled = false;
    ui::OnClick<Button>(*this, "Window/Menu", [this] { Quit(); });
    ui::OnClick<Button>(*this, "Window/Ad", [this] { OnAdClick(); });
}

// A path that is not in the layout, or has no text on it, is passed over silently.
void UIStageClearPopup::SetText(const char* path, const std::string& s) {
    if (Transform* t = transform().Find(path))
        if (auto* text = t->gameObject().GetComponent<Text>()) text->SetText(s);
}
void UIStageClearPopup::SetActive(const char* path, bool on) {
    if (Transform* t = transform().Find(path)) t->gameObject().SetActive(on);
}

void UIStageClearPopup::OnShow() {
    PlayUISE(SoundLibrary::SE::GAME_RESULT_CLEAR);
    // The popup can be shown again, so marks, stars and coins go back to their unearned look;
    // ResultAnimation switches on what this run earned.
    for (const char* mark : {"Window/Marks/Mark0/Check", "Window/Marks/Mark1/Check", "Window/Marks/Mark2/Check"})
        SetActive(mark, false);
    for (const char* star : {"Window/Stars/Star0", "Window/Stars/Star1", "Window/Stars/Star2"})
        if (Transform* t = transform().Find(star))
            if (auto* img = t->gameObject().GetComponent<Image>()) img->SetSprite("Sprites/UI/StarOff");
    SetActive("Window/Coins", false);
    isButtonPressed_ = false;
    adRunning_ = false;
    StageClear();
    GameUIManager::SetCurrentJoystickActive(false);
    InitializeAdButton();
}

void UIStageClearPopup::StageClear() {
    isBossEndCutscenePlayed_ = false;
    // The zero coin count also matters on the paths that never set it: OnAdClick refuses to start
    // while it is 0.
    calculatedCoinCount_ = coinsPaid_ = starCount_ = 0;
    animatedChecker_.clear();
    if (SoundManager* s = SoundManager::Instance()) s->StopBGM(false);
    GameData* data = GameData::Instance();
    SaveData* save = data ? data->Save() : nullptr;
    GameCtrl* ctrl = GameCtrl::Current();
    StatusManager* stat = ctrl ? ctrl->GetStatusManager() : nullptr;
    if (!data || !save) return;
    const int world = static_cast<int>(data->CurrentWorld);
    // Picks the hamster's line at the end. Tutorial and adventure use 3; a normal stage replaces
    // it with the stars earned.
    int starValue = 3;
    bool coinPanel = false;
    SetActive("Window/Adventure", false);
    SetActive("Window/Ad", false);
    if (auto* dance = ui::FindPart<UIStageClearDance>(*this, "Window/Dance"))
        dance->SetLayout(data->IsTutorial                               ? UIStageClearDance::Layout::Tutorial
                         : data->CurrentStage == StageType::Adventure ? UIStageClearDance::Layout::Adventure
                                                                      : UIStageClearDance::Layout::Stars);
    if (data->IsTutorial) {
        SetActive("Window/Stars", false);
        SetActive("Window/Marks", false);
        coinsPaid_ = ApplyTutorialClear(*save);
        if (coinsPaid_ > 0)
            if (AnalyticsChecker* a = AnalyticsChecker::Instance()) a->CheckTutorialClear();
        CheckAchievement(12);
        SetText("Window/Time", stat ? MathExtension::SecondsToMinute(stat->ElapsedTime()) : "");
        SetText("Window/Best", "");
        if (coinsPaid_ > 0) {
            SetText("Window/Coins", StringLoader::GetString("UI_CLEAR_BONUS6") + " + " + std::to_string(coinsPaid_));
            coinPanel = true;
        }
    } else if (data->CurrentStage == StageType::Adventure) {
        SetActive("Window/Stars", false);
        SetActive("Window/Marks", false);
        // Taken before the status and time below are changed, so AdventureResults can show what
        // this run added.
        const int beforeScore = AdventureScore(*save, world);
        MapLibrary* lib = data->MapLib();
        const int reached = lib ? static_cast<uint8_t>(lib->CurrentLevelIndex()) : 0;
        // The bonus is paid when the saved status differs from the level just reached. Storing
        // that level right away means that playing it again straight after pays nothing.
        if (static_cast<uint8_t>(save->GetAdventureStatus(world)) != reached) {
            if (AnalyticsChecker* a = AnalyticsChecker::Instance()) a->CheckAdventureClear(world);
            save->SetCoin(FirstCompletionCoins, SaveData::Operation::Add);
            save->SetAdventureStatus(world, reached);
            coinsPaid_ = FirstCompletionCoins;
            SetText("Window/Coins", StringLoader::GetString("UI_CLEAR_BONUS6") + " + " + std::to_string(coinsPaid_));
            coinPanel = true;
        }
        const int total = stat ? stat->TotalElapsedTime() : 0;
        // Only a shorter time replaces the record. The best line below reads the save after this,
        // so a new record shows at once.
        if (total < save->GetAdventureTime(world)) save->SetAdventureTime(world, total);
        SetText("Window/Time", MathExtension::SecondsToMinute(total));
        SetText("Window/Best", StringLoader::GetString("UI_MENU_15") + " " +
                                   MathExtension::SecondsToMinute(save->GetAdventureTime(world)));
        AdventureResults(world, beforeScore);
    } else {
        const auto flag = data->CurrentMapFlag();
        // This check and the boss check ask whether the map was cleared before this run, so both
        // have to stand ahead of ApplyStageClear, which is handed the save and this result.
        if (save->GetMapClear(flag) == 0)
            if (AnalyticsChecker* a = AnalyticsChecker::Instance()) a->CheckStageClear(world, static_cast<int>(data->CurrentStage));
        if (data->CurrentStage == StageType::Boss && save->GetMapClear(flag) == 0) {
            // Remembered for Quit, which plays the ending when this was the boss of the last
            // world.
            isBossEndCutscenePlayed_ = true;
            data->IsNewPopupAfterBoss = true;
        }
        SetActive("Window/Stars", true);
        SetActive("Window/Marks", true);
        // Without a status manager the run counts as out of time and not at full health. The call
        // also fills animatedChecker_ with the marks to tick later.
        starCount_ = CalculateStarCount(stat ? stat->IsTimeOut() : true, stat && stat->IsMaxHp(), &animatedChecker_);
        const int seconds = stat ? stat->ElapsedTime() : SaveDataParameter::NoRecordTime;
        ClearReward reward = ApplyStageClear(*save, flag, starCount_, seconds);
        calculatedCoinCount_ = coinsPaid_ = reward.coins;
        starValue = starCount_;
        if (reward.coins > 0) {
            SetText("Window/Coins", StringLoader::GetString("UI_CLEAR_BONUS4") + " + " + std::to_string(reward.coins));
            coinPanel = true;
        }
        // The ad pays the stage's coins a second time, so it is offered only when there were any.
        SetActive("Window/Ad", calculatedCoinCount_ != 0);
        SetText("Window/Time", MathExtension::SecondsToMinute(seconds));
        SetText("Window/Best", StringLoader::GetString("UI_MENU_15") + " " +
                                   MathExtension::SecondsToMinute(save->GetMapTime(flag)));
    }
    // Hamster 2 with one star says S_HAM_2_TALK_01.
    SetText("Window/WinLine", StringLoader::GetString("S_HAM_" + std::to_string(data->CurrentHamsterIndex()) +
                                                      "_TALK_0" + std::to_string(starValue)));
    // The sequence changes only what is on screen; the rewards are settled before it starts, so
    // leaving early costs the player nothing.
    StartSequence(ResultAnimation(coinPanel));
    AchievementCheck();
    // Written once, after the achievement checks, so one write covers the coins, records and
    // status changed above.
    save->Save();
}

void UIStageClearPopup::AchievementCheck() {
    AchievementCheckManager* a = AchievementCheckManager::Instance();
    GameData* data = GameData::Instance();
    if (!a || !data) return;
    a->CalculateScore();
    // The numbers are achievement indexes. An adventure checks 4, 5 and 14; other runs check 1 and
    // 2, plus 0 and 13 in the first world. The last three are checked after either kind.
    if (data->CurrentStage == StageType::Adventure) {
        for (int i : {4, 5, 14}) a->Check(i);
    } else {
        if (data->CurrentWorld == WorldType::World1)
            for (int i : {0, 13}) a->Check(i);
        for (int i : {1, 2}) a->Check(i);
    }
    for (int i : {9, 10, 11}) a->Check(i);
}

void UIStageClearPopup::AdventureResults(int world, int beforeScore) {
    // Needs both the game data and a save; StageClear, which calls this, has already returned if
    // either is missing.
    SaveData* save = GameData::Instance()->Save();
    const int after = AdventureScore(*save, world);
    GameCtrl* ctrl = GameCtrl::Current();
    // Without a run controller the tallies shown are those of a default AdventureCheck.
    const GameCtrl::AdventureCheck tally = ctrl ? ctrl->AdventureChecker : GameCtrl::AdventureCheck{};
    auto line = [](const char* key, int value, const char* join) {
        return StringLoader::GetString(key) + join + std::to_string(value);
    };
    SetActive("Window/Adventure", true);
    SetText("Window/Adventure/Coins", line("UI_CLEAR_BONUS7", tally.earnCoin, " : "));
    SetText("Window/Adventure/Score", line("UI_MENU_17", after, " : "));
    SetText("Window/Adventure/Hearts", line("UI_CLEAR_BONUS8", tally.heartDoor, " X "));
    SetText("Window/Adventure/Times", line("UI_CLEAR_BONUS9", tally.timeDoor, " X "));
    SetText("Window/Adventure/CoinDoors", line("UI_CLEAR_BONUS10", tally.coinDoor, " X "));
    // The gain appears only when the score rose: 1200 before and 1350 after shows +150, while an
    // equal or lower score hides the line.
    SetActive("Window/Adventure/Gain", after - beforeScore >= 1);
    if (after - beforeScore >= 1) {
        SetText("Window/Adventure/Gain", "+" + std::to_string(after - beforeScore));
        if (Transform* t = transform().Find("Window/Adventure/Gain"))
            if (auto* text = t->gameObject().GetComponent<Text>()) text->SetColor(GainColor);
    }
}

// Switches colour, clickability, the two captions and the text together, so the button never shows
// a mix of both states.
void UIStageClearPopup::SetAdButtonLook(bool offered) {
    if (Transform* t = transform().Find("Window/Ad")) {
        if (auto* img = t->gameObject().GetComponent<SlicedImage>()) img->color = offered ? AdButtonOn : AdButtonOff;
        if (auto* b = t->gameObject().GetComponent<Button>()) b->interactable = offered;
    }
    SetActive("Window/Ad/Info", offered);
    SetActive("Window/Ad/Complete", !offered);
    SetText("Window/Ad/Text", StringLoader::GetString(offered ? "UI_MENU_23" : "S_UI_AD_DONE"));
}

// Brings the button back from the spent look an earlier result may have left.
void UIStageClearPopup::InitializeAdButton() {
    SetAdButtonLook(true);
    isAdButtonAvailable_ = true;
}

void UIStageClearPopup::OnHide() {
    // MovieEnd clears the flag when a watch finishes, so this ends only an ad that is still
    // running as the popup closes.
    if (adRunning_) EndRewardAd();
    adRunning_ = false;
}

void UIStageClearPopup::OnAdClick() {
    if (!isAdButtonAvailable_ || isButtonPressed_ || calculatedCoinCount_ == 0) return;
    // Also holds off Quit until MovieEnd releases it, so the player cannot leave in the middle of
    // an ad.
    isButtonPressed_ = true;
    isAdButtonAvailable_ = false;
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_OK);
    adRunning_ = true;
    StartSequence(AdSequence());
}

// Frees the buttons after an ad. True keeps the offer open for another try; false marks it as used
// up for this result.
void UIStageClearPopup::MovieEnd(bool adAvailable) {
    isButtonPressed_ = false;
    isAdButtonAvailable_ = adAvailable;
    adRunning_ = false;
}

Sequence UIStageClearPopup::AdSequence() {
    bool shown = false;
    // WatchRewardAd reports through this reference. The flag lives in the sequence's own frame, so
    // it stays valid while the wait is suspended.
    co_await WatchRewardAd(shown);
    if (!shown) {
        MovieEnd(true);
        if (PopupManager* p = UIManager::Instance() ? UIManager::Instance()->Popup() : nullptr)
            p->ShowDefaultPopup(StringLoader::GetString("S_POPUP_10"), StringLoader::GetString("UI_MENU_19"));
        co_return;
    }
    SetAdButtonLook(false);
    SetText("Window/Coins", StringLoader::GetString("UI_CLEAR_BONUS4") + " + " + std::to_string(calculatedCoinCount_) + " X 2");
    if (SaveData* save = GameData::Instance() ? GameData::Instance()->Save() : nullptr) {
        // Adds only the second half, since the stage clear already paid the first: a reward of 30
        // shows + 30 X 2, adds 30 here and brings coinsPaid_ to 60.
        save->SetCoin(calculatedCoinCount_, SaveData::Operation::Add);
        coinsPaid_ += calculatedCoinCount_;
        save->Save();
    }
    MovieEnd(false);
}

Sequence UIStageClearPopup::ResultAnimation(bool coinPanel) {
    // Real time: the clear popup's animation plays whatever the game's time scale.
    co_await WaitRealtime(1.0f);
    // Marks are ticked one at a time, 0.3 seconds apart. With three of them the coins appear after
    // 1 + 0.9 + 0.5 = 2.4 seconds; with none, after 1.5.
    for (int mark : animatedChecker_) {
        const std::string check = "Window/Marks/Mark" + std::to_string(mark) + "/Check";
        SetActive(check.c_str(), true);
        co_await WaitRealtime(0.3f);
    }
    // There is no wait in this loop, so the earned stars light up together, filled from the first
    // one on.
    for (int i = 0; i < starCount_; ++i) {
        const std::string star = "Window/Stars/Star" + std::to_string(i);
        if (Transform* t = transform().Find(star))
            if (auto* img = t->gameObject().GetComponent<Image>()) img->SetSprite("Sprites/UI/StarOn");
        PlayUISE(SoundLibrary::SE::GAME_RESULT_STAR_GET);
    }
    co_await WaitRealtime(0.5f);
    if (coinPanel) {
        SetActive("Window/Coins", true);
        PlayUISE(SoundLibrary::SE::GAME_RESULT_STAR_BONUS);
    }
    // The dance comes last and plays for each kind of result, with or without coins.
    if (auto* dance = ui::FindPart<UIStageClearDance>(*this, "Window/Dance")) dance->PlayAnimation();
}

void UIStageClearPopup::Quit() {
    if (isButtonPressed_) return;
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_OK);
    // Stays set after leaving, so a second press does nothing; the next OnShow clears it.
    isButtonPressed_ = true;
    isAdButtonAvailable_ = false;
    GameData* data = GameData::Instance();
    // Only the first clear of the last world's boss leads to the ending. Clearing that boss again,
    // like any other result, goes through the run controller.
    if (isBossEndCutscenePlayed_ && data && static_cast<int>(data->CurrentWorld) == LastWorld) {
        data->IsGoToNextLevelAfterCutscene = false;
        data->IsCutsceneSkippable = false;
        data->CurrentCutsceneIndex = EndingCutscene;
        if (SceneChanger* sc = SceneChanger::Instance()) sc->MoveScene(SceneChanger::SceneFlow::Cutscene);
    } else if (GameCtrl* c = GameCtrl::Current()) {
        c->Quit();
    }
    Hide();
}

}  // namespace hamroll
