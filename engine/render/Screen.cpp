/*
 * Holds the window's size at 1 x 1 or more and counts only real changes.
 */
#include "engine/render/Screen.h"

namespace hamroll {

void Screen::SetSize(int width, int height) {
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    ++changes_;
}

}  // namespace hamroll
