/*
 * Runs the ball: steering, gravity, ground and wall contact, screen wrap, stomps, damage, death
 * and its buffs. Each unpaused Update takes keyboard input (phones call CheckMobileInput instead),
 * then settles velocity_ in CheckMovement, wraps the position, and last resolves monsters and
 * launchers. velocity_ is the master copy and is written to the rigid body. Speed and tint both
 * pass through SpeedCalculate, which combines the run's status, the key boost and the slow-down.
 * Refresh resets the ball for a new run, while Dead and Resurrection switch its object off and on.
 */
#include "game/player/Player.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Ensure.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Constant.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/core/HamsterResourceLibrary.h"
#include "game/core/MathExtension.h"
#include "game/core/OrbcaseResourceLibrary.h"
#include "game/core/StatusManager.h"
#include "game/player/CameraAutoResizer.h"
#include "game/player/JoystickInput.h"
#include "game/player/KeyChainController.h"
#include "game/player/KeyChainElement.h"
#include "game/player/PlayerDebugKeys.h"
#include "game/player/PlayerFeedback.h"
#include "game/player/PlayerLinks.h"
#include "game/player/SwipeDetect.h"
#include "game/player/UITouchMove.h"
#include "game/sound/SoundManager.h"

namespace hamroll {

namespace {

// Null when no GameCtrl is current, so callers have to check it.
StatusManager* Status() {
    GameCtrl* ctrl = GameCtrl::Current();
    return ctrl ? ctrl->GetStatusManager() : nullptr;
}

int LayerMaskOf(std::initializer_list<const char*> names) { return Layers::Mask(names); }

// A layer name that is not defined gives a negative index and matches nothing.
bool OnLayer(const Collider2D& c, const char* name) {
    int layer = Layers::NameToLayer(name);
    return layer >= 0 && c.gameObject().layer() == layer;
}

// Searches by interface rather than by component class; the first match in component order wins.
template <class I> I* FindOn(const GameObject& object) {
    for (const auto& c : object.components())
        if (auto* found = dynamic_cast<I*>(c.get())) return found;
    return nullptr;
}

void DamageFlash() {
    PlayerFeedback::DamageFlash();
}

void DamageSound() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySE(SoundLibrary::GROUP::SFX, SoundLibrary::SE::GAME_HAMSTER_DAMAGED);
}

// The control panel's game-over step: clocks paused, game-over popup, panels hidden.
void GameOverStep() {
    PlayerFeedback::GameOver();
}

}  // namespace

Player::Player() = default;
Player::~Player() = default;

void Player::RegisterComponent() {
    ComponentRegistry::Register<Player>();
    ComponentRegistry::Register<KeyChainController>();
    ComponentRegistry::Register<KeyChainElement>();
    JoystickInput::RegisterComponent();
    UITouchMove::RegisterComponent();
    SwipeDetect::RegisterComponent();
    PlayerDebugKeys::RegisterComponent();
}

// ---- creation ----

void Player::Load(JsonReader& in) {
    in.Read("hamsterBody", hamsterBodyPath_);
    in.Read("orbcase", orbcasePath_);
    in.Read("hamsterFoot", hamsterFootPath_);
    in.Read("keyEffect", keyEffectPath_);
    in.Read("sweatEffect", sweatEffectPath_);
    in.Read("bodyRenderer", bodyRendererPath_);
    def_.Load(in);
    // Working copies: SpeedCalculate and SetDeceleration change these, while def_ keeps the
    // authored numbers to calculate from.
    speed_ = def_.speed;
    acceleration_ = def_.acceleration;
    deceleration_ = def_.deceleration;
}

// Only parts that are found are written, so a missing child or an empty path leaves a part set
// earlier in place.
void Player::ResolveAuthoredParts() {
    auto find = [this](const std::string& path, const char* field) -> GameObject* {
        if (path.empty()) return nullptr;
        Transform* t = transform().Find(path);
        if (!t) Log::Error("Player on \"", gameObject().name(), "\": ", field, " \"", path, "\" is not a child; left empty");
        return t ? &t->gameObject() : nullptr;
    };
    if (GameObject* o = find(hamsterBodyPath_, "hamsterBody")) hamsterBody_ = o;
    if (GameObject* o = find(orbcasePath_, "orbcase")) orbcase_ = o->GetComponent<Animator>();
    if (GameObject* o = find(hamsterFootPath_, "hamsterFoot")) hamsterFoot_ = o;
    if (GameObject* o = find(sweatEffectPath_, "sweatEffect")) sweatEffect_ = o;
    if (GameObject* o = find(bodyRendererPath_, "bodyRenderer")) bodyRenderer_ = o->GetComponent<SpriteRenderer>();
    if (GameObject* o = find(keyEffectPath_, "keyEffect")) {
        for (const auto& c : o->components())
            if (dynamic_cast<IKeyChain*>(c.get())) { keyEffect_ = c.get(); break; }
    }
}

void Player::Awake() {
    room_.Find();
    rb2d_ = GetComponent<Rigidbody2D>();
    // Must come before Initialize, which takes the hamster's renderer from hamsterBody_ and
    // dresses orbcase_.
    ResolveAuthoredParts();
    Initialize();
}

void Player::Initialize() {
    Refresh();
    isGrounded_ = false;
    isGetCannonBullet = false;
    col_ = GetComponent<BoxCollider2D>();
    animator_ = GetComponent<Animator>();
    if (hamsterBody_) ren_ = hamsterBody_->GetComponent<SpriteRenderer>();
    if (GameData* data = GameData::Instance()) {
        // The chosen hamster's colours and the chosen ball's look, as animation sets.
        std::string hamster = HamsterAnimationSet(data->CurrentHamsterIndex());
        std::string ball = BallAnimationSet(data->CurrentBallIndex());
        // An empty set name means there is no library to ask, and the animator keeps its present
        // look.
        if (animator_ && !hamster.empty()) animator_->SetOverride(hamster);
        if (orbcase_ && !ball.empty()) orbcase_->SetOverride(ball);
    }
    SpeedCalculate();
    // Cached here as the box for every overlap test, so a collider resized later needs another
    // Initialize.
    if (col_) colliderSize_ = col_->size();
    SetDeceleration();
}

std::string Player::HamsterAnimationSet(int uniqueIndex) {
    GameData* data = GameData::Instance();
    return data && data->HamsterLibrary ? data->HamsterLibrary->GetHamsterAnimation(uniqueIndex) : std::string();
}

std::string Player::BallAnimationSet(int uniqueIndex) {
    GameData* data = GameData::Instance();
    return data && data->OrbcaseLibrary ? data->OrbcaseLibrary->GetBallAnimation(uniqueIndex) : std::string();
}

void Player::SetDeceleration() {
    if (decelerationSet_) return;
    decelerationSet_ = true;
    GameData* data = GameData::Instance();
    if (data && data->CurrentWorld == WorldType::World9) {
        acceleration_ *= def_.iceAcceleration;
        deceleration_ *= def_.iceDeceleration;
    }
}

// A component that is not an IKeyChain is stored as null, just as if the ball had no chain.
void Player::SetKeyEffect(Component* chain) {
    keyEffect_ = chain && dynamic_cast<IKeyChain*>(chain) ? chain : nullptr;
}

Animator* Player::orbcase() const { return orbcase_.Get(); }
SpriteRenderer* Player::bodyRenderer() const { return bodyRenderer_.Get(); }
Animator* Player::animator() const { return animator_.Get(); }
SpriteRenderer* Player::ren() const { return ren_.Get(); }
BoxCollider2D* Player::col() const { return col_.Get(); }
Rigidbody2D* Player::rb2d() const { return rb2d_.Get(); }

IKeyChain* Player::keyEffect() const { return dynamic_cast<IKeyChain*>(keyEffect_.Get()); }

void Player::SetParts(GameObject* hamsterBody, Animator* orbcase, GameObject* hamsterFoot, GameObject* sweat,
                      SpriteRenderer* bodyRenderer) {
    hamsterBody_ = hamsterBody;
    orbcase_ = orbcase;
    hamsterFoot_ = hamsterFoot;
    sweatEffect_ = sweat;
    bodyRenderer_ = bodyRenderer;
    ren_ = hamsterBody ? hamsterBody->GetComponent<SpriteRenderer>() : nullptr;
}

// ---- movement ----

void Player::Refresh() {
    isDead_ = false;
    isInvincible = false;
    // A run that ended in the middle of a blink or a slow-down must not leave the hamster
    // hidden or tinted: its sequences belong to the old run.
    StopAllSequences();
    // StopAllSequences has already ended the slow-down, so its handle is dropped before
    // ResetDebuff could stop it again.
    currentBuff_ = {};
    if (ren_) ren_->SetEnabled(true);
    // Set before ResetDebuff, which paints the body with this colour.
    bodyColor_ = Color::White();
    ResetDebuff();
    ClearKeyEffect();
    gameObject().SetActive(true);
    velocity_ = {0, 0};
    // Also switches the phone joystick back on if the last run ended frozen.
    SetFreeze(false);
}

// Freezing stops sideways motion only; gravity and ground checks go on. The joystick search
// includes inactive objects, because a frozen joystick is switched off and could not be found
// again for the unfreeze.
void Player::SetFreeze(bool value) {
    isFreeze_ = value;
    if (JoystickInput* joystick = GameObject::FindObjectOfType<JoystickInput>(true)) joystick->SetActive(!value);
    if (value) {
        velocity_.x = 0;
        SetAnimatorBool(animator_.Get(), "IsMove", false);
    }
}

void Player::WarpPosition(Vector2 pos) {
    isGrounded_ = false;
    // Leaves the platform first; a ball still parented to it would be carried along and
    // CheckOutside would skip it.
    Detach();
    velocity_ = {0, 0};
    transform().SetPosition({pos.x, pos.y, 0});
}

void Player::Brake() { velocity_ = {0, 0}; }

// Launch speed for a wanted height, from v * v = 2 * g * h: height 2 under a gravity of 25 gives
// 10. The height must not be negative, or the root is not a number.
void Player::Jump(float height) { velocity_.y = std::sqrt(2 * height * std::fabs(def_.gravity)); }

void Player::CheckMobileInput(float value) { InputStep(value); }

void Player::CheckKeyInput() { InputStep(Input::GetAxisRaw("Horizontal")); }

// Moves velocity_.x towards speed_ * value by one frame's step without overshooting. With speed 5,
// acceleration 20 and a frame of 0.02 s, the first step goes from 0 to 0.4. Steering against the
// motion uses the acceleration; deceleration applies only with no input or while frozen.
void Player::InputStep(float value) {
    inputX_ = value;
    float target, step;
    const float dt = Time::deltaTime();
    if (value == 0 || isFreeze_) {
        SetAnimatorBool(animator_.Get(), "IsMove", false);
        target = 0;
        step = deceleration_ * dt;
    } else {
        // Facing: the hamster looks the way it is steered (z stays 1 so the transform stays
        // invertible for its children).
        if (hamsterBody_) hamsterBody_->transform().SetLocalScale({value > 0 ? 1.0f : -1.0f, 1, 1});
        SetAnimatorBool(animator_.Get(), "IsMove", true);
        target = speed_ * value;
        step = acceleration_ * dt;
    }
    velocity_.x = Mathf::MoveTowards(velocity_.x, target, step);
}

void Player::SpeedCalculate() {
    // Without a boost buff the colour is left alone, so a tint set by Invincible survives a
    // recalculation.
    if (boostSpeed_ > 0) bodyColor_ = isBoost_ ? def_.boostColor : Color::White();
    // Without a run's status rows (a bare scene) the authored speed stands in for them.
    float base = def_.speed;
    if (StatusManager* status = Status())
        base = status->OriginHam().m_MaxSpeed + static_cast<float>(status->OriginBall().m_SpeedUp);
    // Only the base is clamped. Debuff and boost come after it, so a base of 7 with debuff 2 and
    // boost 3 gives 8, and the result may lie outside the limits.
    base = Mathf::Clamp(base, Constant::MinSpeed, Constant::MaxSpeed);
    speed_ = base - debuffSpeed_ + (isBoost_ ? boostSpeed_ : 0.0f);
    // During a slow-down the body keeps the debuff colour; bodyColor_ remembers what to paint
    // afterwards.
    if (debuffSpeed_ == 0) ApplyBodyColor(bodyColor_);
}

void Player::Update() {
    if (GameCtrl* ctrl = GameCtrl::Current(); ctrl && ctrl->IsPause()) return;
    RuntimePlatform platform = Application::platform();
    // On phones JoystickInput supplies the direction. Reading the axis here as well would send a 0
    // each frame and brake the ball.
    if (platform != RuntimePlatform::Android && platform != RuntimePlatform::IPhone) CheckKeyInput();
    CheckMovement();
    CheckOutside();
    CheckFootCollision();
}

// Order matters: gravity comes first, so even a resting ball has a small downward speed (from 0 to
// -0.4 at gravity -20 and 0.02 s) and the ground probe looks beneath it. Ground and wall checks
// then correct velocity_ before the body receives it.
void Player::CheckMovement() {
    const float dt = Time::deltaTime();
    if (orbcase_ && speed_ != 0) orbcase_->SetFloat("speed", velocity_.x / speed_);
    velocity_.y += def_.gravity * dt;
    if (velocity_.y < def_.maxDownwardSpeed) velocity_.y = def_.maxDownwardSpeed;
    CheckGround();
    CheckWallCollision();
    // Cancels the gravity just added. An upward speed from Jump survives only if CheckGround has
    // cleared isGrounded_ by now.
    if (isGrounded_) velocity_.y = 0;
    if (rb2d_) rb2d_->SetVelocity(velocity_);
}

Collider2D* Player::CheckPlaceFree(float x, float y) {
    const float dt = Time::deltaTime();
    Vector3 p = transform().position();
    Collider2D* found = Physics2D::OverlapBox({p.x + x * dt, p.y + y * dt}, colliderSize_, 0,
                                              LayerMaskOf({"Ground", "Floor"}));
    hits_ = found;
    return found;
}

// A grounded ball loses its ground: "Fall" fires and it leaves any platform. The flag is
// trusted as much as the animation bool, which the animator resets when the ball is switched
// off (death): a ball brought back in the air must still fall. A ball in the air rides nothing,
// grounded before or not: one bounced up out of a platform it sank into would otherwise stay on
// board, past the room's wrap.
void Player::LoseGround() {
    Detach();
    const bool animGrounded = animator_ && animator_->GetBool("IsGrounded");
    // Already falling in both the flag and the animation, so "Fall" is not fired again every
    // frame.
    if (!animGrounded && !isGrounded_) return;
    if (animator_) {
        animator_->SetBool("IsGrounded", false);
        animator_->SetTrigger("Fall");
    }
    isGrounded_ = false;
    Detach();
}

void Player::Detach() {
    if (transform().parent()) transform().SetParent(nullptr, true);
}

// Probes one frame ahead for something to stand on. Nothing there means the ball falls; Floor can
// be landed on from above only, and Ground must lie beneath the ball. On success it sets
// isGrounded_, which CheckMovement reads right after.
void Player::CheckGround() {
    Collider2D* checker = CheckPlaceFree(0, velocity_.y);
    if (!checker) {
        LoseGround();
        return;
    }
    if (!HAMROLL_ENSURE(col_, "ball without a BoxCollider2D on its object")) return;
    ColliderDistance2D d = Physics2D::Distance(*checker, *col_);
    // The probe reaches ahead of the real contact. Until the colliders overlap, the grounded state
    // stays as it was.
    if (!d.isOverlapped) return;

    const Vector2 foot = FootPoint();
    if (OnLayer(*checker, "Floor")) {
        const float floorY = checker->transform().position().y;
        // A ball above a rideable floor becomes its child so that it travels along. If the ball
        // turns out to be rising, LoseGround below takes it off again.
        if (FindOn<IRideable>(checker->gameObject()) && floorY < foot.y) {
            if (transform().parent() != &checker->transform()) transform().SetParent(&checker->transform(), true);
        } else {
            Detach();
        }
        // Compares with the floor's own position, not its top edge. With the floor at 3, a falling
        // ball whose foot is at 3.2 lands, while one at 2.9 or one moving up does not.
        if (velocity_.y < 0 && foot.y > floorY) {
            SetAnimatorBool(animator_.Get(), "IsGrounded", true);
            isGrounded_ = true;
            return;
        }
        LoseGround();
        return;
    }
    // Resting contacts overlap by the physics engine's slop, so a ceiling the ball bounced into
    // (or a wall it leans on) overlaps it too: only ground beneath it holds it up.
    if (d.normal.y > 0.5f && MathExtension::UnsignedAngle(d.pointA, d.pointB) < 90) {
        SetAnimatorBool(animator_.Get(), "IsGrounded", true);
        isGrounded_ = true;
    }
    Detach();
}

void Player::CheckWallCollision() {
    Collider2D* wall = CheckPlaceFree(velocity_.x, 0);
    wallChecker_ = wall;
    // Only Ground stops sideways motion; a Floor ahead is remembered in wallChecker_ but can be
    // passed through.
    if (wall && OnLayer(*wall, "Ground")) velocity_.x = 0;
}

void Player::CheckOutside() {
    // A ball riding a platform is not wrapped; it has to be detached first.
    if (transform().parent()) return;
    if (!room_.Measure(transform().position())) return;
    screenPointPos_ = room_.ScreenPoint();
    bool sideways = false;
    if (!room_.Wrapped(&newPosition_, &sideways)) return;
    // Only a sideways wrap is lifted; one through the top or bottom keeps its position.
    if (sideways) newPosition_.y += WrapLift(newPosition_);
    transform().SetPosition(newPosition_);
}

// A sideways wrap whose far edge holds solid ground at the ball's height would put the ball
// inside it, stuck for good. Lift it to the first free place above (at most three tiles);
// anywhere the far side is open this is zero and the wrap is exactly as before.
float Player::WrapLift(Vector3 at) const {
    const int ground = LayerMaskOf({"Ground"});
    // An open landing place is the usual case and costs a single test.
    if (!Physics2D::OverlapBox({at.x, at.y}, colliderSize_, 0, ground)) return 0;
    // Tries rising offsets and returns the lowest free one: with a step of 0.5 and a limit of 3,
    // that is 0.5, 1, 1.5 and so on. The step must be above 0 or the loop cannot advance. If
    // nothing is free the ball stays unlifted.
    for (float lift = def_.wrapLiftStep; lift <= def_.wrapMaxLift; lift += def_.wrapLiftStep)
        if (!Physics2D::OverlapBox({at.x, at.y + lift}, colliderSize_, 0, ground)) return lift;
    return 0;
}

// Collects the result of every contact first and applies it once, so two monsters hit together
// give one bounce and one point of damage.
void Player::CheckFootCollision() {
    if (!col_ || !col_->isActiveAndEnabled()) return;
    Vector3 p = transform().position();
    hit_ = Physics2D::OverlapBoxAll({p.x, p.y}, colliderSize_, 0, LayerMaskOf({"Monster", "Object"}));
    bool bounce = false, hurt = false;
    // The list is copied: a stomp may kill a monster and change what the physics world holds.
    const std::vector<Ref<Collider2D>> touched(hit_.begin(), hit_.end());
    for (const Ref<Collider2D>& other : touched) {
        // A collider destroyed by an earlier stomp in this loop leaves its Ref empty.
        if (!other) continue;
        if (!CheckMonsterStomp(*other, bounce, hurt)) CheckJumpObjectStomp(*other, bounce);
    }
    if (bounce) {
        // The same height formula as Jump, with jumpValue as the height. It replaces the fall
        // speed, so a long fall bounces no higher than a short one.
        velocity_.y = std::sqrt(def_.jumpValue * 2 * std::fabs(def_.gravity));
        // The body takes the bounce in this frame's step: a frame later the ball would still
        // overlap a monster that survived the stomp, now rising, and be hurt by it.
        if (rb2d_) rb2d_->SetVelocity(velocity_);
    }
    // Comes last because GetDamage may kill the ball and switch its object off.
    if (hurt) GetDamage(1);
}

// Returns whether the object was a monster, not whether the stomp worked. Anything but a fall from
// above counts as a hurt.
bool Player::CheckMonsterStomp(Collider2D& other, bool& bounce, bool& hurt) {
    IStompable* monster = FindOn<IStompable>(other.gameObject());
    if (!monster) return false;
    // The foot's height one frame earlier, so a fast fall that has already sunk in still counts as
    // from above. Foot at 1.0, speed -10 and 0.02 s give 1.2, which passes a monster line at 1.1.
    const float footBefore = FootPoint().y - velocity_.y * Time::deltaTime();
    if (velocity_.y < 0 && !isGrounded_ && monster->velocityCalculatedYPos() < footBefore) {
        bounce = true;
        monster->CheckDead();
    } else {
        hurt = true;
    }
    return true;
}

// Same test as for a monster, but touching a launcher from the side or below does nothing.
bool Player::CheckJumpObjectStomp(Collider2D& other, bool& bounce) {
    ILauncher* launcher = FindOn<ILauncher>(other.gameObject());
    if (!launcher) return false;
    const float footBefore = FootPoint().y - velocity_.y * Time::deltaTime();
    if (velocity_.y < 0 && !isGrounded_ && launcher->RootPosition().y < footBefore) {
        bounce = true;
        launcher->JumpActive();
    }
    return true;
}

// Without a foot object the ball's own position stands in, which shifts the heights used for
// landing and stomping.
Vector2 Player::FootPoint() const {
    if (GameObject* foot = hamsterFoot_.Get()) return foot->transform().position();
    return transform().position();
}

void Player::SetAnimatorBool(Animator* target, const char* name, bool value) {
    if (target) target->SetBool(name, value);
}

void Player::ApplyBodyColor(Color c) {
    if (SpriteRenderer* body = bodyRenderer_.Get()) body->SetColor(c);
}

// ---- damage and life ----

void Player::GetDamage(int value) {
    // The blink after a hit also shields the ball from further contacts, which CheckFootCollision
    // reports every frame.
    if (isInvincible) return;
    if (GameCtrl* ctrl = GameCtrl::Current()) ctrl->IsNoMiss = false;
    DamageFlash();
    StatusManager* status = Status();
    if (status) status->GetDamage(value);
    DamageSound();
    // Without a StatusManager there is no health to run out, so the ball only blinks.
    if (status && status->CurrentHP() <= 0) Dead();
    else StartInvincible();
}

void Player::Heal(int value) {
    // Healing is negative damage sent straight to the status, so invincibility does not block it
    // and nothing flashes.
    if (StatusManager* status = Status()) status->GetDamage(-value);
}

void Player::Dead() {
    // A second death (the adventure clock running out on a dead ball) would open the game-over
    // step twice.
    if (isDead_) return;
    isDead_ = true;
    ClearKeyEffect();
    // Deactivation ends the slow-down sequence before it could restore speed and tint.
    ResetDebuff();
    gameObject().SetActive(false);
    GameOverStep();
}

void Player::Resurrection() {
    // Has to come first: StartInvincible below starts nothing on an inactive object.
    gameObject().SetActive(true);
    isDead_ = false;
    ResetDebuff();
    StatusManager* status = Status();
    // Dead emptied the chain but not the status, so the keys still held are drawn again from its
    // count.
    if (IKeyChain* chain = keyEffect(); chain && status) chain->AddKey(status->CurrentHoldKeys());
    // The flag outlives death, while the apple was hidden along with the keys.
    if (isGetCannonBullet) SetCannonBullet(true);
    if (status) VisibleSweatEffect(status->IsKeyFull());
    // Gives back 2 health through the same negative damage that Heal uses.
    if (status) status->GetDamage(-2);
    StartInvincible();
}

void Player::StageClear() {
    isInvincible = true;
    if (animator_) animator_->SetTrigger("Clear");
}

void Player::StartInvincible() {
    if (gameObject().activeInHierarchy()) StartSequence(Invincible());
}

// Blinks the hamster until the authored time plus the buff's extra seconds run out. The body is
// tinted only when the buff adds time.
Sequence Player::Invincible() {
    isInvincible = true;
    float remaining = def_.invincibleTime + extendedInvincibleTime_;
    if (extendedInvincibleTime_ > 0) {
        bodyColor_ = def_.invincibleColor;
        ApplyBodyColor(bodyColor_);
    }
    float countdown = def_.blinkInterval;
    while (true) {
        const float dt = Time::deltaTime();
        remaining -= dt;
        countdown -= dt;
        if (countdown < 0) {
            // Restarts from the full interval instead of carrying the remainder over. With an
            // interval of 0.1 s and frames of 0.03 s, the sprite toggles every fourth frame, or
            // 0.12 s.
            countdown = def_.blinkInterval;
            if (SpriteRenderer* r = ren_.Get()) r->SetEnabled(!r->enabled());
        }
        if (remaining < 0) break;
        co_await WaitEndOfFrame();
    }
    // The last toggle may have left the hamster hidden.
    if (SpriteRenderer* r = ren_.Get()) r->SetEnabled(true);
    isInvincible = false;
    if (extendedInvincibleTime_ > 0) {
        bodyColor_ = Color::White();
        ApplyBodyColor(bodyColor_);
    }
}

// Only stores the amount; it counts from the next SpeedCalculate on, and only while isBoost_ is
// set.
void Player::SetBoostBuff(int speed) { boostSpeed_ = static_cast<float>(speed); }

void Player::SetInvincibleBuff(int seconds) { extendedInvincibleTime_ = static_cast<float>(seconds); }

void Player::SetSpeedDebuff(float debuff, float seconds) {
    // A new slow-down replaces the running one, so debuffs do not add up and the time starts over.
    if (currentBuff_) StopSequence(currentBuff_);
    currentBuff_ = StartSequence(SlowDown(debuff, seconds));
}

Sequence Player::SlowDown(float debuff, float seconds) {
    ApplyBodyColor(def_.debuffColor);
    debuffSpeed_ = debuff;
    SpeedCalculate();
    // Cuts the present speed at once, where InputStep would bring it down gradually. With speed_
    // lowered from 6 to 4, a ball moving at 5.5 drops to 4.
    velocity_.x = Mathf::Clamp(velocity_.x, -speed_, speed_);
    co_await WaitSeconds(seconds);
    // Cleared before SpeedCalculate, which then returns the full speed and repaints the body.
    debuffSpeed_ = 0;
    ApplyBodyColor(bodyColor_);
    SpeedCalculate();
    // The sequence is about to end, so its handle must not be left for a later StopSequence.
    currentBuff_ = {};
}

// A slow-down stopped halfway does not reach its own restoring steps, so they are repeated here.
// It also works when none is running.
void Player::ResetDebuff() {
    if (currentBuff_) StopSequence(currentBuff_);
    currentBuff_ = {};
    ApplyBodyColor(bodyColor_);
    debuffSpeed_ = 0;
    SpeedCalculate();
}

void Player::AddKeyEffect() { AddKeyEffects(1); }

void Player::AddKeyEffects(int count) {
    if (IKeyChain* chain = keyEffect()) chain->AddKey(count);
    // The boost depends on the status and not on the elements drawn, as the chain may be shorter
    // than the keys held or absent.
    if (StatusManager* status = Status(); status && status->IsKeyFull()) {
        isBoost_ = true;
        SpeedCalculate();
    }
}

// Clears what is shown and the boost, not the keys counted by the status. The flag drops before
// SpeedCalculate so that the new speed and tint leave the boost out.
void Player::ClearKeyEffect() {
    isBoost_ = false;
    SpeedCalculate();
    if (IKeyChain* chain = keyEffect()) chain->ClearAll();
    VisibleSweatEffect(false);
}

void Player::VisibleSweatEffect(bool value) {
    if (GameObject* sweat = sweatEffect_.Get()) sweat->SetActive(value);
}

void Player::SetCannonBullet(bool value) {
    // Stored before the chain is looked up, so a ball without a chain still remembers the bullet.
    isGetCannonBullet = value;
    IKeyChain* chain = keyEffect();
    if (!chain) return;
    if (value) chain->AddApple();
    else chain->ClearAll();
}

}  // namespace hamroll
