// Tentacles trailing a target and hinges whose swing limits stay put in the world.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/HingeJoint2D.h"
#include "game/objects/JointSetter.h"
#include "game/objects/Tentacle.h"
#include "game/objects/TentacleSegment.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace hamroll::test {
namespace {

class RiggingTest : public PhysicsTest {
protected:
    // A tentacle at the origin with `links` links, trailing `target`.
    Tentacle* MakeTentacle(int links, GameObject* target) {
        GameObject* root = Make("tentacle", {0, 0});
        for (int i = 0; i < links; ++i) {
            GameObject* link = Make("link", {0, 0});
            link->transform().SetParent(&root->transform(), true);
            link->AddComponent<TentacleSegment>();
        }
        Tentacle* t = root->AddComponent<Tentacle>();
        t->SetTarget(target);
        return t;
    }
    static float Distance(const Transform& a, const Transform& b) {
        return Vector2::Distance(a.position(), b.position());
    }
};

// A target running off at 40 units per second, well past the links' 15, pulls the chain straight
// but no link ever gets further than the gap from the one before it; a new gap holds from the
// next frame on.
TEST_F(RiggingTest, TentacleStretchesNoFurtherThanItsGap) {
    GameObject* target = Make("target", {0, 0});
    Tentacle* tentacle = MakeTentacle(4, target);
    ASSERT_EQ(tentacle->Segments().size(), 4u);
    auto longestLink = [&] {
        float longest = 0;
        const Transform* tail = &tentacle->transform();
        for (const auto& s : tentacle->Segments()) {
            longest = std::max(longest, Distance(*tail, s->transform()));
            tail = &s->transform();
        }
        return longest;
    };
    float longest = 0;
    for (int i = 0; i < 60; ++i) {
        target->transform().SetPosition(target->transform().position() + Vector3{40.0f / 60, 0, 0});
        Runtime::Step();
        longest = std::max(longest, longestLink());
    }
    EXPECT_LE(longest, 2 + 1e-3f);
    EXPECT_NEAR(longest, 2, 0.05f) << "pulled taut";
    const TentacleSegment& tip = *tentacle->Segments().back();
    EXPECT_NEAR(tip.transform().position().x, 8, 0.05f) << "four links of 2";
    EXPECT_NEAR(tip.Direction(), 0, 0.5f) << "turned along the pull";

    tentacle->setNewGap(0.5f);
    Runtime::Step();
    EXPECT_LE(longestLink(), 0.5f + 1e-3f);
}

// The world arc a hinge may swing through is kept when the joint is made again with a new
// reference angle, including an arc across the half turn.
TEST_F(RiggingTest, JointSetterKeepsTheWorldLimits) {
    struct Case {
        const char* name;
        JointAngleLimits2D limits;
        float newRotation;         // the body's turn when the joint is made again
        JointAngleLimits2D after;  // as the joint stores them (max raised by whole turns)
    };
    const Case cases[] = {
        {"plain arc", {-30, 30}, -15, {-15, 45}},
        {"arc through the half turn", {170, 190}, -20, {-170, -150}},
        {"reference past a half turn", {-30, 30}, 200, {130, 190}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::Reset();
        SetUp();
        Rigidbody2D* bar = Body("bar", {0, 0}, {0.2f, 2});
        bar->SetFreezeRotation(false);
        auto* hinge = bar->gameObject().AddComponent<HingeJoint2D>();
        hinge->SetUseLimits(true);
        hinge->SetLimits(c.limits);
        auto* setter = bar->gameObject().AddComponent<JointSetter>();
        Runtime::Steps(2);
        ASSERT_TRUE(hinge->isConnected());
        EXPECT_EQ(hinge->limits(), c.limits) << "reference 0: nothing to change";

        bar->SetEnabled(false);
        Runtime::Step();
        bar->transform().SetRotation(Quaternion::AngleZ(c.newRotation));
        bar->SetEnabled(true);
        Runtime::Steps(2);
        ASSERT_TRUE(hinge->isConnected());
        EXPECT_NEAR(hinge->limits().min, c.after.min, 1e-3f);
        EXPECT_NEAR(hinge->limits().max, c.after.max, 1e-3f);
        EXPECT_NEAR(setter->WorldLower(), c.limits.min, 1e-3f);
    }
}

}  // namespace
}  // namespace hamroll::test
