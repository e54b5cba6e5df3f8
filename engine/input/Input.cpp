#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

// Recorded input, one text file per run:
//
//   hamroll-input 1
//   1 h=RightArrow,Space d=Space x=1 m=270,480
//   2 h=RightArrow x=1 m=270,480 t=0:B:120,300:0,0
//   ...
//
// The first line names the format and its version. Then one line per frame, in order: the
// frame's number within the recording (from 1) and the fields that are not empty:
//   h=  inputs held at the end of the frame      d=  inputs pressed during the frame
//   u=  inputs released during the frame         w=  inputs held before the first frame
//   x=, y=  the "Horizontal" / "Vertical" axes   m=  mouse position (pixels, bottom left)
//   t=  touches, ';'-separated id:phase:x,y:dx,dy with phase B, M, S, E or C
//   p=  1 / 0 when the application lost / regained the foreground in this frame
// Inputs are key names (Space, LeftArrow, A...), Mouse0..Mouse2 and Pad_<SDL button name>.
// Numbers are written so that they read back bit for bit.

namespace hamroll {
namespace {

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);
constexpr int kMouseBase = kKeyCount;
constexpr int kMouseButtons = 3;
constexpr int kPadBase = kMouseBase + kMouseButtons;
constexpr int kPadButtons = SDL_CONTROLLER_BUTTON_MAX;
constexpr int kSources = kPadBase + kPadButtons;
constexpr int kMaxTouches = 10;
constexpr SDL_JoystickID kSimulatedPad = -100;
constexpr int kFormatVersion = 1;

using SourceSet = std::bitset<kSources>;

int KeySource(KeyCode k) { return static_cast<int>(k); }
int MouseSource(int b) { return kMouseBase + b; }
int PadSource(int b) { return kPadBase + b; }

struct KeyInfo {
    KeyCode key;
    const char* name;
    SDL_Scancode scancode;
};

constexpr KeyInfo kKeys[] = {
    {KeyCode::LeftArrow, "LeftArrow", SDL_SCANCODE_LEFT},
    {KeyCode::RightArrow, "RightArrow", SDL_SCANCODE_RIGHT},
    {KeyCode::UpArrow, "UpArrow", SDL_SCANCODE_UP},
    {KeyCode::DownArrow, "DownArrow", SDL_SCANCODE_DOWN},
    {KeyCode::A, "A", SDL_SCANCODE_A},
    {KeyCode::D, "D", SDL_SCANCODE_D},
    {KeyCode::S, "S", SDL_SCANCODE_S},
    {KeyCode::W, "W", SDL_SCANCODE_W},
    {KeyCode::X, "X", SDL_SCANCODE_X},
    {KeyCode::Z, "Z", SDL_SCANCODE_Z},
    {KeyCode::Space, "Space", SDL_SCANCODE_SPACE},
    {KeyCode::Return, "Return", SDL_SCANCODE_RETURN},
    {KeyCode::Escape, "Escape", SDL_SCANCODE_ESCAPE},
    {KeyCode::Backspace, "Backspace", SDL_SCANCODE_BACKSPACE},
    {KeyCode::Tab, "Tab", SDL_SCANCODE_TAB},
    {KeyCode::LeftShift, "LeftShift", SDL_SCANCODE_LSHIFT},
    {KeyCode::RightShift, "RightShift", SDL_SCANCODE_RSHIFT},
    {KeyCode::Alpha0, "Alpha0", SDL_SCANCODE_0},
    {KeyCode::Alpha1, "Alpha1", SDL_SCANCODE_1},
    {KeyCode::Alpha2, "Alpha2", SDL_SCANCODE_2},
    {KeyCode::Alpha3, "Alpha3", SDL_SCANCODE_3},
    {KeyCode::Alpha4, "Alpha4", SDL_SCANCODE_4},
    {KeyCode::Alpha5, "Alpha5", SDL_SCANCODE_5},
    {KeyCode::Alpha6, "Alpha6", SDL_SCANCODE_6},
    {KeyCode::Alpha7, "Alpha7", SDL_SCANCODE_7},
    {KeyCode::Alpha8, "Alpha8", SDL_SCANCODE_8},
    {KeyCode::Alpha9, "Alpha9", SDL_SCANCODE_9},
    {KeyCode::F1, "F1", SDL_SCANCODE_F1},
    {KeyCode::F2, "F2", SDL_SCANCODE_F2},
    {KeyCode::F3, "F3", SDL_SCANCODE_F3},
    {KeyCode::F4, "F4", SDL_SCANCODE_F4},
    {KeyCode::F5, "F5", SDL_SCANCODE_F5},
    {KeyCode::F6, "F6", SDL_SCANCODE_F6},
    {KeyCode::F7, "F7", SDL_SCANCODE_F7},
    {KeyCode::F8, "F8", SDL_SCANCODE_F8},
    {KeyCode::F9, "F9", SDL_SCANCODE_F9},
    {KeyCode::F10, "F10", SDL_SCANCODE_F10},
    {KeyCode::F11, "F11", SDL_SCANCODE_F11},
    {KeyCode::F12, "F12", SDL_SCANCODE_F12},
};

KeyCode FromScancode(SDL_Scancode sc) {
    for (const auto& k : kKeys)
        if (k.scancode == sc) return k.key;
    return KeyCode::None;
}

const KeyInfo* Info(KeyCode key) {
    for (const auto& k : kKeys)
        if (k.key == key) return &k;
    return nullptr;
}

std::string MakeSourceName(int source) {
    if (source < kMouseBase) {
        const KeyInfo* info = Info(static_cast<KeyCode>(source));
        return info ? info->name : "Key" + std::to_string(source);
    }
    if (source < kPadBase) return "Mouse" + std::to_string(source - kMouseBase);
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(source - kPadBase));
    return std::string("Pad_") + (name ? name : std::to_string(source - kPadBase).c_str());
}

const std::string& SourceName(int source) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (int s = 0; s < kSources; ++s) out.push_back(MakeSourceName(s));
        return out;
    }();
    return names[source];
}

int SourceFromName(std::string_view name) {
    for (int s = 1; s < kSources; ++s)
        if (SourceName(s) == name) return s;
    return -1;
}

// What one frame of input amounts to; the getters read only this, live or replayed.
struct FrameState {
    SourceSet held, down, up, wasHeld;
    float axisX = 0, axisY = 0;
    Vector2 mouse;
    std::vector<Touch> touches;
    int pause = -1;  // -1 no change, 1 lost the foreground, 0 regained it
};

// A pending input event, already in the game's terms (bottom-left pixels).
struct RawEvent {
    enum Kind { Key, MouseButton, MouseMove, Finger, PadButton, PadAxis, PadRemoved, Focus } kind;
    int code = 0;           // key source, mouse button, pad button / axis, finger action, focus state
    bool down = false;
    Vector2 pos;
    int16_t value = 0;      // pad axis value
    int64_t pad = 0;        // pad instance
    int64_t fingerKey = 0;  // finger identity (SDL finger id; kMouseFinger for the emulated one)
};

constexpr int64_t kMouseFinger = INT64_MIN;
enum FingerAction { FingerDown, FingerMove, FingerUp, FingerCancel };

struct PadState {
    SDL_GameController* controller = nullptr;  // null for the simulated pad
    std::array<bool, kPadButtons> buttons{};
    std::array<int16_t, SDL_CONTROLLER_AXIS_MAX> axes{};
};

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

    std::vector<RawEvent> pending;
    std::vector<RawEvent> carried;  // finger events held over to the next frame
    std::map<int64_t, PadState> pads;
    std::vector<TouchSlot> slots;
    Vector2 mouse;
    bool mouseHeld[kMouseButtons] = {};
    SourceSet keyHeld;  // keyboard and mouse sources held right now
    bool paused = false;
    bool liveLeftHeld = false;  // the left button as the events handed in so far leave it

    FrameState frame;

    std::ofstream record;
    std::filesystem::path recordPath;
    int64_t recordIndex = 0;
    bool recordFirst = false;

    std::ifstream replay;
    std::filesystem::path replayPath;
    int64_t replayIndex = 0;
    int replayLine = 0;
    bool replaying = false;
};

State& St() {
    static State st;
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
    if (down) {
        if (!f.held[source]) f.down[source] = true;
        f.held[source] = true;
    } else if (f.held[source]) {
        f.up[source] = true;
        f.held[source] = false;
    }
}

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
    if (it != st.slots.end() && it->changed) return false;
    switch (e.code) {
    case FingerDown:
        if (it == st.slots.end()) {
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
        it->touch.deltaPosition += e.pos - it->touch.position;
        it->touch.position = e.pos;
        it->touch.phase = TouchPhase::Moved;
        return true;
    default:
        if (it == st.slots.end()) return true;
        it->touch.deltaPosition += e.pos - it->touch.position;
        it->touch.position = e.pos;
        it->touch.phase = e.code == FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
        it->changed = true;
        return true;
    }
}

void ReleaseAll(State& st, FrameState& f) {
    for (int s = 0; s < kSources; ++s) Press(f, s, false);
    st.keyHeld.reset();
    for (bool& b : st.mouseHeld) b = false;
    for (auto& [id, pad] : st.pads) { pad.buttons.fill(false); pad.axes.fill(0); }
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
    int best = 0;
    for (const auto& [id, pad] : st.pads)
        if (std::abs(pad.axes[axis]) > std::abs(best)) best = pad.axes[axis];
    const float v = static_cast<float>(best) / 32767.0f;
    if (std::fabs(v) <= st.deadZone) return 0;
    return v > 0 ? 1.0f : -1.0f;
}

float Axis(const FrameState& f, float stick, int negKey1, int negKey2, int posKey1, int posKey2, int negPad, int posPad) {
    float v = 0;
    if (f.held[negKey1] || f.held[negKey2]) v -= 1;
    if (f.held[posKey1] || f.held[posKey2]) v += 1;
    if (f.held[negPad]) v -= 1;
    if (f.held[posPad]) v += 1;
    v += stick;
    return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f;
}

void ApplyEvent(State& st, FrameState& f, const RawEvent& e, std::vector<RawEvent>& carry) {
    auto finger = [&](const RawEvent& fe) {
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
        if (e.code < 0 || e.code >= kPadButtons) break;
        st.pads[e.pad].buttons[e.code] = e.down;
        const bool held = PadButtonHeld(st, e.code);
        if (e.down) Press(f, PadSource(e.code), true);
        else if (!held) Press(f, PadSource(e.code), false);
        break;
    }
    case RawEvent::PadAxis:
        if (e.code >= 0 && e.code < SDL_CONTROLLER_AXIS_MAX) st.pads[e.pad].axes[e.code] = e.value;
        break;
    case RawEvent::PadRemoved: {
        auto it = st.pads.find(e.pad);
        if (it == st.pads.end()) break;
        it->second.buttons.fill(false);
        it->second.axes.fill(0);
        for (int b = 0; b < kPadButtons; ++b)
            if (!PadButtonHeld(st, b)) Press(f, PadSource(b), false);
        if (it->second.controller) SDL_GameControllerClose(it->second.controller);
        st.pads.erase(it);
        break;
    }
    case RawEvent::Focus:
        if (e.down == st.paused) break;  // once per change
        st.paused = e.down;
        f.pause = e.down ? 1 : 0;
        if (e.down) ReleaseAll(st, f);  // keys released while away would otherwise stay held
        break;
    }
}

// The state of this frame from the live (or simulated) events collected since the last one.
void BuildLiveFrame(State& st) {
    FrameState& f = st.frame;
    f.wasHeld = f.held;
    f.down.reset();
    f.up.reset();
    f.pause = -1;

    std::erase_if(st.slots, [](const TouchSlot& s) {
        return s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled;
    });
    for (auto& s : st.slots) {
        s.touch.phase = TouchPhase::Stationary;
        s.touch.deltaPosition = {};
        s.changed = false;
    }

    std::vector<RawEvent> events = std::move(st.carried);
    st.carried.clear();
    for (auto& e : st.pending) events.push_back(e);
    st.pending.clear();
    std::vector<RawEvent> carry;
    for (const auto& e : events) ApplyEvent(st, f, e, carry);
    st.carried = std::move(carry);

    f.mouse = st.mouse;
    f.axisX = Axis(f, StickValue(st, SDL_CONTROLLER_AXIS_LEFTX), KeySource(KeyCode::LeftArrow), KeySource(KeyCode::A),
                   KeySource(KeyCode::RightArrow), KeySource(KeyCode::D), PadSource(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                   PadSource(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    f.axisY = Axis(f, -StickValue(st, SDL_CONTROLLER_AXIS_LEFTY), KeySource(KeyCode::DownArrow), KeySource(KeyCode::S),
                   KeySource(KeyCode::UpArrow), KeySource(KeyCode::W), PadSource(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                   PadSource(SDL_CONTROLLER_BUTTON_DPAD_UP));
    f.touches.clear();
    for (const auto& s : st.slots) f.touches.push_back(s.touch);
}

// ---- the text format ----

template <class T> std::string Num(T v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

char PhaseLetter(TouchPhase p) {
    switch (p) {
    case TouchPhase::Began: return 'B';
    case TouchPhase::Moved: return 'M';
    case TouchPhase::Stationary: return 'S';
    case TouchPhase::Ended: return 'E';
    case TouchPhase::Canceled: return 'C';
    }
    return 'S';
}

std::string SetText(const SourceSet& set) {
    std::string out;
    for (int s = 0; s < kSources; ++s)
        if (set[s]) out += (out.empty() ? "" : ",") + SourceName(s);
    return out;
}

std::string FormatFrame(const FrameState& f, int64_t index, bool first) {
    std::string line = Num(index);
    auto field = [&](const char* key, const std::string& value) {
        if (!value.empty()) line += std::string(" ") + key + "=" + value;
    };
    field("h", SetText(f.held));
    field("d", SetText(f.down));
    field("u", SetText(f.up));
    if (first) field("w", SetText(f.wasHeld));
    if (f.axisX != 0) field("x", Num(f.axisX));
    if (f.axisY != 0) field("y", Num(f.axisY));
    field("m", Num(f.mouse.x) + "," + Num(f.mouse.y));
    std::string touches;
    for (const auto& t : f.touches) {
        if (!touches.empty()) touches += ";";
        touches += Num(t.fingerId) + ":" + PhaseLetter(t.phase) + ":" + Num(t.position.x) + "," + Num(t.position.y) +
                   ":" + Num(t.deltaPosition.x) + "," + Num(t.deltaPosition.y);
    }
    field("t", touches);
    if (f.pause >= 0) field("p", Num(f.pause));
    return line;
}

std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

template <class T> bool ParseNum(std::string_view s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseVec(std::string_view s, Vector2& out) {
    auto parts = Split(s, ',');
    return parts.size() == 2 && ParseNum(parts[0], out.x) && ParseNum(parts[1], out.y);
}

bool ParseSet(std::string_view s, SourceSet& out, std::string& error) {
    out.reset();
    for (auto name : Split(s, ',')) {
        const int source = SourceFromName(name);
        if (source < 0) { error = "unknown input \"" + std::string(name) + "\""; return false; }
        out[source] = true;
    }
    return true;
}

bool ParseTouch(std::string_view s, Touch& t) {
    auto parts = Split(s, ':');
    if (parts.size() != 4 || parts[1].size() != 1) return false;
    if (!ParseNum(parts[0], t.fingerId) || !ParseVec(parts[2], t.position) || !ParseVec(parts[3], t.deltaPosition))
        return false;
    switch (parts[1][0]) {
    case 'B': t.phase = TouchPhase::Began; break;
    case 'M': t.phase = TouchPhase::Moved; break;
    case 'S': t.phase = TouchPhase::Stationary; break;
    case 'E': t.phase = TouchPhase::Ended; break;
    case 'C': t.phase = TouchPhase::Canceled; break;
    default: return false;
    }
    return true;
}

bool ParseFrame(std::string_view line, int64_t expected, FrameState& f, std::string& error) {
    auto tokens = Split(line, ' ');
    int64_t index = 0;
    if (!ParseNum(tokens[0], index)) { error = "frame number expected"; return false; }
    if (index != expected) { error = "frame " + Num(expected) + " expected, found " + Num(index); return false; }
    FrameState next;
    next.wasHeld = f.held;
    for (size_t i = 1; i < tokens.size(); ++i) {
        const auto token = tokens[i];
        if (token.empty()) continue;
        const size_t eq = token.find('=');
        if (eq == std::string_view::npos) { error = "field \"" + std::string(token) + "\" has no '='"; return false; }
        const auto key = token.substr(0, eq);
        const auto value = token.substr(eq + 1);
        bool ok = true;
        if (key == "h") ok = ParseSet(value, next.held, error);
        else if (key == "d") ok = ParseSet(value, next.down, error);
        else if (key == "u") ok = ParseSet(value, next.up, error);
        else if (key == "w") ok = ParseSet(value, next.wasHeld, error);
        else if (key == "x") ok = ParseNum(value, next.axisX);
        else if (key == "y") ok = ParseNum(value, next.axisY);
        else if (key == "m") ok = ParseVec(value, next.mouse);
        else if (key == "p") ok = ParseNum(value, next.pause) && (next.pause == 0 || next.pause == 1);
        else if (key == "t") {
            for (auto part : Split(value, ';')) {
                Touch t;
                if (!ParseTouch(part, t)) { ok = false; break; }
                next.touches.push_back(t);
            }
        } else {
            error = "unknown field \"" + std::string(key) + "\"";
            return false;
        }
        if (!ok) {
            if (error.empty()) error = "bad value in \"" + std::string(token) + "\"";
            return false;
        }
    }
    f = std::move(next);
    return true;
}

void FailReplay(State& st, const std::string& problem) {
    Log::Error("input replay ", st.replayPath.string(), ":", st.replayLine, ": ", problem, "; replay stopped");
    st.replay.close();
    st.replaying = false;
    // Let go of whatever the replay was holding, so nothing stays pressed.
    FrameState& f = st.frame;
    f.wasHeld = f.held;
    f.down.reset();
    f.up = f.held;
    f.held.reset();
    f.axisX = f.axisY = 0;
    f.touches.clear();
    f.pause = -1;
}

void ReplayFrame(State& st) {
    std::string line;
    if (!std::getline(st.replay, line)) {
        Log::Info("input replay ", st.replayPath.string(), " finished after ", st.replayIndex, " frames");
        st.replay.close();
        st.replaying = false;
        BuildLiveFrame(st);
        return;
    }
    ++st.replayLine;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string error;
    FrameState f = st.frame;
    if (!ParseFrame(line, st.replayIndex + 1, f, error)) {
        FailReplay(st, error);
        return;
    }
    ++st.replayIndex;
    st.frame = std::move(f);
}

void InputHook::BeginFrame() {
    State& st = St();
    if (st.replaying) {
        st.pending.clear();
        ReplayFrame(st);
    } else {
        BuildLiveFrame(st);
    }
    if (st.record.is_open()) {
        ++st.recordIndex;
        st.record << FormatFrame(st.frame, st.recordIndex, st.recordFirst) << '\n';
        st.record.flush();
        st.recordFirst = false;
        if (!st.record) {
            Log::Error("input recording ", st.recordPath.string(), ": write failed; recording stopped");
            st.record.close();
        }
    }
    if (st.frame.pause >= 0) Runtime::BroadcastApplicationPause(st.frame.pause == 1);
}

void ClearState(State& st) {
    st.pending.clear();
    st.carried.clear();
    st.slots.clear();
    st.mouse = {};
    for (bool& b : st.mouseHeld) b = false;
    st.keyHeld.reset();
    for (auto& [id, pad] : st.pads) { pad.buttons.fill(false); pad.axes.fill(0); }
    std::erase_if(st.pads, [](const auto& p) { return p.second.controller == nullptr; });
    st.paused = false;
    st.liveLeftHeld = false;
    st.frame = FrameState{};
}

void InputHook::OnReset() { ClearState(St()); }

Vector2 FromWindow(int x, int y) {
    const State& st = St();
    return {static_cast<float>(x) * st.pointScaleX, static_cast<float>(st.height) - static_cast<float>(y) * st.pointScaleY};
}

void Queue(const RawEvent& e) {
    Input::Install();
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
    controllers = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("input: game controllers unavailable: ", SDL_GetError());
        return;
    }
    // SDL read $SDL_GAMECONTROLLERCONFIG_FILE quietly (if it could); read it again so a
    // broken one is reported. Pads already plugged in arrive as events after this.
    if (const char* file = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE"); file && *file) LoadControllerMappings(file);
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
    StopRecording();
    StopReplay();
    ClearState(st);
}

void Input::HandleEvent(const SDL_Event& event) {
    State& st = St();
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (event.key.repeat) return;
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
        if (event.button.button == SDL_BUTTON_LEFT) button = 0;
        else if (event.button.button == SDL_BUTTON_RIGHT) button = 1;
        else if (event.button.button == SDL_BUTTON_MIDDLE) button = 2;
        if (button < 0) return;
        RawEvent e{RawEvent::MouseButton};
        e.code = button;
        e.down = event.type == SDL_MOUSEBUTTONDOWN;
        e.pos = FromWindow(event.button.x, event.button.y);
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
        if (st.emulation && event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK))
            Queue(Finger(FingerMove, kMouseFinger, e.pos));
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // our own emulation covers the mouse
        const Vector2 pos{event.tfinger.x * static_cast<float>(st.width), (1.0f - event.tfinger.y) * static_cast<float>(st.height)};
        const int action = event.type == SDL_FINGERDOWN ? FingerDown : event.type == SDL_FINGERUP ? FingerUp : FingerMove;
        // Finger ids are unique per touch device; fold the device in so two devices never clash.
        const int64_t key = static_cast<int64_t>(event.tfinger.fingerId) * 31 + static_cast<int64_t>(event.tfinger.touchId);
        Queue(Finger(action, key == kMouseFinger ? key + 1 : key, pos));
        return;
    }
    case SDL_CONTROLLERDEVICEADDED:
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
    if (width <= 0 || height <= 0) return;
    St().width = width;
    St().height = height;
}

Vector2Int Input::screenSize() { return {St().width, St().height}; }

void Input::SetPointScale(float x, float y) {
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
    if (button == "NavLeft") return {KeySource(KeyCode::LeftArrow), PadSource(SDL_CONTROLLER_BUTTON_DPAD_LEFT)};
    if (button == "NavRight") return {KeySource(KeyCode::RightArrow), PadSource(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)};
    if (button == "NavUp") return {KeySource(KeyCode::UpArrow), PadSource(SDL_CONTROLLER_BUTTON_DPAD_UP)};
    if (button == "NavDown") return {KeySource(KeyCode::DownArrow), PadSource(SDL_CONTROLLER_BUTTON_DPAD_DOWN)};
    return {};
}

std::vector<int> KeySources(KeyCode key) {
    if (key == KeyCode::Escape)  // the back key
        return {KeySource(key), PadSource(SDL_CONTROLLER_BUTTON_B), PadSource(SDL_CONTROLLER_BUTTON_BACK)};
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
bool Down(const std::vector<int>& sources) {
    const FrameState& f = St().frame;
    return AnyHeld(sources, f.down) && !AnyHeld(sources, f.wasHeld);
}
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
bool Input::anyKeyDown() { return St().frame.down.any(); }

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kMouseButtons && St().frame.held[MouseSource(button)];
}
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
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[index];
}
void Input::SetTouchEmulation(bool on) { St().emulation = on; }
bool Input::touchEmulation() { return St().emulation; }

void Input::SetDragThreshold(int pixels) { St().dragThreshold = std::max(pixels, 0); }
int Input::dragThreshold() { return St().dragThreshold; }

void Input::SetStickDeadZone(float fraction) { St().deadZone = std::clamp(fraction, 0.0f, 0.99f); }
int Input::connectedControllerCount() {
    int n = 0;
    for (const auto& [id, pad] : St().pads) n += pad.controller != nullptr;
    return n;
}

bool Input::StartRecording(const std::filesystem::path& path) {
    Install();
    State& st = St();
    StopRecording();
    st.record.open(path, std::ios::binary | std::ios::trunc);
    if (!st.record) {
        Log::Error("input recording ", path.string(), ": cannot open the file for writing");
        st.record.close();
        return false;
    }
    st.recordPath = path;
    st.recordIndex = 0;
    st.recordFirst = true;
    st.record << "hamroll-input " << kFormatVersion << '\n';
    return true;
}

void Input::StopRecording() {
    if (St().record.is_open()) St().record.close();
}

bool Input::isRecording() { return St().record.is_open(); }

bool Input::StartReplay(const std::filesystem::path& path) {
    Install();
    State& st = St();
    StopReplay();
    st.replay.open(path, std::ios::binary);
    st.replayPath = path;
    st.replayLine = 0;
    st.replayIndex = 0;
    if (!st.replay) {
        Log::Error("input replay ", path.string(), ": cannot open the file");
        st.replay.close();
        return false;
    }
    std::string header;
    std::getline(st.replay, header);
    if (!header.empty() && header.back() == '\r') header.pop_back();
    st.replayLine = 1;
    if (header != "hamroll-input " + std::to_string(kFormatVersion)) {
        Log::Error("input replay ", path.string(), ":1: not a version ", kFormatVersion, " input recording");
        st.replay.close();
        return false;
    }
    // Live input already collected no longer counts.
    st.pending.clear();
    st.carried.clear();
    st.replaying = true;
    return true;
}

void Input::StopReplay() {
    State& st = St();
    if (!st.replaying) return;
    st.replay.close();
    st.replaying = false;
}

bool Input::isReplaying() { return St().replaying; }

// ---- synthetic input: real SDL events through HandleEvent ----

namespace {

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
    e.motion.state = St().liveLeftHeld ? SDL_BUTTON_LMASK : 0;
    HandleEvent(e);
}

void Input::SimulateTouch(int fingerId, TouchPhase phase, Vector2 position) {
    SDL_Event e{};
    switch (phase) {
    case TouchPhase::Began: e.type = SDL_FINGERDOWN; break;
    case TouchPhase::Moved: e.type = SDL_FINGERMOTION; break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled: e.type = SDL_FINGERUP; break;
    case TouchPhase::Stationary: return;
    }
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = position.x / static_cast<float>(St().width);
    e.tfinger.y = 1.0f - position.y / static_cast<float>(St().height);
    HandleEvent(e);
}

void Input::SimulateControllerButton(int button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = kSimulatedPad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    HandleEvent(e);
}

void Input::SimulateControllerAxis(int axis, int16_t value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = kSimulatedPad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    HandleEvent(e);
}

}  // namespace hamroll
