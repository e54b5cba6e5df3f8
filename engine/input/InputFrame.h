#pragma once
// Internal to engine/input: one frame of input as the getters read it, and the names of the
// input sources (keys, mouse buttons, pad buttons) used by recordings.
#include <SDL.h>

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace hamroll::input {

inline constexpr int kKeyCount = static_cast<int>(KeyCode::Count);
inline constexpr int kMouseBase = kKeyCount;
inline constexpr int kMouseButtons = 3;
inline constexpr int kPadBase = kMouseBase + kMouseButtons;
inline constexpr int kPadButtons = SDL_CONTROLLER_BUTTON_MAX;
inline constexpr int kSources = kPadBase + kPadButtons;

using SourceSet = std::bitset<kSources>;

inline int KeySource(KeyCode k) { return static_cast<int>(k); }
inline int MouseSource(int b) { return kMouseBase + b; }
inline int PadSource(int b) { return kPadBase + b; }

struct KeyInfo {
    KeyCode key;
    const char* name;
    SDL_Scancode scancode;
};

KeyCode FromScancode(SDL_Scancode sc);
const KeyInfo* Info(KeyCode key);  // null for KeyCode::None and Count

// "Space", "LeftArrow", "Mouse0", "Pad_a"...; -1 from SourceFromName for an unknown name.
const std::string& SourceName(int source);
int SourceFromName(std::string_view name);

// What one frame of input amounts to; the getters read only this, live or replayed.
struct FrameState {
    SourceSet held, down, up, wasHeld;
    float axisX = 0, axisY = 0;
    Vector2 mouse;
    std::vector<Touch> touches;
    int pause = -1;  // -1 no change, 1 lost the foreground, 0 regained it
};

}  // namespace hamroll::input
