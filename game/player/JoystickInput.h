#pragma once
// The phone controls of the ball, in one of two schemes the player picks in the options:
//   Joystick - one hand: put a finger down anywhere and drag left or right; the knob and its
//              ring appear under the finger.
//   Touch    - two hands: a finger on the left half of the view steers left, on the right half
//              steers right.
// Each path ends in Player::CheckMobileInput with -1, 0 or +1. Nothing runs unless the
// platform is a phone (Application::platform(); the --phone option switches a desktop to it,
// with the mouse as finger 0), nor while the game is paused, nor while the object is inactive.
//
// States of the joystick: idle (no finger), tracking (a finger went down and has not yet moved
// the drag threshold, Input::dragThreshold, away: no direction is sent, so the ball keeps its
// speed), driving (the finger moved past it: its direction is sent every physics step, also
// while it then rests). A frame with no touch returns to idle
// and sends 0.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/save/OptionDataParameter.h"

namespace hamroll {

class Image;
class Player;
class RectTransform;

class JoystickInput : public Component {
    HAMROLL_COMPONENT(JoystickInput)
public:
    using MoveType = OptionDataParameter::MoveType;

    static void RegisterComponent();
    // The phone controls from the "PlayerControls" template, made once and kept across scene
    // changes (the in-game interface makes them on a phone).
    // Returns the joystick, or null with a log line when the template is missing.
    static JoystickInput* CreatePersistentControls();

    // Takes the control scheme from the option record (Touch when there is none yet; then the
    // record is read once, as soon as it is there); in Touch mode the knob and ring are hidden
    // and the joystick's finger forgotten, in Joystick mode a finger down stays. Called at stage
    // start and after the scheme was changed.
    void Initialize();
    // Switches the joystick on or off. Off in Joystick mode also hides the knob and ring and
    // forgets the finger.
    void SetActive(bool value);
    // The one funnel into the ball: +1 for direction.x > 0, -1 for < 0, else 0.
    void moveCharacter(Vector2 direction);

    MoveType moveType() const { return moveType_; }
    // Tests and the debug keys set the scheme directly (the option record is not touched).
    void SetMoveType(MoveType type);
    bool istouched() const { return istouched_; }
    bool touchStart() const { return touchStart_; }
    Vector2 pointA() const { return pointA_; }
    Vector2 pointB() const { return pointB_; }
    Image* circle() const;
    Image* outerCircle() const;
    void SetImages(Image* knob, Image* ring);

    // The ball that receives the direction: set directly, else the stage's ball, else the first
    // ball in the scene.
    void SetPlayer(Player* player);
    Player* TargetPlayer() const;

    // How far the knob travels from the ring's centre at full drag, in interface units.
    static constexpr float KnobTravel = 30;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    // Authored values: "circle", "outerCircle" (child paths of the knob and ring images).
    void Load(JsonReader& in) override;

private:
    void JoystickCheck();
    void JoystickDrive();
    void TouchCheck();
    void ShowImages(bool visible);
    void PlaceAtScreenPoint(Vector2 screen);
    static bool Active();

    std::string circlePath_, outerCirclePath_;
    bool istouched_ = false;
    bool touchStart_ = false;
    Vector2 pointA_, pointB_;
    Vector2 downAt_;  // screen pixels where the finger went down
    Ref<Image> circle_, outerCircle_;
    MoveType moveType_ = MoveType::Touch;
    bool optionRead_ = false;  // the scheme came from the option record
    Ref<Player> player_;
};

}  // namespace hamroll
