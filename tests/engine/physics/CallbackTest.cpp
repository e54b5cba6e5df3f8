// Collision and trigger callbacks: each begins and ends once, reaches the right objects, and
// may change the scene while it runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace hamroll::test {
namespace {

// Writes down every callback it receives as "Kind:other".
class Recorder : public Component {
public:
    // Holds enters and exits in the order they came. Stays repeat for as long as contact lasts, so
    // they are counted in a number of their own.
    std::vector<std::string> log;
    int stays = 0;
    // A copy, so that a test can look at the contact after the callback has returned.
    Collision2D lastEnter;
    bool destroyOtherOnEnter = false;

    void OnCollisionEnter2D(const Collision2D& c) override {
        log.push_back("CollisionEnter:" + c.gameObject()->name());
        lastEnter = c;
        // The entry is written first, because it needs the name of the object that is about to go.
        if (destroyOtherOnEnter) GameObject::Destroy(c.gameObject());
    }
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
    void OnCollisionExit2D(const Collision2D& c) override { log.push_back("CollisionExit:" + c.gameObject()->name()); }
    void OnTriggerEnter2D(Collider2D& other) override {
        log.push_back("TriggerEnter:" + other.gameObject().name());
        if (destroyOtherOnEnter) GameObject::Destroy(&other.gameObject());
    }
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
    void OnTriggerExit2D(Collider2D& other) override { log.push_back("TriggerExit:" + other.gameObject().name()); }
};

using Log = std::vector<std::string>;

class CallbackTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Physics2D::SetGravity({0, -30});
        // One unit high and centred at y -0.5, so its top lies at y 0, where contact points are
        // expected.
        ground = StaticBox("ground", {0, -0.5f}, {20, 1});
        groundLog = ground->gameObject().AddComponent<Recorder>();
    }
    BoxCollider2D* ground = nullptr;
    Recorder* groundLog = nullptr;
};

TEST_F(CallbackTest, LandingBeginsOnceStaysAndEndsOnceWhenDisabled) {
    Rigidbody2D* box = Body("box", {0, 2}, {1, 1}, 1);
    auto* boxLog = box->gameObject().AddComponent<Recorder>();
    // The box falls 1.5 units until its lower edge meets the ground. At gravity 30 that takes
    // about 0.32 s, some 19 steps of 1/60 s, and leaves about 40 for the stays. It lands at more
    // than 9 units a second.
    Runtime::Steps(60);
    EXPECT_EQ(boxLog->log, (Log{"CollisionEnter:ground"}));
    EXPECT_EQ(groundLog->log, (Log{"CollisionEnter:box"}));
    EXPECT_GT(boxLog->stays, 30);
    // Seen from the box: the contact pushes it up, and the ground was rushing up towards it.
    const Collision2D& hit = boxLog->lastEnter;
    // The collider and rigidbody fields describe the other side, and otherRigidbody the receiver's
    // own. The ground has no body, hence the null.
    EXPECT_EQ(hit.collider, ground);
    EXPECT_EQ(hit.otherRigidbody, box);
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-3f);
    EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.02f);
    EXPECT_GT(hit.relativeVelocity.y, 5);
    EXPECT_NEAR(groundLog->lastEnter.contacts[0].normal.y, -1, 1e-3f);
    EXPECT_TRUE(box->GetComponent<BoxCollider2D>()->IsTouching(*ground));
    EXPECT_TRUE(ground->IsTouchingLayers(Mask(kMover)));
    EXPECT_FALSE(ground->IsTouchingLayers(Mask(kOther)));

    box->GetComponent<BoxCollider2D>()->SetEnabled(false);
    // The exit arrives inside SetEnabled, before another step runs. The further steps must not
    // repeat it, and the box gets none itself.
    EXPECT_EQ(groundLog->log, (Log{"CollisionEnter:box", "CollisionExit:box"}));
    Runtime::Steps(5);
    EXPECT_EQ(groundLog->log.size(), 2u);
    EXPECT_EQ(boxLog->log.size(), 1u);
}

TEST_F(CallbackTest, PassingThroughATriggerEntersAndLeavesOnce) {
    BoxCollider2D* zone = StaticBox("zone", {0, 5}, {2, 2}, kOther);
    zone->SetIsTrigger(true);
    auto* zoneLog = zone->gameObject().AddComponent<Recorder>();
    Rigidbody2D* dart = Body("dart", {-4, 5}, {0.5f, 0.5f});
    auto* dartLog = dart->gameObject().AddComponent<Recorder>();
    dart->SetVelocity({6, 0});
    // At 0.1 units a step, the dart overlaps the zone while its centre is between -1.25 and 1.25,
    // which is about 25 steps of stays.
    Runtime::Steps(90);  // 9 units: through the zone and out
    EXPECT_EQ(zoneLog->log, (Log{"TriggerEnter:dart", "TriggerExit:dart"}));
    EXPECT_EQ(dartLog->log, (Log{"TriggerEnter:zone", "TriggerExit:zone"}));
    EXPECT_GT(zoneLog->stays, 10);
    EXPECT_GT(Pos(dart).x, 4.9f);  // a trigger does not stop anything
}

TEST_F(CallbackTest, ChildCollidersReportToTheirObjectAndTheBodysObject) {
    Rigidbody2D* body = Body("body", {0, 3}, {0.5f, 0.5f}, 1);
    GameObject* foot = GameObject::Create("foot", &body->transform());
    // Puts the foot's lower edge at y 1.9, well below the body's own box at 2.75. The foot alone
    // reaches the ground, so one enter is expected there.
    foot->transform().SetLocalPosition({0, -1, 0});
    Box(foot, {1, 0.2f});
    auto* bodyLog = body->gameObject().AddComponent<Recorder>();
    auto* footLog = foot->AddComponent<Recorder>();
    Runtime::Steps(60);
    EXPECT_EQ(footLog->log, (Log{"CollisionEnter:ground"}));
    EXPECT_EQ(bodyLog->log, (Log{"CollisionEnter:ground"}));
    EXPECT_EQ(groundLog->log, (Log{"CollisionEnter:foot"}));
    EXPECT_EQ(groundLog->lastEnter.rigidbody, body);
}

TEST_F(CallbackTest, CallbacksMayDestroyAndFrozenTimeSendsNothing) {
    groundLog->destroyOtherOnEnter = true;
    // A Ref can be asked later whether its object still exists, which a plain pointer could not
    // tell.
    Ref<Rigidbody2D> first = Body("first", {-3, 1}, {1, 1}, 1);
    Runtime::Steps(30);
    EXPECT_FALSE(first);
    EXPECT_EQ(groundLog->log, (Log{"CollisionEnter:first", "CollisionExit:first"}));  // the exit as it goes

    // With time stopped nothing moves and nothing is reported.
    groundLog->destroyOtherOnEnter = false;
    Rigidbody2D* second = Body("second", {3, 1}, {1, 1}, 1);
    // Long enough to fall half a unit and come to rest, so stays are being counted when time
    // stops.
    Runtime::Steps(30);
    Time::SetTimeScale(0);
    const Vector2 at = Pos(second);
    const size_t entries = groundLog->log.size();
    const int stays = groundLog->stays;
    Runtime::Steps(120);
    EXPECT_EQ(groundLog->log.size(), entries);
    EXPECT_EQ(groundLog->stays, stays);
    EXPECT_EQ(Pos(second), at);
    Time::SetTimeScale(1);
    Runtime::Step();
    // Contact survived the pause: one step gives one more stay and no new enter.
    EXPECT_EQ(groundLog->stays, stays + 1);
}

}  // namespace
}  // namespace hamroll::test
