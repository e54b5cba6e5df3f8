#pragma once
// The drawable area of the window: its size in pixels and the display's dots per inch.
// The window keeps these up to date (creation, resize, fullscreen); tests set them directly
// to try a screen without opening one.
namespace hamroll {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Dots per inch of the display the window is on; 0 when the platform does not say.
    static float dpi() { return dpi_; }
    static bool fullScreen() { return fullScreen_; }
    // Drawable pixels per window coordinate (mouse events come in window coordinates): 1, or
    // 2 on a high-DPI window whose drawable is twice its size.
    static float pointScaleX() { return pointScaleX_; }
    static float pointScaleY() { return pointScaleY_; }
    static void SetPointScale(float x, float y) { pointScaleX_ = x > 0 ? x : 1; pointScaleY_ = y > 0 ? y : 1; }
    // Grows by one whenever the size changes, so fitters can notice a resize.
    static unsigned sizeChangeCount() { return changes_; }

    static void SetSize(int width, int height);
    static void SetDpi(float dpi) { dpi_ = dpi < 0 ? 0 : dpi; }
    static void SetFullScreenFlag(bool on) { fullScreen_ = on; }

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline float dpi_ = 0;
    static inline bool fullScreen_ = false;
    static inline float pointScaleX_ = 1, pointScaleY_ = 1;
    static inline unsigned changes_ = 0;
};

}  // namespace hamroll
