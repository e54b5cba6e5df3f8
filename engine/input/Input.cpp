/*
 * Translates SDL events into small queued records, then folds them once per frame into a
 * FrameState that the query methods read. HandleEvent fills the queue in the shared State returned
 * by St(); the hook's BeginFrame drains it, or takes the frame from a recording, then records the
 * result and announces a pause or resume. Queries therefore change at BeginFrame and not when an
 * event arrives. Key, mouse and pad inputs share one numbering of sources, so held, down and up
 * are sets indexed by source. The Simulate helpers build SDL events and go through HandleEvent,
 * following the same path as a real device.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputFrame.h"
#include "engine/input/InputRecording.h"

namespace hamroll {
namespace {

using namespace input;

// A finger that goes down past this limit gets no slot, and its later moves and its lift are
// ignored because no slot matches.
constexpr int kMaxTouches = 10;
// SDL numbers real joystick instances from 0 up, so a negative id cannot collide with a plugged-in
// pad.
constexpr SDL_JoystickID kSimulatedPad = -100;

// A pending input event, already in the game's terms (bottom-left pixels).
struct RawEvent {
    // The kind comes first and has no default, so RawEvent e{RawEvent::Key} sets it and leaves the
    // other fields at their defaults.
    enum Kind { Key, MouseButton, MouseMove, Finger, PadButton, PadAxis, PadRemoved, Focus } kind;
    int code = 0;           // key source, mouse button, pad button / axis, finger action, focus state
    bool down = false;
    Vector2 pos;
    int16_t value = 0;      // pad axis value
    int64_t pad = 0;        // pad instance
    int64_t fingerKey = 0;  // finger identity (SDL finger id; kMouseFinger for the emulated one)
};

// HandleEvent moves a real finger whose key happens to equal this value up by one, which keeps the
// emulated finger's slot its own.
constexpr int64_t kMouseFinger = INT64_MIN;
enum FingerAction { FingerDown, FingerMove, FingerUp, FingerCancel };

// Raw state is kept per pad because pads share one source per button: a release must not let go of
// a button that another pad still holds.
struct PadState {
    SDL_GameController* controller = nullptr;  // null for the simulated pad
    std::array<bool, kPadButtons> buttons{};
    std::array<int16_t, SDL_CONTROLLER_AXIS_MAX> axes{};
};

// The key is the identity used to match events, while touch.fingerId is the small reusable number
// that the game sees.
struct TouchSlot {
    int64_t key = 0;
    Touch touch;
    bool changed = false;  // began, ended or was cancelled in this frame
};

struct State {
    int width = 540, height = 960;
    float pointScaleX = 1, pointScaleY = 1;  // pixels per window coordinate
    bool emulation = false;
    float deadZone = 0.3f;
    int dragThreshold = 10;

    // Filled as events arrive and emptied by BuildLiveFrame, in arrival order.
    std::vector<RawEvent> pending;
    std::vector<RawEvent> carried;  // finger events held over to the next frame
    // Keyed by SDL instance id. Entries also appear on a pad's first button or axis event, so one
    // may exist without an open controller.
    std::map<int64_t, PadState> pads;
    std::vector<TouchSlot> slots;
    Vector2 mouse;
    bool mouseHeld[kMouseButtons] = {};
    SourceSet keyHeld;  // keyboard and mouse sources held right now
    bool paused = false;
    bool liveLeftHeld = false;  // the left button as the events handed in so far leave it

    FrameState frame;

    RecordingWriter record;
    RecordingReader replay;
    bool replaying = false;

    // The steering buttons' sources, by button name.
    std::map<std::string, std::vector<int>> steering;
};

// These keys are also the complete list of names that SetButtonSources accepts, since it replaces
// values and adds no entries.
std::map<std::string, std::vector<int>> DefaultSteering() {
    return {
        {"Left", {KeySource(KeyCode::LeftArrow), KeySource(KeyCode::A), PadSource(SDL_CONTROLLER_BUTTON_DPAD_LEFT)}},
        {"Right", {KeySource(KeyCode::RightArrow), KeySource(KeyCode::D), PadSource(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)}},
        {"Down", {KeySource(KeyCode::DownArrow), KeySource(KeyCode::S), PadSource(SDL_CONTROLLER_BUTTON_DPAD_DOWN)}},
        {"Up", {KeySource(KeyCode::UpArrow), KeySource(KeyCode::W), PadSource(SDL_CONTROLLER_BUTTON_DPAD_UP)}},
    };
}

State& St() {
    static State st;
    // Fills the bindings on first use. Rebinding replaces a button's list but keeps its entry, so
    // this does not overwrite a player's choice later.
    if (st.steering.empty()) st.steering = DefaultSteering();
    return st;
}

class InputHook : public FrameHook {
public:
    void BeginFrame() override;
    void OnReset() override;
};

InputHook& Hook() {
    static InputHook hook;
    return hook;
}

// ---- turning events into the frame's state ----

void Press(FrameState& f, int source, bool down) {
    // Edges are recorded only on a real change. A press and release between two frames leave down
    // and up both set and held clear.
    if (down) {
        if (!f.held[source]) f.down[source] = true;
        f.held[source] = true;
    } else if (f.held[source]) {
        // A release for a source that is not held adds no edge, for example a key let go after
        // ReleaseAll already released it.
        f.up[source] = true;
        f.held[source] = false;
    }
}

// Gives the lowest number no slot uses: with 0 and 1 touching and 0 gone, the next finger gets 0
// again. A finger that ended keeps its number until its slot is dropped at the next frame.
int FreeTouchId(const State& st) {
    for (int id = 0;; ++id) {
        bool used = false;
        for (const auto& s : st.slots) used |= s.touch.fingerId == id;
        if (!used) return id;
    }
}

// Returns false when the event has to wait for the next frame: a finger that began in this
// frame shows Began now and ends in the next one, so a quick tap is never lost.
bool ApplyFinger(State& st, const RawEvent& e) {
    auto it = std::find_if(st.slots.begin(), st.slots.end(), [&](const TouchSlot& s) { return s.key == e.fingerKey; });
    // This also covers a finger that just ended, so a new down with the same key waits and Ended
    // stays visible. Two taps within one frame spread over four: Began, Ended, Began, Ended.
    if (it != st.slots.end() && it->changed) return false;
    switch (e.code) {
    case FingerDown:
        if (it == st.slots.end()) {
            // True means the event is used up, so a finger past the limit is dropped here and not
            // carried over.
            if (static_cast<int>(st.slots.size()) >= kMaxTouches) return true;
            TouchSlot slot;
            slot.key = e.fingerKey;
            slot.touch.fingerId = FreeTouchId(st);
            slot.touch.position = e.pos;
            slot.touch.phase = TouchPhase::Began;
            slot.changed = true;
            st.slots.push_back(slot);
            return true;
        }
        [[fallthrough]];  // a second down without an up: treat as a move
    case FingerMove:
        if (it == st.slots.end()) return true;
        // Adds up over all moves of the frame: x going 10, 14, 20 gives 4 + 6 = 10. BuildLiveFrame
        // resets the sum for the next frame.
        it->touch.deltaPosition += e.pos - it->touch.position;
        it->touch.position = e.pos;
        it->touch.phase = TouchPhase::Moved;
        return true;
    default:
        // A lift without a slot is normal: the finger may have been past the limit, or its slot
        // was cancelled on focus loss and has since been dropped.
        if (it == st.slots.end()) return true;
        // The lift may come at a new position, so its last bit of travel still counts in the
        // delta.
        it->touch.deltaPosition += e.pos - it->touch.position;
        it->touch.position = e.pos;
        it->touch.phase = e.code == FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
        it->changed = true;
        return true;
    }
}

void ReleaseAll(State& st, FrameState& f) {
    // Goes through Press so that sources held until now get an up edge in this frame, instead of
    // silently vanishing.
    for (int s = 0; s < kSources; ++s) Press(f, s, false);
    st.keyHeld.reset();
    for (bool& b : st.mouseHeld) b = false;
    // Axes are zeroed too: a stick still pushed when focus returns reads as centred until its next
    // axis event.
    for (auto& [id, pad] : st.pads) { pad.buttons.fill(false); pad.axes.fill(0); }
    // Cancelled slots stay in the list for this frame so the game can see the phase;
    // BuildLiveFrame drops them at the start of the next one.
    for (auto& slot : st.slots)
        if (slot.touch.phase != TouchPhase::Ended && slot.touch.phase != TouchPhase::Canceled) {
            slot.touch.phase = TouchPhase::Canceled;
            slot.changed = true;
        }
    st.carried.clear();
}

bool PadButtonHeld(const State& st, int button) {
    for (const auto& [id, pad] : st.pads)
        if (pad.buttons[button]) return true;
    return false;
}

float StickValue(const State& st, int axis) {
    // The strongest deflection among the pads wins, so a resting pad does not mask one in use. An
    // int is used because the magnitude of -32768 does not fit in an int16_t.
    int best = 0;
    for (const auto& [id, pad] : st.pads)
        if (std::abs(pad.axes[axis]) > std::abs(best)) best = pad.axes[axis];
    const float v = static_cast<float>(best) / 32767.0f;
    // With the default 0.3, a raw 9830 gives just under 0.3 and reads 0, while 9831 reads as full
    // deflection. There is nothing in between.
    if (std::fabs(v) <= st.deadZone) return 0;
    return v > 0 ? 1.0f : -1.0f;
}

// -1, 0 or 1: the stick past its dead zone plus the steering buttons held, each side once.
float Axis(const FrameState& f, float stick, const std::vector<int>& negative, const std::vector<int>& positive) {
    // Looks at what is held after the frame's events, so a key tapped entirely between two frames
    // gives a down edge but does not move the axis.
    auto any = [&](const std::vector<int>& sources) {
        return std::any_of(sources.begin(), sources.end(), [&](int s) { return f.held[s]; });
    };
    // Stick right (1) with Left held gives 1 - 1 = 0, and stick right with Right held gives 2,
    // which is cut back to 1. Two sources of the same side count once.
    float v = stick;
    if (any(negative)) v -= 1;
    if (any(positive)) v += 1;
    return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f;
}

void ApplyEvent(State& st, FrameState& f, const RawEvent& e, std::vector<RawEvent>& carry) {
    auto finger = [&](const RawEvent& fe) {
        // Once an event of a finger waits, the later ones of that finger wait behind it, which
        // keeps them in arrival order.
        const bool waiting = std::any_of(carry.begin(), carry.end(), [&](const RawEvent& c) { return c.fingerKey == fe.fingerKey; });
        if (waiting || !ApplyFinger(st, fe)) carry.push_back(fe);
    };
    switch (e.kind) {
    case RawEvent::Key:
        st.keyHeld[e.code] = e.down;
        Press(f, e.code, e.down);
        break;
    case RawEvent::MouseButton:
        st.mouse = e.pos;
        if (e.code < 0 || e.code >= kMouseButtons) break;
        st.mouseHeld[e.code] = e.down;
        Press(f, MouseSource(e.code), e.down);
        break;
    case RawEvent::MouseMove:
        st.mouse = e.pos;
        break;
    case RawEvent::Finger:
        finger(e);
        break;
    case RawEvent::PadButton: {
        // Checked before indexing the fixed-size array, as the code is whatever number the event
        // carried.
        if (e.code < 0 || e.code >= kPadButtons) break;
        // Creates the pad's entry if needed; the simulated pad gets its entry this way, as it is
        // not opened through SDL.
        st.pads[e.pad].buttons[e.code] = e.down;
        // Read after the line above so it includes this change. If two pads hold A and one lets
        // go, this is still true and the shared source stays held until the second lets go.
        const bool held = PadButtonHeld(st, e.code);
        if (e.down) Press(f, PadSource(e.code), true);
        else if (!held) Press(f, PadSource(e.code), false);
        break;
    }
    case RawEvent::PadAxis:
        // Stored raw and looked at once per frame, so of several axis events between two frames
        // the last one decides.
        if (e.code >= 0 && e.code < SDL_CONTROLLER_AXIS_MAX) st.pads[e.pad].axes[e.code] = e.value;
        break;
    case RawEvent::PadRemoved: {
        auto it = st.pads.find(e.pad);
        if (it == st.pads.end()) break;
        // The leaving pad is cleared first so that PadButtonHeld sees just the others; then the
        // buttons no other pad holds get their up edge, and the entry is erased after its
        // controller is closed.
        it->second.buttons.fill(false);
        it->second.axes.fill(0);
        for (int b = 0; b < kPadButtons; ++b)
            if (!PadButtonHeld(st, b)) Press(f, PadSource(b), false);
        if (it->second.controller) SDL_GameControllerClose(it->second.controller);
        st.pads.erase(it);
        break;
    }
    case RawEvent::Focus:
        // Minimizing can send both a minimize and a focus-lost event; the first one changes the
        // state and the second stops here.
        if (e.down == st.paused) break;  // once per change
        st.paused = e.down;
        // 1 pauses, 0 resumes, and the -1 set at the start of the frame means no change.
        f.pause = e.down ? 1 : 0;
        if (e.down) ReleaseAll(st, f);  // keys released while away would otherwise stay held
        break;
    }
}

// The state of this frame from the live (or simulated) events collected since the last one.
void BuildLiveFrame(State& st) {
    FrameState& f = st.frame;
    // Must be copied before any event is applied: Down() compares against it to tell a first press
    // from one added to a press already under way.
    f.wasHeld = f.held;
    f.down.reset();
    f.up.reset();
    f.pause = -1;

    // Fingers that ended were shown for one frame and go now, before the events, so that a waiting
    // down with the same key gets a new slot.
    std::erase_if(st.slots, [](const TouchSlot& s) {
        return s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled;
    });
    // A finger without an event this frame stays Stationary with no delta. Clearing changed lets
    // the events carried over for it apply now.
    for (auto& s : st.slots) {
        s.touch.phase = TouchPhase::Stationary;
        s.touch.deltaPosition = {};
        s.changed = false;
    }

    // Carried events are older than the pending ones and must go first, or a new down could
    // overtake the lift before it.
    std::vector<RawEvent> events = std::move(st.carried);
    st.carried.clear();
    for (auto& e : st.pending) events.push_back(e);
    st.pending.clear();
    std::vector<RawEvent> carry;
    for (const auto& e : events) ApplyEvent(st, f, e, carry);
    st.carried = std::move(carry);

    f.mouse = st.mouse;
    f.axisX = Axis(f, StickValue(st, SDL_CONTROLLER_AXIS_LEFTX), st.steering["Left"], st.steering["Right"]);
    // SDL's vertical stick axis grows downwards while the game's grows upwards, hence the minus
    // sign.
    f.axisY = Axis(f, -StickValue(st, SDL_CONTROLLER_AXIS_LEFTY), st.steering["Down"], st.steering["Up"]);
    f.touches.clear();
    for (const auto& s : st.slots) f.touches.push_back(s.touch);
}

void FailReplay(State& st, const std::string& problem) {
    Log::Error("input replay ", st.replay.path().string(), ":", st.replay.line(), ": ", problem, "; replay stopped");
    st.replay.Close();
    st.replaying = false;
    // Let go of whatever the replay was holding, so nothing stays pressed.
    FrameState& f = st.frame;
    // The order matters: wasHeld and up are both taken from held before it is cleared, so every
    // source the replay held reads as released in this frame.
    f.wasHeld = f.held;
    f.down.reset();
    f.up = f.held;
    f.held.reset();
    f.axisX = f.axisY = 0;
    f.touches.clear();
    f.pause = -1;
}

// One frame from the recording. The replay ends with its last frame, so a run knows at once
// that nothing more will come.
void ReplayFrame(State& st) {
    std::string error;
    if (st.replay.Next(st.frame, error) == RecordingReader::Result::Bad) {
        FailReplay(st, error);
        return;
    }
    // Checked right after reading, so the last recorded frame is still delivered while isReplaying
    // already answers false.
    if (st.replay.AtEnd()) {
        Log::Info("input replay ", st.replay.path().string(), " finished after ", st.replay.frames(), " frames");
        st.replay.Close();
        st.replaying = false;
    }
}

void InputHook::BeginFrame() {
    State& st = St();
    if (st.replaying) {
        st.pending.clear();
        ReplayFrame(st);
    } else {
        BuildLiveFrame(st);
    }
    // Runs after either path, so frames coming from a replay are handed to the recorder as well.
    st.record.Write(st.frame);
    // Sent last, when the new frame is complete, so a pause handler that queries input sees this
    // frame. A replayed frame can trigger it just like a live one.
    if (st.frame.pause >= 0) Runtime::BroadcastApplicationPause(st.frame.pause == 1);
}

// Empties the state without producing edges or Canceled touches, unlike ReleaseAll. Screen size,
// point scale, dead zone, touch emulation and bindings are left alone.
void ClearState(State& st) {
    st.pending.clear();
    st.carried.clear();
    st.slots.clear();
    st.mouse = {};
    for (bool& b : st.mouseHeld) b = false;
    st.keyHeld.reset();
    for (auto& [id, pad] : st.pads) { pad.buttons.fill(false); pad.axes.fill(0); }
    // Opened controllers stay, with their state zeroed, because SDL will not announce them again;
    // entries without a controller, such as the simulated pad, go.
    std::erase_if(st.pads, [](const auto& p) { return p.second.controller == nullptr; });
    st.paused = false;
    st.liveLeftHeld = false;
    st.frame = FrameState{};
}

// Restores the default bindings, which Input::Clear does not, but leaves a running recording or
// replay going, which Clear stops.
void InputHook::OnReset() {
    ClearState(St());
    St().steering = DefaultSteering();
}

// Flips y and scales to pixels: with height 960 and scale 2, the window point (100, 80) becomes
// (200, 960 - 160 = 800).
Vector2 FromWindow(int x, int y) {
    const State& st = St();
    return {static_cast<float>(x) * st.pointScaleX, static_cast<float>(st.height) - static_cast<float>(y) * st.pointScaleY};
}

void Queue(const RawEvent& e) {
    // Without the hook nothing would drain the queue, so whoever sends the first event also
    // installs it.
    Input::Install();
    // Live events are dropped during a replay, not saved up, so they do not burst out when it
    // ends.
    if (St().replaying) return;
    St().pending.push_back(e);
}

RawEvent Finger(int action, int64_t key, Vector2 pos) {
    RawEvent e{RawEvent::Finger};
    e.code = action;
    e.fingerKey = key;
    e.pos = pos;
    return e;
}

// Takes SDL's device index, which shifts as pads come and go. The entry is stored under the
// instance id, which stays with the pad and is what later button, axis and removal events carry.
void OpenController(int deviceIndex) {
    // Already open (a pad a new mapping just made a controller is announced once more).
    if (auto it = St().pads.find(SDL_JoystickGetDeviceInstanceID(deviceIndex)); it != St().pads.end() && it->second.controller)
        return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning("input: game controller ", deviceIndex, " could not be opened: ", SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    auto& pad = St().pads[id];
    if (pad.controller && pad.controller != c) SDL_GameControllerClose(pad.controller);
    pad.controller = c;
    Log::Info("input: game controller connected: ", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?");
}

}  // namespace

// ---- public ----

void Input::Install() {
    Runtime::AddHook(&Hook());
    // Game controllers: once the subsystem runs, SDL reports the pads already plugged in and
    // every later plug and unplug as events.
    static bool controllers = false;
    if (controllers) return;
    // Set before the attempt, so a failed start is neither retried nor logged again on the next
    // call.
    controllers = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("input: game controllers unavailable: ", SDL_GetError());
        return;
    }
    // SDL read $SDL_GAMECONTROLLERCONFIG_FILE quietly (if it could); read it again so a
    // broken one is reported. Pads already plugged in arrive as events after this.
    if (const char* file = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE"); file && *file) LoadControllerMappings(file);
    // With an error code, exists() returns false on a file system error instead of throwing.
    std::error_code error;
    if (const auto own = Application::persistentDataPath() / "gamecontrollerdb.txt"; std::filesystem::exists(own, error))
        LoadControllerMappings(own);
}

int Input::LoadControllerMappings(const std::filesystem::path& file) {
    const int added = SDL_GameControllerAddMappingsFromFile(file.string().c_str());
    if (added < 0) {
        Log::Error("input: controller mappings ", file.string(), ": ", SDL_GetError());
        return added;
    }
    Log::Info("input: ", added, " controller mappings from ", file.string());
    // Pads plugged in before that SDL took for plain joysticks: open those the file maps.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) OpenController(i);
    return added;
}

void Input::Clear() {
    State& st = St();
    // Both are stopped before the state is wiped, so the emptied frame does not become part of the
    // recording.
    StopRecording();
    StopReplay();
    ClearState(st);
}

void Input::HandleEvent(const SDL_Event& event) {
    State& st = St();
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // The system's auto-repeat is not a new press; only the first down and the final up go on.
        if (event.key.repeat) return;
        // Scancodes name the physical key, so A, D, S and W keep their place on the keyboard under
        // any layout.
        const KeyCode key = FromScancode(event.key.keysym.scancode);
        if (key == KeyCode::None) return;
        RawEvent e{RawEvent::Key};
        e.code = KeySource(key);
        e.down = event.type == SDL_KEYDOWN;
        Queue(e);
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int button = -1;
        // SDL counts left, middle, right, while the game counts left, right, middle. Other buttons
        // stay at -1 and are ignored.
        if (event.button.button == SDL_BUTTON_LEFT) button = 0;
        else if (event.button.button == SDL_BUTTON_RIGHT) button = 1;
        else if (event.button.button == SDL_BUTTON_MIDDLE) button = 2;
        if (button < 0) return;
        RawEvent e{RawEvent::MouseButton};
        e.code = button;
        e.down = event.type == SDL_MOUSEBUTTONDOWN;
        e.pos = FromWindow(event.button.x, event.button.y);
        // Noted right away and even when Queue drops the event, since SimulateMouseMove needs the
        // button as of now and not as of the last frame.
        if (button == 0) st.liveLeftHeld = e.down;
        Queue(e);
        // The emulated finger follows the left button; mouse events SDL made from real
        // touches already come as finger events.
        if (button == 0 && st.emulation && event.button.which != SDL_TOUCH_MOUSEID)
            Queue(Finger(e.down ? FingerDown : FingerUp, kMouseFinger, e.pos));
        return;
    }
    case SDL_MOUSEMOTION: {
        RawEvent e{RawEvent::MouseMove};
        e.pos = FromWindow(event.motion.x, event.motion.y);
        Queue(e);
        // Follows the pointer only while the left button is down; plain hovering does not touch.
        if (st.emulation && event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK))
            Queue(Finger(FingerMove, kMouseFinger, e.pos));
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // our own emulation covers the mouse
        // SDL gives fingers as fractions of the window with y downwards: (0.5, 0.25) on 540 x 960
        // becomes (270, 720).
        const Vector2 pos{event.tfinger.x * static_cast<float>(st.width), (1.0f - event.tfinger.y) * static_cast<float>(st.height)};
        const int action = event.type == SDL_FINGERDOWN ? FingerDown : event.type == SDL_FINGERUP ? FingerUp : FingerMove;
        // Finger ids are unique per touch device; fold the device in so two devices never clash.
        const int64_t key = static_cast<int64_t>(event.tfinger.fingerId) * 31 + static_cast<int64_t>(event.tfinger.touchId);
        Queue(Finger(action, key == kMouseFinger ? key + 1 : key, pos));
        return;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // Here the field is a device index, whereas in the removal event below it is an instance
        // id. Opening happens at once and bypasses the queue.
        OpenController(event.cdevice.which);
        return;
    case SDL_CONTROLLERDEVICEREMOVED: {
        RawEvent e{RawEvent::PadRemoved};
        e.pad = event.cdevice.which;
        Install();
        st.pending.push_back(e);  // even while replaying, so the device gets closed
        return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        RawEvent e{RawEvent::PadButton};
        e.code = event.cbutton.button;
        e.down = event.type == SDL_CONTROLLERBUTTONDOWN;
        e.pad = event.cbutton.which;
        Queue(e);
        return;
    }
    case SDL_CONTROLLERAXISMOTION: {
        RawEvent e{RawEvent::PadAxis};
        e.code = event.caxis.axis;
        e.value = event.caxis.value;
        e.pad = event.caxis.which;
        Queue(e);
        return;
    }
    case SDL_WINDOWEVENT: {
        const auto w = event.window.event;
        bool lost;
        if (w == SDL_WINDOWEVENT_FOCUS_LOST || w == SDL_WINDOWEVENT_MINIMIZED) lost = true;
        else if (w == SDL_WINDOWEVENT_FOCUS_GAINED || w == SDL_WINDOWEVENT_RESTORED) lost = false;
        else return;
        RawEvent e{RawEvent::Focus};
        e.down = lost;
        Queue(e);
        return;
    }
    default:
        return;
    }
}

void Input::SetScreenSize(int width, int height) {
    // Keeps both sizes positive, which SimulateTouch relies on when it divides by them.
    if (width <= 0 || height <= 0) return;
    St().width = width;
    St().height = height;
}

Vector2Int Input::screenSize() { return {St().width, St().height}; }

void Input::SetPointScale(float x, float y) {
    // A zero or negative scale falls back to 1, as WindowX and WindowY divide by it.
    St().pointScaleX = x > 0 ? x : 1;
    St().pointScaleY = y > 0 ? y : 1;
}

float Input::GetAxisRaw(const std::string& axis) {
    if (axis == "Horizontal") return St().frame.axisX;
    if (axis == "Vertical") return St().frame.axisY;
    return 0;
}

namespace {

std::vector<int> ButtonSources(const std::string& button) {
    // The mouse buttons count too: the dialogue panel advances on "a tap or click" (on a phone
    // SDL turns the first finger into mouse button 0).
    if (button == "Fire1")
        return {KeySource(KeyCode::Space), KeySource(KeyCode::Return), PadSource(SDL_CONTROLLER_BUTTON_A), MouseSource(0)};
    if (button == "Fire2") return {KeySource(KeyCode::Z), PadSource(SDL_CONTROLLER_BUTTON_X), MouseSource(1)};
    if (button == "Fire3") return {KeySource(KeyCode::X), PadSource(SDL_CONTROLLER_BUTTON_Y), MouseSource(2)};
    // Interface navigation: keys and the pad only, never the mouse.
    if (button == "Submit") return {KeySource(KeyCode::Space), KeySource(KeyCode::Return), PadSource(SDL_CONTROLLER_BUTTON_A)};
    // Fixed keys, separate from the steering map, so menus stay navigable however Left, Right, Up
    // and Down are rebound.
    if (button == "NavLeft") return {KeySource(KeyCode::LeftArrow), PadSource(SDL_CONTROLLER_BUTTON_DPAD_LEFT)};
    if (button == "NavRight") return {KeySource(KeyCode::RightArrow), PadSource(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)};
    if (button == "NavUp") return {KeySource(KeyCode::UpArrow), PadSource(SDL_CONTROLLER_BUTTON_DPAD_UP)};
    if (button == "NavDown") return {KeySource(KeyCode::DownArrow), PadSource(SDL_CONTROLLER_BUTTON_DPAD_DOWN)};
    // Rebindable names come after the fixed ones. An unknown name ends with an empty list, for
    // which held, down and up all read false.
    if (auto it = St().steering.find(button); it != St().steering.end()) return it->second;
    return {};
}

std::vector<int> KeySources(KeyCode key) {
    if (key == KeyCode::Escape)  // the back key
        return {KeySource(key), PadSource(SDL_CONTROLLER_BUTTON_B), PadSource(SDL_CONTROLLER_BUTTON_BACK)};
    // Keeps None, Count and values outside the enum from being used as a source index.
    if (key <= KeyCode::None || key >= KeyCode::Count) return {};
    return {KeySource(key)};
}

// Several inputs acting as one: down when one is pressed while none was held before,
// up when one is released and none is held any more.
bool AnyHeld(const std::vector<int>& sources, const SourceSet& set) {
    for (int s : sources)
        if (set[s]) return true;
    return false;
}
bool Held(const std::vector<int>& sources) { return AnyHeld(sources, St().frame.held); }
// With Space held, pressing Return gives no second "Fire1" down, because wasHeld still contains
// Space.
bool Down(const std::vector<int>& sources) {
    const FrameState& f = St().frame;
    return AnyHeld(sources, f.down) && !AnyHeld(sources, f.wasHeld);
}
// Letting go of Space while Return is held is not an up. After a tap between two frames, Down and
// Up are both true in the same frame while Held is false.
bool Up(const std::vector<int>& sources) {
    const FrameState& f = St().frame;
    return AnyHeld(sources, f.up) && !AnyHeld(sources, f.held);
}

}  // namespace

bool Input::GetButton(const std::string& button) { return Held(ButtonSources(button)); }
bool Input::GetButtonDown(const std::string& button) { return Down(ButtonSources(button)); }
bool Input::GetButtonUp(const std::string& button) { return Up(ButtonSources(button)); }
bool Input::GetKey(KeyCode key) { return Held(KeySources(key)); }
bool Input::GetKeyDown(KeyCode key) { return Down(KeySources(key)); }
bool Input::GetKeyUp(KeyCode key) { return Up(KeySources(key)); }
// Covers the whole source set, so mouse and pad buttons count as well as keys.
bool Input::anyKeyDown() { return St().frame.down.any(); }

bool Input::SetButtonSources(const std::string& button, const std::vector<std::string>& sources) {
    auto it = St().steering.find(button);
    if (it == St().steering.end()) return false;
    // Collected separately and moved in at the end, so an unknown name halfway through leaves the
    // old binding intact. An empty list is accepted and leaves the button without sources.
    std::vector<int> ids;
    for (const std::string& name : sources) {
        const int id = SourceFromName(name);
        if (id < 0) return false;
        ids.push_back(id);
    }
    it->second = std::move(ids);
    return true;
}

std::vector<std::string> Input::GetButtonSources(const std::string& button) {
    std::vector<std::string> names;
    for (int s : ButtonSources(button)) names.push_back(SourceName(s));
    return names;
}

bool Input::IsSourceName(const std::string& name) { return SourceFromName(name) >= 0; }

namespace {
// Searches from up to but not including to; when several went down in the same frame, the lowest
// source number wins.
std::string FirstDown(int from, int to) {
    const FrameState& f = St().frame;
    for (int s = from; s < to; ++s)
        if (f.down[s]) return SourceName(s);
    return {};
}
}  // namespace

std::string Input::KeyDownThisFrame() { return FirstDown(1, kKeyCount); }
std::string Input::PadButtonDownThisFrame() { return FirstDown(kPadBase, kSources); }

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kMouseButtons && St().frame.held[MouseSource(button)];
}
// Reads the edge of this one source. A release and new press between two frames count as a down
// here, while Down() would still find it in wasHeld.
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtons && St().frame.down[MouseSource(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtons && St().frame.up[MouseSource(button)];
}
Vector2 Input::mousePosition() { return St().frame.mouse; }

int Input::touchCount() { return static_cast<int>(St().frame.touches.size()); }
Touch Input::GetTouch(int index) {
    const auto& touches = St().frame.touches;
    // A bad index yields a default Touch, whose phase is Began, so callers should compare with
    // touchCount first.
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[index];
}
void Input::SetTouchEmulation(bool on) { St().emulation = on; }
bool Input::touchEmulation() { return St().emulation; }

// Only stored here for others to ask: pointer and finger movements enter the frame unfiltered.
// Negative values become 0.
void Input::SetDragThreshold(int pixels) { St().dragThreshold = std::max(pixels, 0); }
int Input::dragThreshold() { return St().dragThreshold; }

// Capped below 1 because StickValue treats a value equal to the dead zone as centred; at 1.0 even
// a fully pushed stick would read 0.
void Input::SetStickDeadZone(float fraction) { St().deadZone = std::clamp(fraction, 0.0f, 0.99f); }
int Input::connectedControllerCount() {
    int n = 0;
    // Counts opened controllers, so the simulated pad is left out.
    for (const auto& [id, pad] : St().pads) n += pad.controller != nullptr;
    return n;
}

bool Input::StartRecording(const std::filesystem::path& path, const std::map<std::string, std::string>& facts) {
    // Frames are written from BeginFrame, so the hook has to be in place even if no event has
    // arrived yet.
    Install();
    return St().record.Open(path, facts);
}

void Input::StopRecording() { St().record.Close(); }

bool Input::isRecording() { return St().record.IsOpen(); }

bool Input::StartReplay(const std::filesystem::path& path) {
    Install();
    State& st = St();
    // A replay already running ends here even if the new file then fails to open. In that case the
    // collected live input is kept, as it is cleared only after a successful open.
    StopReplay();
    if (!st.replay.Open(path)) return false;
    // Live input already collected no longer counts.
    st.pending.clear();
    st.carried.clear();
    // A file that opens but holds no frames still counts as success, with live input simply going
    // on.
    st.replaying = !st.replay.AtEnd();
    if (!st.replaying) Log::Info("input replay ", path.string(), " holds no frame");
    return true;
}

void Input::StopReplay() {
    State& st = St();
    if (!st.replaying) return;
    st.replay.Close();
    st.replaying = false;
}

bool Input::isReplaying() { return St().replaying; }

const std::map<std::string, std::string>& Input::replayFacts() { return St().replay.facts(); }

// ---- synthetic input: real SDL events through HandleEvent ----

namespace {

// The inverse of FromWindow: height 960, scale 2 and y 800 give 80. Rounding to whole window units
// means y 801 also gives 80 and comes back as 800.
int WindowY(Vector2 bottomLeft) {
    return static_cast<int>(std::lround((static_cast<float>(St().height) - bottomLeft.y) / St().pointScaleY));
}
int WindowX(Vector2 bottomLeft) { return static_cast<int>(std::lround(bottomLeft.x / St().pointScaleX)); }

}  // namespace

void Input::SimulateKey(KeyCode key, bool down) {
    const KeyInfo* info = Info(key);
    if (!info) return;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = info->scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(info->scancode);
    HandleEvent(e);
}

void Input::SimulateMouseButton(int button, bool down, Vector2 position) {
    // Indexed by the game's button number, matching the translation that HandleEvent undoes.
    static constexpr Uint8 kButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    if (button < 0 || button >= kMouseButtons) return;
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = kButtons[button];
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = WindowX(position);
    e.button.y = WindowY(position);
    HandleEvent(e);
}

void Input::SimulateMouseMove(Vector2 position) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = WindowX(position);
    e.motion.y = WindowY(position);
    // Uses the button as last handed in, not the frame's: in a simulated down followed by a move
    // before the next frame, the frame does not show the button yet, and the emulated finger would
    // miss the move.
    e.motion.state = St().liveLeftHeld ? SDL_BUTTON_LMASK : 0;
    HandleEvent(e);
}

void Input::SimulateTouch(int fingerId, TouchPhase phase, Vector2 position) {
    SDL_Event e{};
    switch (phase) {
    case TouchPhase::Began: e.type = SDL_FINGERDOWN; break;
    case TouchPhase::Moved: e.type = SDL_FINGERMOTION; break;
    case TouchPhase::Ended:
    // SDL has no cancel event for fingers, so a simulated cancel reaches the game as Ended.
    case TouchPhase::Canceled: e.type = SDL_FINGERUP; break;
    // Nothing to send: BuildLiveFrame sets this phase itself for a finger without events.
    case TouchPhase::Stationary: return;
    }
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = fingerId;
    // Turns pixels back into SDL's fractions with y downwards, the reverse of what HandleEvent
    // does with finger events.
    e.tfinger.x = position.x / static_cast<float>(St().width);
    e.tfinger.y = 1.0f - position.y / static_cast<float>(St().height);
    HandleEvent(e);
}

void Input::SimulateControllerButton(int button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    // The pad's entry is created when ApplyEvent handles its first event, and ClearState removes
    // it again.
    e.cbutton.which = kSimulatedPad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    HandleEvent(e);
}

void Input::SimulateControllerAxis(int axis, int16_t value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = kSimulatedPad;
    // A -1 becomes 255 in this cast, which is past SDL_CONTROLLER_AXIS_MAX, so ApplyEvent ignores
    // it.
    e.caxis.axis = static_cast<Uint8>(axis);
    // Goes through the dead zone like a real stick: 20000 is about 0.61 of full deflection, so
    // with the default 0.3 the left stick's x axis reads 1, and its y axis -1.
    e.caxis.value = value;
    HandleEvent(e);
}

}  // namespace hamroll
