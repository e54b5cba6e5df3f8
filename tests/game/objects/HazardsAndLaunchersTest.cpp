// Launchers and hazards with the real ball in a headless game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/anim/Animator.h"
#include "game/core/StatusManager.h"
#include "game/objects/HurtObject.h"
#include "game/objects/JumpObject.h"
#include "tests/game/core/StageFixture.h"

namespace hamroll::test {
namespace {

class LaunchTest : public StageFixture {
protected:
    // The highest the ball gets within `frames` steps, its velocity held at `push` when set.
    static float Peak(int frames, std::optional<Vector2> push = std::nullopt) {
        float peak = Ball()->transform().position().y;
        for (int i = 0; i < frames; ++i) {
            if (push) Ball()->SetVelocity(*push);
            Runtime::Step();
            peak = std::max(peak, Ball()->transform().position().y);
        }
        return peak;
    }
    static Animator* SkinOf(const char* kind) {
        for (JumpObject* j : Map()->All<JumpObject>())
            if (std::string(j->TypeName()) == kind) return j->transform().Find("Sprite")->gameObject().GetComponent<Animator>();
        return nullptr;
    }
};

// A ball falling onto a launcher (or a mushroom) is thrown up about ten units with the bounce
// sound; one rolling in from the side is not.
TEST_F(LaunchTest, LandingThrowsTheBallUpRollingInDoesNot) {
    MapData map = GroundMap({14.5f, 2.5f});
    map.Objects.push_back(Object("Launcher", {4.5f, 2.5f}));
    map.Objects.push_back(Object("Mushroom", {10.5f, 2.5f}));
    WriteMap(1, 1, 1, map);
    ASSERT_TRUE(Start(1, 1));
    ASSERT_EQ(Map()->All<JumpObject>().size(), 2u);

    struct Case { const char* what; Vector2 from; std::optional<Vector2> push; bool thrown; };
    const Case cases[] = {
        {"onto the launcher", {4.5f, 6}, std::nullopt, true},
        {"onto the mushroom", {10.5f, 6}, std::nullopt, true},
        {"into the launcher from the side", {7.5f, 2.6f}, Vector2{-4, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ball()->WarpPosition(c.from);
        Ball()->SetVelocity({0, 0});
        AudioDevice::ClearHistory();
        const float peak = Peak(c.thrown ? 90 : 60, c.push);
        if (c.thrown) {
            EXPECT_GT(peak, 11.0f) << "a bounce of about ten units over the launcher's top";
            EXPECT_GE(Played("GAME_HAMSTER_JUMP"), 1);
        } else {
            EXPECT_LT(peak, 4.0f);
            EXPECT_EQ(Played("GAME_HAMSTER_JUMP"), 0);
        }
        Ball()->WarpPosition({14.5f, 2.6f});
        Runtime::Steps(40);
    }
    ASSERT_TRUE(SkinOf("Mushroom"));
    EXPECT_FALSE(SkinOf("Mushroom")->IsInState("IdleNight")) << "the first skin outside world 8";
}

// In world 8 the mushroom wears its second skin.
TEST_F(LaunchTest, MushroomSkinOfWorldEight) {
    MapData map = GroundMap();
    map.Objects.push_back(Object("Mushroom", {8.5f, 2.5f}));
    WriteMap(8, 1, 1, map);
    ASSERT_TRUE(Start(8, 1));
    Runtime::Steps(2);
    ASSERT_TRUE(SkinOf("Mushroom"));
    EXPECT_TRUE(SkinOf("Mushroom")->IsInState("IdleNight"));
}

// A spike written False,2,0.5 is raised at once, retracts after 0.5 s and then toggles every 2 s.
TEST_F(LaunchTest, SpikeTiming) {
    MapData map = GroundMap();
    map.Objects.push_back(Object("Spike", {8.5f, 2.5f}, "Spike!False,2,0.5"));
    WriteMap(1, 1, 1, map);
    ASSERT_TRUE(Start(1, 1));
    Spike* spike = Map()->All<Spike>().empty() ? nullptr : Map()->All<Spike>().at(0);
    ASSERT_TRUE(spike);
    struct Sample { float at; bool burrowed; };
    const Sample samples[] = {{0.25f, false}, {0.75f, true}, {2.25f, true}, {2.75f, false}, {4.25f, false}, {4.75f, true}};
    float now = 0;
    for (const Sample& s : samples) {
        Seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(spike->IsBurrowed(), s.burrowed) << "at " << s.at << " s";
    }
}

// Thorns always hurt; a retracted spike never does, so the ball can rest on it.
TEST_F(LaunchTest, ThornsHurtARetractedSpikeDoesNot) {
    MapData map = GroundMap();
    map.Objects.push_back(Object("Spike", {8.5f, 2.5f}, "Spike!True,100,100"));
    map.Objects.push_back(Object("Thorns", {12.5f, 2.5f}));
    WriteMap(1, 1, 1, map);
    ASSERT_TRUE(Start(1, 1));
    const int hp = Stat()->CurrentHP();
    Ball()->WarpPosition({8.5f, 2.6f});
    Seconds(1);
    EXPECT_EQ(Stat()->CurrentHP(), hp) << "over a retracted spike";
    Ball()->WarpPosition({12.5f, 2.6f});
    Seconds(0.2f);
    EXPECT_EQ(Stat()->CurrentHP(), hp - 1) << "on thorns: one hit, then invincibility";
}

}  // namespace
}  // namespace hamroll::test
