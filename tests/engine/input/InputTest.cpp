/*
 * Checks what a game reads from Input after raw events have gone in. A test feeds events through
 * the small helpers or the Simulate calls, runs a frame with Step, and then compares axes, button
 * edges, touches or the mouse position with fixed values. The order matters throughout: events
 * handed over before a Step show up in the state after it. Virtual pads take a longer way, through
 * SDL's own queue and Pump. The last tests record a random run, replay it frame by frame, and feed
 * in damaged recordings. Input is static state shared by all the tests, so the fixture sets it to
 * known values around them.
 */
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

// ---- raw SDL events, as the frame loop would hand them in ----

void Key(SDL_Scancode code, bool down) {
    // The event is zeroed first, so the fields left unset, such as the repeat flag, read as 0. It
    // goes straight to HandleEvent and not through SDL's queue, so events arrive in the order of
    // the calls.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    Input::HandleEvent(e);
}

// Coordinates are SDL's, counted from the top left of the window. The default for which stands for
// an ordinary mouse; passing SDL_TOUCH_MOUSEID marks the click as one SDL made from a finger.
void MouseButton(int x, int y, bool down, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    Input::HandleEvent(e);
}

void MouseMove(int x, int y, bool leftHeld) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    // A motion event carries the buttons held during the move as a bit mask, unlike a button
    // event, which names a single button.
    e.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
    Input::HandleEvent(e);
}

// Normalised coordinates, top-left origin, as SDL reports fingers.
void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    // The device tells a real finger from one SDL made out of the mouse, which comes with
    // SDL_MOUSE_TOUCHID.
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Input::HandleEvent(e);
}

void Window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // SDL stores the window event's id in a Uint8, so the enum value has to be narrowed.
    e.window.event = static_cast<Uint8>(id);
    Input::HandleEvent(e);
}

// Keeps the flag of every pause broadcast in order, so a test can check both how many came and
// their sequence: {true, false} is one loss followed by one return.
struct PauseListener : Component {
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

class InputTest : public test::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Input::Clear();
        Input::Install();
        // Expected pixel values below build on this size: a finger at x 0.5 is at 270, and one at
        // y 0.25 from the top is at 960 - 240 = 720 from the bottom.
        Input::SetScreenSize(540, 960);
        Input::SetTouchEmulation(false);
        // A share of the full stick range: 9000 of 32768 is 0.27 and stays inside the zone, 10500
        // is 0.32 and counts.
        Input::SetStickDeadZone(0.3f);
    }
    void TearDown() override {
        Input::Clear();
        // Some tests switch emulation on, so it is switched off again here and does not carry over
        // to the next one.
        Input::SetTouchEmulation(false);
        RuntimeTest::TearDown();
    }
    static void Step() { Runtime::Step(); }
};

// Packs a button's state into three characters for held, down and up. "HD-" is the first frame of
// a press, "H--" a hold, "--U" the release, and "-DU" a press and release that both fell between
// two frames. A failed comparison then shows all three at once.
std::string Edges(const char* button) {
    return std::string(Input::GetButton(button) ? "H" : "-") + (Input::GetButtonDown(button) ? "D" : "-") +
           (Input::GetButtonUp(button) ? "U" : "-");
}

// Each row presses its keys, runs a frame and lets them go again, so no row leaks into the next.
// Opposite keys cancel to 0, while two keys for the same side still give -1 and not -2.
TEST_F(InputTest, HorizontalAxisFromArrowsAndAD) {
    const struct {
        std::vector<SDL_Scancode> keys;
        float axis;
    } cases[] = {
        {{}, 0},
        {{SDL_SCANCODE_LEFT}, -1},
        {{SDL_SCANCODE_A}, -1},
        {{SDL_SCANCODE_RIGHT}, 1},
        {{SDL_SCANCODE_D}, 1},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_D}, 0},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_A}, -1},
        {{SDL_SCANCODE_UP, SDL_SCANCODE_W}, 0},
    };
    for (const auto& c : cases) {
        for (auto k : c.keys) Key(k, true);
        Step();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.axis) << "keys: " << c.keys.size();
        for (auto k : c.keys) Key(k, false);
        Step();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    }
}

// The steering buttons take other sources; a name that is no input changes nothing, and a
// reset of the runtime brings the defaults back.
TEST_F(InputTest, SteeringButtonsCanBeBoundToOtherSources) {
    // The new list replaces the old one: A is missing from it, so the A row below expects an axis
    // of 0. An ASSERT, since everything after depends on this binding.
    ASSERT_TRUE(Input::SetButtonSources("Left", {"LeftArrow", "Q", "Pad_x"}));
    // One unknown name refuses the whole list, valid names included. Had the Q been taken over on
    // its own, LeftArrow would no longer steer in the table below.
    EXPECT_FALSE(Input::SetButtonSources("Left", {"Q", "NoSuchKey"}));
    // Q is a valid source here; it is the button that cannot be rebound.
    EXPECT_FALSE(Input::SetButtonSources("Fire1", {"Q"}));
    const struct { SDL_Scancode key; const char* name; float axis; } cases[] = {
        {SDL_SCANCODE_Q, "Q", -1}, {SDL_SCANCODE_A, "A", 0}, {SDL_SCANCODE_LEFT, "LeftArrow", -1}, {SDL_SCANCODE_D, "D", 1}};
    for (const auto& c : cases) {
        Key(c.key, true);
        Step();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.axis) << c.name;
        EXPECT_EQ(Input::GetButton("Left"), c.axis < 0);
        // Names the physical key whether or not it is bound to anything, so A is reported even
        // while it steers nothing.
        EXPECT_EQ(Input::KeyDownThisFrame(), c.name);
        Key(c.key, false);
        Step();
    }
    // Pad buttons are reported apart from keys: the press shows up as "Pad_x", while the key name
    // stays empty.
    Input::SimulateControllerButton(SDL_CONTROLLER_BUTTON_X, true);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    EXPECT_EQ(Input::PadButtonDownThisFrame(), "Pad_x");
    EXPECT_EQ(Input::KeyDownThisFrame(), "");
    Input::SimulateControllerButton(SDL_CONTROLLER_BUTTON_X, false);
    Runtime::Reset();
    EXPECT_EQ(Input::GetButtonSources("Left"), (std::vector<std::string>{"LeftArrow", "A", "Pad_dpleft"}));
}

// Follows a press through its four states, one frame each: "HD-", "H--", "--U" and "---". Space
// and Return both drive Fire1, and during the press frame the other two buttons must stay quiet.
TEST_F(InputTest, ButtonsGoDownStayHeldAndComeUp) {
    const struct {
        SDL_Scancode key;
        const char* button;
    } cases[] = {
        {SDL_SCANCODE_SPACE, "Fire1"},
        {SDL_SCANCODE_RETURN, "Fire1"},
        {SDL_SCANCODE_Z, "Fire2"},
        {SDL_SCANCODE_X, "Fire3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Key(c.key, true);
        Step();
        EXPECT_EQ(Edges(c.button), "HD-");
        for (const char* other : {"Fire1", "Fire2", "Fire3"})
            if (std::string(other) != c.button) {
                EXPECT_EQ(Edges(other), "---") << other;
            }
        Step();
        EXPECT_EQ(Edges(c.button), "H--");
        Key(c.key, false);
        Step();
        EXPECT_EQ(Edges(c.button), "--U");
        Step();
        EXPECT_EQ(Edges(c.button), "---");
    }
}

// Edges are kept until the next frame even when the key is already up by then. A game that reads
// once per frame sees both the down and the up, but not the key as held. One more Step clears
// them.
TEST_F(InputTest, PressAndReleaseBetweenTwoFramesStillCounts) {
    Key(SDL_SCANCODE_SPACE, true);
    Key(SDL_SCANCODE_SPACE, false);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Edges("Fire1"), "-DU");
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_EQ(Edges("Fire1"), "---");
}

// Edges belong to the button as a whole and not to its keys. Pressing Return while Space holds
// Fire1 gives no second down, and letting go of Space gives no up as long as Return is held.
TEST_F(InputTest, ButtonOnTwoKeysGoesDownOnceAndUpOnce) {
    Key(SDL_SCANCODE_SPACE, true);
    Step();
    EXPECT_EQ(Edges("Fire1"), "HD-");
    Key(SDL_SCANCODE_RETURN, true);
    Step();
    EXPECT_EQ(Edges("Fire1"), "H--");
    Key(SDL_SCANCODE_SPACE, false);
    Step();
    EXPECT_EQ(Edges("Fire1"), "H--");
    Key(SDL_SCANCODE_RETURN, false);
    Step();
    EXPECT_EQ(Edges("Fire1"), "--U");
}

TEST_F(InputTest, BackKeyFromKeyboardAndController) {
    const struct {
        const char* what;
        // A function per row, because the first source is a keyboard event and the other two are
        // simulated pad buttons; all three must end in KeyCode::Escape.
        std::function<void(bool)> press;
    } cases[] = {
        {"Escape", [](bool down) { Key(SDL_SCANCODE_ESCAPE, down); }},
        {"pad B", [](bool down) { Input::SimulateControllerButton(SDL_CONTROLLER_BUTTON_B, down); }},
        {"pad Back", [](bool down) { Input::SimulateControllerButton(SDL_CONTROLLER_BUTTON_BACK, down); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.press(true);
        Step();
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
        EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
        c.press(false);
        Step();
        EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
        EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    }
}

TEST_F(InputTest, ControllerStickHasADeadZoneAndDpadSteers) {
    const struct {
        int16_t stick;
        float axis;
    } sticks[] = {{0, 0}, {9000, 0}, {-9000, 0}, {10500, 1}, {32767, 1}, {-32768, -1}};
    // The raw axis snaps to -1, 0 or 1 and does not scale with the stick: 10500 reads as a full 1,
    // just like 32767.
    for (const auto& s : sticks) {
        Input::SimulateControllerAxis(SDL_CONTROLLER_AXIS_LEFTX, s.stick);
        Step();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), s.axis) << "stick " << s.stick;
    }
    // The last row left the stick fully to the left. It has to be centred here, or it would still
    // steer while the d-pad is tested.
    Input::SimulateControllerAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);

    const struct {
        int button;
        float axis;
    } dpad[] = {{SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1}};
    for (const auto& d : dpad) {
        Input::SimulateControllerButton(d.button, true);
        Step();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), d.axis);
        Input::SimulateControllerButton(d.button, false);
        Step();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    }

    Input::SimulateControllerButton(SDL_CONTROLLER_BUTTON_A, true);
    Step();
    EXPECT_EQ(Edges("Fire1"), "HD-");
}

// A virtual SDL controller, plugged in and out while the game runs.
// Hands every queued SDL event to the input module, as the frame loop does.
void Pump() {
    // SDL_PollEvent also gathers new device events before it returns one, so a single Pump after
    // plugging or unplugging a pad delivers them. It runs until the queue is empty.
    SDL_Event e;
    while (SDL_PollEvent(&e)) Input::HandleEvent(e);
}

// Plugs in a virtual pad; returns its device index (< 0 on failure).
int AttachPad(SDL_JoystickType type, int axes, int buttons, const char* name) {
    SDL_VirtualJoystickDesc desc{};
    // SDL checks this version to know the layout of the description, and refuses to attach the pad
    // without it.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = static_cast<Uint16>(type);
    desc.naxes = static_cast<Uint16>(axes);
    desc.nbuttons = static_cast<Uint16>(buttons);
    desc.vendor_id = 0x1234;
    desc.product_id = 0x5678;
    desc.name = name;
    return SDL_JoystickAttachVirtualEx(&desc);
}

TEST_F(InputTest, ControllerHotPlug) {
    // Takes in the pads that are already connected, so the test compares with this count plus one
    // instead of assuming that it starts from none.
    Pump();
    const int before = Input::connectedControllerCount();

    const int device = AttachPad(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, "test pad");
    ASSERT_GE(device, 0) << SDL_GetError();
    Pump();
    EXPECT_EQ(Input::connectedControllerCount(), before + 1);

    // SDL finds a joystick by instance id only once it has been opened. A result here therefore
    // also shows that the input module opened the pad when Pump handed it the device event.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    // Setting virtual buttons and axes only stores their state. The update turns it into queued
    // events, Pump hands those over, and Step makes them visible; leaving one out or swapping them
    // would leave the checks below with old state.
    SDL_JoystickUpdate();
    Pump();
    Step();
    EXPECT_EQ(Edges("Fire1"), "HD-");
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);

    // Pulling it out lets go of what it held.
    SDL_JoystickDetachVirtual(device);
    // No button release or stick movement was set on the pad before it went. The up edge and the
    // centred axis below have to come from the removal itself.
    Pump();
    Step();
    EXPECT_EQ(Input::connectedControllerCount(), before);
    EXPECT_EQ(Edges("Fire1"), "--U");
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

// A pad SDL's database does not know is no controller until a mappings file names it.
TEST_F(InputTest, ControllerMappingsFileMakesAnUnknownPadAController) {
    Pump();
    const int before = Input::connectedControllerCount();
    // With an unknown type and no mapping for it, SDL sees this as a plain joystick, so the
    // controller count stays the same after the Pump.
    const int device = AttachPad(SDL_JOYSTICK_TYPE_UNKNOWN, 0, 3, "odd pad");
    ASSERT_GE(device, 0) << SDL_GetError();
    Pump();
    EXPECT_FALSE(SDL_IsGameController(device));
    EXPECT_EQ(Input::connectedControllerCount(), before);

    char guid[64];
    // The GUID depends on the pad SDL made, so the mapping line is put together at run time. It
    // ties a, b and dpleft to the raw buttons 0, 1 and 2.
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(device), guid, sizeof guid);
    test::TempDir dir;
    const auto file = dir.Write("pads.txt", std::string("# one pad\n") + guid + ",Odd Pad,a:b0,b:b1,dpleft:b2,platform:Linux,\n");
    // The result counts the mappings taken from the file; the comment line is not one of them.
    EXPECT_EQ(Input::LoadControllerMappings(file), 1);
    Pump();
    EXPECT_TRUE(SDL_IsGameController(device));
    EXPECT_EQ(Input::connectedControllerCount(), before + 1);  // opened like a pad plugged in
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, 2, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(stick, 1, SDL_PRESSED);
    SDL_JoystickUpdate();
    Pump();
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);  // the d-pad as the file maps it
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));  // B, the back key
    SDL_JoystickDetachVirtual(device);
    Pump();

    // Opened after the good file was loaded, so the one error counted is the missing file's. A
    // file that cannot be opened gives -1, which keeps it apart from a count of mappings.
    LogCapture log;
    EXPECT_EQ(Input::LoadControllerMappings(dir / "missing.txt"), -1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// On a high-DPI window the mouse comes in window coordinates, half the drawable's pixels.
TEST_F(InputTest, MouseIsScaledToDrawablePixels) {
    Input::SetScreenSize(1080, 1920);
    Input::SetPointScale(2, 2);
    // Both steps of the conversion are at work: x is 270 * 2 = 540, and y is 480 * 2 = 960 from
    // the top, which is 1920 - 960 = 960 from the bottom.
    MouseMove(270, 480, false);
    Step();
    EXPECT_EQ(Input::mousePosition(), (Vector2{540, 960}));
    // Takes drawable pixels from the bottom left, so the position reads back unchanged, neither
    // scaled nor flipped.
    Input::SimulateMouseButton(0, true, {100, 1800});  // tests and bots speak pixels too
    Step();
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, 1800}));
    // The fixture sets the screen size but not the point scale, so the test puts the scale back
    // itself.
    Input::SetPointScale(1, 1);
}

void ExpectTouch(const Touch& t, int id, TouchPhase phase, Vector2 pos, Vector2 delta) {
    EXPECT_EQ(t.fingerId, id);
    EXPECT_EQ(t.phase, phase);
    EXPECT_NEAR(t.position.x, pos.x, 1e-3);
    EXPECT_NEAR(t.position.y, pos.y, 1e-3);
    EXPECT_NEAR(t.deltaPosition.x, delta.x, 1e-3);
    EXPECT_NEAR(t.deltaPosition.y, delta.y, 1e-3);
}

// Walks one finger through its life, one row per frame. Moving from (0.5, 0.25) to (0.6, 0.5) goes
// from (270, 720) to (324, 480), so the delta is (54, -240): down the screen means a smaller y. A
// frame without an event turns Began or Moved into Stationary with no delta, and Ended lasts a
// single frame.
TEST_F(InputTest, TouchPhasesInPixelsFromTheBottomLeft) {
    const struct {
        Uint32 event;  // 0: no event this frame
        float x, y;    // SDL's normalised top-left coordinates
        int count;
        TouchPhase phase;
        Vector2 position, delta;
    } frames[] = {
        {SDL_FINGERDOWN, 0.5f, 0.25f, 1, TouchPhase::Began, {270, 720}, {0, 0}},
        {0, 0, 0, 1, TouchPhase::Stationary, {270, 720}, {0, 0}},
        {SDL_FINGERMOTION, 0.6f, 0.5f, 1, TouchPhase::Moved, {324, 480}, {54, -240}},
        {0, 0, 0, 1, TouchPhase::Stationary, {324, 480}, {0, 0}},
        {SDL_FINGERUP, 0.6f, 0.5f, 1, TouchPhase::Ended, {324, 480}, {0, 0}},
        {0, 0, 0, 0, TouchPhase::Ended, {}, {}},
    };
    int n = 0;
    for (const auto& f : frames) {
        SCOPED_TRACE("frame " + std::to_string(++n));
        if (f.event) Finger(f.event, 42, f.x, f.y);
        Step();
        // Must stop the test on a mismatch, because the next line reads touch 0. In the last row
        // the count is 0, so its phase and position are not looked at.
        ASSERT_EQ(Input::touchCount(), f.count);
        if (f.count) ExpectTouch(Input::GetTouch(0), 0, f.phase, f.position, f.delta);
    }
}

// A key can show its down and up edge in the same frame, but a touch has just one phase at a time.
// The end is therefore held back for a frame, so a game sees Began, then Ended, then no touch.
TEST_F(InputTest, TouchThatBeginsAndEndsInOneFrameShowsBothPhases) {
    Finger(SDL_FINGERDOWN, 5, 0.25f, 0.5f);
    Finger(SDL_FINGERUP, 5, 0.25f, 0.5f);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FingerIdsAreSmallAndReused) {
    Input::SetScreenSize(1080, 1920);
    Finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 1002, 0.25f, 0.5f);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    ExpectTouch(Input::GetTouch(0), 0, TouchPhase::Began, {540, 960}, {});
    ExpectTouch(Input::GetTouch(1), 1, TouchPhase::Began, {270, 960}, {});
    Finger(SDL_FINGERUP, 1001, 0.5f, 0.5f);
    Step();
    // Finger 1001 had id 0 and was reported as ended in the last frame, so its id is free again
    // and 1003 gets it. The list keeps its order of arrival, though: 1002 moves up to index 0 with
    // id 1, and the new finger follows at index 1. An index is not a finger id.
    Finger(SDL_FINGERDOWN, 1003, 0.75f, 0.5f);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    ExpectTouch(Input::GetTouch(1), 0, TouchPhase::Began, {810, 960}, {});
}

TEST_F(InputTest, MouseFromTheBottomLeftAndAsATouchWhenEmulated) {
    MouseMove(100, 0, false);
    Step();
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, 960}));

    MouseButton(100, 900, true);
    Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0);  // emulation off
    MouseButton(100, 900, false);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    Input::SetTouchEmulation(true);
    // With emulation on, the same click also becomes touch 0. Window y 900 is 960 - 900 = 60 from
    // the bottom, and the move to (150, 880) gives (150, 80) with a delta of (50, 20).
    MouseButton(100, 900, true);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    ExpectTouch(Input::GetTouch(0), 0, TouchPhase::Began, {100, 60}, {});
    MouseMove(150, 880, true);
    Step();
    ExpectTouch(Input::GetTouch(0), 0, TouchPhase::Moved, {150, 80}, {50, 20});
    MouseButton(150, 880, false);
    Step();
    ExpectTouch(Input::GetTouch(0), 0, TouchPhase::Ended, {150, 80}, {});
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    // SDL's own touch <-> mouse translations never double a finger.
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    // Emulation is still on, so this click taken at face value would add a second touch, and
    // finger 4 a third. Their special ids mark them as copies, and finger 3 alone is counted.
    MouseButton(270, 480, true, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 4, 0.1f, 0.1f, SDL_MOUSE_TOUCHID);
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, FocusLossBroadcastsOncePerChange) {
    auto* listener = GameObject::Create("listener")->AddComponent<PauseListener>();
    // No event in this test lets go of this key. The up edge and the axis of 0 further down come
    // from losing the focus.
    Key(SDL_SCANCODE_RIGHT, true);
    Step();
    ASSERT_EQ(Input::GetAxisRaw("Horizontal"), 1);

    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Step();
    EXPECT_EQ(listener->calls, (std::vector<bool>{true}));
    // A key let go while the window was away must not stay held.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::RightArrow));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);

    // The game is already paused, so a further loss must not call the listener again.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Step();
    EXPECT_EQ(listener->calls.size(), 1u);
    // In the background no game time passes, whatever the time scale is set to meanwhile.
    const double gameTime = Time::time(), realTime = Time::unscaledTime();
    Time::SetTimeScale(0.5f);
    Step();
    // Compared exactly, since paused game time must not move at all, while unscaled time runs on.
    EXPECT_EQ(Time::time(), gameTime);
    EXPECT_EQ(Time::deltaTime(), 0);
    EXPECT_GT(Time::unscaledTime(), realTime);

    // Restoring and regaining focus arrive as two events but make one broadcast, just as the two
    // events on the way out did.
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Step();
    EXPECT_EQ(listener->calls, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::FixedStep * 0.5f);  // the scale set meanwhile holds
    Step();
    EXPECT_GT(Time::time(), gameTime);
}

std::string ReadAll(const std::filesystem::path& file) {
    // Binary mode keeps line endings as they are, so the comparison is byte for byte.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Everything a game could read in one frame, as text.
std::string Snapshot(const PauseListener* listener) {
    // Numbers are written with the stream's default six significant digits, so two snapshots are
    // equal when they agree that far.
    std::ostringstream out;
    out << Input::GetAxisRaw("Horizontal") << ' ' << Input::GetAxisRaw("Vertical") << ' ';
    for (const char* b : {"Fire1", "Fire2", "Fire3"}) out << Edges(b);
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        const auto key = static_cast<KeyCode>(k);
        out << Input::GetKey(key) << Input::GetKeyDown(key) << Input::GetKeyUp(key);
    }
    for (int b = 0; b < 3; ++b) out << Input::GetMouseButton(b) << Input::GetMouseButtonDown(b) << Input::GetMouseButtonUp(b);
    out << " m" << Input::mousePosition().x << ',' << Input::mousePosition().y << " t";
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        out << t.fingerId << ':' << static_cast<int>(t.phase) << ':' << t.position.x << ',' << t.position.y << ':'
            << t.deltaPosition.x << ',' << t.deltaPosition.y << ';';
    }
    // The number of pause calls is part of the text, so a replay must also repeat the broadcasts
    // in the same frames.
    out << " p" << listener->calls.size();
    return out.str();
}

// A few events of every kind, picked by the seeded random source.
void RandomEvents() {
    static const SDL_Scancode keys[] = {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_A, SDL_SCANCODE_SPACE,
                                        SDL_SCANCODE_RETURN, SDL_SCANCODE_Z, SDL_SCANCODE_ESCAPE};
    // The integer ranges are written with an upper bound that is not reached: 0 to 3 events a
    // frame, seven keys and the cases 0 to 6. Some frames thus get no event at all.
    const int count = Random::Range(0, 4);
    for (int i = 0; i < count; ++i) {
        switch (Random::Range(0, 7)) {
        case 0: Key(keys[Random::Range(0, 7)], Random::Range(0, 2) == 0); break;
        case 1: MouseButton(Random::Range(0, 540), Random::Range(0, 960), Random::Range(0, 2) == 0); break;
        case 2: MouseMove(Random::Range(0, 540), Random::Range(0, 960), Random::Range(0, 2) == 0); break;
        case 3:
            // A third of the rolls put a finger down, and the rest split evenly between moving and
            // lifting. Nothing keeps track of which of the three fingers is down, so moves and
            // lifts without a touch occur too.
            Finger(Random::Range(0, 3) == 0 ? SDL_FINGERDOWN : Random::Range(0, 2) ? SDL_FINGERMOTION : SDL_FINGERUP,
                   Random::Range(0, 3), Random::Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f));
            break;
        case 4:
            Input::SimulateControllerAxis(SDL_CONTROLLER_AXIS_LEFTX, static_cast<int16_t>(Random::Range(-32768, 32768)));
            break;
        case 5: Input::SimulateControllerButton(SDL_CONTROLLER_BUTTON_A, Random::Range(0, 2) == 0); break;
        case 6:
            // Focus changes pass one roll in ten on top of the choice of case, which keeps them
            // rare next to the other events.
            if (Random::Range(0, 10) == 0)
                Window(Random::Range(0, 2) ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED);
            break;
        }
    }
}

TEST_F(InputTest, ReplayReproducesEveryRecordedFrame) {
    const auto file = data_ / "run.input";
    constexpr int kFrames = 400;
    Input::SetTouchEmulation(true);
    auto* listener = GameObject::Create("listener")->AddComponent<PauseListener>();
    // The temporary stream closes at the end of the statement, so the old content is on disk
    // before recording starts on the same path.
    std::ofstream(file) << "an older recording\n";
    const std::map<std::string, std::string> facts{{"seed", "7"}, {"stage", "1:5"}};
    ASSERT_TRUE(Input::StartRecording(file, facts));
    std::vector<std::string> recorded;
    for (int i = 0; i < kFrames; ++i) {
        RandomEvents();
        Step();
        recorded.push_back(Snapshot(listener));
    }
    // The older file is replaced only by the finished recording.
    EXPECT_EQ(ReadAll(file), "an older recording\n");
    Input::StopRecording();
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
    // Guards the test itself: without a loss and a return in the random run, the replay of pauses
    // would go unchecked.
    ASSERT_GE(listener->calls.size(), 2u);  // the run did lose and regain the foreground

    Runtime::Reset();
    Input::Clear();
    Input::SetTouchEmulation(false);  // replay does not depend on it
    Random::Seed(999);                // live input during the replay differs, and is ignored
    // The new listener counts from 0, as the first one did; its count goes into the snapshots.
    listener = GameObject::Create("listener")->AddComponent<PauseListener>();
    ASSERT_TRUE(Input::StartReplay(file));
    EXPECT_EQ(Input::replayFacts(), facts);
    for (int i = 0; i < kFrames; ++i) {
        RandomEvents();
        Step();
        // Stops at the first frame that differs, since the frames after it would most likely
        // differ as well and bury the cause.
        ASSERT_EQ(Snapshot(listener), recorded[i]) << "frame " << i + 1;
        // The replay is over with its last frame, so a run can stop right there.
        ASSERT_EQ(Input::isReplaying(), i + 1 < kFrames) << "frame " << i + 1;
    }
    Key(SDL_SCANCODE_D, true);
    Step();  // past the end: live input again
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    Key(SDL_SCANCODE_D, false);
}

TEST_F(InputTest, BrokenReplayLogsOneLineAndStops) {
    const struct {
        const char* content;  // nullptr: no file at all
        bool starts;
        const char* problem;
    } cases[] = {
        {nullptr, false, "cannot open"},
        {"some other file\n1 h=Space\n", false, ":1: not a version 1"},
        {"hamroll-input 1\n1 h=Space\n2 h=Space q=3\n", true, ":3: unknown field \"q\""},
        {"hamroll-input 2\nrun seed=1\n1 h=Space\n2 h=Space q=3\n", true, ":4: unknown field \"q\""},
        {"hamroll-input 2\n1 h=Space\n", false, ":2: the \"run\" line is missing"},
        {"hamroll-input 2\nrun seed\n1 h=Space\n", false, ":2: \"seed\" is not key=value"},
        {"hamroll-input 3\nrun\n1 h=Space\n", false, ":1: not a version"},
        {"hamroll-input 1\n1 h=Space\n7 h=Space\n", true, ":3: frame 2 expected, found 7"},
        {"hamroll-input 1\n1 h=Space\n2 h=Spacebar\n", true, ":3: unknown input \"Spacebar\""},
        {"hamroll-input 1\n1 h=Space\n2 t=0:Q:1,2:0,0\n", true, ":3: bad value"},
        {"hamroll-input 1\n1 h=Space\n2 m=1;2\n", true, ":3: bad value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "(no file)");
        Input::Clear();
        const auto file = data_ / "broken.input";
        // Clears away the file of the row before, so the row without content really finds none.
        std::filesystem::remove(file);
        if (c.content) std::ofstream(file) << c.content;
        LogCapture log;
        ASSERT_EQ(Input::StartReplay(file), c.starts);
        if (c.starts) {
            Step();
            EXPECT_TRUE(Input::GetKey(KeyCode::Space));
            Step();  // the broken line
            EXPECT_FALSE(Input::isReplaying());
            EXPECT_FALSE(Input::GetKey(KeyCode::Space));  // nothing stays pressed
            EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
        }
        // One problem must give one error over the whole attempt. It has to be an ASSERT, as the
        // next check prints the first captured line.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.problem)) << log.Lines()[0].text;
        EXPECT_TRUE(log.Contains("broken.input") || !c.content);
        // Live input works again.
        Key(SDL_SCANCODE_D, true);
        Step();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
        Key(SDL_SCANCODE_D, false);
    }
}

}  // namespace
}  // namespace hamroll
