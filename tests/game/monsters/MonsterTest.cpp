// Monsters in a headless game scene with the real ball and physics: walking, ledges, walls,
// the wrap, stomps and side touches, death with its key, corpses, and the snail's flag text.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/Tilemap.h"
#include "game/map/FlagText.h"
#include "tests/game/monsters/MonsterTestSupport.h"

namespace hamroll::test {
namespace {

class MonsterTest : public MonsterStageTest {
protected:
    // The ball far away on its own ledge, so the monster meets it only when a test wants it.
    static MapData BallAside(MapData map) {
        map.StartingPoint = {1.5f, 29.5f};
        Ground(map, 0, 2, 28);
        return map;
    }
    // Builds the map with one snail walking at `speed` (a fresh map in the running stage when
    // one is running already); the snail, or null.
    Monster_Snail* PlaySnail(MapData map, Vector2 at, float speed) {
        map.Objects.push_back(Object("Snail", at, "Monster_Snail!" + FlagText::FormatFloat(speed)));
        if (!(Map() ? Rebuild(map) : Play(map))) return nullptr;
        return Snail();
    }
};

TEST_F(MonsterTest, WalkersTurnAtLedgesAsTheirMoveTypeSays) {
    struct Case { MonsterBase::MoveType type; bool fallsOff; };
    const Case cases[] = {{MonsterBase::MoveType::MoveWithAvoidCliff, false}, {MonsterBase::MoveType::MoveFree, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        MapData map = BallAside({});
        Ground(map, 0, 17, 0);
        Ground(map, 6, 11, 10);  // a ledge six cells wide
        Monster_Snail* snail = PlaySnail(map, {10.5f, 11.5f}, 1.5f);
        ASSERT_NE(snail, nullptr);
        snail->SetMoveType(c.type);
        bool turned = false;
        for (int frame = 0; frame < 240 && !turned; ++frame) {
            const float before = snail->horizontalSpeed();
            const bool ledgeAhead = snail->CheckCliff(before);
            Runtime::Step();
            if (c.type == MonsterBase::MoveType::MoveWithAvoidCliff) {
                // The frame the forward ray finds no ground within its height is the frame it turns.
                EXPECT_EQ(snail->horizontalSpeed() == -before, ledgeAhead) << "frame " << frame;
                turned = ledgeAhead;
            }
        }
        if (!c.fallsOff) {
            EXPECT_TRUE(turned);
            EXPECT_LT(X(snail), 12);
            Runtime::Steps(120);
            EXPECT_GT(Y(snail), 11);
        } else {
            EXPECT_GT(X(snail), 12);
            EXPECT_LT(Y(snail), 2);  // fell to the floor below
        }
    }
}

TEST_F(MonsterTest, AWalkerIsPushedOutOfAWallAndTurns) {
    MapData map = BallAside({});
    Ground(map, 0, 17, 1);
    Ground(map, 12, 12, 2);  // a wall one cell high
    Ground(map, 12, 12, 3);
    Monster_Snail* snail = PlaySnail(map, {9.5f, 2.5f}, 1.5f);
    ASSERT_NE(snail, nullptr);
    // Walking into it: it never gets further in than the physics engine's slop, then turns.
    float furthest = 0;
    for (int i = 0; i < 240 && snail->horizontalSpeed() > 0; ++i) {
        Runtime::Step();
        furthest = std::max(furthest, X(snail));
    }
    EXPECT_LT(snail->horizontalSpeed(), 0);
    EXPECT_LT(furthest, 12 - 0.45f + 0.05f);
    // Put well inside the wall: one frame pushes it out and turns it back.
    snail->SetHorizontalSpeed(1.5f);
    snail->transform().SetPosition({11.8f, Y(snail), 0});
    snail->CheckWallCollision();
    EXPECT_NEAR(X(snail), 12 - 0.45f, 0.01f);
    EXPECT_FLOAT_EQ(snail->horizontalSpeed(), -1.5f);
    // Walking away along the floor never counts the floor as a wall.
    Runtime::Steps(120);
    EXPECT_LT(snail->horizontalSpeed(), 0);
    EXPECT_LT(X(snail), 11);
}

TEST_F(MonsterTest, WalkersWrapAtTheRoomsEdgesAndAFloorAcrossTheEdgeIsNoLedge) {
    MapData map = BallAside({});
    Ground(map, 0, 17, 1);
    Monster_Snail* snail = PlaySnail(map, {16.5f, 2.5f}, 3);
    ASSERT_NE(snail, nullptr);
    bool wrapped = false;
    for (int i = 0; i < 120 && !wrapped; ++i) {
        Runtime::Step();
        wrapped = X(snail) < 1;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_GT(snail->horizontalSpeed(), 0);
    EXPECT_NEAR(Y(snail), 2.5f, 0.05f);
}

// The ball dropped onto a standing monster from above, landing `landings` times.
struct StompCase {
    int health;
    bool steppable;
    int landings;
    bool alive;
    int healthAfter;
};

TEST_F(MonsterTest, StompsBounceTheBallAndCostSteppableMonstersHealth) {
    const StompCase cases[] = {
        {1, true, 1, false, 0},
        {2, true, 1, true, 1},   // survives the first stomp
        {2, true, 2, false, 0},  // and dies on the second
        {1, false, 2, true, 1},  // never hurt, but the ball still bounces
    };
    for (const StompCase& c : cases) {
        SCOPED_TRACE("health " + std::to_string(c.health) + (c.steppable ? "" : " not steppable") + ", " +
                     std::to_string(c.landings) + " landings");
        MapData map = EmptyMap({9.5f, 7.5f});
        Ground(map, 0, 17, 1);
        Monster_Snail* snail = PlaySnail(map, {9.5f, 2.5f}, 0);
        ASSERT_NE(snail, nullptr);
        snail->Health = c.health;
        snail->SetSteppable(c.steppable);
        const int hp = Stat()->CurrentHP();
        int bounces = 0;
        float lastVy = 0;
        for (int i = 0; i < 600 && bounces < c.landings; ++i) {
            Runtime::Step();
            const float vy = Ball()->velocity().y;
            if (lastVy < 0 && vy > 20) ++bounces;  // about 24.5 units per second: a 10-unit bounce
            lastVy = vy;
        }
        EXPECT_EQ(bounces, c.landings);
        EXPECT_EQ(snail->Health, c.healthAfter);
        EXPECT_EQ(snail->gameObject().activeSelf(), c.alive);
        EXPECT_EQ(Stat()->CurrentHP(), hp) << "a stomp never hurts the ball";
        EXPECT_EQ(Stat()->CurrentHoldKeys(), c.alive ? 0 : 1) << "a killed monster hands its key to the ball";
    }
}

// A bounce into a low ceiling: the ceiling overlaps the ball by the physics engine's slop, but
// it is no ground to stand on, so the ball falls back.
TEST_F(MonsterTest, ABounceIntoACeilingFallsBack) {
    MapData map = EmptyMap({9.5f, 5.2f});
    Ground(map, 0, 17, 1);
    Ground(map, 0, 17, 7);
    Monster_Snail* snail = PlaySnail(map, {9.5f, 2.5f}, 0);
    ASSERT_NE(snail, nullptr);
    snail->Health = 2;  // stays, so the ball comes down on it again
    float highest = 0;
    for (int i = 0; i < 40; ++i) {
        Runtime::Step();
        highest = std::max(highest, Y(Ball()));
    }
    EXPECT_GT(highest, 6.3f) << "it reached the ceiling";
    Runtime::Steps(60);
    EXPECT_LT(Y(Ball()), 5) << "and did not stick to it";
    EXPECT_EQ(snail->Health, 0) << "the second landing killed the snail";
}

TEST_F(MonsterTest, TouchingAMonsterFromTheSideHurtsTheBall) {
    MapData map = EmptyMap({3.5f, 2.5f});
    Ground(map, 0, 17, 1);
    ASSERT_NE(PlaySnail(map, {7.5f, 2.5f}, -2), nullptr);
    const int hp = Stat()->CurrentHP();
    for (int i = 0; i < 180 && Stat()->CurrentHP() == hp; ++i) Runtime::Step();
    EXPECT_EQ(Stat()->CurrentHP(), hp - 1);
    EXPECT_TRUE(Snail()->gameObject().activeSelf());
    EXPECT_EQ(Snail()->Health, 1);
}

TEST_F(MonsterTest, AKillWithAFullKeyChainLeavesTheKeyInTheMap) {
    MapData map = BallAside({});
    Ground(map, 0, 17, 1);
    Monster_Snail* snail = PlaySnail(map, {9.5f, 2.5f}, 0);
    ASSERT_NE(snail, nullptr);
    Stat()->GetKey(Stat()->KeyCapacity());
    const int held = Stat()->CurrentHoldKeys();
    const int kills = Save()->GetAchievementCount(SaveDataParameter::AchievementParameter::KILL_MONSTER);
    GameObject* key = snail->holdKey();
    ASSERT_NE(key, nullptr);
    ASSERT_FALSE(key->activeSelf());
    snail->CheckDead();
    EXPECT_FALSE(snail->gameObject().activeSelf());
    EXPECT_EQ(Stat()->CurrentHoldKeys(), held);
    EXPECT_TRUE(key->activeInHierarchy());
    EXPECT_EQ(key->transform().parent(), &Map()->GetTilemapLayer(MapManager::LayerType::Main)->transform());
    EXPECT_NEAR(key->transform().position().x, 9.5f, 1e-3f);
    EXPECT_EQ(Save()->GetAchievementCount(SaveDataParameter::AchievementParameter::KILL_MONSTER), kills + 1);
    // Once the ball has room again, it is an ordinary key to pick up.
    Stat()->ResetKeys();
    Ball()->WarpPosition({9.5f, 2.6f});
    Runtime::Steps(5);
    EXPECT_FALSE(key->activeSelf());
    EXPECT_EQ(Stat()->CurrentHoldKeys(), 1);
}

TEST_F(MonsterTest, ACorpseStaysButIsHarmless) {
    MapData map = EmptyMap({3.5f, 2.5f});
    Ground(map, 0, 17, 1);
    Monster_Snail* snail = PlaySnail(map, {9.5f, 2.5f}, 0);
    ASSERT_NE(snail, nullptr);
    snail->SetCorpseRemain(true);
    snail->Dead();
    Runtime::Step();
    EXPECT_TRUE(snail->gameObject().activeSelf());
    EXPECT_FALSE(snail->col()->enabled());
    EXPECT_TRUE(snail->anim()->IsInState("DeadIdle"));
    // Rolling through it, then falling onto it: no hurt, no bounce, and it stays put.
    const int hp = Stat()->CurrentHP();
    const Vector3 at = snail->transform().position();
    Input::SimulateKey(KeyCode::RightArrow, true);
    Runtime::Steps(60);
    Input::SimulateKey(KeyCode::RightArrow, false);
    EXPECT_GT(Ball()->transform().position().x, 11);
    Ball()->WarpPosition({9.5f, 6.5f});
    float highest = -100;
    for (int i = 0; i < 90; ++i) {
        Runtime::Step();
        highest = std::max(highest, Ball()->velocity().y);
    }
    EXPECT_LE(highest, 0.0f);
    EXPECT_EQ(Stat()->CurrentHP(), hp);
    EXPECT_EQ(snail->transform().position(), at);
}

TEST_F(MonsterTest, FlyersMoveByTheirSpeedsWithoutGravity) {
    MapData map = BallAside({});
    Monster_Snail* snail = PlaySnail(map, {6.5f, 12.5f}, 0);
    ASSERT_NE(snail, nullptr);
    snail->SetMoveType(MonsterBase::MoveType::Fly);
    snail->SetHorizontalSpeed(2);
    snail->SetVerticalSpeed(-1);
    const Vector3 from = snail->transform().position();
    Runtime::Steps(60);
    EXPECT_NEAR(X(snail) - from.x, 2, 0.05f);
    EXPECT_NEAR(Y(snail) - from.y, -1, 0.05f);
    EXPECT_FLOAT_EQ(snail->ren()->transform().localScale().x, 1) << "faces the way it flies";
    // Both speeds 0: the move leaves the velocity as it was.
    snail->SetHorizontalSpeed(0);
    snail->SetVerticalSpeed(0);
    Runtime::Step();
    EXPECT_EQ(snail->velocity(), Vector2(2, -1));
}

TEST_F(MonsterTest, OneBehaviourAtATimeAndAKeyOnlyWhenItCarriesOne) {
    MapData map = BallAside({});
    Ground(map, 0, 17, 1);
    Monster_Snail* snail = PlaySnail(map, {9.5f, 2.5f}, 0);
    ASSERT_NE(snail, nullptr);
    int first = 0, second = 0;
    auto count = [](int& n) -> Sequence {
        for (;;) {
            ++n;
            co_await WaitFrame();
        }
    };
    snail->DoCoroutine(count(first));
    Runtime::Steps(3);
    snail->DoCoroutine(count(second));
    const int firstStopped = first;
    Runtime::Steps(3);
    EXPECT_EQ(first, firstStopped) << "the new behaviour replaces the old";
    EXPECT_GT(second, 1);
    snail->StopAct();
    const int secondStopped = second;
    Runtime::Steps(3);
    EXPECT_EQ(second, secondStopped);

    // A monster made without its key (as a boss's drones are) pays none.
    snail->SetKeyCreate(false);
    snail->Dead();
    EXPECT_EQ(Stat()->CurrentHoldKeys(), 0);
    EXPECT_FALSE(snail->holdKey()->activeSelf());
}

}  // namespace
}  // namespace hamroll::test
