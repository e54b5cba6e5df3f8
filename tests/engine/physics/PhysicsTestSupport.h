/*
 * Gives the physics tests a runtime prepared by RuntimeTest plus four named layers, and static
 * helpers that build on one another. Make creates and places an object, Box adds a sized collider
 * to it, and StaticBox and Body combine the two, with Body adding its rigidbody before the
 * collider. A fixture that overrides SetUp has to call this one first, so that the layers are
 * defined before it builds its scene.
 */
#pragma once
// A fresh runtime with the physics layers the tests use, and short ways to build bodies.
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/TestSupport.h"

namespace hamroll::test {

class PhysicsTest : public RuntimeTest {
protected:
    static constexpr int kGround = 20, kFloor = 21, kMover = 22, kOther = 23;

    void SetUp() override {
        RuntimeTest::SetUp();
        Layers::Define(kGround, "TestGround");
        Layers::Define(kFloor, "TestFloor");
        Layers::Define(kMover, "TestMover");
        Layers::Define(kOther, "TestOther");
    }

    // Queries take a set of layer bits, not an index: layer 20 becomes 1 << 20, and several masks
    // are joined with |.
    static int Mask(int layer) { return 1 << layer; }

    static GameObject* Make(const char* name, Vector2 at, int layer = 0) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        return o;
    }
    static BoxCollider2D* Box(GameObject* o, Vector2 size) {
        auto* b = o->AddComponent<BoxCollider2D>();
        b->SetSize(size);
        return b;
    }
    static BoxCollider2D* StaticBox(const char* name, Vector2 center, Vector2 size, int layer = kGround) {
        return Box(Make(name, center, layer), size);
    }
    // A dynamic body with a box collider; gravity off unless asked.
    static Rigidbody2D* Body(const char* name, Vector2 at, Vector2 size, float gravityScale = 0, int layer = kMover) {
        GameObject* o = Make(name, at, layer);
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(gravityScale);
        // Contacts cannot tip the box, so tests can compare plain positions; a test that wants
        // spin has to switch this off again.
        rb->SetFreezeRotation(true);
        Box(o, size);
        return rb;
    }
    static Vector2 Pos(const Component* c) { return c->transform().position(); }
};

}  // namespace hamroll::test
