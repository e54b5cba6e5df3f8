// The timeline's clock: clips start and stop on the frame the clock reaches them, a start that
// stops the clock holds it there and makes later clips wait; the built-in tracks; bad files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Timeline.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

Timeline Parsed(const std::string& text) {
    const Json doc = ParseJson(text).value_or(Json::object());
    JsonReader in(doc, "test");
    std::optional<Timeline> t = Timeline::Parse(in);
    EXPECT_TRUE(t) << in.Error();
    return t ? *t : Timeline{};
}

class TimelineTest : public test::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        director_ = GameObject::Create("Director")->AddComponent<TimelineDirector>();
    }
    // Records the owner's clips as "+name@frame" and "-name@frame".
    void Listen(const std::string& type, bool holdOnStart) {
        director_->OnClip(
            type,
            [this, holdOnStart](int, const TimelineClip& c) {
                log_.push_back("+" + c.data.value("name", std::string()) + "@" + std::to_string(frame_));
                if (holdOnStart) director_->SetSpeed(0);
            },
            [this](int, const TimelineClip& c) {
                log_.push_back("-" + c.data.value("name", std::string()) + "@" + std::to_string(frame_));
            });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame_;
            Runtime::Step();
        }
    }
    TimelineDirector* director_ = nullptr;
    std::vector<std::string> log_;
    int frame_ = 0;
};

TEST_F(TimelineTest, ALineHoldsTheClockAtItsStartAndLaterClipsWaitUntilItIsRead) {
    // 0.5 s = frame 30. The line and the sound share a start; the sound comes on the next track.
    director_->SetTimeline(Parsed(R"({"duration": 2, "tracks": [
      {"type": "Line", "clips": [{"start": 0.5, "duration": 0.25, "name": "a"}, {"start": 0.5, "duration": 0.25, "name": "b"}]},
      {"type": "Sound", "clips": [{"start": 0.5, "duration": 0, "name": "s"}, {"start": 1.9, "duration": 0.5, "name": "t"}]}]})"));
    Listen("Line", true);
    Listen("Sound", false);
    director_->Play();
    Frames(29);
    EXPECT_TRUE(log_.empty()) << "0.483 s: nothing yet";
    Frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"+a@30"}));
    EXPECT_DOUBLE_EQ(director_->time(), 0.5);
    Frames(120);
    EXPECT_DOUBLE_EQ(director_->time(), 0.5) << "held while the line is open";
    EXPECT_EQ(log_.size(), 1u);

    director_->SetSpeed(1);  // read: the second line at the same start comes next frame
    Frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"+a@30", "+b@151"}));
    director_->SetSpeed(1);
    Frames(1);
    Frames(14);  // 0.75 s of clock: both lines end
    EXPECT_EQ(log_, (std::vector<std::string>{"+a@30", "+b@151", "+s@152", "-s@152", "-a@166", "-b@166"}))
        << "a clip of no length stops as it starts";
}

TEST_F(TimelineTest, MoveAndActivationTracksDriveTheirBoundObjects) {
    GameObject* actor = GameObject::Create("Actor");
    GameObject* extra = GameObject::Create("Extra");
    director_->SetTimeline(Parsed(R"({"duration": 3, "tracks": [
      {"type": "Move", "keys": [{"time": 1, "x": 2, "y": 4}, {"time": 2, "x": 6, "y": 8, "face": -1}]},
      {"type": "Activation", "clips": [{"start": 1, "duration": 1}]}]})"));
    director_->Bind(0, actor);
    director_->Bind(1, extra);
    director_->Bind(7, extra);  // out of range: ignored
    director_->Play();
    struct Case {
        int frames;  // since the last case
        Vector3 position;
        float scaleX;
        bool extraActive;
    };
    const Case cases[] = {
        {0, {2, 4, 0}, 1, false},   // before the first key the first holds
        {59, {2, 4, 0}, 1, false},  // 0.983 s
        {1, {2, 4, 0}, 1, true},    // 1 s: the activation clip starts
        {30, {4, 6, 0}, 1, true},   // halfway, linear
        {30, {6, 8, 0}, -1, false}, // 2 s: the last key, its facing, the clip's end
        {90, {6, 8, 0}, -1, false}, // past the end the clock stays at the duration
    };
    for (const Case& c : cases) {
        Frames(c.frames);
        SCOPED_TRACE(frame_);
        EXPECT_NEAR(actor->transform().position().x, c.position.x, 1e-4);
        EXPECT_NEAR(actor->transform().position().y, c.position.y, 1e-4);
        EXPECT_FLOAT_EQ(actor->transform().localScale().x, c.scaleX);
        EXPECT_EQ(extra->activeSelf(), c.extraActive);
    }
    EXPECT_DOUBLE_EQ(director_->time(), 3);
}

TEST_F(TimelineTest, ABadTimelineIsRefusedWithItsPlace) {
    struct Case {
        const char* text;
        const char* place;
    };
    const Case cases[] = {
        {R"([])", "test at /"},
        {R"({"duration": -1})", "/duration"},
        {R"({"duration": 1e9})", "/duration"},
        {R"({"tracks": {}})", "/tracks"},
        {R"({"tracks": [{"clips": []}]})", "/tracks/0/type"},
        {R"({"tracks": [{"type": "X", "clips": [{"start": -2}]}]})", "/tracks/0/clips/0/start"},
        {R"({"tracks": [{"type": "X", "clips": [7]}]})", "/tracks/0/clips/0"},
        {R"({"tracks": [{"type": "Move"}]})", "/tracks/0/keys"},
        {R"({"tracks": [{"type": "Move", "keys": [{"time": 0, "ease": "wobbly"}]}]})", "/tracks/0/keys/0/ease"},
        {R"({"tracks": [{"type": "Move", "keys": [{"time": 0, "face": 2}]}]})", "/tracks/0/keys/0/face"},
        {R"({"tracks": [{"type": "Move", "keys": [{"time": 0, "x": 1e30}]}]})", "/tracks/0/keys/0/x"},
    };
    for (const Case& c : cases) {
        std::optional<Json> doc = ParseJson(c.text);
        ASSERT_TRUE(doc) << c.text;
        JsonReader in(*doc, "test");
        EXPECT_FALSE(Timeline::Parse(in)) << c.text;
        EXPECT_NE(in.Error().find(c.place), std::string::npos) << c.text << " -> " << in.Error();
    }
}

}  // namespace
}  // namespace hamroll
