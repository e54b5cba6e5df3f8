/*
 * Owns the process's single SDL window and renderer, kept in one static State. Open chooses a
 * visible or offscreen driver, starts video, creates the window and then its renderer, falling
 * back to offscreen or software drawing where it can, and last fills in Screen and installs the
 * render system. Close takes this down again, with textures and fonts going before the renderer
 * they depend on. Size changes, whether requested here or reported by events, end in UpdateScreen.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureCache.h"

namespace hamroll {
namespace {
struct State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool offscreen = false;
    // Set only when StartVideo started SDL video, so StopVideo leaves video that was started
    // elsewhere running.
    bool startedVideo = false;
    bool startedImage = false;  // PNG support started by Open, ended by Close
};
State& S() { static State s; return s; }

bool HasDisplay() {
    // An explicitly chosen driver (SDL_VIDEODRIVER) is SDL's business.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;
#if defined(__linux__)
    // An empty variable counts as unset. Outside Linux a display is assumed.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
#else
    return true;
#endif
}

bool StartVideo(bool offscreen) {
    // Override priority beats the SDL_VIDEODRIVER environment variable. The reset drops an
    // override left by an earlier offscreen start, which would otherwise force this one offscreen
    // too.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    S().startedVideo = true;
    return true;
}

void StopVideo() {
    if (S().startedVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    S().startedVideo = false;
}

// Copies the window's current state into Screen. A window 540 points wide with 1080 pixels gets a
// point scale of 2. If the size query fails, the last size and scale stay; an unknown DPI becomes
// 0.
void UpdateScreen() {
    int w = 0, h = 0;
    if (S().renderer && SDL_GetRendererOutputSize(S().renderer, &w, &h) == 0) {
        Screen::SetSize(w, h);
        int pointsW = 0, pointsH = 0;
        SDL_GetWindowSize(S().window, &pointsW, &pointsH);
        if (pointsW > 0 && pointsH > 0)
            Screen::SetPointScale(static_cast<float>(w) / static_cast<float>(pointsW), static_cast<float>(h) / static_cast<float>(pointsH));
    }
    float dpi = 0;
    int display = S().window ? SDL_GetWindowDisplayIndex(S().window) : -1;
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0) Screen::SetDpi(dpi);
    else Screen::SetDpi(0);
    Screen::SetFullScreenFlag(S().window && (SDL_GetWindowFlags(S().window) & SDL_WINDOW_FULLSCREEN) != 0);
}

// The display under the mouse pointer: where the player is looking when the game starts.
int DisplayUnderPointer() {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    const SDL_Point pointer{x, y};
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_PointInRect(&pointer, &bounds)) return d;
    }
    // A pointer outside all display bounds falls back to the first display.
    return 0;
}
}  // namespace

bool Window::Open(const WindowOptions& options) {
    // Reopening closes the old window first, which also clears the texture and font caches.
    if (S().window) Close();
    // A window the player sees, unless headless or there is no display to show it on.
    bool offscreen = options.headless || !HasDisplay();
    if (!options.headless && offscreen) Log::Warning("render: no display found (DISPLAY / WAYLAND_DISPLAY unset); drawing offscreen");
    // HasDisplay accepts any chosen driver, "offscreen" included, so that choice is recognised
    // here and gets the software renderer as well.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && std::string(driver) == "offscreen") offscreen = true;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (!StartVideo(offscreen)) {
            if (offscreen) {
                Log::Error("render: cannot start offscreen video: ", SDL_GetError());
                return false;
            }
            Log::Warning("render: no display (", SDL_GetError(), "); drawing offscreen");
            offscreen = true;
            // A set display variable does not prove the display can be reached, so a failed
            // visible start gets one offscreen try.
            if (!StartVideo(true)) {
                Log::Error("render: cannot start offscreen video: ", SDL_GetError());
                return false;
            }
        }
    } else {
        // Video is already running, so its driver is fixed. What it is decides the mode, whatever
        // the options asked for.
        const char* current = SDL_GetCurrentVideoDriver();
        offscreen = current && std::string(current) == "offscreen";
    }
    // PNG support, unless someone else already started it (then it is theirs to end).
    if (!S().startedImage && !(IMG_Init(0) & IMG_INIT_PNG))
        S().startedImage = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    // SDL reads this hint when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Offscreen, the software renderer draws straight into the window's own surface. Otherwise
    // SDL would try to present that surface through a GPU texture, loading the system GL
    // driver for a window nobody sees.
    if (offscreen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    else SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);

    // High-DPI: the drawable gets the display's real pixels (Screen::pointScaleX says how
    // many per window coordinate). Fullscreen is the desktop's mode on the window's display.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!offscreen) flags |= SDL_WINDOW_SHOWN;
    if (options.fullscreen && !offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int position = offscreen ? SDL_WINDOWPOS_CENTERED : SDL_WINDOWPOS_CENTERED_DISPLAY(DisplayUnderPointer());
    S().window = SDL_CreateWindow(options.title.c_str(), position, position, options.width, options.height, flags);
    if (!S().window) {
        Log::Error("render: cannot create a ", options.width, "x", options.height, " window: ", SDL_GetError());
        StopVideo();
        return false;
    }
    Uint32 rendererFlags = offscreen ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (options.vsync && !offscreen) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    S().renderer = SDL_CreateRenderer(S().window, -1, rendererFlags);
    if (!S().renderer && !offscreen) {
        Log::Warning("render: no accelerated renderer (", SDL_GetError(), "); using the software renderer");
        // This retry also drops the vsync flag. The window stays a visible one, so isOffscreen
        // still answers false.
        S().renderer = SDL_CreateRenderer(S().window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!S().renderer) {
        Log::Error("render: cannot create a renderer: ", SDL_GetError());
        // Undoes the half-finished open, so that isOpen answers false and a later Open starts
        // without an old window.
        SDL_DestroyWindow(S().window);
        S().window = nullptr;
        StopVideo();
        return false;
    }
    S().offscreen = offscreen;
    SDL_SetWindowMinimumSize(S().window, 90, 160);
    // Lets fills and lines with alpha blend over the picture; textures carry a blend mode of their
    // own.
    SDL_SetRenderDrawBlendMode(S().renderer, SDL_BLENDMODE_BLEND);
    // Screen has to hold the real drawable size before anything is laid out or drawn.
    UpdateScreen();
    RenderSystem::Install();
    return true;
}

void Window::Close() {
    // Textures belong to the renderer: free them while it still exists.
    TextureCache::Clear();
    FontCache::Clear();
    RenderSystem::Uninstall();
    if (S().renderer) SDL_DestroyRenderer(S().renderer);
    if (S().window) SDL_DestroyWindow(S().window);
    // The null pointers make isOpen false and turn SetSize, SetFullscreen and HandleEvent into
    // no-ops until the next Open.
    S().renderer = nullptr;
    S().window = nullptr;
    if (S().startedImage) IMG_Quit();
    S().startedImage = false;
    StopVideo();
}

bool Window::isOpen() { return S().window != nullptr; }
bool Window::isOffscreen() { return S().offscreen; }
SDL_Window* Window::sdlWindow() { return S().window; }
SDL_Renderer* Window::sdlRenderer() { return S().renderer; }

bool Window::isFullscreen() {
    return S().window && (SDL_GetWindowFlags(S().window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// Does nothing offscreen. Screen is refreshed even after a failed switch, because UpdateScreen
// reads the flag from the window itself and not from `on`.
void Window::SetFullscreen(bool on) {
    if (!S().window || S().offscreen) return;
    if (SDL_SetWindowFullscreen(S().window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning("render: cannot switch fullscreen ", on ? "on" : "off", ": ", SDL_GetError());
    UpdateScreen();
}

void Window::SetSize(int width, int height) {
    if (!S().window) return;
    SDL_SetWindowSize(S().window, width, height);
    // Updates Screen at once, so callers need not wait for the resize event to come through the
    // frame loop.
    UpdateScreen();
}

// Ignores events of other windows. Moves count as well as resizes, since the window may land on a
// display with another DPI or pixel scale.
void Window::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || !S().window || event.window.windowID != SDL_GetWindowID(S().window)) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            UpdateScreen();
            break;
        default:
            break;
    }
}

}  // namespace hamroll
