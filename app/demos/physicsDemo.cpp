// --demo physics: a tile floor and walls merged into one collider, a box that falls and slides
// across the tiles to a step (dropped again every few seconds), a ball thrown up through a one-way floor that lands on top of it (thrown
// again every few seconds), a hamster running on a ledge, and an aiming line that sweeps and
// stops at the first ground a ray meets.
#include <cmath>

#include "app/Demo.h"
#include "engine/anim/Animator.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/tilemap/Tilemap.h"

namespace hamroll {
namespace {

constexpr int kGround = 9, kFloor = 10, kObject = 12;

// Puts its body back at `start` and throws it with `velocity`, every `period` seconds.
class Thrower : public Component {
    HAMROLL_COMPONENT(Thrower)
public:
    Vector2 start, velocity;
    float period = 3.5f;
    void Start() override { StartSequence(Loop()); }
    Sequence Loop() {
        for (;;) {
            transform().SetPosition(start);
            GetComponent<Rigidbody2D>()->SetVelocity(velocity);
            co_await WaitSeconds(period);
        }
    }
};

// Runs to and fro between two x positions, facing the way it runs.
class Patrol : public Component {
    HAMROLL_COMPONENT(Patrol)
public:
    float left = 0, right = 1, speed = 2;
    Transform* body = nullptr;
    void Update() override {
        Vector3 p = transform().position();
        p.x += speed * Time::deltaTime();
        if (p.x > right || p.x < left) {
            speed = -speed;
            p.x = Mathf::Clamp(p.x, left, right);
        }
        transform().SetPosition(p);
        if (body) body->SetLocalScale({speed > 0 ? 1.0f : -1.0f, 1, 1});
    }
};

// Sweeps an aiming line from its object and ends it at the first ground a ray meets.
class Aim : public Component {
    HAMROLL_COMPONENT(Aim)
public:
    float angle = -94, sweep = 20, rate = 0.5f;
    Transform* marker = nullptr;
    void LateUpdate() override {
        const float a = (angle + sweep * std::sin(static_cast<float>(Time::time()) * rate)) * Mathf::Deg2Rad;
        const Vector2 from = transform().position();
        const Vector2 dir{std::cos(a), std::sin(a)};
        RaycastHit2D hit = Physics2D::Raycast(from, dir, 50, (1 << kGround) | (1 << kObject));
        const Vector2 to = hit ? hit.point : from + dir * 50;
        GetComponent<LineRenderer>()->SetPositions({from, to});
        if (marker) marker->SetPosition(Vector3(to.x, to.y, -1));
    }
};

SpriteRenderer* Sprite(GameObject* o, const std::string& sprite, Vector2 size, const char* layer = "Default") {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetSize(size);
    r->SetSortingLayer(layer);
    return r;
}

void Build(const Options&) {
    Layers::Define(kGround, "Ground");
    Layers::Define(kFloor, "Floor");
    Layers::Define(kObject, "Object");
    Physics2D::SetGravity({0, -30});
    Camera::CreateMain()->SetBackgroundColor({0.80f, 0.91f, 0.96f, 1});

    // The main tile layer: two floor rows, low walls and a ledge, one combined collider.
    static Tile ground{"ground", "Sprites/Demo/ground", Color::White(), Tile::ColliderType::Grid};
    static Tile ledge{"ledge", "Sprites/Demo/ground", {1, 0.85f, 0.7f, 1}, Tile::ColliderType::Grid};
    GameObject* main = GameObject::Create("Main");
    main->SetLayer(kGround);
    auto* map = main->AddComponent<Tilemap>();
    for (int x = 0; x < 18; ++x)
        for (int y = 0; y < 2; ++y) map->SetTile({x, y, 0}, &ground);
    for (int y = 2; y < 7; ++y) {
        map->SetTile({0, y, 0}, &ground);
        map->SetTile({17, y, 0}, &ground);
    }
    for (int x = 10; x < 16; ++x) map->SetTile({x, 18, 0}, &ledge);
    main->AddComponent<TilemapRenderer>()->SetSortingLayer("Tilemap");
    main->AddComponent<TilemapCollider2D>();

    // A static ground object on the layer, merged into its collider.
    GameObject* step = GameObject::Create("Step", &main->transform());
    step->SetLayer(kGround);
    step->transform().SetLocalPosition({14, 2.5f, 0});
    Sprite(step, "Sprites/Demo/block", {3, 1}, "Tilemap")->SetColor({0.7f, 0.55f, 0.4f, 1});
    step->AddComponent<BoxCollider2D>()->SetSize({3, 1});
    step->GetComponent<BoxCollider2D>()->SetUsedByComposite(true);

    // A box dropped from above, sliding along the floor tiles up to the step.
    GameObject* box = GameObject::Create("Box");
    box->SetLayer(kObject);
    Sprite(box, "Sprites/Demo/block", {1.2f, 1.2f}, "Player")->SetColor({0.95f, 0.6f, 0.3f, 1});
    auto* boxBody = box->AddComponent<Rigidbody2D>();
    boxBody->SetFreezeRotation(true);
    auto* boxShape = box->AddComponent<BoxCollider2D>();
    boxShape->SetSize({1.2f, 1.2f});
    boxShape->SetFriction(0);
    auto* dropper = box->AddComponent<Thrower>();
    dropper->start = {2.5f, 10};
    dropper->velocity = {4.5f, 0};
    dropper->period = 5;

    // A one-way floor and a ball thrown up through it from below.
    GameObject* floor = GameObject::Create("OneWayFloor");
    floor->SetLayer(kFloor);
    floor->transform().SetPosition({6, 12});
    Sprite(floor, "Sprites/Demo/block", {4, 0.5f}, "Tilemap")->SetColor({0.45f, 0.75f, 0.45f, 1});
    floor->AddComponent<BoxCollider2D>()->SetSize({4, 0.5f});
    floor->AddComponent<PlatformEffector2D>();

    GameObject* ball = GameObject::Create("Ball");
    ball->SetLayer(kObject);
    Sprite(ball, "Sprites/Demo/ball", {1, 1}, "Player");
    auto* ballBody = ball->AddComponent<Rigidbody2D>();
    ballBody->SetFreezeRotation(true);
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    auto* thrower = ball->AddComponent<Thrower>();
    thrower->start = {6, 3};
    thrower->velocity = {0, 25};

    // An animated hamster running along the ledge.
    GameObject* hamster = GameObject::Create("Hamster");
    hamster->transform().SetPosition({12, 20});
    GameObject* body = GameObject::Create("Body", &hamster->transform());
    Sprite(body, "Sprites/Demo/Anim/hamster_idle_0", {2, 2}, "Player");
    auto* animator = hamster->AddComponent<Animator>();
    animator->SetController("Animations/Demo/Hamster");
    animator->SetBool("IsMove", true);
    auto* patrol = hamster->AddComponent<Patrol>();
    patrol->left = 11;
    patrol->right = 15;
    patrol->body = &body->transform();

    // A turret's aiming line, ending where its ray first meets the ground or an object.
    GameObject* turret = GameObject::Create("Turret");
    turret->transform().SetPosition({2, 28});
    Sprite(turret, "Sprites/Demo/star", {1.2f, 1.2f}, "Effect");
    auto* line = turret->AddComponent<LineRenderer>();
    line->SetWidths(0.2f, 0.08f);
    line->SetColors({1, 1, 1, 0.95f}, {1, 0.3f, 0.3f, 0.8f});
    line->SetSortingLayer("Effect");
    GameObject* mark = GameObject::Create("AimMark");
    Sprite(mark, "Sprites/Demo/star", {0.6f, 0.6f}, "Effect")->SetColor({1, 0.3f, 0.3f, 1});
    auto* aim = turret->AddComponent<Aim>();
    aim->marker = &mark->transform();
}

}  // namespace

HAMROLL_DEMO("physics", Build);

}  // namespace hamroll
