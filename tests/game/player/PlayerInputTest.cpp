// The phone controls (joystick and two-hand touch), the swipe detector and the pause, driven
// through the real input module's simulated touches.
#include <gtest/gtest.h>

#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "game/player/JoystickInput.h"
#include "game/player/SwipeDetect.h"
#include "game/player/UITouchMove.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace hamroll {
namespace {

using test::BallSceneTest;
using MoveType = JoystickInput::MoveType;

class PlayerInputTest : public BallSceneTest {
protected:
    void SetUp() override {
        BallSceneTest::SetUp();
        Application::SetPlatform(RuntimePlatform::Android);
    }
    // The controls from their template, in the given scheme, on a ball in the air.
    JoystickInput* Controls(MoveType type) {
        if (auto text = Resources::LoadText("Templates/PlayerControls"))
            Templates::AddFromText(*text, "Templates/PlayerControls");
        GameObject* ui = Templates::Instantiate("PlayerControls");
        JoystickInput* joystick = ui ? ui->GetComponentInChildren<JoystickInput>() : nullptr;
        if (joystick) joystick->SetMoveType(type);
        return joystick;
    }
    void Touch(int finger, TouchPhase phase, Vector2 at) { Input::SimulateTouch(finger, phase, at); }
};

TEST_F(PlayerInputTest, TwoHandTouchSplitsAtHalfTheViewportWidth) {
    struct Case { const char* what; Vector2Int screen; std::vector<float> touchesX; float expected; };
    const Case cases[] = {
        {"no finger: slows down", {540, 960}, {}, 10 - 50.0f / 60},
        {"left of half", {540, 960}, {269}, 10 - 75.0f / 60},
        {"exactly half counts as right", {540, 960}, {270}, 10},
        {"one finger each side", {540, 960}, {100, 400}, 10},
        {"two fingers left: two steps", {540, 960}, {50, 150}, 10 - 2 * 75.0f / 60},
        // Bars left and right: viewport 900 of 1200 pixels; the split is at 450 from the left.
        {"wide screen, left of 450", {1200, 1600}, {449}, 10 - 75.0f / 60},
        {"wide screen, 450", {1200, 1600}, {450}, 10},
    };
    for (const Case& c : cases) {
        Runtime::Reset();
        SetUp();
        Screen::SetSize(c.screen.x, c.screen.y);
        Input::SetScreenSize(c.screen.x, c.screen.y);
        fit_->Refresh();
        ASSERT_TRUE(StartRun(100004, 120001, {9, 20}));
        ASSERT_TRUE(Controls(MoveType::Touch));
        Runtime::Step();
        for (size_t i = 0; i < c.touchesX.size(); ++i) Touch(static_cast<int>(i), TouchPhase::Began, {c.touchesX[i], 300});
        player_->SetVelocity({10, 0});
        Runtime::Step();
        EXPECT_NEAR(player_->velocity().x, c.expected, 1e-4f) << c.what;
    }
}

TEST_F(PlayerInputTest, JoystickSteersOnlyOnceTheFingerMoves) {
    ASSERT_TRUE(StartRun(100004, 120001, {9, 20}));
    JoystickInput* joystick = Controls(MoveType::Joystick);
    ASSERT_TRUE(joystick);
    Runtime::Step();
    EXPECT_FALSE(joystick->circle()->enabled());

    player_->SetVelocity({-6, 0});
    Touch(0, TouchPhase::Began, {270, 300});
    Runtime::Steps(10);  // a finger resting where it went down sends nothing
    EXPECT_TRUE(joystick->istouched());
    EXPECT_FALSE(joystick->touchStart());
    EXPECT_TRUE(joystick->circle()->enabled() && joystick->outerCircle()->enabled());
    EXPECT_FLOAT_EQ(player_->velocity().x, -6);

    // Jitter inside the drag threshold is no drag yet.
    Input::SetDragThreshold(10);
    Touch(0, TouchPhase::Moved, {276, 303});
    Runtime::Steps(3);
    EXPECT_FALSE(joystick->touchStart());
    EXPECT_FLOAT_EQ(player_->velocity().x, -6);
    // A drag of a fraction of a unit past it (12 pixels = 0.4 unit) steers fully right.
    Touch(0, TouchPhase::Moved, {282, 300});
    Runtime::Steps(14);
    EXPECT_TRUE(joystick->touchStart());
    EXPECT_FLOAT_EQ(player_->velocity().x, 10);
    auto* knob = joystick->circle()->GetComponent<RectTransform>();
    EXPECT_NEAR(knob->anchoredPosition().x, 30 * 0.4f, 1e-3f);
    // A long drag: the knob stops at the ring's edge.
    Touch(0, TouchPhase::Moved, {420, 300});
    Runtime::Step();
    EXPECT_NEAR(knob->anchoredPosition().x, JoystickInput::KnobTravel, 1e-3f);

    // The finger lifts: 0 is sent, the ball slows, the joystick hides.
    Touch(0, TouchPhase::Ended, {420, 300});
    Runtime::Steps(2);
    EXPECT_LT(player_->velocity().x, 10);
    EXPECT_FALSE(joystick->istouched());
    EXPECT_FALSE(joystick->circle()->enabled());
}

TEST_F(PlayerInputTest, FreezingSwitchesTheJoystickOff) {
    ASSERT_TRUE(StartRun(100004, 120001, {9, 20}));
    JoystickInput* joystick = Controls(MoveType::Joystick);
    ASSERT_TRUE(joystick);
    Touch(0, TouchPhase::Began, {270, 300});
    Runtime::Step();
    ASSERT_TRUE(joystick->istouched());
    player_->SetFreeze(true);
    EXPECT_FALSE(joystick->gameObject().activeSelf());
    EXPECT_FALSE(joystick->istouched());
    EXPECT_FALSE(joystick->circle()->enabled());
    player_->SetFreeze(false);
    EXPECT_TRUE(joystick->gameObject().activeSelf());
}

TEST_F(PlayerInputTest, NothingIsSentWhilePaused) {
    ASSERT_TRUE(StartRun(100004, 120001, {9, 20}));
    ASSERT_TRUE(Controls(MoveType::Touch));
    ctrl_->Quit();  // a quit under way pauses the run
    ASSERT_TRUE(ctrl_->IsPause());
    player_->SetVelocity({4, -3});
    Touch(0, TouchPhase::Began, {400, 300});
    Runtime::Steps(5);
    EXPECT_FLOAT_EQ(player_->velocity().x, 4);
    EXPECT_FLOAT_EQ(player_->velocity().y, -3);  // the ball's own step is skipped too
}

TEST_F(PlayerInputTest, DesktopIgnoresTouchesAndReadsTheKeyboard) {
    Application::SetPlatform(RuntimePlatform::Desktop);
    ASSERT_TRUE(StartRun(100004, 120001, {9, 20}));
    ASSERT_TRUE(Controls(MoveType::Touch));
    Touch(0, TouchPhase::Began, {50, 300});
    Input::SimulateKey(KeyCode::D, true);
    Runtime::Steps(2);
    EXPECT_FLOAT_EQ(player_->velocity().x, 2.5f);
}

TEST_F(PlayerInputTest, SwipeThresholds) {
    struct Case { const char* what; float dy; int frames; bool fires; };
    const Case cases[] = {
        {"quick 51 pixels up", 51, 6, true},
        {"quick 60 pixels down", -60, 6, true},
        {"49 pixels is not enough", 49, 6, false},
        {"sideways only", 0, 6, false},
        {"too slow", 120, 24, false},
    };
    for (const Case& c : cases) {
        Runtime::Reset();
        SetUp();
        auto* swipe = GameObject::Create("Swipe")->AddComponent<SwipeDetect>();
        int fired = 0;
        swipe->Setup([&fired] { ++fired; });
        Touch(0, TouchPhase::Began, {200, 300});
        Runtime::Steps(c.frames);
        Touch(0, TouchPhase::Ended, {c.dy == 0 ? 400.0f : 200.0f, 300 + c.dy});
        Runtime::Step();
        EXPECT_EQ(fired, c.fires ? 1 : 0) << c.what;
        // A swipe too slow to count leaves the start point; a checked one moves it on.
        EXPECT_NEAR(swipe->fingerUp().y, c.frames > 18 ? 300 : 300 + c.dy, 0.01f) << c.what;
    }
}

}  // namespace
}  // namespace hamroll
