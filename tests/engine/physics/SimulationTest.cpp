// Bodies moving under the step: resting and sliding on a tile layer's combined collider,
// one-way floors, transform sync, freezing, carrying, and switched-off layer pairs.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/CompositeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/tilemap/Tilemap.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace hamroll::test {
namespace {

class SimulationTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Physics2D::SetGravity({0, -30});
        layer = Make("tiles", {0, 0}, kGround);
        map = layer->AddComponent<Tilemap>();
        layer->AddComponent<TilemapCollider2D>();
    }
    void Row(int x0, int x1, int y = 0) {
        for (int x = x0; x < x1; ++x) map->SetTile({x, y, 0}, &solid);
    }
    Tile solid{"ground", "Tiles/ground", Color::White(), Tile::ColliderType::Grid};
    GameObject* layer = nullptr;
    Tilemap* map = nullptr;
};

TEST_F(SimulationTest, BodiesPushedAlongMergedTilesNeverCatchOnSeams) {
    struct Case {
        const char* name;
        bool circle;
        bool withGroundObject;
    };
    const Case cases[] = {
        {"box over tiles", false, false},
        {"ball over tiles", true, false},
        {"ball over tiles around a merged ground object", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::Reset();
        SetUp();
        if (c.withGroundObject) {
            Row(0, 10);
            Row(14, 26);
            // A static ground object on the layer, merged into its combined collider.
            GameObject* piece = GameObject::Create("ground piece", &layer->transform());
            piece->SetLayer(kGround);
            piece->transform().SetLocalPosition({12, 0.5f, 0});
            piece->transform().SetLocalScale({1, 1, 0});  // as map data places objects
            layer->transform().SetLocalScale({1, 1, 0});
            Box(piece, {4, 1})->SetUsedByComposite(true);
        } else {
            Row(0, 26);
        }
        GameObject* mover = Make("mover", {1.5f, 1.45f}, kMover);
        auto* body = mover->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetFreezeRotation(true);
        Collider2D* shape = c.circle ? static_cast<Collider2D*>(mover->AddComponent<CircleCollider2D>()) : Box(mover, {0.9f, 0.9f});
        if (c.circle) static_cast<CircleCollider2D*>(shape)->SetRadius(0.45f);
        shape->SetFriction(0);  // friction would rightly brake a body pressed into the ground
        float highest = 0, slowest = 100;
        for (int frame = 0; frame < 200; ++frame) {
            body->SetVelocity({6, -20});  // driven each frame, pressing down at full fall speed
            Runtime::Step();
            highest = std::max(highest, Pos(body).y);
            slowest = std::min(slowest, body->velocity().x);
        }
        EXPECT_GT(Pos(body).x, 21.4f);  // twenty tiles
        EXPECT_GT(slowest, 5.99f);
        EXPECT_LT(highest, 1.45f + 1e-3f);
    }
    EXPECT_EQ(Physics2D::OverlapPoint({12, 0.5f}, Mask(kGround)), layer->GetComponent<TilemapCollider2D>());
}

TEST_F(SimulationTest, RestingBodiesTouchTheirOutlineAndFallWhenTilesGo) {
    Row(0, 5);
    Rigidbody2D* box = Body("box", {2.5f, 3}, {0.9f, 0.9f}, 1);
    Runtime::Steps(90);
    // At rest the outlines meet, overlapping by no more than the slop.
    ColliderDistance2D d = box->GetComponent<BoxCollider2D>()->Distance(*layer->GetComponent<TilemapCollider2D>());
    EXPECT_LE(d.distance, 0.0f);
    EXPECT_GT(d.distance, -0.01f);
    EXPECT_NEAR(Pos(box).y, 1.45f, 0.01f);
    EXPECT_NEAR(box->velocity().y, 0, 0.01f);

    map->SetTile({2, 0, 0}, nullptr);  // the cell under the box
    Runtime::Steps(60);
    EXPECT_LT(Pos(box).y, 0);
}

// The ball drives its own velocity and asks box queries the size of its collider: one a frame's
// fall below (ground) and one a frame's run sideways (wall). Resting bodies overlap by 0.005,
// so a collider sitting 0.01 below the query box is grounded by the first and free of the second.
TEST_F(SimulationTest, VelocityDrivenBallTellsGroundFromWallAtRest) {
    Row(0, 30);
    Rigidbody2D* ball = Body("ball", {5, 4}, {0.9f, 0.9f});
    auto* shape = ball->GetComponent<BoxCollider2D>();
    shape->SetOffset({0, -0.01f});
    const float dt = Time::FixedStep;
    Vector2 v;
    bool grounded = false;
    int groundedFrames = 0, wallFrames = 0;
    for (int frame = 0; frame < 180; ++frame) {
        v.x = frame >= 60 ? 5.0f : 0.0f;
        v.y = std::max(v.y - 30 * dt, -20.0f);
        const Vector2 at = Pos(ball);
        Collider2D* below = Physics2D::OverlapBox(at + Vector2{0, v.y * dt}, shape->size(), 0, Mask(kGround));
        grounded = below ? Physics2D::Distance(*below, *shape).isOverlapped || grounded : false;
        if (Physics2D::OverlapBox(at + Vector2{v.x * dt, 0}, shape->size(), 0, Mask(kGround))) {
            v.x = 0;
            wallFrames += frame >= 60;
        }
        if (grounded) v.y = 0;
        groundedFrames += frame >= 40 && grounded;
        ball->SetVelocity(v);
        Runtime::Step();
    }
    EXPECT_EQ(groundedFrames, 140);  // landed before frame 40 and never lost the ground
    EXPECT_EQ(wallFrames, 0);
    EXPECT_NEAR(Pos(ball).x, 15, 0.01f);
}

TEST_F(SimulationTest, OneWayFloorPassesFromBelowAndTheSidesAndHoldsFromAbove) {
    struct Case {
        const char* name;
        Vector2 start, velocity;
        float gravityScale;
        int frames;
        Vector2 end;  // NaN components are not checked
        float highestAtLeast;
    };
    const float any = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"jumps up through and lands on top", {0, 1}, {0, 15}, 1, 150, {0, 3.65f}, 4.5f},
        {"falls onto it from above", {0, 6}, {0, 0}, 1, 90, {0, 3.65f}, 0},
        {"runs through from the side", {-4, 3}, {10, 0}, 0, 60, {6, 3}, 0},
        {"half way up falls back down through", {0, 1}, {0, 10}, 1, 60, {0, any}, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::Reset();
        SetUp();
        GameObject* floor = Make("floor", {0, 3}, kFloor);
        Box(floor, {4, 0.5f});
        floor->AddComponent<PlatformEffector2D>();
        Rigidbody2D* body = Body("body", c.start, {0.8f, 0.8f}, c.gravityScale);
        body->SetVelocity(c.velocity);
        float highest = c.start.y;
        for (int i = 0; i < c.frames; ++i) {
            Runtime::Step();
            highest = std::max(highest, Pos(body).y);
        }
        if (!std::isnan(c.end.x)) {
            EXPECT_NEAR(Pos(body).x, c.end.x, 0.02f);
        }
        if (!std::isnan(c.end.y)) {
            EXPECT_NEAR(Pos(body).y, c.end.y, 0.02f);
        } else {
            EXPECT_LT(Pos(body).y, 0);
        }
        EXPECT_GE(highest, c.highestAtLeast);
    }
}

TEST_F(SimulationTest, TransformsAndBodiesStayInStep) {
    Rigidbody2D* body = Body("body", {0, 10}, {1, 1});
    body->SetVelocity({3, 0});
    Runtime::Steps(60);
    EXPECT_NEAR(Pos(body).x, 3, 1e-3f);
    EXPECT_NEAR(body->position().x, 3, 1e-3f);

    // Moving the transform moves the body; the velocity carries on from there.
    body->transform().SetPosition({-5, 10});
    Runtime::Step();
    EXPECT_NEAR(body->position().x, -5 + 3.0f / 60, 1e-3f);

    // Time scale 0 freezes the step.
    Time::SetTimeScale(0);
    const Vector2 frozen = Pos(body);
    Runtime::Steps(10);
    EXPECT_EQ(Pos(body), frozen);
    EXPECT_NEAR(body->velocity().x, 3, 1e-5f);
    Time::SetTimeScale(1);
    Runtime::Step();
    EXPECT_GT(Pos(body).x, frozen.x);

    // A collider on a child without a body of its own rides on the parent's body.
    GameObject* child = GameObject::Create("child", &body->transform());
    child->transform().SetLocalPosition({0, 2, 0});
    BoxCollider2D* hat = Box(child, {0.5f, 0.5f});
    const int bodies = PhysicsWorld::Get().BodyCount();
    Runtime::Step();
    EXPECT_EQ(hat->attachedRigidbody(), body);
    EXPECT_EQ(PhysicsWorld::Get().BodyCount(), bodies);
    EXPECT_EQ(Physics2D::OverlapPoint(Pos(body) + Vector2{0, 2}), hat);

    // A kinematic body's MovePosition gets there in one step and keeps its own velocity.
    Rigidbody2D* lift = Body("lift", {20, 0}, {2, 0.5f});
    lift->SetBodyType(Rigidbody2D::BodyType::Kinematic);
    lift->SetVelocity({0, 0});
    lift->MovePosition({21, 1});
    Runtime::Step();
    EXPECT_NEAR(Pos(lift).x, 21, 1e-4f);
    EXPECT_NEAR(Pos(lift).y, 1, 1e-4f);
    EXPECT_EQ(lift->velocity(), (Vector2{0, 0}));
}

TEST_F(SimulationTest, BodiesUnderAKinematicBodyRideAlong) {
    Rigidbody2D* platform = Body("platform", {0, 0}, {3, 0.5f}, 0, kFloor);
    platform->SetBodyType(Rigidbody2D::BodyType::Kinematic);
    platform->SetVelocity({2, 0});
    Rigidbody2D* rider = Body("rider", {0, 0.65f}, {0.8f, 0.8f});
    Rigidbody2D* bystander = Body("bystander", {10, 0.65f}, {0.8f, 0.8f});
    rider->transform().SetParent(&platform->transform());
    rider->SetVelocity({0.5f, 0});
    Runtime::Steps(60);
    EXPECT_NEAR(Pos(platform).x, 2, 1e-3f);
    EXPECT_NEAR(Pos(rider).x, 2.5f, 1e-2f);  // the platform's 2 and its own 0.5
    EXPECT_NEAR(Pos(rider).y, 0.65f, 1e-2f);
    EXPECT_NEAR(Pos(bystander).x, 10, 1e-5f);
    // Detached, it goes its own way again.
    rider->transform().SetParent(nullptr);
    Runtime::Steps(60);
    EXPECT_NEAR(Pos(rider).x, 3, 1e-2f);
}

TEST_F(SimulationTest, RunsReplayExactly) {
    auto run = [this] {
        Runtime::Reset();
        SetUp();
        Row(0, 18);
        for (int y = 1; y < 10; ++y) {
            map->SetTile({0, y, 0}, &solid);
            map->SetTile({17, y, 0}, &solid);
        }
        std::vector<Rigidbody2D*> bodies;
        for (int i = 0; i < 12; ++i) {
            Rigidbody2D* b = Body("b", {2.0f + static_cast<float>(i), 3.0f + static_cast<float>(i % 3)}, {0.8f, 0.8f}, 1);
            b->SetFreezeRotation(i % 2 == 0);
            b->SetVelocity({static_cast<float>(i % 5) - 2, 4});
            b->GetComponent<BoxCollider2D>()->SetBounciness(0.6f);
            bodies.push_back(b);
        }
        std::vector<Vector3> trace;
        for (int frame = 0; frame < 120; ++frame) {
            if (frame == 40) bodies[3]->SetEnabled(false);
            if (frame == 70) bodies[3]->SetEnabled(true);
            if (frame == 50) map->SetTile({8, 0, 0}, nullptr);
            Runtime::Step();
            for (Rigidbody2D* b : bodies) trace.push_back({Pos(b).x, Pos(b).y, b->rotation()});
        }
        return trace;
    };
    const std::vector<Vector3> first = run();
    EXPECT_EQ(run(), first);
}

TEST_F(SimulationTest, IgnoredLayerPairsPassThroughButQueriesStillSeeThem) {
    Row(0, 5);
    Physics2D::IgnoreLayerCollision(kMover, kGround);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kGround, kMover));
    Rigidbody2D* ghost = Body("ghost", {2.5f, 2}, {0.9f, 0.9f}, 1);
    Rigidbody2D* solidBody = Body("solid", {1.5f, 2}, {0.9f, 0.9f}, 1, kOther);
    Runtime::Steps(60);
    EXPECT_LT(Pos(ghost).y, 0);
    EXPECT_NEAR(Pos(solidBody).y, 1.45f, 0.01f);
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0.5f}, Mask(kGround)), layer->GetComponent<TilemapCollider2D>());

    // Switching the pair back on makes them collide again.
    Physics2D::IgnoreLayerCollision(kMover, kGround, false);
    ghost->transform().SetPosition({2.5f, 3});
    ghost->SetVelocity({0, 0});
    Runtime::Steps(60);
    EXPECT_NEAR(Pos(ghost).y, 1.45f, 0.01f);

    // Runtime::Reset restores the defaults.
    Physics2D::IgnoreLayerCollision(kMover, kGround);
    Runtime::Reset();
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(kMover, kGround));
    EXPECT_EQ(Physics2D::gravity(), (Vector2{0, -9.81f}));
}

}  // namespace
}  // namespace hamroll::test
