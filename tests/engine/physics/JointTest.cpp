// Hinge joints: swinging within limits, switching limits, and the reference angle.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/HingeJoint2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace hamroll::test {
namespace {

class JointTest : public PhysicsTest {
protected:
    // A 2-unit bar hanging from a pin at (0, 0), set swinging.
    HingeJoint2D* Pendulum(float spinDegPerSec, float startAngle = 0) {
        Rigidbody2D* bar = Body("bar", {0, 0}, {0.2f, 2}, 1);
        bar->SetFreezeRotation(false);
        bar->GetComponent<BoxCollider2D>()->SetOffset({0, -1});
        bar->transform().SetRotation(Quaternion::AngleZ(startAngle));
        bar->SetAngularVelocity(spinDegPerSec);
        return bar->gameObject().AddComponent<HingeJoint2D>();
    }
};

TEST_F(JointTest, LimitsHoldTheSwing) {
    struct Case {
        const char* name;
        bool useLimits;
        JointAngleLimits2D limits;
        float lowest, highest;  // the joint angle range the swing must stay in
        bool swingsFar;  // past 35 degrees
    };
    const Case cases[] = {
        {"free swing goes far", false, {-30, 30}, -400, 400, true},
        {"limited to 30 either way", true, {-30, 30}, -31, 31, false},
        {"limited to one side", true, {0, 20}, -1, 21, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::Reset();
        SetUp();
        Physics2D::SetGravity({0, -30});
        HingeJoint2D* hinge = Pendulum(360);
        hinge->SetUseLimits(c.useLimits);
        hinge->SetLimits(c.limits);
        float lo = 0, hi = 0;
        for (int i = 0; i < 120; ++i) {
            Runtime::Step();
            ASSERT_TRUE(hinge->isConnected());
            lo = std::min(lo, hinge->jointAngle());
            hi = std::max(hi, hinge->jointAngle());
        }
        EXPECT_GE(lo, c.lowest);
        EXPECT_LE(hi, c.highest);
        EXPECT_EQ(hi > 35, c.swingsFar);
        // The pin stays where it was.
        Vector2 pin = hinge->transform().TransformPoint({0, 0, 0});
        EXPECT_NEAR(pin.x, 0, 0.01f);
        EXPECT_NEAR(pin.y, 0, 0.01f);
    }
}

TEST_F(JointTest, ReferenceAngleAndLimitsAcrossTheHalfTurn) {
    HingeJoint2D* hinge = Pendulum(0, 20);
    EXPECT_FALSE(hinge->isConnected());
    Runtime::Step();
    ASSERT_TRUE(hinge->isConnected());
    EXPECT_NEAR(hinge->referenceAngle(), 20, 1e-3f);
    EXPECT_NEAR(hinge->jointAngle(), 0, 0.5f);

    hinge->SetLimits({170, -170});  // the 20-degree arc through 180
    EXPECT_EQ(hinge->limits(), (JointAngleLimits2D{170, 190}));

    // Replacing the body makes a new joint with a fresh reference angle.
    auto* bar = hinge->GetComponent<Rigidbody2D>();
    bar->SetEnabled(false);
    Runtime::Step();
    EXPECT_FALSE(hinge->isConnected());
    bar->transform().SetRotation(Quaternion::AngleZ(-15));
    bar->SetEnabled(true);
    Runtime::Step();
    ASSERT_TRUE(hinge->isConnected());
    EXPECT_NEAR(hinge->referenceAngle(), -15, 1e-3f);
}

TEST_F(JointTest, ConnectedBodiesTurnTogetherAtTheAnchor) {
    Rigidbody2D* wheel = Body("wheel", {5, 5}, {1, 1});
    wheel->SetFreezeRotation(false);
    wheel->SetBodyType(Rigidbody2D::BodyType::Kinematic);
    wheel->SetAngularVelocity(90);
    Rigidbody2D* arm = Body("arm", {6, 5}, {1, 0.2f});
    arm->SetFreezeRotation(false);
    auto* hinge = arm->gameObject().AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(wheel);
    hinge->SetAnchor({-1, 0});  // at the wheel's centre
    hinge->SetUseLimits(true);
    hinge->SetLimits({0, 0});   // locked: the arm turns with the wheel
    Runtime::Steps(60);
    EXPECT_NEAR(wheel->rotation(), 90, 1);
    EXPECT_NEAR(arm->rotation(), 90, 2);
    EXPECT_NEAR(Pos(arm).x, 5, 0.05f);
    EXPECT_NEAR(Pos(arm).y, 6, 0.05f);
}

}  // namespace
}  // namespace hamroll::test
