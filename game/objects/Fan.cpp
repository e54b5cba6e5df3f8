#include "game/objects/Fan.h"

#include <cmath>

#include "engine/core/Json.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/StageObjects.h"
#include "game/player/Player.h"

namespace hamroll {

void OneWayPlatform::Awake() { box = GetComponent<BoxCollider2D>(); }

void Fan::Load(JsonReader& in) {
    in.Read("fanOutput", fanOutput);
    in.Read("floatingAmount", floatingAmount);
    in.Read("air", airPath_);
}

void Fan::Awake() {
    StageObjects::Enlist(this);
    if (Transform* t = transform().Find(airPath_)) {
        fanAirCollider = t->gameObject().GetComponent<BoxCollider2D>();
        fanAirSprite = t->gameObject().GetComponent<SpriteRenderer>();
    }
    Reshape();
}

void Fan::OnDestroy() { StageObjects::Delist(this); }

void Fan::Reshape() {
    const Vector2 at = transform().position();
    RaycastHit2D hit = Physics2D::Raycast(at, {0, 1}, fanOutput, Layers::Mask({"Ground"}));
    currentOutput = hit ? hit.distance : fanOutput;
    const float middle = (currentOutput - 1) * 0.5f;
    if (BoxCollider2D* c = fanAirCollider.Get()) {
        c->SetSize({1, currentOutput});
        c->SetOffset({0, 0});
        c->transform().SetLocalPosition({0, middle, 0});
    }
    if (SpriteRenderer* s = fanAirSprite.Get()) {
        s->SetSize({1, currentOutput});
        s->transform().SetLocalPosition({0, middle, 0});
    }
}

void Fan::Update() {
    Reshape();
    BoxCollider2D* c = fanAirCollider.Get();
    if (!c || !c->enabled()) return;
    const Vector2 center = c->transform().position();
    Collider2D* hit = Physics2D::OverlapBox(center, {1, currentOutput}, 0, Layers::Mask({"Player"}));
    Player* ball = hit ? hit->gameObject().GetComponentInParent<Player>() : nullptr;
    if (!ball) return;
    ball->SetVelocity({ball->velocity().x, std::sqrt(floatingAmount * 2 * std::fabs(ball->gravity()))});
}

}  // namespace hamroll
