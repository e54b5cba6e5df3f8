/*
 * Runs a beam whose single record of being on is its collider's enabled state: Charge switches it
 * on, FireEnd switches it off, and Update casts its damaging ray only while it is set. Start fits
 * the beam to its segments, then starts the flicker, which runs whether or not the beam shows,
 * and, unless the turret is manual, the endless firing cycle. Both that cycle and Fire go through
 * Charge, which holds the beam back until the animation's event arrives.
 */
#include "game/objects/ElectricTurret.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/StageObjects.h"
#include "game/player/Player.h"

namespace hamroll {

void ElectricTurret::Load(JsonReader& in) {
    LoadFlags(in);
    in.Read("isManualControl", isManualControl_);
    in.Read("beam", beamPath_);
    in.Read("beamSprites", electricLineSprites_);
}

void ElectricTurret::Awake() {
    StageObjects::Enlist(this);
    animator_ = GetComponent<Animator>();
    col_ = GetComponent<BoxCollider2D>();
    if (Transform* beam = transform().Find(beamPath_))
        for (Transform* segment : beam->children())
            if (SpriteRenderer* s = segment->gameObject().GetComponent<SpriteRenderer>()) electricLine_.emplace_back(s);
    BindEvent("SetAnimationTrigger", [this](const std::string&) { SetAnimationTrigger(); });
}

void ElectricTurret::OnDestroy() { StageObjects::Delist(this); }

void ElectricTurret::Start() {
    Size();
    StartSequence(Flicker());
    if (!isManualControl_) StartSequence(Automatic());
}

void ElectricTurret::Size() {
    if (!electricLineSprites_.empty())
        currentAnimationFrame_ = Random::Range(0, static_cast<int>(electricLineSprites_.size()));
    // Done from Start because the flag text is read after the object wakes. With 3 segments a
    // length of 5 becomes 3, and with none it becomes 0.
    def_.electricLength = std::clamp(def_.electricLength, 0, static_cast<int>(electricLine_.size()));
    if (BoxCollider2D* c = col_.Get()) {
        c->SetEnabled(false);
        c->SetSize({static_cast<float>(def_.electricLength), 0.3f});
        // The first unit of beam is centred on the turret: length 3 gives offset 1, so the box
        // spans -0.5 to 2.5.
        c->SetOffset({def_.electricLength * 0.5f - 0.5f, 0});
    }
    ShowBeam(false);
}

bool ElectricTurret::IsBeamOn() const {
    const BoxCollider2D* c = col_.Get();
    return c && c->enabled();
}

void ElectricTurret::ShowBeam(bool on) {
    for (size_t i = 0; i < electricLine_.size(); ++i)
        if (SpriteRenderer* s = electricLine_[i].Get()) s->gameObject().SetActive(on && static_cast<int>(i) < def_.electricLength);
}

Sequence ElectricTurret::Flicker() {
    for (;;) {
        if (!electricLineSprites_.empty()) {
            const int n = static_cast<int>(electricLineSprites_.size());
            currentAnimationFrame_ = (currentAnimationFrame_ + 1) % n;
            // Neighbouring segments show successive sprites: with 4 sprites and frame 1, they run
            // 1, 2, 3, 0.
            for (size_t i = 0; i < electricLine_.size(); ++i)
                if (SpriteRenderer* s = electricLine_[i].Get())
                    s->SetSprite(electricLineSprites_[(static_cast<int>(i) + currentAnimationFrame_) % n]);
        }
        // Outside the test, so the endless loop still yields when there are no sprites.
        co_await WaitSeconds(0.1f);
    }
}

// The firing animation, waited on frame by frame until it reaches its moment; then the beam.
Sequence ElectricTurret::Charge() {
    if (Animator* a = animator_.Get()) {
        // A beam ended while none was on (FireEnd from a boss at rest) leaves "fireend" waiting;
        // it must not send the charge straight back to rest, or the beam would never come.
        a->ResetTrigger("fireend");
        a->SetTrigger("fire");
    }
    // Cleared for every charge, or the event of an earlier firing would bring the beam on at once.
    isTriggered_ = false;
    if (!animator_) isTriggered_ = true;  // nothing to wait for
    while (!isTriggered_) co_await WaitFrame();
    if (BoxCollider2D* c = col_.Get()) c->SetEnabled(true);
    ShowBeam(true);
}

Sequence ElectricTurret::Automatic() {
    co_await WaitSeconds(def_.electricStartDelay);
    for (;;) {
        // Awaited directly rather than kept in charge_, so the StopSequence in FireEnd does not
        // touch this cycle.
        co_await Charge();
        co_await WaitSeconds(def_.electricRemainTime);
        FireEnd();
        co_await WaitSeconds(def_.electricDelay);
    }
}

void ElectricTurret::Fire() {
    StopSequence(charge_);  // a second Fire restarts the charge rather than running two
    charge_ = StartSequence(Charge());
}

void ElectricTurret::FireEnd() {
    // A beam ended while still charging never comes on.
    StopSequence(charge_);
    charge_ = {};
    if (BoxCollider2D* c = col_.Get()) c->SetEnabled(false);
    ShowBeam(false);
    if (Animator* a = animator_.Get()) a->SetTrigger("fireend");
}

void ElectricTurret::Update() {
    if (!IsBeamOn()) return;
    const float rad = transform().rotation().EulerAngles().z * 3.14159265f / 180;
    const Vector2 facing{std::cos(rad), std::sin(rad)};
    // Takes all hits along the ray, so a collider in front does not shield the ball; GetDamage is
    // called again every frame the ball stays in the beam.
    for (const RaycastHit2D& hit : Physics2D::RaycastAll(transform().position(), facing, static_cast<float>(def_.electricLength)))
        if (hit.collider && &hit.collider->gameObject() != &gameObject() && hit.collider->gameObject().layer() == Layers::NameToLayer("Player"))
            if (Player* ball = hit.collider->gameObject().GetComponentInParent<Player>()) ball->GetDamage(1);
}

}  // namespace hamroll
