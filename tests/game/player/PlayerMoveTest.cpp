// The ball's own movement in a headless stage with real physics: speed from the status rows,
// acceleration and deceleration per frame, the fall clamp, ground, walls, one-way floors,
// riding platforms, the screen wrap, freezing, and bouncing off monsters and launchers.
#include <gtest/gtest.h>

#include <cmath>

#include "game/player/PlayerDef.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace hamroll {
namespace {

using test::BallSceneTest;

class PlayerMoveTest : public BallSceneTest {};

// The ball's tunables are read by name and checked once, when the template loads.
TEST(PlayerDefTest, TunablesAreCheckedAtLoad) {
    struct Case { const char* json; const char* problem; };
    const Case cases[] = {
        {R"({"speed": 12, "gravity": -40, "maxDownwardSpeed": -15, "boostColor": "#FF0000"})", ""},
        {R"({"gravity": 5})", "/gravity: must be within"},
        {R"({"maxDownwardSpeed": 1})", "/maxDownwardSpeed: must be within"},
        {R"({"blinkInterval": 0})", "/blinkInterval: must be within"},
        {R"({"debuffColor": "blue"})", "/debuffColor: must be \"#RRGGBB\""},
        {R"({"jumpValue": "high"})", "/jumpValue: has the wrong type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const Json j = Json::parse(c.json);
        JsonReader in(j, "Templates/Player");
        PlayerDef def;
        def.Load(in);
        EXPECT_EQ(in.Ok(), *c.problem == 0);
        if (*c.problem) {
            EXPECT_NE(in.Error().find(c.problem), std::string::npos) << in.Error();
            EXPECT_EQ(def.gravity, PlayerDef{}.gravity) << "a bad value keeps the default";
            EXPECT_EQ(def.maxDownwardSpeed, PlayerDef{}.maxDownwardSpeed);
            EXPECT_EQ(def.blinkInterval, PlayerDef{}.blinkInterval);
        } else {
            EXPECT_EQ(def.speed, 12);
            EXPECT_EQ(def.gravity, -40);
            EXPECT_EQ(def.maxDownwardSpeed, -15);
            EXPECT_EQ(def.boostColor, (Color{1, 0, 0, 1}));
        }
    }
}

TEST_F(PlayerMoveTest, TopSpeedIsTheRowsClampedTo9To14) {
    ASSERT_TRUE(StartRun());
    struct Case { float hamster; int ball; float top; };
    const Case cases[] = {{8, 0, 9}, {10, 0, 10}, {12, 5, 14}, {11, 1, 12}, {10.5f, -1, 9.5f}};
    for (const Case& c : cases) {
        Data_HamsterRow h;
        h.m_MaxHP = 3;
        h.m_MaxSpeed = c.hamster;
        Data_BallRow b;
        b.m_SpeedUp = c.ball;
        status_->Setup(h, b);
        player_->SpeedCalculate();
        EXPECT_FLOAT_EQ(player_->speed(), c.top) << c.hamster << " + " << c.ball;
    }
}

// Holding and releasing the arrow keys on flat ground, frame by frame.
TEST_F(PlayerMoveTest, AccelerationAndDecelerationPerFrame) {
    struct Case { WorldType world; float start; KeyCode hold; int frames; float expected; };
    const Case cases[] = {
        {WorldType::World1, 0, KeyCode::RightArrow, 1, 1.25f},    // 75 / 60
        {WorldType::World1, 0, KeyCode::RightArrow, 8, 10},       // top speed reached, not passed
        {WorldType::World1, 0, KeyCode::LeftArrow, 4, -5},
        {WorldType::World1, 10, KeyCode::None, 1, 10 - 50.0f / 60},
        {WorldType::World1, 10, KeyCode::None, 12, 0},            // 50 / 60 per frame stops in 12
        {WorldType::World9, 0, KeyCode::RightArrow, 1, 0.5f},     // 30 / 60
        {WorldType::World9, 10, KeyCode::None, 1, 9.75f},         // 15 / 60
        {WorldType::World9, 10, KeyCode::None, 39, 0.25f},
        {WorldType::World9, 10, KeyCode::None, 40, 0},
    };
    for (const Case& c : cases) {
        Runtime::Reset();
        SetUp();
        data_->CurrentWorld = c.world;
        ASSERT_TRUE(StartRun(100004, 120001, {9, 2.5f}));
        GroundRow(0, 17, 1);
        ASSERT_TRUE(SettleOnGround());
        ASSERT_FLOAT_EQ(player_->speed(), 10);
        player_->SetVelocity({c.start, 0});
        if (c.hold != KeyCode::None) Input::SimulateKey(c.hold, true);
        Runtime::Steps(c.frames);
        EXPECT_NEAR(player_->velocity().x, c.expected, 1e-4f)
            << "world " << static_cast<int>(c.world) << ", from " << c.start << ", " << c.frames << " frames";
        EXPECT_TRUE(player_->IsGrounded());
    }
}

TEST_F(PlayerMoveTest, RollsOverMergedGroundAndStopsAtAWall) {
    ASSERT_TRUE(StartRun(100004, 120001, {2, 2.5f}));
    GroundRow(0, 17, 1);
    Box("Wall", "Ground", {12.5f, 3}, {1, 3});
    ASSERT_TRUE(SettleOnGround());
    const float restY = BallPosition().y;
    EXPECT_NEAR(restY, 2.45f, 0.03f);
    Input::SimulateKey(KeyCode::RightArrow, true);
    Runtime::Steps(20);
    // Across the flat run the sideways test never mistakes the floor for a wall.
    EXPECT_FLOAT_EQ(player_->velocity().x, 10);
    EXPECT_TRUE(player_->IsGrounded());
    Runtime::Steps(120);
    EXPECT_FLOAT_EQ(player_->velocity().x, 0);
    EXPECT_LT(BallPosition().x + 0.45f, 12.0f);  // stopped short of the wall's face
    EXPECT_GT(BallPosition().x, 11.0f);
    EXPECT_NEAR(BallPosition().y, restY, 0.02f);
}

TEST_F(PlayerMoveTest, FallSpeedIsClampedAndTheBottomWrapsToTheTopAtTheSameSpeed) {
    ASSERT_TRUE(StartRun(100004, 120001, {9, 30}));
    float lowest = 0;
    bool wrapped = false;
    float lastY = BallPosition().y;
    for (int i = 0; i < 150; ++i) {
        Runtime::Step();
        lowest = std::min(lowest, player_->velocity().y);
        if (BallPosition().y > lastY + 5) {
            wrapped = true;
            EXPECT_FLOAT_EQ(player_->velocity().y, -20);  // the same speed after the wrap
            EXPECT_NEAR(BallPosition().y, 32 - 20 * kDt, 0.05f);  // placed at the top, then a frame's fall
        }
        lastY = BallPosition().y;
    }
    EXPECT_FLOAT_EQ(lowest, -20);
    EXPECT_TRUE(wrapped);
}

TEST_F(PlayerMoveTest, ScreenWrap) {
    struct Case { const char* what; Vector2 from; Vector2 expectedFirst; Vector2 expectedSecond; };
    // Room: 18 x 32 units on a 540 x 960 screen; the wrap takes the room's edges.
    const Case cases[] = {
        {"left edge", {-0.2f, 16}, {18, 16}, {18, 16}},
        {"right edge", {18.2f, 16}, {0, 16}, {0, 16}},
        {"top edge", {9, 32.2f}, {9, 0}, {9, 0}},
        {"corner: vertical first, then horizontal", {-0.2f, 32.2f}, {-0.2f, 0}, {18, 0}},
    };
    for (const Case& c : cases) {
        Runtime::Reset();
        SetUp();
        ASSERT_TRUE(StartRun(100004, 120001, c.from));
        Runtime::Step();  // the warp reaches the body
        player_->Brake();
        player_->transform().SetPosition(c.from);
        player_->CheckOutside();
        EXPECT_NEAR(BallPosition().x, c.expectedFirst.x, 0.02f) << c.what;
        EXPECT_NEAR(BallPosition().y, c.expectedFirst.y, 0.02f) << c.what;
        player_->CheckOutside();
        EXPECT_NEAR(BallPosition().x, c.expectedSecond.x, 0.02f) << c.what;
        EXPECT_NEAR(BallPosition().y, c.expectedSecond.y, 0.02f) << c.what;
    }
}

// A shelf running into the far edge at the ball's height must not swallow the wrapping ball.
TEST_F(PlayerMoveTest, SidewaysWrapIntoGroundLiftsTheBallOntoIt) {
    ASSERT_TRUE(StartRun(100004, 120001, {17, 16}));
    Box("Shelf", "Ground", {1, 15.5f}, {2, 1});  // x 0..2, y 15..16, at the left edge
    Runtime::Step();
    player_->Brake();
    player_->transform().SetPosition({18.2f, 16});
    player_->CheckOutside();
    EXPECT_NEAR(BallPosition().x, 0, 0.02f);
    EXPECT_GE(BallPosition().y - player_->colliderSize().y / 2, 16.0f - 1e-4f);  // on top, not inside
    ASSERT_TRUE(SettleOnGround());
    Input::SimulateKey(KeyCode::RightArrow, true);
    Runtime::Steps(20);
    EXPECT_GT(BallPosition().x, 1.0f);  // it rolls on instead of sticking
}

TEST_F(PlayerMoveTest, OneWayFloorOnlyGroundsFromAbove) {
    ASSERT_TRUE(StartRun(100004, 120001, {9, 3}));
    GameObject* floor = OneWayFloor({9, 5.5f}, 4);  // its top at y 6
    Runtime::Step();
    // Rising through it: never grounded and the vertical speed is only gravity's.
    player_->SetVelocity({0, 18});
    float vy = 18;
    bool passedAbove = false;
    for (int i = 0; i < 40 && player_->velocity().y > 0; ++i) {
        Runtime::Step();
        vy += -30 * kDt;
        EXPECT_FALSE(player_->IsGrounded()) << "frame " << i;
        EXPECT_NEAR(player_->velocity().y, vy, 1e-3f) << "frame " << i;
        if (BallPosition().y - 0.45f > 6) passedAbove = true;
    }
    ASSERT_TRUE(passedAbove);
    // Falling back onto it from above lands on it.
    ASSERT_TRUE(SettleOnGround());
    EXPECT_NEAR(BallPosition().y, 6.45f, 0.03f);
    EXPECT_GT(player_->FootPoint().y, floor->transform().position().y);
    Runtime::Steps(30);
    EXPECT_TRUE(player_->IsGrounded());
    EXPECT_NEAR(BallPosition().y, 6.45f, 0.03f);

    // Rolling along the ground into a floor at the ball's height: it does not stop the ball.
    GameObject::Destroy(floor);
    GroundRow(0, 17, 1);  // its top at y 2
    player_->WarpPosition({3, 2.5f});
    ASSERT_TRUE(SettleOnGround());
    OneWayFloor({9, 2.2f}, 1);  // across the ball's height
    Frames(90, KeyCode::RightArrow);
    EXPECT_GT(BallPosition().x, 12);
}

TEST_F(PlayerMoveTest, RidesAMovingPlatformAndDoesNotWrapWhileRiding) {
    ASSERT_TRUE(StartRun(100004, 120001, {16, 4}));
    GameObject* platform = Box("Platform", "Floor", {16, 2.5f}, {3, 0.5f});
    auto* rb = platform->AddComponent<Rigidbody2D>();
    rb->SetBodyType(Rigidbody2D::BodyType::Kinematic);
    auto* mover = platform->AddComponent<test::PlatformStub>();
    ASSERT_TRUE(SettleOnGround());
    EXPECT_EQ(player_->transform().parent(), &platform->transform());
    mover->speed = {3, 0};
    const float startX = BallPosition().x;
    Runtime::Steps(60);
    // Carried three units to the right, out past the room's right edge, without wrapping.
    EXPECT_NEAR(BallPosition().x - startX, 3, 0.15f);
    EXPECT_GT(BallPosition().x, 18.2f);
    EXPECT_TRUE(player_->IsGrounded());
    // Rolling off the end leaves the platform and the wrap applies again.
    mover->speed = {0, 0};
    Input::SimulateKey(KeyCode::RightArrow, true);
    Runtime::Steps(30);
    EXPECT_EQ(player_->transform().parent(), nullptr);
    EXPECT_LT(BallPosition().x, 18);
}

// A ball bounced up out of a moving platform it sank into does not stay on board in the air:
// carried along, it would pass the room's edge without wrapping and fall for good.
TEST_F(PlayerMoveTest, BouncedUpOutOfAMovingPlatformTheBallIsFree) {
    ASSERT_TRUE(StartRun(100004, 120001, {9, 3}));
    GameObject* platform = Box("Platform", "Floor", {9, 5.5f}, {3, 1});  // from y 5 to 6
    auto* rb = platform->AddComponent<Rigidbody2D>();
    rb->SetBodyType(Rigidbody2D::BodyType::Kinematic);
    platform->AddComponent<test::PlatformStub>()->speed = {-3, 0};
    Runtime::Step();
    player_->WarpPosition({9, 6.1f});  // its foot in the platform's top half
    player_->SetVelocity({0, 18});
    Runtime::Steps(10);
    EXPECT_FALSE(player_->IsGrounded());
    EXPECT_EQ(player_->transform().parent(), nullptr);
}

TEST_F(PlayerMoveTest, FreezeStopsSteeringAtOnceButNotFalling) {
    ASSERT_TRUE(StartRun(100004, 120001, {4, 20}));
    Input::SimulateKey(KeyCode::RightArrow, true);
    Runtime::Steps(10);
    ASSERT_FLOAT_EQ(player_->velocity().x, 10);
    const float vy = player_->velocity().y;
    player_->SetFreeze(true);
    EXPECT_FLOAT_EQ(player_->velocity().x, 0);
    Runtime::Steps(10);
    EXPECT_FLOAT_EQ(player_->velocity().x, 0);
    EXPECT_LT(player_->velocity().y, vy);
    player_->SetFreeze(false);
    Runtime::Step();
    EXPECT_FLOAT_EQ(player_->velocity().x, 1.25f);
}

TEST_F(PlayerMoveTest, LandingOnMonstersAndLaunchers) {
    struct Case { const char* what; bool launcher; Vector2 from; Vector2 velocity; bool bounce; int hpLost; int acted; };
    const float bounce = std::sqrt(600.0f);
    const Case cases[] = {
        {"falling onto a monster", false, {9, 11.2f}, {0, -10}, true, 0, 1},
        {"walking into a monster", false, {7.6f, 10}, {10, 0}, false, 1, 0},
        {"rising into a monster", false, {9, 9}, {0, 12}, false, 1, 0},
        {"falling onto a launcher", true, {9, 11.2f}, {0, -10}, true, 0, 1},
        {"walking into a launcher", true, {7.6f, 10}, {10, 0}, false, 0, 0},
    };
    for (const Case& c : cases) {
        Runtime::Reset();
        SetUp();
        ASSERT_TRUE(StartRun(100004, 120001, c.from));
        GameObject* thing = Box("Thing", c.launcher ? "Object" : "Monster", {9, 10}, {1, 1});
        thing->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
        test::StompStub* monster = c.launcher ? nullptr : thing->AddComponent<test::StompStub>();
        test::LauncherStub* launcher = c.launcher ? thing->AddComponent<test::LauncherStub>() : nullptr;
        Runtime::Step();
        const int hp = status_->CurrentHP();
        bool bounced = false;
        for (int i = 0; i < 20 && !bounced; ++i) {
            player_->SetVelocity(c.velocity);
            Runtime::Step();
            bounced = std::fabs(player_->velocity().y - bounce) < 1e-3f;
        }
        EXPECT_EQ(bounced, c.bounce) << c.what;
        EXPECT_EQ(hp - status_->CurrentHP(), c.hpLost) << c.what;
        EXPECT_EQ(monster ? monster->stomps : launcher->jumps, c.acted) << c.what;
    }
}

}  // namespace
}  // namespace hamroll
