// The stage run: status and clocks, the stage controller's set-up, items, restart and
// resurrection, through the real start-up path into a headless game scene.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "game/player/Player.h"
#include "game/ui/Fade.h"
#include "game/ui/GlobalUIManager.h"
#include "game/core/Constant.h"
#include "game/stage/GameScene.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UIDefaultPopup.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIGameControlPanel.h"
#include "game/ui/UIGameOverPopup.h"
#include "game/ui/UIPausePopup.h"
#include "tests/game/core/StageFixture.h"

namespace hamroll::test {
namespace {

class StageRunTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        MapData map = GroundMap();
        map.Objects.push_back(Object("Key", {8.5f, 2.5f}));
        map.Objects.push_back(Object("Door", {15.5f, 2.5f}, "Door!-1"));
        for (int stage : {1, 5}) WriteMap(1, stage, 1, map);
        WriteMap(1, 4, 1, map);
        WriteMap(1, 7, 1, map);
    }
};

// Both clocks tick 2 s after set-up and then every second; the adventure clock counts down
// from 900; a pause freezes them at a whole second and the first frame after it ticks.
TEST_F(StageRunTest, ClocksTickFromTwoSecondsAndPausesFreezeWholeSeconds) {
    struct Case { int stage; int first; int step; };
    for (Case c : {Case{1, 0, +1}, Case{5, 900, -1}}) {
        SCOPED_TRACE(c.stage);
        ASSERT_TRUE(Start(1, c.stage));
        StatusManager* stat = Stat();
        stat->Setup(stat->OriginHam(), stat->OriginBall());
        Runtime::Steps(119);
        EXPECT_EQ(Clock()->ElapsedTime(), c.first) << "1.98 s: not yet";
        Runtime::Step();
        EXPECT_EQ(Clock()->ElapsedTime(), c.first + c.step) << "2.0 s: the first tick";
        EXPECT_EQ(Clock()->CalculatedAdventureTime(), 1);
        Seconds(0.5f);
        stat->PauseTime();
        Seconds(3);
        EXPECT_EQ(Clock()->ElapsedTime(), c.first + c.step);
        EXPECT_EQ(stat->BonusTimeLeft(), c.stage == 5 ? 0 : 89);
        stat->ResumeTime();
        Runtime::Step();
        EXPECT_EQ(Clock()->ElapsedTime(), c.first + 2 * c.step) << "resumed: ticks at once";
        Runtime::Steps(59);
        EXPECT_EQ(Clock()->ElapsedTime(), c.first + 2 * c.step);
        Runtime::Step();
        EXPECT_EQ(Clock()->ElapsedTime(), c.first + 3 * c.step);
        Runtime::Reset();
    }
}

// Out of focus the run holds still (ball, physics, clocks) and carries on when focus is back.
TEST_F(StageRunTest, TheRunHoldsStillWhileTheWindowIsInTheBackground) {
    ASSERT_TRUE(Start(1, 1));
    StatusManager* stat = Stat();
    stat->Setup(stat->OriginHam(), stat->OriginBall());
    Seconds(2.2f);  // the clock has ticked once
    Input::SimulateKey(KeyCode::D, true);
    Seconds(0.3f);
    const Vector3 at = Ball()->transform().position();
    ASSERT_GT(at.x, 2.6f);
    ASSERT_EQ(Clock()->ElapsedTime(), 1);
    Runtime::BroadcastApplicationPause(true);
    Seconds(3);
    EXPECT_EQ(Ball()->transform().position().x, at.x);
    EXPECT_EQ(Clock()->ElapsedTime(), 1);
    Runtime::BroadcastApplicationPause(false);
    // Coming back opens the pause popup; the run goes on once it is closed.
    UIGameControlPanel* control = GameUIManager::CurrentControl();
    ASSERT_TRUE(control && control->IsPause());
    Seconds(0.5f);
    EXPECT_EQ(Ball()->transform().position().x, at.x);
    control->PausePopup()->Back();
    EXPECT_FALSE(control->IsPause());
    Seconds(0.6f);
    EXPECT_GT(Ball()->transform().position().x, at.x + 1);
    EXPECT_EQ(Clock()->ElapsedTime(), 2);  // 2.5 s of game time before the 3 s away, 0.6 after
    Input::SimulateKey(KeyCode::D, false);
}

TEST_F(StageRunTest, TimeExtensionsAndAdventureTimeOut) {
    ASSERT_TRUE(Start(1, 5));
    Seconds(2.1f);
    ASSERT_EQ(Clock()->ElapsedTime(), 899);
    Stat()->TimeExtend(90);  // a time door
    EXPECT_EQ(Clock()->ElapsedTime(), 989);
    Stat()->GetDamage(1);
    Ctrl()->Resurrection();
    EXPECT_EQ(Clock()->ElapsedTime(), 1169);
    EXPECT_FALSE(Ctrl()->IsCanResurrection());

    // The countdown reaching 0 kills the ball whatever its HP.
    Stat()->TimeExtend(1 - Clock()->ElapsedTime());
    ASSERT_GT(Stat()->CurrentHP(), 0);
    Seconds(1.1f);
    EXPECT_EQ(Clock()->ElapsedTime(), 0);
    EXPECT_TRUE(Ball()->IsDead());
    EXPECT_FALSE(Clock()->IsRunning());
}

TEST_F(StageRunTest, ResurrectionAddsToTheClearTimeInANormalStage) {
    ASSERT_TRUE(Start(1, 1));
    Seconds(3.1f);
    ASSERT_EQ(Clock()->ElapsedTime(), 2);
    Ctrl()->Resurrection();
    EXPECT_EQ(Clock()->ElapsedTime(), 182);
}

TEST_F(StageRunTest, ActTimeLimitZeroTimesOutAtTheFirstTick) {
    ASSERT_TRUE(Start(1, 1));
    GameData::Instance()->CurrentActTimeLimit = 0;
    Stat()->Setup(Stat()->OriginHam(), Stat()->OriginBall());
    Runtime::Steps(119);
    EXPECT_FALSE(Stat()->IsTimeOut());
    Runtime::Step();
    EXPECT_TRUE(Stat()->IsTimeOut());
    EXPECT_EQ(Stat()->BonusTimeLeft(), 0);
}

TEST_F(StageRunTest, HitPointsStayWithinZeroAndTheMaximum) {
    ASSERT_TRUE(Start(1, 1, -1, 100001, 120002));  // 3 HP + 1 from the ball
    StatusManager* stat = Stat();
    ASSERT_EQ(stat->MaxHp(), 4);
    struct Case { int before; int damage; int after; };
    for (Case c : {Case{4, -5, 4}, Case{3, 10, 0}, Case{2, -1, 3}, Case{1, 1, 0}}) {
        stat->GetDamage(stat->CurrentHP() - c.before);
        ASSERT_EQ(stat->CurrentHP(), c.before);
        stat->GetDamage(c.damage);
        EXPECT_EQ(stat->CurrentHP(), c.after) << c.before << " - " << c.damage;
    }
    EXPECT_EQ(stat->IsMaxHp(), false);
}

// What the player sees and hears of the ball: rolling and facing, the orb's speed, falling, a
// hit (red flash and its sound) and the stage clear.
TEST_F(StageRunTest, TheBallShowsAndSoundsWhatHappensToIt) {
    ASSERT_TRUE(Start(1, 1));
    Player* ball = Ball();
    Animator* body = ball->animator();
    ASSERT_TRUE(body && ball->orbcase() && ball->hamsterBody());
    Runtime::Steps(30);
    ASSERT_TRUE(ball->IsGrounded());
    EXPECT_FALSE(body->GetBool("IsMove"));

    struct Roll {
        KeyCode key;
        float facing;
    } rolls[] = {{KeyCode::RightArrow, 1}, {KeyCode::LeftArrow, -1}};
    for (const Roll& r : rolls) {
        Input::SimulateKey(r.key, true);
        Runtime::Steps(12);
        EXPECT_TRUE(body->GetBool("IsMove"));
        EXPECT_FLOAT_EQ(ball->hamsterBody()->transform().localScale().x, r.facing);
        EXPECT_NEAR(ball->orbcase()->GetFloat("speed"), ball->velocity().x / ball->speed(), 0.05f);
        EXPECT_NE(ball->orbcase()->GetFloat("speed"), 0);
        Input::SimulateKey(r.key, false);
    }
    Runtime::Steps(60);
    EXPECT_FALSE(body->GetBool("IsMove"));

    // Lifted off the ground: the "Fall" trigger fires.
    ASSERT_TRUE(ball->IsGrounded());
    ball->WarpPosition({9, 12});
    bool fell = false;
    for (int i = 0; i < 5; ++i) {
        Runtime::Step();
        fell |= body->GetTrigger("Fall") || body->IsInState("Fall");
    }
    EXPECT_TRUE(fell);

    AudioDevice::ClearHistory();
    ball->GetDamage(1);
    Fade* fade = GlobalUIManager::CurrentFade();
    ASSERT_TRUE(fade);
    EXPECT_TRUE(fade->IsFading());
    EXPECT_EQ(fade->OverlayColor().r, 1);
    EXPECT_EQ(fade->OverlayColor().g, 0);
    EXPECT_EQ(Played("GAME_HAMSTER_DAMAGED"), 1);

    Runtime::Steps(90);
    ball->StageClear();
    EXPECT_TRUE(ball->isInvincible);
    EXPECT_TRUE(body->GetTrigger("Clear") || body->IsInState("Clear"));
}

// Kinds that only authored data names must still be known to templates.
TEST(GameComponents, EveryKindAuthoredDataNamesIsRegistered) {
    GameScene::RegisterComponents();
    for (const char* kind : {"TextLocalizer", "FontChanger", "FontLibrary", "TableManager", "InitializeSettings",
                             "TilemapSaveManager", "Player", "StatusManager", "EffectManager"})
        EXPECT_TRUE(ComponentRegistry::Has(kind)) << kind;
}

TEST(AdventureCheck, CoinDoorBonusGrowsByWorldUpToThirty) {
    struct Case { int world; int bonus; };
    for (Case c : {Case{1, 15}, Case{2, 18}, Case{5, 27}, Case{6, 30}, Case{10, 30}}) {
        GameCtrl::AdventureCheck tally;
        tally.coinDoor = 3;
        tally.IsCoinDoorClosed[2] = true;
        tally.Flush(c.world);
        EXPECT_EQ(tally.CoinDoorBonus, c.bonus) << "world " << c.world;
        EXPECT_EQ(tally.coinDoor, 0);
        EXPECT_FALSE(tally.IsClosed(2));
    }
}

// The master key works for the run it was chosen for; a restart runs without it, and the
// item was paid for once.
TEST_F(StageRunTest, MasterKeyThenRestart) {
    const int masterKey = static_cast<int>(Constant::ItemType::MasterKey);
    beforeRun_ = [&](GameData& data) { data.Save()->SetItemCount(masterKey, 2, SaveData::Operation::Overwrite); };
    ASSERT_TRUE(Start(1, 1, masterKey));
    EXPECT_TRUE(Ctrl()->IsMasterKeyGet());
    EXPECT_EQ(Stat()->CurrentHoldKeys(), 1);
    EXPECT_EQ(GameData::Instance()->CurrentItemIndex, -1);
    EXPECT_EQ(Save()->GetItemCount(masterKey), 1);

    Ctrl()->Restart();
    EXPECT_TRUE(Ctrl()->IsPause());
    EXPECT_EQ(Time::timeScale(), 0);
    Seconds(2.2f);
    ASSERT_TRUE(Map()->IsMapReady());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Ctrl()->IsQuitOrRestart());
    EXPECT_FALSE(Ctrl()->IsMasterKeyGet());
    EXPECT_EQ(Stat()->CurrentHoldKeys(), 0);
    EXPECT_EQ(Save()->GetItemCount(masterKey), 1);
}

// Spending an item takes one off its count, never below 0; the restarted run can resurrect again.
TEST_F(StageRunTest, ItemCountFloorAndResurrectionAfterRestart) {
    const int almond = static_cast<int>(Constant::ItemType::Almond);
    beforeRun_ = [&](GameData& data) { data.Save()->SetItemCount(almond, 0, SaveData::Operation::Overwrite); };
    ASSERT_TRUE(Start(1, 1, almond));
    EXPECT_EQ(Save()->GetItemCount(almond), 0);
    Ctrl()->Resurrection();
    ASSERT_FALSE(Ctrl()->IsCanResurrection());
    Ctrl()->Restart();
    Seconds(2.2f);
    EXPECT_TRUE(Ctrl()->IsCanResurrection());
    EXPECT_EQ(Save()->GetItemCount(almond), 0);
}

TEST_F(StageRunTest, MissingHamsterStopsTheRunWithOneLine) {
    LogCapture log;
    EXPECT_FALSE(Start(1, 1, -1, 999));
    ASSERT_NE(Ctrl(), nullptr);
    EXPECT_FALSE(Ctrl()->HasRun());
    EXPECT_TRUE(log.Contains("에러 : 그런 햄스터는 지구상에 존재하지 않아요. : 999"));
    EXPECT_EQ(Map()->BuildCount(), 0);
}

// The game-over step pauses the clocks and asks; going to the menu gives time back.
TEST_F(StageRunTest, GameOverPausesAndQuitReturnsTheTimeScale) {
    ASSERT_TRUE(Start(1, 1));
    Stat()->GetDamage(99);
    Ball()->Dead();
    UIGameControlPanel* control = GameUIManager::CurrentControl();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->IsGameOverShown());
    EXPECT_TRUE(Stat()->isStarBonusPause);
    EXPECT_TRUE(Clock()->isPause);
    // The game-over popup: quit goes to the main menu.
    UIGameOverPopup* popup = control->GameOverPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsShow());
    popup->Quit();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(SceneChanger::Instance()->IsDuringMoveScene());
    Seconds(3);
    EXPECT_EQ(SceneChanger::Instance()->CurrentScene(), SceneChanger::SceneFlow::MainMenu);
    EXPECT_FALSE(SceneChanger::Instance()->IsDuringMoveScene());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(GameCtrl::Current(), nullptr);
}

}  // namespace
}  // namespace hamroll::test
