/*
 * Turns touches into a left, right or stop signal for the ball and shows a knob and ring where the
 * finger lands. The joystick scheme is split in two: Update runs JoystickCheck, which records the
 * finger in istouched_, touchStart_, pointA_ and pointB_, and FixedUpdate runs JoystickDrive,
 * which turns those points into a direction. The touch scheme keeps no state here and hands each
 * frame to UITouchMove. Both schemes wait while UITouchMove::InputLive is false. Initialize
 * chooses the scheme, and setting one drops the finger being tracked.
 */
#include "game/player/JoystickInput.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "game/core/GameData.h"
#include "game/player/Player.h"
#include "game/player/UITouchMove.h"
#include "game/save/SaveData.h"

namespace hamroll {

void JoystickInput::RegisterComponent() { ComponentRegistry::Register<JoystickInput>(); }

JoystickInput* JoystickInput::CreatePersistentControls() {
    // An existing joystick is returned as it is, so repeated calls do not pile up controls.
    if (JoystickInput* existing = GameObject::FindObjectOfType<JoystickInput>(true)) return existing;
    GameObject* controls = Templates::Instantiate("PlayerControls");
    JoystickInput* joystick = controls ? controls->GetComponentInChildren<JoystickInput>(true) : nullptr;
    if (!joystick) {
        Log::Error("phone controls: template \"PlayerControls\" is missing or has no JoystickInput");
        // An instance without a joystick is of no use to the caller, so it is removed rather than
        // left in the scene.
        if (controls) GameObject::Destroy(controls);
        return nullptr;
    }
    GameObject::DontDestroyOnLoad(controls);
    return joystick;
}

void JoystickInput::Load(JsonReader& in) {
    in.Read("circle", circlePath_);
    in.Read("outerCircle", outerCirclePath_);
}

// Images given through SetImages beforehand win over the authored paths. An empty path is accepted
// silently; one that leads to no Image is logged and stays null, which ShowImages and
// JoystickDrive tolerate.
void JoystickInput::Awake() {
    auto image = [this](const std::string& path, const char* field) -> Image* {
        if (path.empty()) return nullptr;
        Transform* t = transform().Find(path);
        Image* found = t ? t->gameObject().GetComponent<Image>() : nullptr;
        if (!found) Log::Error("JoystickInput on \"", gameObject().name(), "\": ", field, " \"", path, "\" is not a child with an Image; left empty");
        return found;
    };
    if (!circle_) circle_ = image(circlePath_, "circle");
    if (!outerCircle_) outerCircle_ = image(outerCirclePath_, "outerCircle");
    Initialize();
}

Image* JoystickInput::circle() const { return circle_.Get(); }
Image* JoystickInput::outerCircle() const { return outerCircle_.Get(); }
void JoystickInput::SetPlayer(Player* player) { player_ = player; }

void JoystickInput::SetImages(Image* knob, Image* ring) {
    circle_ = knob;
    outerCircle_ = ring;
}

void JoystickInput::Initialize() {
    MoveType type = MoveType::Touch;
    GameData* data = GameData::Instance();
    // Stays false until GameData has a save, which makes Update call Initialize again until the
    // player's choice can be read.
    optionRead_ = data && data->Save();
    if (optionRead_) type = data->Save()->GetMoveType();
    SetMoveType(type);
}

void JoystickInput::SetMoveType(MoveType type) {
    moveType_ = type;
    istouched_ = touchStart_ = false;
    ShowImages(false);
}

void JoystickInput::SetActive(bool value) {
    // The finger is forgotten before the object goes inactive, since a stale istouched_ and
    // touchStart_ would let FixedUpdate go on steering once it is switched back on.
    if (!value && moveType_ == MoveType::Joystick) {
        ShowImages(false);
        istouched_ = false;
        touchStart_ = false;
    }
    gameObject().SetActive(value);
}

Player* JoystickInput::TargetPlayer() const {
    if (Player* p = player_.Get()) return p;
    return UITouchMove::StagePlayer();
}

void JoystickInput::moveCharacter(Vector2 direction) {
    Player* player = TargetPlayer();
    if (!player) return;
    // Only the sign of x counts: (0.6, 0.8) and (0.1, 0) both send +1.
    player->CheckMobileInput(direction.x > 0 ? 1.0f : (direction.x < 0 ? -1.0f : 0.0f));
}

void JoystickInput::Update() {
    // Controls made before the save manager was up take the scheme as soon as it is.
    if (!optionRead_ && GameData::Instance()) Initialize();
    if (!UITouchMove::InputLive()) return;
    if (moveType_ == MoveType::Joystick) {
        JoystickCheck();
    } else if (Player* player = TargetPlayer()) {
        UITouchMove::TouchCheck(*player);
    }
}

void JoystickInput::FixedUpdate() {
    if (moveType_ != MoveType::Joystick || !istouched_ || !touchStart_) return;
    // Physics steps run apart from Update, so the check is repeated here; a drag held into a pause
    // would otherwise still drive the ball.
    if (!UITouchMove::InputLive()) return;
    JoystickDrive();
}

void JoystickInput::JoystickCheck() {
    if (Input::touchCount() == 0) {
        istouched_ = false;
        touchStart_ = false;
        moveCharacter({0, 0});
        ShowImages(false);
        return;
    }
    const Touch touch = Input::GetTouch(0);
    Camera* camera = Camera::main();
    auto toWorld = [camera](Vector2 screen) -> Vector2 {
        // With no main camera both points stay in screen pixels, so their difference still has a
        // usable direction.
        if (!camera) return screen;
        return camera->ScreenToWorldPoint({screen.x, screen.y, camera->transform().position().z});
    };
    if (touch.phase == TouchPhase::Began) {
        istouched_ = true;
        downAt_ = touch.position;
        pointA_ = toWorld(touch.position);
        PlaceAtScreenPoint(touch.position);
        ShowImages(true);
    }
    if (istouched_ && touch.phase == TouchPhase::Moved) {
        // The drag starts once the finger has left the drag threshold around where it went
        // down, so a resting finger's jitter does not steer; from then on every move counts.
        const float threshold = static_cast<float>(Input::dragThreshold());
        // Squared lengths avoid a root. With a threshold of 20, a move of (12, 9) gives 225, below
        // 400, and is ignored; (16, 12) gives 400 and starts the drag.
        if (!touchStart_ && (touch.position - downAt_).SqrMagnitude() < threshold * threshold) return;
        touchStart_ = true;
        pointB_ = toWorld(touch.position);
    }
}

void JoystickInput::JoystickDrive() {
    Vector2 offset = pointB_ - pointA_;
    // Capped at length 1, so a drag of (3, 4) becomes (0.6, 0.8) and puts the knob at (18, 24).
    // Shorter drags move the knob in proportion.
    if (offset.SqrMagnitude() > 1) offset = offset.Normalized();
    moveCharacter(offset);
    // The knob follows the drag, at most KnobTravel from the ring's centre.
    if (Image* knob = circle_.Get())
        if (auto* rt = knob->GetComponent<RectTransform>()) rt->SetAnchoredPosition(offset * KnobTravel);
}

void JoystickInput::ShowImages(bool visible) {
    for (Image* image : {circle_.Get(), outerCircle_.Get()}) {
        if (!image) continue;
        image->SetEnabled(visible);
        // A new finger starts with the knob in the ring's centre.
        if (auto* rt = image->GetComponent<RectTransform>(); rt && visible) rt->SetAnchoredPosition({0, 0});
    }
}

// Puts the joystick's pivot under the finger: screen pixels to the parent's interface units.
void JoystickInput::PlaceAtScreenPoint(Vector2 screen) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) {
        transform().SetPosition({screen.x, screen.y, 0});
        return;
    }
    Canvas* canvas = rt->canvas();
    // A missing canvas or a scale of 0 counts as 1, which avoids a division by zero.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    Vector2 local = screen / scale;
    RectTransform* parent = nullptr;
    // The nearest ancestor with a RectTransform is the reference, so plain transforms in between
    // are passed over.
    for (Transform* t = transform().parent(); t && !parent; t = t->parent()) parent = t->gameObject().GetComponent<RectTransform>();
    if (parent) {
        Rect r = parent->rect();
        local -= Vector2{r.x, r.y};
    }
    rt->SetAnchors({0, 0});
    rt->SetAnchoredPosition(local);
}

}  // namespace hamroll
