#pragma once
// Presses fed through the engine's input state, each held for one frame and let go the next:
// keys, pad buttons, mouse clicks and finger taps at a screen point (pixels, bottom-left
// origin), and the screen centre of an interface element to aim them at.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/RectTransform.h"

namespace hamroll::test {

inline void PressKey(KeyCode key) {
    Input::SimulateKey(key, true);
    Runtime::Step();
    Input::SimulateKey(key, false);
    Runtime::Step();
}

inline void PressPad(int button) {
    Input::SimulateControllerButton(button, true);
    Runtime::Step();
    Input::SimulateControllerButton(button, false);
    Runtime::Step();
}

inline void ClickAt(Vector2 at) {
    Input::SimulateMouseButton(0, true, at);
    Runtime::Step();
    Input::SimulateMouseButton(0, false, at);
    Runtime::Step();
}

inline void TapAt(Vector2 at) {
    Input::SimulateTouch(0, TouchPhase::Began, at);
    Runtime::Step();
    Input::SimulateTouch(0, TouchPhase::Ended, at);
    Runtime::Step();
}

// The screen centre of the element at `path` below `root`.
inline Vector2 ScreenCentreOf(const Component& root, const std::string& path) {
    Transform* t = root.transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    RectTransform* rt = t ? t->gameObject().GetComponent<RectTransform>() : nullptr;
    return rt ? rt->ScreenRect().center() : Vector2{};
}

}  // namespace hamroll::test
