#pragma once
// Player input, read the same way on every platform. The frame loop hands each SDL event to
// HandleEvent; at the start of the next frame (Input is a FrameHook) the collected events turn
// into that frame's state, so a key pressed and released between two frames still reads as a
// down edge and an up edge in that frame.
//
// Keyboard, game controller (hot-plugged), mouse and touches all land here. Touch positions and
// mousePosition are in screen pixels with the origin at the BOTTOM LEFT, y up (SDL's window
// coordinates times the point scale, so high-DPI windows read right). With touch
// emulation on, the left mouse button acts as finger 0, so phone controls work on a desktop.
//
// Recording: StartRecording writes every frame's state as one text line; StartReplay feeds such
// a file back instead of live events, so a run replays exactly. The format is described in
// InputRecording.h.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace hamroll {

// The keys the game reads by name.
enum class KeyCode {
    None = 0,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    A, D, S, W, X, Z,
    Space, Return, Escape, Backspace, Tab,
    LeftShift, RightShift,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // The rest of the letters, so any of them can be chosen for the steering buttons.
    B, C, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, T, U, V, Y,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, bottom-left origin
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Called by the frame loop for every polled SDL event (ignored while replaying).
    static void HandleEvent(const SDL_Event& event);
    // Registers the input frame hook with the runtime and starts SDL's game controller
    // support (idempotent; HandleEvent and the Simulate helpers do it on first use).
    static void Install();
    // Forgets every held key, button, touch and pending event (recording/replay stop too).
    static void Clear();

    // Window size in pixels, for touch coordinates and the bottom-left origin. Default 540x960.
    static void SetScreenSize(int width, int height);
    static Vector2Int screenSize();
    // Pixels per window coordinate (SDL reports the mouse in window coordinates, which on a
    // high-DPI window are not pixels). Default 1.
    static void SetPointScale(float x, float y);

    // "Horizontal": -1, 0 or 1 from arrows / A,D, the d-pad or the left stick past its dead zone.
    static float GetAxisRaw(const std::string& axis);
    // "Fire1" (Space, Enter, pad A, mouse button 0), "Fire2" (Z, pad X, mouse 1),
    // "Fire3" (X, pad Y, mouse 2). Interface navigation: "Submit" (Space, Enter, pad A),
    // "NavLeft", "NavRight", "NavUp", "NavDown" (arrows, d-pad).
    static bool GetButton(const std::string& button);
    static bool GetButtonDown(const std::string& button);
    static bool GetButtonUp(const std::string& button);
    // "Left", "Right", "Up", "Down" are the steering buttons: with the left stick they make the
    // "Horizontal" and "Vertical" axes. Their sources (defaults: the arrows, A / D / S / W and
    // the d-pad) can be replaced by source names ("LeftArrow", "Q", "Pad_leftshoulder"; the
    // names of the input recordings). False, with nothing changed, for another button or an
    // unknown name. Runtime::Reset brings the defaults back.
    static bool SetButtonSources(const std::string& button, const std::vector<std::string>& sources);
    static std::vector<std::string> GetButtonSources(const std::string& button);
    static bool IsSourceName(const std::string& name);
    // The source name of a keyboard key / pad button that went down this frame ("" for none),
    // for a screen that waits for the key to bind.
    static std::string KeyDownThisFrame();
    static std::string PadButtonDownThisFrame();
    // Escape also reads as held/down while the pad's B or Back is (the back key).
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();

    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();

    static int touchCount();
    static Touch GetTouch(int index);
    // The left mouse button drives finger 0 (the phone control option on a desktop).
    static void SetTouchEmulation(bool on);
    static bool touchEmulation();

    // Pixels a finger or the pointer must travel from where it went down before the press
    // counts as a drag (below it, a resting finger's jitter is not a movement). One value for
    // the whole game: the camera fit sets it from the screen's dpi; default 10.
    static void SetDragThreshold(int pixels);
    static int dragThreshold();

    // Game controllers: SDL's own database of pads, plus the mappings in the file named by
    // $SDL_GAMECONTROLLERCONFIG_FILE and in "gamecontrollerdb.txt" in the data folder, loaded
    // when controller support starts (Install). Adds the mappings of one such file (SDL's
    // text format, one pad a line); returns how many, or -1 with one log line when the file
    // cannot be read.
    static int LoadControllerMappings(const std::filesystem::path& file);

    // Left stick dead zone as a fraction of full deflection (default 0.3).
    static void SetStickDeadZone(float fraction);
    static int connectedControllerCount();

    // Recording and replay. Both return false (with one log line) when the file cannot be opened.
    // A recording is written to a temporary file next to `path` and moved into place by
    // StopRecording, so an existing file is replaced only by a finished recording. `facts` are
    // what the run needs besides its input to replay (seed, stage, options: single words), kept
    // in the recording's header.
    static bool StartRecording(const std::filesystem::path& path, const std::map<std::string, std::string>& facts = {});
    static void StopRecording();
    static bool isRecording();
    static bool StartReplay(const std::filesystem::path& path);
    static void StopReplay();
    // True while recorded frames remain: false from the frame that fed the last one (or a bad
    // line) on.
    static bool isReplaying();
    // The facts of the replay last started.
    static const std::map<std::string, std::string>& replayFacts();

    // Synthetic input for tests and bots; applied at the start of the next frame like real events.
    static void SimulateKey(KeyCode key, bool down);
    static void SimulateMouseButton(int button, bool down, Vector2 positionBottomLeft);
    static void SimulateMouseMove(Vector2 positionBottomLeft);
    // Finger phases: down (Began), move (Moved), up (Ended); position in bottom-left pixels.
    static void SimulateTouch(int fingerId, TouchPhase phase, Vector2 positionBottomLeft);
    static void SimulateControllerButton(int button, bool down);   // SDL_GameControllerButton
    static void SimulateControllerAxis(int axis, int16_t value);   // SDL_GameControllerAxis
};

}  // namespace hamroll
