// The fade overlay's sequences and the scene transition's events, on the real global layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "game/ui/Fade.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/SceneTransition.h"
#include "game/ui/UIManager.h"
#include "tests/support/TestSupport.h"

namespace hamroll::test {
namespace {

class FadeTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        RenderSystem::RegisterComponents();
        Animator::RegisterComponent();
        GameObject::Create("UIManager")->AddComponent<UIManager>();
        fade_ = GlobalUIManager::CurrentFade();
        transition_ = GlobalUIManager::CurrentTransition();
        ASSERT_NE(fade_, nullptr);
        ASSERT_NE(transition_, nullptr);
    }
    Fade* fade_ = nullptr;
    SceneTransition* transition_ = nullptr;
};

// With FadeAmount 0.1: 0.1 s of delay, then ten frames of steps.
TEST_F(FadeTest, FadesReachTheirEndAfterTheDelayAndTenSteps) {
    struct Case { Fade::FadeType type; Color color; float start; float end; };
    const Case cases[] = {
        {Fade::FadeType::BLACK_IN, Color::Black(), 1, 0},
        {Fade::FadeType::WHITE_IN, Color::White(), 1, 0},
        {Fade::FadeType::BLACK_OUT, Color::Black(), 0, 1},
        {Fade::FadeType::WHITE_OUT, Color::White(), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        fade_->StartFade(c.type);
        EXPECT_TRUE(fade_->IsDrawn());
        EXPECT_EQ(fade_->OverlayColor(), c.color);
        EXPECT_FLOAT_EQ(fade_->Opacity(), c.start);
        Runtime::Steps(5);  // the delay: the first step comes in the sixth frame
        EXPECT_FLOAT_EQ(fade_->Opacity(), c.start);
        Runtime::Steps(9);
        EXPECT_NE(fade_->Opacity(), c.end);
        Runtime::Steps(1);
        EXPECT_FLOAT_EQ(fade_->Opacity(), c.end);
        EXPECT_TRUE(fade_->IsDrawn()) << "fades leave the overlay drawn";
        Runtime::Steps(20);
    }
}

TEST_F(FadeTest, FlashDuringAFadeOutStopsItAndHidesTheOverlay) {
    fade_->StartFade(Fade::FadeType::BLACK_OUT);
    Runtime::Steps(10);
    float reached = fade_->Opacity();
    ASSERT_GT(reached, 0);
    ASSERT_LT(reached, 1);
    fade_->StartFade(Fade::FadeType::FLASH_RED);
    EXPECT_EQ(fade_->OverlayColor(), Color::Red());
    EXPECT_TRUE(fade_->IsDrawn());
    Time::SetTimeScale(0);  // the flash runs on real time
    Runtime::Steps(2);
    EXPECT_FALSE(fade_->IsDrawn());
    Time::SetTimeScale(1);
    Runtime::Steps(30);
    EXPECT_FALSE(fade_->IsDrawn()) << "the fade-out does not go on";
    EXPECT_FLOAT_EQ(fade_->Opacity(), 1) << "a flash leaves the opacity it set";
}

// Reduced flashing: a flash climbs to a third of full opacity and fades out over about half a
// second of real time (the game may be frozen, as while a boss dies); flashes coming in quick
// succession never light the screen up again, one after the gap does.
TEST_F(FadeTest, ReducedFlashingSoftensFlashesAndNeverStrobes) {
    fade_->SetReducedFlashing(true);
    Time::SetTimeScale(0);
    struct Run { float peak = 0; int relights = 0; int frames = 0; };
    auto watch = [&](const std::vector<int>& flashesAt) {
        Run run;
        float last = fade_->Opacity();
        bool falling = false;
        while (fade_->IsDrawn() && run.frames < 120) {
            for (int at : flashesAt)
                if (run.frames == at) fade_->StartFade(at % 2 ? Fade::FadeType::FLASH_RED : Fade::FadeType::FLASH);
            Runtime::Step();
            ++run.frames;
            const float now = fade_->Opacity();
            if (now < last - 1e-5f) falling = true;
            if (falling && now > last + 1e-5f) ++run.relights;
            run.peak = std::max(run.peak, now);
            last = now;
        }
        return run;
    };
    fade_->StartFade(Fade::FadeType::FLASH);
    EXPECT_TRUE(fade_->IsDrawn());
    EXPECT_LT(fade_->Opacity(), 0.05f) << "no full-strength first frame";
    const Run hits = watch({9, 16, 23});  // three more hits, a few frames apart
    EXPECT_NEAR(hits.peak, Fade::softFlashPeak, 1e-3f);
    EXPECT_EQ(hits.relights, 0);
    EXPECT_GE(hits.frames, 24) << "slow: a flash lasts at least 0.4 s";
    EXPECT_LT(hits.frames, 120);
    EXPECT_FALSE(fade_->IsDrawn());
    EXPECT_EQ(fade_->OverlayColor(), Color::Red()) << "the last hit's colour";

    Runtime::Steps(30);  // past the gap: the next flash rises again
    fade_->StartFade(Fade::FadeType::FLASH_RED);
    EXPECT_NEAR(watch({}).peak, Fade::softFlashPeak, 1e-3f);

    // Switched off, flashes are the full-strength instant ones again.
    fade_->SetReducedFlashing(false);
    fade_->StartFade(Fade::FadeType::FLASH);
    EXPECT_FLOAT_EQ(fade_->Opacity(), 1);
    Runtime::Steps(2);
    EXPECT_FALSE(fade_->IsDrawn());
    Time::SetTimeScale(1);
}

TEST_F(FadeTest, TypeOutsideTheListLeavesTheRunningFadeAlone) {
    fade_->StartFade(Fade::FadeType::WHITE_OUT);
    Runtime::Steps(10);
    float reached = fade_->Opacity();
    for (int bad : {-1, 6, 99}) fade_->StartFade(bad);
    EXPECT_EQ(fade_->OverlayColor(), Color::White());
    Runtime::Steps(1);
    EXPECT_GT(fade_->Opacity(), reached);
}

// Each event plays its own state to the end, on real time; the wipe panel covers the screen
// after WIPE_OUT and has left it after WIPE_IN.
TEST_F(FadeTest, TransitionEventsPlayToTheirEndWhileTheGameIsFrozen) {
    Time::SetTimeScale(0);
    struct Case { SceneTransition::TransitionEvent ev; const char* state; };
    const Case cases[] = {
        {SceneTransition::TransitionEvent::COLOR_FADE_OUT, "FadeOut"},
        {SceneTransition::TransitionEvent::COLOR_FADE_IN, "FadeIn"},
        {SceneTransition::TransitionEvent::WIPE_OUT, "WipeOut"},
        {SceneTransition::TransitionEvent::WIPE_IN, "WipeIn"},
        {SceneTransition::TransitionEvent::CLEAR, "Clear"},
    };
    Transform* wipe = transition_->transform().Find("Wipe");
    ASSERT_NE(wipe, nullptr);
    auto* rect = wipe->gameObject().GetComponent<RectTransform>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        transition_->SetTransitionAnimator(c.ev);
        EXPECT_EQ(transition_->anim()->currentStateName(), c.state) << "taken in the same frame";
        int frames = 0;
        while (!transition_->IsDone() && frames < 120) {
            Runtime::Step();
            ++frames;
        }
        EXPECT_LT(frames, 120);
        if (c.ev == SceneTransition::TransitionEvent::WIPE_OUT) {
            EXPECT_NEAR(rect->anchorMin().x, 0, 1e-3f);
        } else if (c.ev == SceneTransition::TransitionEvent::WIPE_IN) {
            EXPECT_GE(rect->anchorMin().x, 1);
        }
    }
    transition_->SetTransitionAnimator(static_cast<SceneTransition::TransitionEvent>(7));
    EXPECT_EQ(transition_->anim()->currentStateName(), "Clear");
}

}  // namespace
}  // namespace hamroll::test
