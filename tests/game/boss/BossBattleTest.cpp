// The boss fight on a real game scene: the opening, switches, cannons, the gauge, the death
// sequence and the shape of a boss's script.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "game/boss/BossApple.h"
#include "game/boss/BossBattleManager.h"
#include "game/boss/BossKinds.h"
#include "game/monsters/BulletBase.h"
#include "game/monsters/BulletPool.h"
#include "game/data/StringLoader.h"
#include "game/ui/Fade.h"
#include "game/ui/UIBossBattle.h"
#include "game/ui/UIDialoguePanel.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/UIGameControlPanel.h"
#include "tests/game/core/StageFixture.h"

namespace hamroll {

// A boss whose script only notes what it reaches: the time of its first step and the beats it
// has taken.
class ScriptedBoss : public BossMonsterBase {
    HAMROLL_COMPONENT(ScriptedBoss)
public:
    double firstStepAt = -1;
    int beats = 0;
    using BossMonsterBase::Shuffle;

protected:
    Sequence RunStep(int) override {
        if (firstStepAt < 0) firstStepAt = Time::time();
        co_await NextBeat();
        ++beats;
        co_await WaitSeconds(0.5f);
    }
};

namespace test {
namespace {

class BossBattleTest : public StageFixture {
protected:
    static BossBattleManager* Fight() { return BossBattleManager::Current(); }
    static std::vector<BossValueSwitch*> Switches() { return StageObjects::All<BossValueSwitch>(); }
    static std::vector<BossWaterCannon*> Cannons() { return StageObjects::All<BossWaterCannon>(); }
    static UIGameControlPanel* Control() { return GameUIManager::CurrentControl(); }

    // The arena: a switch at (9.5, 2.5) on the ground, the boss to the left, a cannon that
    // deals the hit and a spare one to the right.
    void WriteArena(int world) {
        MapData map = GroundMap({14.5f, 2.5f});
        map.WorldIndex = world;
        map.StageIndex = 4;
        map.Objects.push_back(Object("PracticeBoss", {2.5f, 4}, "Boss_Practice!0"));
        map.Objects.push_back(Object("ValveSwitch", {9.5f, 2.5f}));
        map.Objects.push_back(Object("WaterCannon", {12, 3}));
        map.Objects.push_back(Object("WaterCannonSpare", {16, 3}));
        WriteMap(world, 4, 1, map);
    }
    // Starts the arena and steps through the opening, reading its lines.
    bool Fighting(int world) {
        WriteArena(world);
        if (!Start(world, 4)) return false;
        for (int i = 0; i < 600 && Fight()->IsOpening(); ++i) {
            ReadDialogueLine();
            Runtime::Step();
        }
        return Fight()->IsBossBattle() && !Fight()->IsOpening();
    }
    // Drops the ball onto the switch from above; true once it is pushed.
    static bool LandOnSwitch() {
        Ball()->WarpPosition({9.5f, 6.5f});
        for (int i = 0; i < 90; ++i) {
            Runtime::Step();
            if (Switches()[0]->IsPushed()) return true;
        }
        return false;
    }
    static bool Until(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Runtime::Step();
            if (done()) return true;
        }
        return done();
    }
};

TEST_F(BossBattleTest, TheOpeningPausesPlayUntilTheIntroductionThenTheGaugeIsFull) {
    WriteArena(1);
    ASSERT_TRUE(Start(1, 4));
    ASSERT_TRUE(Fight()->IsOpening());
    Runtime::Step();  // switches and cannons register as they start
    EXPECT_TRUE(Ball()->isFreeze());
    EXPECT_EQ(Played("GAME_BOSS_APPEAR"), 1);
    ASSERT_EQ(Switches().size(), 1u);
    EXPECT_EQ(Fight()->ValueSwitches().size(), 1u) << "the switch registered after the boss opened the fight";
    EXPECT_EQ(Fight()->Cannons().size(), 2u);
    EXPECT_FALSE(Fight()->Boss()->IsAttackStart());
    EXPECT_FALSE(Fight()->Boss()->IsKey) << "a boss carries no key";
    ASSERT_TRUE(Until([] { ReadDialogueLine(); return !Fight()->IsOpening(); }, 5));
    EXPECT_TRUE(Fight()->Boss()->IsAttackStart());
    EXPECT_FALSE(Ball()->isFreeze());
    EXPECT_EQ(Fight()->BossHp(), 3);
    EXPECT_EQ(BossBattleManager::BossTalkKey(3), "S_BOSS_TALK_3_BOSS");
    EXPECT_EQ(BossBattleManager::HamsterTalkKey(3, 2), "S_BOSS_TALK_3_HAM_2");
}

// The opening shows the boss's line, then the hamster's,
// each until it is closed, and only then lets the fight begin.
TEST_F(BossBattleTest, TheOpeningWaitsForTheBossLineAndTheHamstersAnswer) {
    WriteArena(1);
    ASSERT_TRUE(Start(1, 4));
    UIDialoguePanel* talk = GlobalUIManager::Current()->Dialogue();
    ASSERT_NE(talk, nullptr);
    // A line is written out letter by letter: it is compared once it stands whole.
    auto writesWhole = [talk](const char* key) {
        const std::string whole = UIDialoguePanel::WithLineBreaks(StringLoader::GetString(key));
        return Until([&] { return talk->TextShown() == whole; }, 10);
    };
    Seconds(2.1f);
    ASSERT_TRUE(talk->IsShow());
    EXPECT_TRUE(writesWhole("S_BOSS_TALK_1_BOSS")) << talk->TextShown();
    EXPECT_TRUE(talk->IsSystemText()) << "the boss's line is not the hamster's to say";
    Seconds(3);
    EXPECT_TRUE(Fight()->IsOpening()) << "the line waits for the player";
    talk->Close();
    Runtime::Step();
    ASSERT_TRUE(talk->IsShow());
    EXPECT_TRUE(writesWhole("S_BOSS_TALK_1_HAM_100001")) << talk->TextShown();
    EXPECT_EQ(Played("BGM_BOSS"), 0);
    talk->Close();
    ASSERT_TRUE(Until([] { ReadDialogueLine(); return !Fight()->IsOpening(); }, 4));  // the boss introduction plays 2.8 s
    EXPECT_FALSE(talk->IsShow());
    EXPECT_EQ(Played("BGM_BOSS"), 1);
    EXPECT_FALSE(Ball()->isFreeze());
}

// The ice world's bonus arena has a boss of its own: its opening shows that boss's picture and
// lines, not the world boss's, whose arena keeps its own.
struct ArenaCase {
    int stage;
    const char* bossLine;
    const char* hamsterLine;
    const char* picture;
};
void PrintTo(const ArenaCase& c, std::ostream* os) { *os << "stage " << c.stage; }
class BossArenaTest : public BossBattleTest, public ::testing::WithParamInterface<ArenaCase> {};

TEST_P(BossArenaTest, OpensWithItsOwnBossPictureAndLines) {
    const ArenaCase& c = GetParam();
    MapData map = GroundMap({14.5f, 2.5f});
    map.WorldIndex = 5;
    map.StageIndex = c.stage;
    map.Objects.push_back(Object("PracticeBoss", {2.5f, 4}, "Boss_Practice!0"));
    WriteMap(5, c.stage, 1, map);
    ASSERT_TRUE(Start(5, c.stage));
    UIDialoguePanel* talk = GlobalUIManager::Current()->Dialogue();
    ASSERT_TRUE(Until([talk] { return talk->IsShow(); }, 5));
    EXPECT_EQ(talk->NewText(), StringLoader::GetString(c.bossLine));
    talk->Close();
    Runtime::Step();
    EXPECT_EQ(talk->NewText(), StringLoader::GetString(c.hamsterLine));
    const Transform* picture = GameUIManager::CurrentBoss()->Cutscene()->transform().Find("Portrait/Picture");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->gameObject().GetComponent<Image>()->sprite(), c.picture);
}

INSTANTIATE_TEST_SUITE_P(IceWorld, BossArenaTest,
                         ::testing::Values(ArenaCase{4, "S_BOSS_TALK_5_BOSS", "S_BOSS_TALK_5_HAM_100001",
                                                     "Sprites/Boss/Illust/Boss_BigYeti"},
                                           ArenaCase{8, "S_BOSS_TALK_5_8_BOSS", "S_BOSS_TALK_5_8_HAM_100001",
                                                     "Sprites/Boss/Illust/Boss_Snowman"}));

// Each cannon hit costs one point; the last one starts the death sequence, which clears the
// stage. World 10's first cannon must be loaded with the apple before every shot.
class BossGaugeTest : public BossBattleTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(BossGaugeTest, TheBossFallsAfterThreeHitsOrFiveInTheLastWorld) {
    const auto [world, hits] = GetParam();
    ASSERT_TRUE(Fighting(world));
    ASSERT_EQ(Fight()->MaxGauge(), hits);
    BossWaterCannon* first = Cannons()[0];
    EXPECT_EQ(first->IsNeedToLaunch(), world == 10);
    EXPECT_FALSE(Cannons()[1]->IsNeedToLaunch());
    Stat()->GetDamage(-99);  // the practice boss shoots back; this is about the gauge
    for (int hit = 1; hit <= hits; ++hit) {
        SCOPED_TRACE("hit " + std::to_string(hit));
        if (first->IsNeedToLaunch()) {
            Ball()->SetCannonBullet(true);
            Ball()->WarpPosition({12, 3});
            ASSERT_TRUE(Until([&] { return first->IsLaunched(); }, 0.5f));
            EXPECT_FALSE(Ball()->IsGetBullet());
        }
        ASSERT_TRUE(LandOnSwitch());
        ASSERT_TRUE(Until([&] { return Fight()->BossHp() == hits - hit; }, 3));
        if (hit < hits) {
            ASSERT_TRUE(Until([] { return !Switches()[0]->IsPushed(); }, 1));
        }
    }
    EXPECT_TRUE(Fight()->IsDying());
    ASSERT_TRUE(Until([] { return Control()->IsStageClearShown(); }, 4));
    EXPECT_FALSE(Fight()->Boss()->gameObject().activeSelf());
    EXPECT_EQ(Played("GAME_BOSS_DESTROY"), 1);
}
// World and hits.
INSTANTIATE_TEST_SUITE_P(Worlds, BossGaugeTest, ::testing::Values(std::pair{1, 3}, std::pair{10, 5}));

TEST_F(BossBattleTest, AnUnloadedCannonInTheLastWorldOnlyPuffsAndPopsTheSwitchesUp) {
    ASSERT_TRUE(Fighting(10));
    ASSERT_TRUE(LandOnSwitch());
    ASSERT_TRUE(Until([] { return !Switches()[0]->IsPushed(); }, 3));
    Seconds(2);
    EXPECT_EQ(Fight()->BossHp(), 5);
    EXPECT_TRUE(Cannons()[0]->IsLaunchEnabled());
    EXPECT_FALSE(Fight()->IsCannonLanched());
}

// Pressed only by landing on it: not by rolling over it, not by resting on it.
TEST_F(BossBattleTest, OnlyALandingFromAbovePressesAValveSwitch) {
    struct Case {
        const char* name;
        Vector2 from;
        int hold;  // arrow held: -1 left, 1 right
        bool pressed;
    } cases[] = {
        {"falling onto it", {9.5f, 6.5f}, 0, true},
        {"rolling over it from the side", {6.5f, 2.5f}, 1, false},
        {"standing on it", {9.5f, 2.5f}, 0, false},
    };
    ASSERT_TRUE(Fighting(1));
    Stat()->GetDamage(-99);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Switches()[0]->Restore();
        Runtime::Step();
        Ball()->WarpPosition(c.from);
        if (c.hold) Input::SimulateKey(KeyCode::RightArrow, true);
        bool pressed = false;
        for (int i = 0; i < 60 && !pressed; ++i) {
            Runtime::Step();
            pressed = Switches()[0]->IsPushed();
        }
        Input::SimulateKey(KeyCode::RightArrow, false);
        EXPECT_EQ(pressed, c.pressed);
        if (c.hold) {
            EXPECT_GT(Ball()->transform().position().x, 10.5f) << "the ball rolled past the switch";
        }
        Seconds(3);  // a press fires the cannon; let it finish
    }
}

TEST_F(BossBattleTest, TheClearWaitsForTheBallToComeBack) {
    ASSERT_TRUE(Fighting(1));
    for (int hit = 0; hit < 3; ++hit) Fight()->GetDamage(1);
    ASSERT_TRUE(Fight()->IsDying());
    Stat()->GetDamage(99);
    Ball()->Dead();
    // However long the game goes on while the ball lies dead, the clear does not come.
    Time::SetTimeScale(1);
    Seconds(3);
    EXPECT_FALSE(Control()->IsStageClearShown());
    Ctrl()->Resurrection();
    ASSERT_TRUE(Until([] { return Control()->IsStageClearShown(); }, 1));
}

TEST_F(BossBattleTest, ABossCreatedDuringTheOpeningWaitsForItAndTwoSecondsMore) {
    WriteArena(1);
    ASSERT_TRUE(Start(1, 4));
    ASSERT_TRUE(Fight()->IsOpening());
    auto* scripted = GameObject::Create("Scripted")->AddComponent<ScriptedBoss>();
    ASSERT_EQ(Fight()->Boss(), scripted);
    ASSERT_TRUE(Until([] { ReadDialogueLine(); return !Fight()->IsOpening(); }, 5));
    EXPECT_LT(scripted->firstStepAt, 0) << "no step before the attack may start";
    const double start = Time::time();
    Seconds(1.9f);
    EXPECT_LT(scripted->firstStepAt, 0);
    Seconds(0.2f);
    EXPECT_NEAR(scripted->firstStepAt - start, 2, 0.05);
}

// One beat per waiting point; a beat that comes while nothing waits is kept for the next one.
TEST_F(BossBattleTest, BeatsAreTakenOnePerWaitAndAnEarlyOneIsKept) {
    WriteArena(1);
    ASSERT_TRUE(Start(1, 4));
    auto* scripted = GameObject::Create("Scripted")->AddComponent<ScriptedBoss>();
    ASSERT_TRUE(Until([&] { ReadDialogueLine(); return scripted->firstStepAt >= 0; }, 8));
    Seconds(0.5f);
    EXPECT_EQ(scripted->beats, 0);
    scripted->ToggleAnimationEventTrigger();
    scripted->ToggleAnimationEventTrigger();  // the same beat twice
    Runtime::Step();
    Runtime::Step();
    EXPECT_EQ(scripted->beats, 1);
    EXPECT_FALSE(scripted->IsBeatPending());
    scripted->ToggleAnimationEventTrigger();  // early: the script is in its half-second wait
    Seconds(0.3f);
    EXPECT_EQ(scripted->beats, 1);
    EXPECT_TRUE(scripted->IsBeatPending());
    Seconds(0.3f);
    EXPECT_EQ(scripted->beats, 2);
    Seconds(1);
    EXPECT_EQ(scripted->beats, 2);
}

TEST_F(BossBattleTest, AHitFlashesTheScreenWithOrWithoutItsMotion) {
    ASSERT_TRUE(Fighting(1));
    for (bool motion : {true, false}) {
        SCOPED_TRACE(motion ? "with the hit motion" : "without it");
        Seconds(0.5f);
        Fade* fade = GlobalUIManager::CurrentFade();
        ASSERT_NE(fade, nullptr);
        ASSERT_FALSE(fade->IsFading());
        Fight()->Boss()->isPlayHitMotion = motion;
        Fight()->GetDamage(1);
        EXPECT_TRUE(fade->IsFading());
        EXPECT_EQ(fade->OverlayColor(), Color::White());
    }
}

// Thrown, the apple lands on one of its points with its arrow; a ball already carrying one
// passes over it, a ball without takes it, and the cannon to load points at itself.
TEST_F(BossBattleTest, TheBallTakesALandedAppleOnlyWhenItCarriesNone) {
    MapData map = GroundMap({14.5f, 2.5f});
    map.Objects.push_back(Object("ValveSwitch", {9.5f, 2.5f}));
    map.Objects.push_back(Object("WaterCannon", {12, 3}));
    map.Objects.push_back(Object("BossApple", {9, 2.5f}));
    map.Objects.push_back(Object("PracticeBoss", {2.5f, 4}, "Boss_Practice!0"));
    WriteMap(10, 4, 1, map);
    ASSERT_TRUE(Start(10, 4));
    ASSERT_TRUE(Until([] { ReadDialogueLine(); return !Fight()->IsOpening(); }, 5));
    BossApple* apple = StageObjects::Last<BossApple>();
    ASSERT_NE(apple, nullptr);
    EXPECT_FALSE(apple->gameObject().activeSelf());
    apple->Throw();
    const Vector2 to = apple->Destination();
    EXPECT_TRUE(std::any_of(apple->ThrowPositions().begin(), apple->ThrowPositions().end(),
                            [&](const auto& p) { return p[0] == to.x && p[1] == to.y; }));
    ASSERT_TRUE(Until([&] { return apple->IsTakeable(); }, 4));
    EXPECT_TRUE(apple->IsArrowShown());
    EXPECT_EQ(Vector2(apple->transform().position()), to);

    Ball()->SetCannonBullet(true);
    Ball()->WarpPosition(to);
    Seconds(0.2f);
    EXPECT_TRUE(apple->IsTakeable()) << "a ball with an apple leaves this one lying";
    Ball()->SetCannonBullet(false);
    ASSERT_TRUE(Until([&] { return !apple->IsTakeable(); }, 0.5f));
    EXPECT_TRUE(Ball()->IsGetBullet());
    EXPECT_FALSE(apple->gameObject().activeSelf());
    EXPECT_TRUE(Cannons()[0]->IsArrowShown());
}

// The big slime's cycle: ten rings of four, each turned 25 degrees from the last, then sixteen
// shots at the ball, then the rings again.
TEST_F(BossBattleTest, TheBigSlimeFiresTenTurningRingsThenSixteenShotsAtTheBall) {
    MapData map = GroundMap({9.5f, 2.5f});
    for (float x : {6.5f, 8.5f, 10.5f, 12.5f}) map.Objects.push_back(Object("StaticGround", {x, 19.5f}));
    map.Objects.push_back(Object("BigSlime", {9.5f, 22}));
    WriteMap(1, 4, 1, map);
    ASSERT_TRUE(Start(1, 4));
    Stat()->GetDamage(-999);
    Ball()->isInvincible = true;
    BulletPool* pool = Ctrl()->GetBulletPool();
    struct Shot {
        BulletLibrary::BulletType type;
        float direction;
        float toBall;  // the direction from where it is to the ball, when first seen
    };
    std::vector<Shot> shots;
    // A bullet is a new shot when it is first seen active, or when it turns up again next to the
    // boss (a bullet spent and fired again within one frame).
    std::map<const BulletBase*, Vector2> flying;
    for (int frame = 0; frame < 60 * 40 && shots.size() < 60; ++frame) {
        ReadDialogueLine();
        Runtime::Step();
        for (const Ref<BulletBase>& ref : pool->Bullets) {
            const BulletBase* b = ref.Get();
            if (!b) continue;
            if (!b->gameObject().activeInHierarchy()) {
                flying.erase(b);
                continue;
            }
            const Vector2 at = b->transform().position();
            const auto seen = flying.find(b);
            const bool fresh = seen == flying.end() || (seen->second - at).Magnitude() > 1.5f;
            flying[b] = at;
            if (fresh)
                shots.push_back({b->currentType(), b->currentDirection(),
                                 BossMonsterBase::Direction(Vector2(b->transform().position()),
                                                            Vector2(Ball()->transform().position()))});
        }
    }
    ASSERT_GE(shots.size(), 60u);
    for (int ring = 0; ring < 10; ++ring)
        for (int k = 0; k < 4; ++k) {
            const Shot& shot = shots[static_cast<size_t>(ring * 4 + k)];
            EXPECT_EQ(shot.type, BulletLibrary::BulletType::CIRCLE_PASS) << "ring " << ring;
            EXPECT_NEAR(shot.direction, 25.0f * ring + 90.0f * k, 0.01f) << "ring " << ring;
        }
    for (size_t n = 40; n < 56; ++n) {
        EXPECT_EQ(shots[n].type, BulletLibrary::BulletType::TRIANGLE_PASS) << "shot " << n;
        EXPECT_NEAR(shots[n].direction, shots[n].toBall, 3) << "straight at the ball";
    }
    EXPECT_EQ(shots[56].type, BulletLibrary::BulletType::CIRCLE_PASS) << "the rings again";
    EXPECT_FALSE(Fight()->Boss()->isPlayHitMotion);
}

TEST(BossShuffle, KeepsTheSameMembers) {
    Random::Seed(3);
    for (size_t n : {0u, 1u, 2u, 7u}) {
        std::vector<int> list(n);
        for (size_t k = 0; k < n; ++k) list[k] = static_cast<int>(k * 10);
        std::vector<int> shuffled = list;
        ScriptedBoss::Shuffle(shuffled);
        std::sort(shuffled.begin(), shuffled.end());
        EXPECT_EQ(shuffled, list);
    }
}

}  // namespace
}  // namespace test
}  // namespace hamroll
