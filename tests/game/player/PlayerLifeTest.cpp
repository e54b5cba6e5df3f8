// The ball's damage, invincibility, healing, death and resurrection, the key-chain boost and
// the slowing debuff, in a headless stage with the real status and run controller.
#include <gtest/gtest.h>

#include "engine/render/DebugOverlay.h"
#include "game/player/PlayerDebugKeys.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace hamroll {
namespace {

using test::BallSceneTest;

constexpr Color kWhite = Color::White();
constexpr Color kYellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
constexpr Color kGreen{0, 1, 0, 1};

class PlayerLifeTest : public BallSceneTest {
protected:
    // Hamster 100001: 3 HP, 3 keys, speed 11; ball 120001 adds nothing.
    void SetUp() override {
        BallSceneTest::SetUp();
        ASSERT_TRUE(StartRun(100001, 120001, {9, 2.5f}));
        GroundRow(0, 17, 1);
        ASSERT_TRUE(SettleOnGround());
    }
    Color Tint() const { return player_->bodyRenderer()->color(); }
    // Frames until the ball is no longer invincible (at most `limit`).
    int FramesInvincible(int limit = 600) {
        int n = 0;
        while (player_->isInvincible && n < limit) { Runtime::Step(); ++n; }
        return n;
    }
};

TEST_F(PlayerLifeTest, AHitCostsHpAndBlinksForASecond) {
    ctrl_->IsNoMiss = true;
    player_->GetDamage(1);
    EXPECT_EQ(status_->CurrentHP(), 2);
    EXPECT_FALSE(ctrl_->IsNoMiss);
    EXPECT_TRUE(player_->isInvincible);
    int toggles = 0;
    bool shown = player_->ren()->enabled();
    int frames = 0;
    while (player_->isInvincible && frames < 120) {
        // A second hit while invincible changes nothing.
        player_->GetDamage(1);
        Runtime::Step();
        ++frames;
        if (player_->ren()->enabled() != shown) { ++toggles; shown = !shown; }
    }
    EXPECT_EQ(status_->CurrentHP(), 2);
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_GE(toggles, 8);  // every 0.1 s, that is every 7th frame
    EXPECT_LE(toggles, 10);
    EXPECT_TRUE(player_->ren()->enabled());  // shown again at the end
    EXPECT_EQ(Tint(), kWhite);
}

TEST_F(PlayerLifeTest, TheAlmondTintsGreenForTwoSecondsAfterEachHit) {
    player_->SetInvincibleBuff(1);
    for (int hit = 0; hit < 2; ++hit) {
        player_->GetDamage(1);
        EXPECT_EQ(Tint(), kGreen) << "hit " << hit;
        EXPECT_NEAR(FramesInvincible(), 120, 1) << "hit " << hit;
        EXPECT_EQ(Tint(), kWhite) << "hit " << hit;
    }
}

TEST_F(PlayerLifeTest, AHitAtOneHpKillsWithoutBlinking) {
    player_->GetDamage(2);
    Runtime::Steps(80);
    status_->GetKey(1);
    status_->GetKey(1);
    ASSERT_EQ(chain_->keys, 2);
    player_->GetDamage(1);
    EXPECT_EQ(status_->CurrentHP(), 0);
    EXPECT_TRUE(player_->IsDead());
    EXPECT_FALSE(player_->gameObject().activeSelf());
    EXPECT_FALSE(player_->isInvincible);
    EXPECT_TRUE(player_->ren()->enabled());
    EXPECT_EQ(chain_->keys, 0);                // the trailing keys are hidden...
    EXPECT_EQ(status_->CurrentHoldKeys(), 2);  // ...but the ball still holds its keys
}

TEST_F(PlayerLifeTest, KillSwitchAndHealing) {
    player_->Heal(5);
    EXPECT_EQ(status_->CurrentHP(), 3);  // at most the maximum
    player_->GetDamage(1);
    Runtime::Steps(80);
    player_->Heal(1);
    EXPECT_EQ(status_->CurrentHP(), 3);
    player_->GetDamage(999);
    EXPECT_EQ(status_->CurrentHP(), 0);
    EXPECT_TRUE(player_->IsDead());
}

TEST_F(PlayerLifeTest, ResurrectionBringsTheBallBackWithTwoHpAndItsKeysButNoBoostNorSlowing) {
    player_->SetBoostBuff(2);
    for (int i = 0; i < 3; ++i) status_->GetKey(1);
    ASSERT_TRUE(player_->isBoost());
    player_->SetCannonBullet(true);
    player_->SetSpeedDebuff(3, 5);  // dies while slowed
    player_->GetDamage(999);
    ASSERT_TRUE(player_->IsDead());
    EXPECT_FALSE(player_->isBoost());

    player_->Resurrection();
    EXPECT_FALSE(player_->IsDead());
    EXPECT_TRUE(player_->gameObject().activeSelf());
    EXPECT_EQ(status_->CurrentHP(), 2);
    EXPECT_EQ(chain_->keys, 3);
    EXPECT_TRUE(chain_->apple);
    EXPECT_TRUE(player_->sweatEffect()->activeSelf());  // the chain is full
    EXPECT_TRUE(player_->isInvincible);
    EXPECT_FALSE(player_->isBoost());
    EXPECT_FLOAT_EQ(player_->speed(), 11);
    EXPECT_EQ(Tint(), kWhite);
    // The ball picks up where it lay: on the ground, rolling again.
    Input::SimulateKey(KeyCode::RightArrow, true);
    Runtime::Steps(10);
    EXPECT_FLOAT_EQ(player_->velocity().x, 11);
}

TEST_F(PlayerLifeTest, TheNutBoostsOnlyWhileTheChainIsFull) {
    player_->SetBoostBuff(2);
    status_->GetKey(1);
    status_->GetKey(1);
    EXPECT_FLOAT_EQ(player_->speed(), 11);
    EXPECT_EQ(Tint(), kWhite);
    status_->GetKey(1);  // the third key fills the chain
    EXPECT_FLOAT_EQ(player_->speed(), 13);
    EXPECT_EQ(Tint(), kYellow);
    EXPECT_TRUE(player_->sweatEffect()->activeSelf());
    status_->ResetKeys();  // handed in at the door
    EXPECT_FLOAT_EQ(player_->speed(), 11);
    EXPECT_EQ(Tint(), kWhite);
    EXPECT_FALSE(player_->sweatEffect()->activeSelf());
    EXPECT_EQ(chain_->keys, 0);
}

TEST_F(PlayerLifeTest, SlowingKeepsTheDirectionAndClampsTheSpeed) {
    Data_HamsterRow h = status_->OriginHam();
    h.m_MaxSpeed = 10;
    status_->Setup(h, status_->OriginBall());
    player_->SpeedCalculate();
    for (float v : {10.0f, -10.0f}) {
        player_->ResetDebuff();
        player_->SetVelocity({v, 0});
        player_->SetSpeedDebuff(3, 2);
        EXPECT_FLOAT_EQ(player_->speed(), 7);
        EXPECT_FLOAT_EQ(player_->velocity().x, v > 0 ? 7 : -7);
        EXPECT_EQ(Tint(), player_->debuffColor());
    }
}

TEST_F(PlayerLifeTest, ASecondSlowingHitRestartsTheTime) {
    player_->SetSpeedDebuff(3, 2);
    Runtime::Steps(60);
    player_->SetSpeedDebuff(3, 2);
    Runtime::Steps(118);  // 2.97 s after the first hit: still slow
    EXPECT_FLOAT_EQ(player_->speed(), 8);
    Runtime::Steps(4);  // past 3 s
    EXPECT_FLOAT_EQ(player_->speed(), 11);
    EXPECT_EQ(Tint(), kWhite);
}

TEST_F(PlayerLifeTest, RefreshEndsABlinkAndASlowDownOfTheLastRun) {
    player_->SetInvincibleBuff(1);
    player_->GetDamage(1);
    player_->SetSpeedDebuff(3, 5);
    Runtime::Steps(7);  // in the middle of a blink
    player_->Refresh();
    EXPECT_FALSE(player_->isInvincible);
    EXPECT_TRUE(player_->ren()->enabled());
    EXPECT_EQ(Tint(), kWhite);
    EXPECT_FLOAT_EQ(player_->speed(), 11);
    Runtime::Steps(200);
    EXPECT_FALSE(player_->isInvincible);
    EXPECT_FLOAT_EQ(player_->speed(), 11);
}

TEST_F(PlayerLifeTest, DebugKeysComeFromTheRecordedInput) {
    PlayerDebugKeys::InstallOverlayKey();
    DebugOverlay::SetVisible(false);
    auto tap = [](KeyCode key) {
        Input::SimulateKey(key, true);
        Input::SimulateKey(key, false);
        Runtime::Step();
    };
    const test::TempDir dir;
    const auto file = dir / "keys.input";
    ASSERT_TRUE(Input::StartRecording(file));
    tap(KeyCode::F5);  // the overlay is hidden: no damage
    tap(KeyCode::F3);
    tap(KeyCode::F5);
    Input::StopRecording();
    EXPECT_TRUE(DebugOverlay::visible());
    EXPECT_EQ(status_->CurrentHP(), 2);
    FramesInvincible();

    // The replay shows the overlay and hits the ball in the same frames; a live F3 is ignored.
    DebugOverlay::SetVisible(false);
    ASSERT_TRUE(Input::StartReplay(file));
    for (int i = 0; i < 3; ++i) tap(KeyCode::F3);
    EXPECT_TRUE(DebugOverlay::visible());
    EXPECT_EQ(status_->CurrentHP(), 1);
    DebugOverlay::SetVisible(false);
}

}  // namespace
}  // namespace hamroll
