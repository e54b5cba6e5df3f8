#include "game/objects/Portal.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/core/GameCtrl.h"
#include "game/map/FlagText.h"
#include "game/map/MapManager.h"
#include "game/monsters/EffectManager.h"
#include "game/player/Player.h"

namespace hamroll {

void Portal::Load(JsonReader& in) {
    int c = static_cast<int>(color);
    if (in.Read("color", c) && (c < 0 || c > 1)) in.Fail("color", "must be 0 (red) or 1 (blue)");
    else color = static_cast<PortalColor>(c);
    in.Read("portalIndex", portalIndex);
    in.Read("portalDestination", portalDestination);
}

void Portal::Awake() {
    if (!col) col = GetComponent<BoxCollider2D>();
    if (!anim) anim = GetComponent<Animator>();
}

void Portal::Start() {
    if (anim) anim->SetTrigger(color == PortalColor::BLUE ? "blue" : "red");
}

void Portal::Update() {
    _isCheckEnter = false;
    BoxCollider2D* c = col.Get();
    if (!c) return;
    Vector3 scale = transform().lossyScale();
    Vector2 size{c->size().x * std::abs(scale.x), c->size().y * std::abs(scale.y)};
    Vector2 center = Vector2(transform().position()) + c->offset();
    _hitCheck = Physics2D::OverlapBoxAll(center, size, 0);
    const int playerLayer = Layers::NameToLayer("Player");
    for (Collider2D* hit : _hitCheck) {
        if (hit == c || hit->gameObject().layer() != playerLayer) continue;
        _isCheckEnter = true;
        if (!isEnter) {
            Warp(hit->gameObject());
            return;
        }
    }
    if (!_isCheckEnter) isEnter = false;
}

void Portal::Warp(GameObject& ball) {
    if (portalDestination == portalIndex) return;
    GameCtrl* ctrl = GameCtrl::Current();
    MapManager* map = ctrl ? ctrl->GetMapManager() : nullptr;
    Portal* destination = map ? map->FindPortal(portalDestination) : nullptr;
    if (!destination) return;
    // The ball's root object moves (its collider may sit on a child).
    Transform* root = &ball.transform();
    if (ctrl->GetPlayer()) root = &ctrl->GetPlayer()->transform();
    root->SetPosition(destination->transform().position() + Vector3{0, 0.5f, 0});
    destination->SetEnter();
    Twinkle(transform().position());
}

void Portal::SetEnter() {
    isEnter = true;
    Twinkle(transform().position());
}

void Portal::Twinkle(Vector3 at) {
    GameCtrl* ctrl = GameCtrl::Current();
    EffectManager* effects = ctrl ? ctrl->GetEffectManager() : nullptr;
    if (!effects) return;
    effects->GetEffect(EffectLibrary::EffectType::TWINKLE_BIG, at);
    for (int i = 0; i < 2; ++i) {
        // Whole-unit offsets from {-1, 0} on each axis.
        Vector3 offset{static_cast<float>(Random::Range(-1, 1)), static_cast<float>(Random::Range(-1, 1)), 0};
        effects->GetEffect(EffectLibrary::EffectType::TWINKLE_SMALL, at + offset);
    }
}

bool Portal::GetData(std::string& flag) {
    flag = std::to_string(portalIndex) + "," + std::to_string(portalDestination) + "," +
           std::to_string(static_cast<int>(color));
    return true;
}

bool Portal::SetData(const std::string& flag) {
    FlagText::Fields f(flag);
    int index = 0, destination = 0, c = static_cast<int>(color);
    if (!f.Expect(2) || !f.Int(0, index) || !f.Int(1, destination)) return false;
    if (f.Has(2) && (!f.Int(2, c) || c < 0 || c > 1)) return false;
    portalIndex = index;
    portalDestination = destination;
    color = static_cast<PortalColor>(c);
    return true;
}

}  // namespace hamroll
