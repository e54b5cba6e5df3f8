/*
 * Lifts the ball by overwriting its upward speed every frame it overlaps an air column. The column
 * is measured afresh each frame before the overlap test, so collider, sprite and test share one
 * height even when the ceiling moves.
 */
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

void OneWayPlatform::Awake() { box_ = GetComponent<BoxCollider2D>(); }

void Fan::Load(JsonReader& in) {
    in.Read("fanOutput", fanOutput_);
    in.Read("floatingAmount", floatingAmount_);
    in.Read("air", airPath_);
}

void Fan::Awake() {
    StageObjects::Enlist(this);
    if (Transform* t = transform().Find(airPath_)) {
        fanAirCollider_ = t->gameObject().GetComponent<BoxCollider2D>();
        fanAirSprite_ = t->gameObject().GetComponent<SpriteRenderer>();
    }
    Reshape();
}

void Fan::OnDestroy() { StageObjects::Delist(this); }

void Fan::Reshape() {
    const Vector2 at = transform().position();
    RaycastHit2D hit = Physics2D::Raycast(at, {0, 1}, fanOutput_, Layers::Mask({"Ground"}));
    currentOutput_ = hit ? hit.distance : fanOutput_;
    // Sets the column's foot half a unit below the fan's origin: height 10 gives middle 4.5,
    // spanning -0.5 to 9.5.
    const float middle = (currentOutput_ - 1) * 0.5f;
    if (BoxCollider2D* c = fanAirCollider_.Get()) {
        c->SetSize({1, currentOutput_});
        c->SetOffset({0, 0});
        c->transform().SetLocalPosition({0, middle, 0});
    }
    if (SpriteRenderer* s = fanAirSprite_.Get()) {
        s->SetSize({1, currentOutput_});
        s->transform().SetLocalPosition({0, middle, 0});
    }
}

void Fan::Update() {
    Reshape();
    BoxCollider2D* c = fanAirCollider_.Get();
    if (!c || !c->enabled()) return;
    const Vector2 center = c->transform().position();
    Collider2D* hit = Physics2D::OverlapBox(center, {1, currentOutput_}, 0, Layers::Mask({"Player"}));
    Player* ball = hit ? hit->gameObject().GetComponentInParent<Player>() : nullptr;
    if (!ball) return;
    // Launch speed from v = sqrt(2gh): with height 7 and gravity -20 it is about 16.7. Sideways
    // speed is kept, and since the speed is set again each frame, the ball starts coasting only
    // once it leaves the column.
    ball->SetVelocity({ball->velocity().x, std::sqrt(floatingAmount_ * 2 * std::fabs(ball->gravity()))});
}

}  // namespace hamroll
