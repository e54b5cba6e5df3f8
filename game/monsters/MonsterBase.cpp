#include "game/monsters/MonsterBase.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ConvexShape.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/AchievementCheckManager.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/core/MathExtension.h"
#include "game/core/StageFlow.h"
#include "game/core/StatusManager.h"
#include "game/map/MapData.h"
#include "game/monsters/BulletPool.h"
#include "game/monsters/EffectManager.h"
#include "game/save/SaveData.h"
#include "game/sound/SoundManager.h"

namespace hamroll {

namespace {

constexpr const char* kMoveTypeNames[] = {"NotMove", "MoveWithAvoidCliff", "MoveFree", "Fly"};

}  // namespace

void MonsterBase::Load(JsonReader& in) {
    if (const Json* type = in.Get("moveType")) {
        bool known = false;
        if (type->is_string())
            for (int i = 0; i < 4; ++i)
                if (type->get<std::string>() == kMoveTypeNames[i]) moveType_ = static_cast<MoveType>(i), known = true;
        if (!known) in.Fail("moveType", "must be \"NotMove\", \"MoveWithAvoidCliff\", \"MoveFree\" or \"Fly\"");
    }
    in.Read("isSteppable", isSteppable_);
    in.Read("isCorpseRemain", isCorpseRemain_);
    in.Read("hspeed", hspeed_);
    in.Read("vspeed", vspeed_);
    in.Read("gravity", gravity_);
    in.Read("maxDownwardSpeed", maxDownwardSpeed_);
    in.Read("jumpAmount", jumpAmount_);
    in.Read("Health", Health);
    in.Read("holdKey", holdKeyPath_);
    in.Read("anim", animPath_);
}

void MonsterBase::Awake() {
    StageObjects::Enlist(this);
    col_ = GetComponent<BoxCollider2D>();
    rb2d_ = GetComponent<Rigidbody2D>();
    ren_ = GetComponentInChildren<SpriteRenderer>();
    holdKey_ = Child(holdKeyPath_);
    GameObject* animated = animPath_.empty() ? &gameObject() : Child(animPath_);
    anim_ = animated ? animated->GetComponent<Animator>() : nullptr;
    room_.Find();
}

GameObject* MonsterBase::Child(const std::string& path) const {
    if (path.empty()) return nullptr;
    Transform* t = transform().Find(path);
    if (!t) Log::Error("monster \"", gameObject().name(), "\": \"", path, "\" is not a child; left empty");
    return t ? &t->gameObject() : nullptr;
}

void MonsterBase::OnDestroy() { StageObjects::Delist(this); }

void MonsterBase::Start() {
    room_.Find();
    isGrounded_ = true;
    IsCanDestroy = true;
    if (!isModify_) IsKey = true;
}

void MonsterBase::Update() {
    if (isDead_) return;
    if (GameCtrl* ctrl = GameCtrl::Current(); ctrl && ctrl->IsPause()) return;
    if (moveType_ == MoveType::Fly) MoveNonGravity();
    else GravityMove();
    CheckOutside();
    CheckWallCollision();
}

void MonsterBase::SetKeyCreate(bool value) {
    IsKey = value;
    isModify_ = true;
}

BoxCollider2D* MonsterBase::col() const { return col_.Get(); }
Animator* MonsterBase::anim() const { return anim_.Get(); }
SpriteRenderer* MonsterBase::ren() const { return ren_.Get(); }

float MonsterBase::velocityCalculatedYPos() const { return transform().position().y - velocity_.y * Time::deltaTime(); }

Vector2 MonsterBase::ColliderSize() const {
    BoxCollider2D* c = col_.Get();
    if (!c) return {1, 1};  // a bare monster kind of a test stage has no body
    Vector3 scale = transform().lossyScale();
    return {c->size().x * std::fabs(scale.x), c->size().y * std::fabs(scale.y)};
}

Vector2 MonsterBase::ColliderCenter() const {
    Vector2 offset = col_ ? col_->offset() : Vector2{};
    return Vector2(transform().position()) + offset;
}

void MonsterBase::Face(float direction) {
    // z stays 1 so the sprite's transform stays invertible.
    if (SpriteRenderer* r = ren_.Get()) r->transform().SetLocalScale({direction > 0 ? 1.0f : -1.0f, 1, 1});
}

bool MonsterBase::FacesRight() const {
    const SpriteRenderer* r = ren_.Get();
    return !r || r->transform().localScale().x == 1.0f;
}

void MonsterBase::Trigger(const char* name) {
    if (Animator* a = anim_.Get()) a->SetTrigger(name);
}

void MonsterBase::AnimBool(const char* name, bool value) {
    if (Animator* a = anim_.Get()) a->SetBool(name, value);
}

BulletBase* MonsterBase::Shoot(BulletLibrary::BulletType type, float speed, float direction, Vector3 from) {
    GameCtrl* ctrl = GameCtrl::Current();
    BulletPool* pool = ctrl ? ctrl->GetBulletPool() : nullptr;
    return pool ? pool->Fire(type, speed, direction, from) : nullptr;
}

void MonsterBase::Effect(EffectLibrary::EffectType type, Vector3 at) {
    GameCtrl* ctrl = GameCtrl::Current();
    if (EffectManager* effects = ctrl ? ctrl->GetEffectManager() : nullptr) effects->GetEffect(type, at);
}

// ---- moves ----

void MonsterBase::GravityMove() {
    const float dt = Time::deltaTime();
    if (moveType_ == MoveType::MoveWithAvoidCliff && CheckCliff(hspeed_)) hspeed_ = -hspeed_;
    velocity_.x = hspeed_;
    velocity_.y += gravity_ * dt;
    CheckGround();
    if (isGrounded_) velocity_.y = 0;
    if (gravity_ < 0) {
        if (velocity_.y < maxDownwardSpeed_) velocity_.y = maxDownwardSpeed_;
    } else if (velocity_.y > -maxDownwardSpeed_) {
        velocity_.y = -maxDownwardSpeed_;
    }
    if (Rigidbody2D* rb = rb2d_.Get()) rb->SetVelocity(velocity_);
    if (hspeed_ != 0) Face(hspeed_);
}

void MonsterBase::MoveNonGravity() {
    if (hspeed_ == 0 && vspeed_ == 0) return;
    velocity_ = {hspeed_, vspeed_};
    Face(hspeed_ > 0 ? 1.0f : -1.0f);
    if (Rigidbody2D* rb = rb2d_.Get()) rb->SetVelocity(velocity_);
}

Collider2D* MonsterBase::CheckPlaceFree(float x, float y) {
    BoxCollider2D* c = col_.Get();
    if (!c || !c->isActiveAndEnabled()) {
        placeFreeHits_ = nullptr;
        return nullptr;
    }
    const float dt = Time::deltaTime();
    Collider2D* found = Physics2D::OverlapBox(ColliderCenter() + Vector2{x * dt, y * dt}, ColliderSize(), 0,
                                              Layers::Mask({"Ground", "Floor"}));
    placeFreeHits_ = found;
    return found;
}

void MonsterBase::CheckGround() {
    Collider2D* checker = CheckPlaceFree(0, 2 * velocity_.y);
    ColliderDistance2D d;
    if (checker && col_) d = Physics2D::Distance(*checker, *col_);
    if (!d.isOverlapped) {
        isTouchGround_ = false;
        isGrounded_ = false;
        return;
    }
    isTouchGround_ = true;
    // Only ground on the side gravity pulls towards holds it (a ceiling it bumps overlaps it by
    // the physics engine's slop as well).
    const bool beneath = gravity_ <= 0 ? d.normal.y > 0.5f : d.normal.y < -0.5f;
    if (beneath && MathExtension::UnsignedAngle(d.pointA, d.pointB) < 90) isGrounded_ = true;
}

bool MonsterBase::StandsOnGround() {
    if (isGrounded_) return true;
    if (velocity_.y * gravity_ < 0) return false;  // moving away from its ground
    const float step = 0.05f / Time::FixedStep;
    return CheckPlaceFree(0, gravity_ > 0 ? step : -step) != nullptr;
}

bool MonsterBase::CheckCliff(float s) {
    const Vector2 size = ColliderSize();
    const Vector3 p = transform().position();
    float x = p.x + (s <= 0 ? -size.x : size.x) * 0.5f;
    // The room wraps sideways, so the ground past an edge is the ground at the other side: a
    // floor running across the edge is no ledge.
    const float width = static_cast<float>(MapData::RoomWidth);
    if (x < 0 || x >= width) x -= std::floor(x / width) * width;
    const Vector2 from{x, p.y};
    // Only ground within a body height counts, so the ray need go no further than twice that
    // (a long ray visits every cell of the room below).
    RaycastHit2D hit = Physics2D::Raycast(from, {0, -1}, 2 * size.y, Layers::Mask({"Ground", "Floor"}));
    return !hit || hit.distance > size.y;
}

void MonsterBase::CheckWallCollision() {
    BoxCollider2D* c = col_.Get();
    if (!c || !c->isActiveAndEnabled()) return;
    const Vector2 band{ColliderSize().x, ColliderSize().y * 0.5f};
    const Vector2 ahead = ColliderCenter() + velocity_ * Time::deltaTime();
    Collider2D* wall = Physics2D::OverlapBox(ahead, band, 0, Layers::Mask({"Ground"}));
    hitWall_ = wall;
    if (!wall) return;
    // "Overlaps now" is measured with the same half-high band where the monster stands, not
    // with its whole collider: the ground it rests on sinks into its collider by the physics
    // engine's slop and would otherwise count as a wall every frame.
    const std::optional<Vector2> push = ShapeMath::DeepestPushOut(ConvexShape::Box(ColliderCenter(), band), wall->WorldShapes());
    if (!push) return;
    transform().SetPosition(transform().position() + Vector3{push->x, push->y, 0});
    hspeed_ = -hspeed_;
}

void MonsterBase::CheckOutside() {
    if (!room_.Measure(transform().position())) return;
    screenPointPos_ = room_.ScreenPoint();
    if (room_.Wrapped(&newPosition_)) transform().SetPosition(newPosition_);
}

// ---- life ----

void MonsterBase::CheckDead() {
    if (!isSteppable_) return;
    Health -= 1;
    if (Health <= 0) Dead();
}

void MonsterBase::Dead() {
    // Two stomps in one frame, or a stomp and a closing colour block, must not pay twice.
    if (isDead_) return;
    isDead_ = true;
    GameCtrl* ctrl = GameCtrl::Current();
    if (EffectManager* effects = ctrl ? ctrl->GetEffectManager() : nullptr) {
        const Vector3 at = transform().position();
        auto around = [&] { return Vector3{at.x + Random::Range(-1.0f, 1.0f), at.y + Random::Range(-1.0f, 1.0f), 0}; };
        effects->GetEffect(EffectLibrary::EffectType::DUST_BIG, around());
        for (int i = 0; i < 5; ++i) effects->GetEffect(EffectLibrary::EffectType::DUST_SMALL, around());
    }
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySE(SoundLibrary::GROUP::SFX, SoundLibrary::SE::GAME_ENEMY_DAMAGED);
    if (IsKey) {
        StatusManager* stat = ctrl ? ctrl->GetStatusManager() : nullptr;
        GameObject* key = holdKey_.Get();
        if (stat && (!stat->IsKeyFull() || !key)) {
            // Without a kept key to leave, the ball takes it even when full: the map counts it.
            if (!key) Log::Error("monster \"", gameObject().name(), "\" has no holdKey to leave; the ball takes its key");
            stat->GetKey(1);
        } else if (key) {
            // Left lying in the map as an ordinary key, and cleared with it.
            key->SetActive(true);
            IStageFlow* map = ctrl ? ctrl->GetStageFlow() : nullptr;
            if (map) map->RegisterNewObjectInLayer(1, &key->transform());
            else key->transform().SetParent(nullptr, true);
        }
    }
    if (GameData* data = GameData::Instance(); data && data->Save())
        data->Save()->SetAchievementCount(SaveDataParameter::AchievementParameter::KILL_MONSTER, 1,
                                          SaveData::Operation::Add);
    CheckAchievement(16);
    // A dead monster does nothing more: its behaviour ends, and a corpse stays where it is
    // (with its collider off it would otherwise fall through the floor).
    StopAct();
    velocity_ = {0, 0};
    if (Rigidbody2D* rb = rb2d_.Get()) rb->SetVelocity({0, 0});
    if (!isCorpseRemain_) {
        gameObject().SetActive(false);
        return;
    }
    if (Animator* a = anim_.Get()) a->SetTrigger("deadidle");
    ActiveCollision(false);
    if (Rigidbody2D* rb = rb2d_.Get()) rb->SetSimulated(false);
}

void MonsterBase::ActiveCollision(bool value) {
    if (BoxCollider2D* c = col_.Get()) c->SetEnabled(value);
}

void MonsterBase::DoCoroutine(Sequence task) {
    StopAct();
    currentTask_ = StartSequence(std::move(task));
}

void MonsterBase::StopAct() {
    if (currentTask_) StopSequence(currentTask_);
    currentTask_ = {};
}

}  // namespace hamroll
