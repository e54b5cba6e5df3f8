#pragma once
// Draws the world and the screen-space layer in the Runtime's Render phase (a FrameHook that
// Window::Open installs), then presents the frame.
//
// A frame: the whole window is cleared to the bar colour; each enabled camera (by depth)
// clears its viewport to its background and draws the world drawers (sprites, tile maps,
// lines) clipped to it, back to front (RenderQueue); then every root canvas draws its Images
// and Texts in hierarchy order over the whole window; then the debug overlay when shown.
//
// Offscreen runs do not have to draw every step: the frame loop turns drawing off (SetDrawEnabled)
// for the steps nobody sees, and DrawFrame / SaveScreenshot draw on demand.
#include <cstdint>
#include <filesystem>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace hamroll {

class RenderSystem : public FrameHook {
public:
    static RenderSystem& Instance();
    static void Install();
    static void Uninstall();

    // Registers every render component type with ComponentRegistry (for templates).
    static void RegisterComponents();

    // Whether the Render phase draws and presents (default on).
    static void SetDrawEnabled(bool enabled);
    static bool drawEnabled();

    // Draws the current state into the back buffer without presenting it.
    static void DrawFrame();
    // Draws the frame and writes it as a PNG (folders are created). False, with one log
    // line, when there is no window or the file cannot be written.
    static bool SaveScreenshot(const std::filesystem::path& file);
    // The colour of one pixel of the last drawn frame, window pixels from the bottom left.
    // Transparent black when there is no window or the point is outside it.
    static Color ReadPixel(int x, int y);
    // How many draw calls the last frame made (sprites, tiles, text runs...).
    static int lastDrawCount();

    // One texture copy of a frame, as SDL was asked for it.
    struct DrawnQuad {
        SDL_Texture* texture = nullptr;
        SDL_FRect dst{};
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color tint{};
    };
    // For benchmarks: while `into` is set, every texture copy of the frames drawn is appended
    // to it, tile maps drawn tile by tile. Null stops recording.
    static void RecordDraws(std::vector<DrawnQuad>* into);

    void Render() override;
};

}  // namespace hamroll
