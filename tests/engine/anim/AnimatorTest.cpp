// The animator's contract: transitions and their conditions, trigger consumption, exit times,
// normalized time, events, animation sets, keyed poses, time modes and disabling.
#include <string>
#include <vector>

#include "engine/anim/AnimationLoader.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

// Idle branches on each kind of condition; Jump plays once and returns at its end; Moving
// loops with events at its start, middle and end.
const char* const kController = R"({
  "version": 1,
  "parameters": [
    {"name": "Jump", "type": "trigger"}, {"name": "Stop", "type": "trigger"},
    {"name": "Hit", "type": "trigger"}, {"name": "Flash", "type": "trigger"},
    {"name": "IsMove", "type": "bool"}, {"name": "IsGrounded", "type": "bool", "default": true},
    {"name": "skin", "type": "int"}, {"name": "speed", "type": "float", "default": 1}],
  "states": [
    {"name": "Idle", "clip": "Idle", "transitions": [
      {"to": "Jump", "conditions": [{"param": "Jump"}]},
      {"to": "Moving", "conditions": [{"param": "IsMove"}, {"param": "skin", "notEquals": 7}]},
      {"to": "Airborne", "conditions": [{"param": "IsGrounded", "equals": false}]},
      {"to": "Skin2", "conditions": [{"param": "skin", "equals": 2}]},
      {"to": "HighSkin", "conditions": [{"param": "skin", "greater": 2}]},
      {"to": "Fast", "conditions": [{"param": "speed", "greater": 1.5}]},
      {"to": "Back", "conditions": [{"param": "speed", "less": 0}]}]},
    {"name": "Jump", "clip": "Once", "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Moving", "clip": "Loop", "speedParameter": "speed",
     "transitions": [{"to": "Idle", "conditions": [{"param": "Stop"}]}]},
    {"name": "Twice", "clip": "Loop", "transitions": [{"to": "Idle", "exitTime": 1.5}]},
    {"name": "Airborne"}, {"name": "Skin2"}, {"name": "HighSkin"}, {"name": "Fast"}, {"name": "Back"},
    {"name": "Hurt", "clip": "Idle"}, {"name": "Flashing", "clip": "Idle"}],
  "anyState": [
    {"to": "Hurt", "conditions": [{"param": "Hit"}]},
    {"to": "Flashing", "conditions": [{"param": "Flash"}], "canTransitionToSelf": true}],
  "clips": {
    "Idle": {"length": 1, "loop": true, "tracks": [{"property": "sprite", "keys": [{"time": 0, "value": "idle"}]}]},
    "Once": {"length": 0.25, "tracks": [{"property": "sprite", "fps": 8, "sprites": ["once0", "once1"]}],
             "events": [{"time": 0, "function": "Start"}, {"time": 0.25, "function": "End"}]},
    "Loop": {"length": 0.5, "loop": true,
             "tracks": [{"property": "sprite", "fps": 4, "sprites": ["loop0", "loop1"]}],
             "events": [{"time": 0.5, "function": "End"}, {"time": 0, "function": "Start"},
                        {"time": 0.25, "function": "Mid", "argument": "m"}]}}
})";

// Records the animation events it handles, in order.
class EventLog : public Component {
    HAMROLL_COMPONENT(EventLog)
public:
    std::vector<std::string> calls;
    // Runs after the call is recorded, so a test can act on the animator from inside an event and
    // still find that event in the list. Left empty, it is skipped.
    std::function<void(const std::string&)> onCall;
    // Binds three names only. An event with another name finds no handler here, which the warning
    // test relies on.
    EventLog() {
        for (const char* name : {"Start", "Mid", "End"})
            BindEvent(name, [this, name](const std::string& arg) {
                // An argument is added after a colon: Mid with "m" is recorded as "Mid:m", Start
                // without one as "Start".
                calls.push_back(arg.empty() ? name : std::string(name) + ":" + arg);
                if (onCall) onCall(name);
            });
    }
};

// Each test gets its own asset folder holding the shared controller as "Animations/Test". Tests
// write further files beside it and build their animator with Make.
class AnimatorTest : public test::RuntimeTest {
protected:
    // The base class sets up first. The cache must then be emptied because tests reuse paths such
    // as "Animations/Test", while the folder behind them is new each time.
    void SetUp() override {
        RuntimeTest::SetUp();
        AnimationLoader::ClearCache();
        Resources::SetRoot(assets_.path());
        Write("Test", kController);
    }

    // Returns the path as the loader expects it, without the extension, so the result can go
    // straight into Make or SetOverride.
    std::string Write(const std::string& name, const std::string& json) {
        assets_.Write("Animations/" + name + ".json", json);
        return "Animations/" + name;
    }

    // The renderer and the event log are in place before the controller is set, so they are there
    // from the first frame. The fields always point to the newest object: after a second call,
    // events_ and renderer_ no longer belong to the first animator.
    Animator* Make(const std::string& controller = "Animations/Test") {
        object_ = GameObject::Create("Hero");
        renderer_ = object_->AddComponent<SpriteRenderer>();
        events_ = object_->AddComponent<EventLog>();
        anim_ = object_->AddComponent<Animator>();
        anim_->SetController(controller);
        return anim_;
    }

    test::TempDir assets_;
    GameObject* object_ = nullptr;
    SpriteRenderer* renderer_ = nullptr;
    EventLog* events_ = nullptr;
    Animator* anim_ = nullptr;
};

// Each case starts in Idle, sets its values and takes one step. One step is enough to take a
// transition, and none of the states reached leaves again within it.
TEST_F(AnimatorTest, ConditionsOfEachKindChooseTheTransition) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> set;
        const char* state;
    };
    // Transitions are tried in the order listed. With IsMove true and skin 7, Moving fails on its
    // notEquals 7, so the search goes on to HighSkin, as 7 is greater than 2. The comparisons are
    // strict: skin 2 does not meet greater 2, and speed 1.5 does not meet greater 1.5.
    const Case cases[] = {
        {"nothing set", [](Animator&) {}, "Idle"},
        {"bool true", [](Animator& a) { a.SetBool("IsMove", true); }, "Moving"},
        {"every condition must hold", [](Animator& a) { a.SetBool("IsMove", true); a.SetInteger("skin", 7); }, "HighSkin"},
        {"bool equals false", [](Animator& a) { a.SetBool("IsGrounded", false); }, "Airborne"},
        {"int equals (listed before greater)", [](Animator& a) { a.SetInteger("skin", 2); }, "Skin2"},
        {"int greater", [](Animator& a) { a.SetInteger("skin", 3); }, "HighSkin"},
        {"int below both", [](Animator& a) { a.SetInteger("skin", 1); }, "Idle"},
        {"float at the threshold is not greater", [](Animator& a) { a.SetFloat("speed", 1.5f); }, "Idle"},
        {"float greater", [](Animator& a) { a.SetFloat("speed", 1.51f); }, "Fast"},
        {"float less", [](Animator& a) { a.SetFloat("speed", -0.1f); }, "Back"},
    };
    for (const Case& c : cases) {
        // Starts each case from a fresh runtime, so objects of earlier cases do not take part in
        // the step.
        Runtime::Reset();
        Animator* a = Make();
        c.set(*a);
        Runtime::Step();
        EXPECT_EQ(a->currentStateName(), c.state) << c.what;
    }
}

TEST_F(AnimatorTest, TriggersWaitUntilATransitionConsumesThem) {
    Animator* a = Make();
    a->SetTrigger("Jump");
    Runtime::Step();
    EXPECT_TRUE(a->IsInState("Jump"));
    EXPECT_FALSE(a->GetTrigger("Jump")) << "consumed by the transition it fired";

    a->SetTrigger("Jump");  // Jump has no transition on it: it stays set...
    // The entering step already played the first of Jump's 15 frames. Fourteen more reach the end,
    // the 15th goes back to Idle, and the 16th takes the trigger that was still set.
    Runtime::Steps(16);     // ...through the return to Idle at the clip's end
    EXPECT_TRUE(a->IsInState("Jump")) << "the pending trigger fired again from Idle";
    EXPECT_FALSE(a->GetTrigger("Jump"));

    // The same 16 steps again, but with no trigger pending, so this time the animator stays in
    // Idle.
    Runtime::Steps(16);
    ASSERT_TRUE(a->IsInState("Idle"));
    a->SetTrigger("Jump");
    // Withdrawn before any step has looked at it, so the transition never sees it.
    a->ResetTrigger("Jump");
    Runtime::Step();
    EXPECT_TRUE(a->IsInState("Idle"));
}

// Both any-state transitions lead to a state with the one-second Idle clip. They differ in
// canTransitionToSelf, which decides whether a second trigger starts the state again.
TEST_F(AnimatorTest, AnyStateTransitionsRestartTheirStateOnlyWhenAllowed) {
    struct Case {
        const char* trigger;
        const char* state;
        bool restarts;
    };
    for (const Case& c : {Case{"Hit", "Hurt", false}, Case{"Flash", "Flashing", true}}) {
        Runtime::Reset();
        Animator* a = Make();
        a->SetTrigger(c.trigger);
        // Thirty frames are half of the clip, far enough in that a restart is easy to tell from
        // playing on.
        Runtime::Steps(30);
        ASSERT_TRUE(a->IsInState(c.state)) << c.trigger;
        a->SetTrigger(c.trigger);
        Runtime::Step();
        // After a restart only one frame has played, about 0.017. Without one the time has gone on
        // to about 0.517, well above the limit.
        EXPECT_EQ(a->GetCurrentStateNormalizedTime() < 0.1f, c.restarts) << c.trigger;
        // Hit is not allowed to lead from Hurt to Hurt, so its trigger stays set; Flash fires and
        // uses its own up.
        EXPECT_EQ(a->GetTrigger(c.trigger), !c.restarts) << "only a firing transition consumes its trigger";
    }
}

TEST_F(AnimatorTest, ExitTimeHoldsTheStateUntilItHasPlayedThatFar) {
    // Jump: 0.25 s, exit at 1 (15 frames); Twice: a 0.5 s loop, exit at 1.5 (45 frames).
    struct Case {
        const char* state;
        int frames;
    };
    // The exit time is a multiple of the clip's length. For Twice, 1.5 times 0.5 s is 0.75 s, or
    // 45 frames at 60 a second, so a looping clip can be held past its first pass.
    for (const Case& c : {Case{"Jump", 15}, Case{"Twice", 45}}) {
        Runtime::Reset();
        Animator* a = Make();
        a->Play(c.state);
        // Stops one frame short of the exit time; the two single steps that follow then show on
        // which frame the state is left.
        Runtime::Steps(c.frames - 1);
        EXPECT_TRUE(a->IsInState(c.state)) << c.state;
        Runtime::Step();
        EXPECT_TRUE(a->IsInState(c.state)) << c.state << ": exit time reached this frame, left on the next";
        Runtime::Step();
        EXPECT_TRUE(a->IsInState("Idle")) << c.state;
    }
}

TEST_F(AnimatorTest, NormalizedTimeCountsLoopsAndAOneShotHoldsItsLastFrame) {
    struct Case {
        const char* state;
        int frames;
        float normalized;
        const char* sprite;
    };
    // Normalized time is seconds played over clip length, with whole passes kept. After 140
    // frames, 2.333 s of a 0.5 s loop give 4.667; the part past the last whole pass is 0.333 s,
    // and at 4 sprites a second that is the second one. The Twice rows stay under its 45 frames,
    // so the state is not left early.
    const Case cases[] = {
        {"Twice", 10, 0.333f, "loop0"},  // 0.5 s loop, 2 frames of 0.25 s
        {"Twice", 20, 0.667f, "loop1"},
        {"Twice", 40, 1.333f, "loop0"},  // second pass
        {"Moving", 140, 4.667f, "loop1"},  // fifth pass
        {"Jump", 15, 1.0f, "once1"},     // plays once: the end...
    };
    for (const Case& c : cases) {
        Runtime::Reset();
        Animator* a = Make();
        a->Play(c.state);
        Runtime::Steps(c.frames);
        ASSERT_TRUE(a->IsInState(c.state)) << c.state;
        EXPECT_NEAR(a->GetCurrentStateNormalizedTime(), c.normalized, 0.01f) << c.state << " " << c.frames;
        EXPECT_EQ(renderer_->sprite(), c.sprite) << c.state << " " << c.frames;
    }
    // ...and past it, with no way out, it keeps counting and keeps the last frame.
    Write("Hold", R"({"version": 1, "states": [{"name": "Once", "clip": "Once"}],
        "clips": {"Once": {"length": 0.25, "tracks": [{"property": "sprite", "fps": 8, "sprites": ["a", "b"]}]}}})");
    // The only state has no transition, so nothing ends it. Sixty frames are four times the clip's
    // length, and a clip that wrapped round would not be sure to show its last sprite.
    Animator* a = Make("Animations/Hold");
    Runtime::Steps(60);
    EXPECT_GE(a->GetCurrentStateNormalizedTime(), 1.0f);
    EXPECT_EQ(renderer_->sprite(), "b");
}

// The clip lists its events as End, Start, Mid, so the order expected here comes from their times
// and not from the file.
TEST_F(AnimatorTest, LoopEventsFireOncePerPassInOrderEvenWhenAStepSkipsOverThem) {
    Animator* a = Make();
    a->SetBool("IsMove", true);
    Runtime::Step();
    ASSERT_TRUE(a->IsInState("Moving"));
    EXPECT_EQ(events_->calls, std::vector<std::string>{"Start"}) << "the time-0 event fires in the frame the state is entered";

    // 70 frames in all = 1.17 s of a 0.5 s loop: two whole passes and the start of a third.
    Runtime::Steps(69);
    // A pass takes 30 frames, so 70 frames are two passes and 10 frames, short of the third Mid at
    // frame 15. Where one pass meets the next, End comes before the new Start.
    const std::vector<std::string> passes = {"Start", "Mid:m", "End", "Start", "Mid:m", "End", "Start"};
    EXPECT_EQ(events_->calls, passes);

    // One long step over 1.3 s fires every event passed, in time order.
    events_->calls.clear();
    // Play starts the state again from time 0 although it is already the current one, so the list
    // begins with Start.
    a->Play("Moving");
    // 1.3 s are two whole passes and 0.3 s of a third, which goes past Mid at 0.25 but not as far
    // as End at 0.5.
    a->Advance(1.3f);
    const std::vector<std::string> skipped = {"Start", "Mid:m", "End", "Start", "Mid:m", "End", "Start", "Mid:m"};
    EXPECT_EQ(events_->calls, skipped);
}

TEST_F(AnimatorTest, OneShotEventsFireOnceIncludingTheEndBeforeTheExitTransition) {
    // Steps that land exactly on the clip's end: its end event still fires, once, before the
    // exit-time transition leaves the state on the next step.
    Animator* a = Make();
    a->Play("Jump");
    // Two steps of 0.125 add up to 0.25 with no rounding in binary, so the second lands exactly on
    // the end event's time.
    a->Advance(0.125f);
    a->Advance(0.125f);
    EXPECT_EQ(events_->calls, (std::vector<std::string>{"Start", "End"}));
    a->Advance(0.125f);
    EXPECT_TRUE(a->IsInState("Idle"));
    a->Play("Jump");
    // One step of twenty clip lengths still gives Start and End once each, because the clip does
    // not loop. The next step takes the exit transition to Idle, whose clip has no events.
    a->Advance(5.0f);
    a->Advance(5.0f);
    EXPECT_EQ(events_->calls, (std::vector<std::string>{"Start", "End", "Start", "End"}));
}

TEST_F(AnimatorTest, EventsStopWhenAHandlerChangesStateAndUnhandledOnesWarnOnce) {
    Animator* a = Make();
    // Calls Play while the animator is still working through the events of one step, which is when
    // events of the old state could still be waiting.
    events_->onCall = [a](const std::string& name) {
        if (name == "Mid") a->Play("Idle");
    };
    a->Play("Moving");
    // Two seconds would be four passes of the loop. The first Mid changes the state, and
    // everything after it in this step is dropped.
    a->Advance(2.0f);
    EXPECT_EQ(events_->calls, (std::vector<std::string>{"Start", "Mid:m"})) << "no stale events of the old state";
    EXPECT_TRUE(a->IsInState("Idle"));

    Write("Shout", R"({"version": 1, "states": [{"name": "S", "clip": "S"}],
        "clips": {"S": {"length": 0.1, "loop": true, "events": [{"time": 0.05, "function": "Nobody"}]}}})");
    LogCapture log;
    // Nobody is not among the names EventLog binds. The 0.1 s loop passes its event several times
    // in 30 frames, yet only one warning may come out of it.
    Make("Animations/Shout");
    Runtime::Steps(30);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Nobody"));
}

TEST_F(AnimatorTest, AnimationSetsReplaceClipsAndRewriteSpritesWithoutLosingState) {
    // Both prefixes fit "loop1". The longer one wins and gives "grey_loop1"; the shorter would
    // give "neverop1". The set replaces Idle only, so the loop clip shows the prefix rule at work
    // by itself.
    Write("Skin", R"({"version": 1, "controller": "Animations/Test",
        "clips": {"Idle": {"length": 1, "loop": true, "tracks": [{"property": "sprite", "keys": [{"time": 0, "value": "grey_idle"}]}]}},
        "spritePrefixes": {"loop": "grey_loop", "lo": "never"}})");
    // Made without a controller, so whatever plays afterwards can only have come through the set.
    Animator* a = Make("");
    a->SetOverride("Animations/Skin");
    EXPECT_EQ(a->controllerPath(), "Animations/Test") << "the set brings its controller";
    Runtime::Step();
    EXPECT_EQ(renderer_->sprite(), "grey_idle") << "replaced clip";

    a->SetBool("IsMove", true);
    // Twenty frames are 0.333 s, past the 0.25 s at which the loop changes to its second sprite.
    Runtime::Steps(20);
    EXPECT_EQ(renderer_->sprite(), "grey_loop1") << "longest prefix rewritten in a clip it does not replace";

    // An empty path takes the set away again. State and parameters are checked before any step,
    // and the sprite after one, since it is the next step that draws the plain clip.
    a->SetOverride("");
    EXPECT_TRUE(a->IsInState("Moving")) << "state kept";
    EXPECT_TRUE(a->GetBool("IsMove")) << "parameters kept";
    Runtime::Step();
    EXPECT_EQ(renderer_->sprite(), "loop1");

    LogCapture log;
    // "Idel" is no clip of the base controller, so the whole set is refused.
    Write("BadSkin", R"({"version": 1, "controller": "Animations/Test", "clips": {"Idel": {"length": 1}}})");
    a->SetOverride("Animations/BadSkin");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Animations/BadSkin at /clips/Idel"));
    Runtime::Step();
    EXPECT_EQ(renderer_->sprite(), "loop1") << "a bad set leaves the plain controller playing";
}

// Each track reaches its object through a child path from the animator's own object, such as
// "Body/Beam", or stays on that object when no target is given, as with EventLog here.
TEST_F(AnimatorTest, TracksKeyChildTransformsRenderersActivityAndComponents) {
    Write("Pose", R"({"version": 1, "states": [{"name": "P", "clip": "P"}], "clips": {"P": {"length": 1, "tracks": [
        {"property": "position", "target": "Body", "keys": [{"time": 0, "value": {"x": 0, "y": 0}}, {"time": 1, "value": {"x": 2, "y": 4}}]},
        {"property": "scale", "target": "Body", "interpolation": "smooth", "keys": [{"time": 0, "value": {"x": 1, "y": 1}}, {"time": 1, "value": {"x": 3, "y": 3}}]},
        {"property": "position", "target": "Body/Beam", "interpolation": "outBack", "keys": [{"time": 0, "value": {"x": 0, "y": 0}}, {"time": 0.5, "value": {"x": 1, "y": 0}}]},
        {"property": "rotation", "target": "Body", "interpolation": "step", "keys": [{"time": 0, "value": 10}, {"time": 0.5, "value": 90}]},
        {"property": "color", "target": "Body", "keys": [{"time": 0, "value": "#000000"}, {"time": 1, "value": "#FFFFFF00"}]},
        {"property": "flipX", "target": "Body", "keys": [{"time": 0, "value": false}, {"time": 0.5, "value": true}]},
        {"property": "active", "target": "Body/Beam", "keys": [{"time": 0, "value": false}, {"time": 0.75, "value": true}]},
        {"property": "enabled", "component": "EventLog", "keys": [{"time": 0, "value": true}, {"time": 0.2, "value": false}]}]}}})");
    // The controller is set before Body and Beam exist. The tracks must still find them by path
    // when the first step is played.
    Animator* a = Make("Animations/Pose");
    GameObject* body = GameObject::Create("Body", &object_->transform());
    // The position keys give x and y only, so this z has to come through unchanged.
    body->transform().SetLocalPosition({0, 0, -3});
    auto* bodyRenderer = body->AddComponent<SpriteRenderer>();
    GameObject* beam = GameObject::Create("Beam", &body->transform());

    // At 0.25 s the linear position is a quarter of the way: x 0.5 and y 1. The smooth scale uses
    // 0.25 * 0.25 * (3 - 2 * 0.25) = 0.15625. Beam's keys end at 0.5 s, so its curve is already
    // half way. Rotation, flipX and active have yet to reach their second key, while enabled
    // passed its own at 0.2.
    a->Advance(0.25f);
    Transform& t = body->transform();
    EXPECT_FLOAT_EQ(t.localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(t.localPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(t.localPosition().z, -3.0f) << "keys without z leave z alone";
    EXPECT_NEAR(t.localScale().x, 1 + 2 * 0.15625f, 1e-5f) << "smoothstep of 0.25";
    EXPECT_NEAR(beam->transform().localPosition().x, Easing::Apply(Ease::OutBack, 0.5f), 1e-5f) << "a named easing curve";
    EXPECT_NEAR(t.localRotation().AngleZDegrees(), 10.0f, 1e-3f);
    EXPECT_NEAR(bodyRenderer->color().r, 0.25f, 1e-5f);
    // A colour written without alpha is opaque, so alpha runs from 1 down to 0 while red runs from
    // 0 up to 1.
    EXPECT_NEAR(bodyRenderer->color().a, 0.75f, 1e-5f);
    EXPECT_FALSE(bodyRenderer->flipX());
    EXPECT_FALSE(beam->activeSelf());
    EXPECT_FALSE(events_->enabled());

    // Now at 0.75 s exactly, the time of Beam's second key: a key already counts at its own time.
    a->Advance(0.5f);
    EXPECT_NEAR(t.localRotation().AngleZDegrees(), 90.0f, 1e-3f);
    EXPECT_TRUE(bodyRenderer->flipX());
    EXPECT_TRUE(beam->activeSelf());
}

// The colour goes from black to white over one second, so red equals the time played, and each
// check can read from it which renderer the track wrote to.
TEST_F(AnimatorTest, TracksFollowRenderersAddedAndRemovedAfterTheyBound) {
    Write("Tint", R"({"version": 1, "states": [{"name": "T", "clip": "T"}], "clips": {"T": {"length": 1, "loop": true, "tracks": [
        {"property": "color", "target": "Glow", "keys": [{"time": 0, "value": "#000000"}, {"time": 1, "value": "#FFFFFF"}]}]}}})");
    Animator* a = Make("Animations/Tint");
    GameObject* glow = GameObject::Create("Glow", &object_->transform());
    a->Advance(0.25f);  // nothing to tint yet

    auto* first = glow->AddComponent<SpriteRenderer>();
    a->Advance(0.25f);
    EXPECT_NEAR(first->color().r, 0.5f, 1e-5f) << "a renderer added after the track bound";

    // The first renderer stays on the object until ProcessDestroys, so for the next step Glow
    // carries two. The track must write to the new one and leave the old at 0.5.
    GameObject::Destroy(first);
    auto* second = glow->AddComponent<SpriteRenderer>();
    a->Advance(0.25f);
    EXPECT_NEAR(second->color().r, 0.75f, 1e-5f) << "a renderer on its way out is passed over";
    EXPECT_NEAR(first->color().r, 0.5f, 1e-5f);
    // Removes the old renderer for good; the step after it shows that the track still reaches the
    // remaining one.
    Runtime::ProcessDestroys();
    a->Advance(0.125f);
    EXPECT_NEAR(second->color().r, 0.875f, 1e-5f);
}

TEST_F(AnimatorTest, GameTimeFreezesAtTimeScaleZeroUnlessUnscaledAndSpeedsMultiply) {
    struct Case {
        const char* what;
        float timeScale;
        Animator::UpdateMode mode;
        float animatorSpeed, speedParameter;
        float normalized;  // of the 0.5 s loop after 15 frames (0.25 s)
    };
    // Fifteen frames are 0.25 s, half of the loop. Animator speed 2 and parameter 1.5 multiply to
    // 3, so 0.75 s are played, or 1.5 passes. With speed -1 the time would be -0.5, which wraps
    // round to 0.5.
    const Case cases[] = {
        {"game time", 1, Animator::UpdateMode::Normal, 1, 1, 0.5f},
        {"paused game time", 0, Animator::UpdateMode::Normal, 1, 1, 0.0f},
        {"paused, unscaled", 0, Animator::UpdateMode::UnscaledTime, 1, 1, 0.5f},
        {"half time scale", 0.5f, Animator::UpdateMode::Normal, 1, 1, 0.25f},
        {"animator speed x state parameter", 1, Animator::UpdateMode::Normal, 2, 1.5f, 1.5f},
        {"backwards wraps round", 1, Animator::UpdateMode::Normal, 1, -1, 0.5f},
    };
    for (const Case& c : cases) {
        Runtime::Reset();
        Animator* a = Make();
        a->SetUpdateMode(c.mode);
        a->SetSpeed(c.animatorSpeed);
        // Enters Moving directly, so all 15 frames are spent there. Its only way out needs Stop,
        // which is never set.
        a->Play("Moving");
        a->SetFloat("speed", c.speedParameter);
        a->SetBool("IsMove", true);
        Time::SetTimeScale(c.timeScale);
        Runtime::Steps(15);
        EXPECT_TRUE(a->IsInState("Moving")) << c.what;
        EXPECT_NEAR(a->GetCurrentStateNormalizedTime(), c.normalized, 1e-3f) << c.what;
        // Not even Start at time 0 may be recorded here, though the state was entered at that
        // point.
        if (c.speedParameter < 0) {
            EXPECT_TRUE(events_->calls.empty()) << "no events played backwards";
        }
    }
    // The time scale is a global setting and would carry over into later tests, so it is put back
    // whatever row the table ends with.
    Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, DisablingReturnsToDefaultsButKeepsValuesSetWhileDisabled) {
    Animator* a = Make();
    a->SetBool("IsMove", true);
    Runtime::Steps(5);
    ASSERT_TRUE(a->IsInState("Moving"));
    // Deactivating the object disables the animator, and the reset happens at once: state and
    // parameters are read without a step in between.
    object_->SetActive(false);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_FALSE(a->GetBool("IsMove"));
    a->SetTrigger("Jump");  // e.g. a pooled effect set up before it is shown
    // Coming back must not reset a second time, or the trigger set in the meantime would be lost.
    object_->SetActive(true);
    Runtime::Step();
    EXPECT_TRUE(a->IsInState("Jump"));

    // With this on, switching off leaves the state alone. Here only the component is disabled, not
    // its object, and Jump is still current afterwards.
    a->SetKeepStateOnDisable(true);
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_TRUE(a->IsInState("Jump"));
}

// Counts its calls and fires "Jump" after its state has run `after` seconds.
class JumpLater : public StateBehaviour {
public:
    static constexpr const char* kTypeName = "JumpLater";
    // Static, because the instances are made from the type name in the controller file and the
    // test never holds one. The counts therefore run over all instances together.
    static inline int enters = 0, exits = 0;
    float after = 1, elapsed = 0;
    void Load(JsonReader& in) override { in.Read("after", after); }
    // Clearing the time on entry makes each stay in the state count from zero, so a second visit
    // does not fire at once.
    void OnStateEnter(Animator&) override { ++enters; elapsed = 0; }
    void OnStateUpdate(Animator& a, float dt) override {
        // Once the time is up, the trigger is set on each further update until the state is left.
        if ((elapsed += dt) >= after) a.SetTrigger("Jump");
    }
    void OnStateExit(Animator&) override { ++exits; }
};

TEST_F(AnimatorTest, StateBehavioursFollowTheirStateAndUnknownOnesAreLogged) {
    // The type has to be registered before the controller is loaded, since the file refers to it
    // by name.
    StateBehaviourRegistry::Register<JumpLater>();
    // The wait of 0.09 s lies between five frames (0.083 s) and six (0.1 s), so the trigger is set
    // on the sixth step and rounding cannot move it to another.
    Write("Behave", R"({"version": 1, "parameters": [{"name": "Jump", "type": "trigger"}],
        "states": [{"name": "Idle", "behaviours": [{"type": "JumpLater", "after": 0.09}, {"type": "Missing"}],
                    "transitions": [{"to": "Jump", "conditions": [{"param": "Jump"}]}]},
                   {"name": "Jump", "transitions": [{"to": "Idle", "exitTime": 0.2}]}]})");
    LogCapture log;
    Animator* a = Make("Animations/Behave");
    // A behaviour of unknown type costs one error, but the controller is still used and JumpLater
    // beside it still runs.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("\"Missing\" is not registered"));
    Runtime::Steps(6);  // 0.1 s in Idle: the trigger is set, to be taken on the next step
    EXPECT_TRUE(a->IsInState("Idle"));
    Runtime::Step();
    EXPECT_TRUE(a->IsInState("Jump"));
    // Being put into the default state counts as entering it, so there is one enter from the start
    // and one exit from the move to Jump.
    EXPECT_EQ(JumpLater::enters, 1);
    EXPECT_EQ(JumpLater::exits, 1);
    Runtime::Steps(14);
    EXPECT_TRUE(a->IsInState("Idle"));
    // Only Idle carries the behaviour, so the second enter comes from the return to it.
    EXPECT_EQ(JumpLater::enters, 2);
}

TEST_F(AnimatorTest, WithoutAUsableControllerItDoesNothingAndReportsDone) {
    // A controller needs at least one state, so this file is refused when loaded.
    Write("Broken", R"({"version": 1, "states": []})");
    LogCapture log;
    // Covers no path, a bad file asked for twice, and a file that does not exist. All of them must
    // leave an animator whose calls do nothing.
    for (const char* path : {"", "Animations/Broken", "Animations/Broken", "Animations/Absent"}) {
        Runtime::Reset();
        Animator* a = Make(path);
        a->SetTrigger("Jump");
        a->SetBool("IsMove", true);
        a->Play("Idle");
        Runtime::Steps(3);
        EXPECT_FALSE(a->hasController()) << path;
        EXPECT_EQ(a->currentStateName(), "") << path;
        EXPECT_EQ(a->GetCurrentStateNormalizedTime(), 1.0f) << path << ": waiters for the end go on";
        EXPECT_EQ(renderer_->sprite(), "") << path;
    }
    // The two errors are one for Broken, despite its two animators, and one for Absent. An empty
    // path is no error.
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "one line per bad file, however many animators use it";
    // Without a controller there are no parameters to compare with, so setting Jump and IsMove
    // draws no warning about unknown names.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    LogCapture unknown;
    Animator* a = Make();
    // "Jmup" is not declared and warns once for its three calls. IsMove exists but is a bool, so
    // setting it as an integer gives the second warning.
    for (int i = 0; i < 3; ++i) a->SetTrigger("Jmup");
    a->SetInteger("IsMove", 1);
    EXPECT_EQ(unknown.Count(LogLevel::Warning), 2) << "one per unknown or mistyped name";
}

TEST_F(AnimatorTest, TemplatesAuthorTheAnimatorAndReportABadValue) {
    // Templates name their components by type, so Animator must be registered before one that uses
    // it is instantiated.
    Animator::RegisterComponent();
    // Templates are kept globally. They are cleared here and again at the end, so this test
    // neither sees those of others nor leaves its own behind.
    Templates::Clear();
    LogCapture log;
    Templates::AddFromText(R"({"version": 1, "templates": [
        {"name": "Paused", "components": [{"type": "Animator", "controller": "Animations/Test", "updateMode": "unscaled", "speed": 2}]},
        {"name": "Odd", "components": [{"type": "Animator", "controller": "Animations/Test", "updateMode": "sometimes"}]}]})",
                           "Templates/Test");
    auto* paused = Templates::Instantiate("Paused")->GetComponent<Animator>();
    ASSERT_NE(paused, nullptr);
    // No step has run yet: setting the controller from the template already puts the animator into
    // its default state.
    EXPECT_TRUE(paused->IsInState("Idle"));
    EXPECT_EQ(paused->updateMode(), Animator::UpdateMode::UnscaledTime);
    EXPECT_EQ(paused->speed(), 2.0f);
    // The odd template has been added by now and still nothing is logged. Its bad updateMode is
    // reported only when it is instantiated.
    EXPECT_TRUE(log.Lines().empty());
    Templates::Instantiate("Odd");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("/updateMode")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    Templates::Clear();
}

}  // namespace
}  // namespace hamroll
