#pragma once
// The game's window and its SDL renderer. One window per process.
//
// Open() starts SDL's video, creates the window (portrait 540 x 960 by default, resizable,
// high-DPI aware, on the display under the mouse pointer; fullscreen is the desktop mode of the
// display the window is on) and an accelerated, vsynced renderer. Headless runs, and machines with no display, get SDL's
// offscreen video driver with the software renderer instead, so tests and bots draw exactly
// as the game does and can take screenshots. Open() also installs the Renderer frame hook.
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace hamroll {

struct WindowOptions {
    int width = 540, height = 960;
    bool fullscreen = false;
    bool headless = false;  // offscreen driver, software renderer
    bool vsync = true;
    std::string title = "Hamroll";
};

class Window {
public:
    // False (with one log line) when no window could be made even offscreen.
    static bool Open(const WindowOptions& options);
    static void Close();
    static bool isOpen();
    // True when drawing offscreen (headless or no display).
    static bool isOffscreen();

    static SDL_Window* sdlWindow();
    static SDL_Renderer* sdlRenderer();

    static void SetFullscreen(bool on);
    static void ToggleFullscreen() { SetFullscreen(!isFullscreen()); }
    static bool isFullscreen();
    // Resizes the window (offscreen too, which is how tests try other screen sizes).
    static void SetSize(int width, int height);

    // Window events that change the drawable size; the frame loop passes every event here.
    static void HandleEvent(const SDL_Event& event);
};

}  // namespace hamroll
