// Overlaps, rays, casts and distances against colliders in a scene, with layer masks.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/PhysicsComponents.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace hamroll::test {
namespace {

class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The order of these lines is part of what the tests expect: overlap lists come back in
        // joining order, so ground must be made before wall, wall before floorBox and floorBox
        // before trigger.
        ground = StaticBox("ground", {5, -0.5f}, {10, 1});                   // top at y = 0
        wall = StaticBox("wall", {10.5f, 2}, {1, 4});                         // left face at x = 10
        floorBox = StaticBox("floor", {3, 2}, {2, 0.5f}, kFloor);             // y 1.75 .. 2.25
        trigger = StaticBox("trigger", {6, 1}, {1, 1}, kOther);
        trigger->SetIsTrigger(true);
        // Inside the area of the wide overlap query but on a layer the default mask leaves out, so
        // only a query with AllLayers reports it.
        hidden = StaticBox("hidden", {8, 1}, {1, 1}, 2);  // "Ignore Raycast"
        ball = Make("ball", {1, 3})->AddComponent<CircleCollider2D>();       // radius 0.5
        ball->gameObject().SetLayer(kMover);
    }
    BoxCollider2D *ground, *wall, *floorBox, *trigger, *hidden;
    CircleCollider2D* ball;
};

// Each case runs the list query and the single query with the same arguments. The single one must
// return the first entry of the list, or null when the list is empty.
TEST_F(QueryTest, OverlapBoxFindsByMaskInJoiningOrder) {
    struct Case {
        const char* name;
        Vector2 center, size;
        float angle;
        int mask;
        std::vector<Collider2D*> expected;
    };
    // The wide box covers x -1 to 11 and y -0.5 to 2.5. The ball's lowest point is exactly y 2.5,
    // so it only touches and is missing from the expected list. The turned box has a half diagonal
    // of about 0.707, so from a centre at y 0.6 its corner reaches about y -0.107, while the same
    // box unturned would stop at 0.1.
    const Case cases[] = {
        {"everything under a wide box", {5, 1}, {12, 3}, 0, Physics2D::DefaultRaycastLayers, {ground, wall, floorBox, trigger}},
        {"all layers include Ignore Raycast", {8, 1}, {1, 1}, 0, Physics2D::AllLayers, {hidden}},
        {"default mask skips Ignore Raycast", {8, 1}, {1, 1}, 0, Physics2D::DefaultRaycastLayers, {}},
        {"ground and floor only", {5, 1}, {12, 3}, 0, Mask(kGround) | Mask(kFloor), {ground, wall, floorBox}},
        {"resting on top only touches", {2, 0.5f}, {1, 1}, 0, Physics2D::AllLayers, {}},
        {"a hair lower overlaps", {2, 0.49f}, {1, 1}, 0, Physics2D::AllLayers, {ground}},
        {"turned box reaches down", {2, 0.6f}, {1, 1}, 45, Physics2D::AllLayers, {ground}},
        {"mask without the layer", {5, -0.5f}, {1, 1}, 0, Mask(kFloor), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Physics2D::OverlapBoxAll(c.center, c.size, c.angle, c.mask), c.expected);
        EXPECT_EQ(Physics2D::OverlapBox(c.center, c.size, c.angle, c.mask), c.expected.empty() ? nullptr : c.expected.front());
    }
    // The centres are 0.6 apart and the radii add up to 0.7, so the circles overlap.
    EXPECT_EQ(Physics2D::OverlapCircle({1, 2.4f}, 0.2f), ball);
    // The floor spans x 2 to 4, so 3.9 lies inside and 4.1 just outside at the same height.
    EXPECT_EQ(Physics2D::OverlapPoint({3.9f, 2.2f}), floorBox);
    EXPECT_EQ(Physics2D::OverlapPoint({4.1f, 2.2f}), nullptr);
}

TEST_F(QueryTest, TriggersDisabledAndInactiveColliders) {
    const Vector2 at{6, 1};
    EXPECT_EQ(Physics2D::OverlapBox(at, {0.5f, 0.5f}, 0), trigger);
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapBox(at, {0.5f, 0.5f}, 0), nullptr);
    EXPECT_FALSE(Physics2D::Raycast({6, 3}, {0, -1}, 1.5f));
    Physics2D::SetQueriesHitTriggers(true);

    // Two ways to take a collider out of queries: disabling the component and deactivating its
    // object. The query box spans x -2 to 12 and y -3 to 3, which covers both, so an empty result
    // shows that both are gone.
    ground->SetEnabled(false);
    wall->gameObject().SetActive(false);
    EXPECT_EQ(Physics2D::OverlapBoxAll({5, 0}, {14, 6}, 0, Mask(kGround)), std::vector<Collider2D*>{});
    ground->SetEnabled(true);
    // The wall's object is still inactive here, so ground is the only possible answer on this
    // layer.
    EXPECT_EQ(Physics2D::OverlapBox({5, 0}, {14, 6}, 0, Mask(kGround)), ground);
    // A moved object is found where it is now, without waiting for a physics step.
    ground->transform().SetPosition({5, 10});
    EXPECT_EQ(Physics2D::OverlapBox({5, 10}, {1, 1}, 0, Mask(kGround)), ground);
}

TEST_F(QueryTest, RaysAndCastsReportTheFirstTouch) {
    struct Case {
        const char* name;
        RaycastHit2D hit;
        Collider2D* collider;
        Vector2 point, normal;
        float distance, fraction;
    };
    // The queries run while this table is being built, and the loop below only compares. Fraction
    // is distance over the maximum distance, as in 1 / 10 = 0.1, and is 0 for an unlimited ray.
    // Box and circle casts measure how far the centre travels: the box cast down starts with its
    // bottom at y 2.5 and so moves 2.5. In the corner case the centre is 0.3 above the corner and
    // the radius is 0.5, so contact comes 0.4 before x = 10, after 0.6, with normal (-0.4, 0.3) /
    // 0.5.
    const Case cases[] = {
        {"ray down onto the ground", Physics2D::Raycast({2, 1}, {0, -1}, 10, Mask(kGround)), ground, {2, 0}, {0, 1}, 1, 0.1f},
        {"unlimited ray into the wall", Physics2D::Raycast({9, 3}, {1, 0}), wall, {10, 3}, {-1, 0}, 1, 0},
        {"ray not scaled by the direction's length", Physics2D::Raycast({9, 3}, {5, 0}, 4), wall, {10, 3}, {-1, 0}, 1, 0.25f},
        {"ray starting inside", Physics2D::Raycast({10.5f, 1}, {0, 1}, 5, Mask(kGround)), wall, {10.5f, 1}, {0, -1}, 0, 0},
        {"ray short of the wall", Physics2D::Raycast({9, 3}, {1, 0}, 0.5f), nullptr, {}, {}, 0, 0},
        {"box cast down", Physics2D::BoxCast({2, 3}, {1, 1}, 0, {0, -1}, 10, Mask(kGround)), ground, {2, 0}, {0, 1}, 2.5f, 0.25f},
        {"circle cast sideways", Physics2D::CircleCast({8, 3}, 0.5f, {1, 0}, 5, Mask(kGround)), wall, {10, 3}, {-1, 0}, 1.5f, 0.3f},
        {"circle cast meets the top corner", Physics2D::CircleCast({9, 4.3f}, 0.5f, {1, 0}, 5, Mask(kGround)), wall, {10, 4},
         {-0.8f, 0.6f}, 0.6f, 0.12f},
        {"cast of distance 0 is an overlap test", Physics2D::BoxCast({2, 0.3f}, {1, 1}, 0, {0, 1}, 0, Mask(kGround)), ground,
         {2, 0}, {0, -1}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.hit.collider, c.collider);
        EXPECT_EQ(static_cast<bool>(c.hit), c.collider != nullptr);
        // A miss is judged only by its null collider and its false conversion to bool; the
        // remaining fields are not compared.
        if (!c.collider) continue;
        EXPECT_NEAR(c.hit.point.x, c.point.x, 1e-3f);
        EXPECT_NEAR(c.hit.point.y, c.point.y, 1e-3f);
        EXPECT_NEAR(c.hit.normal.x, c.normal.x, 1e-3f);
        EXPECT_NEAR(c.hit.normal.y, c.normal.y, 1e-3f);
        EXPECT_NEAR(c.hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(c.hit.fraction, c.fraction, 1e-3f);
    }
}

TEST_F(QueryTest, RaycastAllIsNearestFirstAndStartInsideCanBeOff) {
    // At y = 2 the ray passes under the ball, which starts at 2.5, and over the trigger, which
    // ends at 1.5. That leaves the floor's left side at x = 2 and the wall's face at x = 10.
    auto hits = Physics2D::RaycastAll({0, 2}, {1, 0}, 20);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, floorBox);
    EXPECT_EQ(hits[1].collider, wall);
    EXPECT_NEAR(hits[0].distance, 2, 1e-4f);
    EXPECT_NEAR(hits[1].centroid.x, 10, 1e-4f);

    Physics2D::SetQueriesStartInColliders(false);
    // The ray now starts inside the floor, which spans x 2 to 4. With the setting off that
    // collider is left out, not reported at distance 0.
    hits = Physics2D::RaycastAll({3, 2}, {1, 0}, 20);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, wall);
}

TEST_F(QueryTest, DistanceGivesNearestPointsOrThePushOut) {
    // The gap runs from the ball's lowest point at y 2.5 to the ground's top at y 0. The normal
    // points from the first collider towards the second, here straight down, so swapping the
    // arguments would flip it.
    ColliderDistance2D apart = Physics2D::Distance(*ball, *ground);  // ball at (1, 3), r 0.5
    ASSERT_TRUE(apart.isValid);
    EXPECT_FALSE(apart.isOverlapped);
    EXPECT_NEAR(apart.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(apart.pointA.y, 2.5f, 1e-4f);
    EXPECT_NEAR(apart.pointB.y, 0, 1e-4f);
    EXPECT_NEAR(apart.normal.y, -1, 1e-4f);

    // A box pushed 0.3 into the wall from the left is moved out by pointB - pointA.
    BoxCollider2D* mover = StaticBox("mover", {9.8f, 2}, {1, 1}, kMover);
    ColliderDistance2D in = mover->Distance(*wall);
    ASSERT_TRUE(in.isOverlapped);
    EXPECT_NEAR(in.distance, -0.3f, 1e-4f);
    Vector2 push = in.pointB - in.pointA;
    EXPECT_NEAR(push.x, -0.3f, 1e-4f);
    EXPECT_NEAR(push.y, 0, 1e-4f);
    mover->transform().Translate(push);
    // The mover's right side now lies on the wall's face at x = 10, and touching does not count as
    // overlapping.
    EXPECT_FALSE(mover->Distance(*wall).isOverlapped);

    // With a disabled collider there is no distance to give, so isValid has to be checked before
    // the other fields are read.
    ball->SetEnabled(false);
    EXPECT_FALSE(Physics2D::Distance(*ball, *ground).isValid);
}

TEST_F(QueryTest, ChildCollidersFollowTheirTransforms) {
    // A scaled, turned parent carries its child's collider; its shape scales with it.
    GameObject* parent = Make("parent", {20, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    // Scale applies before rotation: the child's local (1, 0) becomes (2, 0), then (0, 2), and the
    // parent's position brings it to (20, 2). The 1 by 0.5 box grows to 2 by 1 and turns to stand
    // 1 wide and 2 high.
    parent->transform().SetLocalRotation(Quaternion::AngleZ(90));
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->transform().SetLocalPosition({1, 0, 0});  // world (20, 2)
    Box(child, {1, 0.5f});                           // world 1 wide, 2 high
    auto* c = child->GetComponent<BoxCollider2D>();
    Bounds b = c->bounds();
    EXPECT_NEAR(b.center.x, 20, 1e-4f);
    EXPECT_NEAR(b.center.y, 2, 1e-4f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 1, 1e-4f);
    // This point tells the turned shape from an unturned one, which would reach only from y 1.5 to
    // 2.5.
    EXPECT_TRUE(c->OverlapPoint({20.4f, 2.9f}));
    EXPECT_FALSE(c->OverlapPoint({20.6f, 2}));
}

// Queries see colliders where they are now, however they got there since the last step, and
// list them in joining order wherever they came from.
TEST_F(QueryTest, QueriesSeeChangesMadeBetweenSteps) {
    GameObject* carrier = Make("carrier", {40, 40});
    GameObject* rider = GameObject::Create("rider", &carrier->transform());
    BoxCollider2D* carried = Box(rider, {1, 1});
    BoxCollider2D* far = StaticBox("far", {-40, 30}, {1, 1});
    BoxCollider2D* grower = StaticBox("grower", {33, -20}, {1, 1});
    const Vector2 spot{30, 10};
    const Vector2 probe{1, 1};
    // The step settles the colliders at their first places, so the changes below have to replace
    // positions the physics already knows.
    Runtime::Step();
    EXPECT_EQ(Physics2D::OverlapBoxAll({40, 40}, probe, 0), (std::vector<Collider2D*>{carried}));

    carrier->transform().SetPosition({spot.x, spot.y, 0});  // the parent moves, not the collider's own object
    far->transform().SetPosition({spot.x + 0.5f, spot.y, 0});
    grower->SetSize({1, 61});                                // now reaches y 10.5
    EXPECT_EQ(Physics2D::OverlapBoxAll({40, 40}, probe, 0), (std::vector<Collider2D*>{}));
    // The query box spans x 28.5 to 33.5 at y 9.75 to 10.25 and meets all three. They are listed
    // by when they joined, not by position or by which one changed last.
    EXPECT_EQ(Physics2D::OverlapBoxAll({31, 10}, {5, 0.5f}, 0), (std::vector<Collider2D*>{carried, far, grower}));
    EXPECT_EQ(Physics2D::OverlapBox(spot, probe, 0), carried);
    EXPECT_EQ(Physics2D::Raycast({33, 30}, {0, -1}).collider, grower);

    GameObject::Destroy(&far->gameObject());
    Runtime::Step();
    // It stands where far began. An entry left over from far would show up in one of the next two
    // queries, at its last place or at its first.
    BoxCollider2D* replacement = StaticBox("replacement", {-40, 30}, {1, 1});
    EXPECT_EQ(Physics2D::OverlapBoxAll({31, 10}, {5, 0.5f}, 0), (std::vector<Collider2D*>{carried, grower}));
    EXPECT_EQ(Physics2D::OverlapBoxAll({-40, 30}, probe, 0), (std::vector<Collider2D*>{replacement}));
    // A cast that spans the whole room still finds the nearest.
    EXPECT_EQ(Physics2D::Raycast({-1000, 30}, {1, 0}).collider, replacement);
}

TEST_F(QueryTest, TemplatesCarryAuthoredValues) {
    PhysicsComponents::Register();
    // Capturing starts before the text is loaded, so the error count below covers loading as well
    // as building the crate.
    LogCapture log;
    Templates::AddFromText(R"({"version": 1, "templates": [
        {"name": "Crate", "layer": "TestGround", "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0, "freezeRotation": true},
            {"type": "BoxCollider2D", "size": {"x": 2, "y": 0.5}, "offset": {"x": 0, "y": 0.25}, "isTrigger": true}]},
        {"name": "Broken", "components": [{"type": "CircleCollider2D", "radius": "big"},
                                           {"type": "Rigidbody2D", "bodyType": "Floating"}]}]})",
                           "test templates");
    GameObject* crate = Templates::Instantiate("Crate");
    ASSERT_NE(crate, nullptr);
    auto* rb = crate->GetComponent<Rigidbody2D>();
    auto* box = crate->GetComponent<BoxCollider2D>();
    ASSERT_TRUE(rb && box);
    EXPECT_EQ(rb->bodyType(), Rigidbody2D::BodyType::Kinematic);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_EQ(box->size(), (Vector2{2, 0.5f}));
    EXPECT_TRUE(box->isTrigger());
    // The 2 by 0.5 box raised by 0.25 covers y 0 to 0.5. Without the authored offset it would end
    // at y 0.25 and miss this point.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.4f}), box);

    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    GameObject* broken = Templates::Instantiate("Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(log.Contains("radius"));
    // A value of the wrong kind or an unknown name does not stop the object from being built; the
    // field keeps its default.
    EXPECT_EQ(broken->GetComponent<CircleCollider2D>()->radius(), 0.5f);
    EXPECT_EQ(broken->GetComponent<Rigidbody2D>()->bodyType(), Rigidbody2D::BodyType::Dynamic);
}

}  // namespace
}  // namespace hamroll::test
