// Screenshots: the drawn frame as a PNG of the window's size, bars included.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/RenderFixture.h"

namespace hamroll {
namespace {

// Saves frames and raw pixel rows as PNG files, loads them back with SDL_image and checks size and
// colours, so what is tested is the file and not the window. Other tests cover failed saves, a
// resized window and the debug overlay, which is read straight from the window. The fixture opens
// a 540 x 960 window; a test that needs another size closes or resizes it first. Files go into the
// test's own assets folder.
class ScreenshotTest : public test::RenderTest {};

// Converts to RGBA32 first, so the bytes are red, green, blue, alpha whatever format the file was
// loaded in. Rows are stepped by pitch, which may exceed 4 bytes times the width. Unlike
// ReadPixel, y counts down from the top; x and y must lie inside the picture. The colour is copied
// out before the converted surface is freed.
Color PngPixel(SDL_Surface* s, int x, int yFromTop) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* px = static_cast<const Uint8*>(rgba->pixels) + yFromTop * rgba->pitch + x * 4;
    Color c{px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
    SDL_FreeSurface(rgba);
    return c;
}

TEST_F(ScreenshotTest, WritesTheFrameWithItsBarsAsPng) {
    Window::Close();
    OpenWindow(960, 720);  // 4:3: the room's viewport is 405 px wide in the middle
    Camera* cam = RoomCamera({0.2f, 0.6f, 0.9f, 1});
    // 720 x 9 / 16 = 405 pixels, and 405 / 960 = 0.421875. Centred, the viewport runs from x =
    // 277.5 to 682.5, so the probe at 480 is in the room and those at 10 and 950 are in the bars.
    cam->SetRect({(1 - 0.421875f) / 2, 0, 0.421875f, 1});
    // The test never makes the "shots" folder, so saving has to.
    auto file = assets_.path() / "shots" / "frame.png";
    ASSERT_TRUE(RenderSystem::SaveScreenshot(file));
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 960);
    EXPECT_EQ(png->h, 720);
    EXPECT_COLOR(PngPixel(png, 480, 360), Color(0.2f, 0.6f, 0.9f, 1));
    EXPECT_COLOR(PngPixel(png, 10, 360), RenderSettings::BarColor());
    EXPECT_COLOR(PngPixel(png, 950, 10), RenderSettings::BarColor());
    EXPECT_FLOAT_EQ(PngPixel(png, 10, 10).a, 1.0f) << "screenshots are opaque";
    SDL_FreeSurface(png);
}

TEST_F(ScreenshotTest, BothRowLayoutsWriteTheSameRgbPicture) {
    // Two pixels a row, two rows, with a row end padded past the pixels: red, green / blue, grey.
    const unsigned char rgb[] = {255, 0, 0, 0, 255, 0, 9, 9, 0, 0, 255, 128, 128, 128, 9, 9};
    // The same picture with blue first and a filler byte, 7, after each pixel. A row is 2 x 4 + 2
    // = 10 bytes, against 2 x 3 + 2 = 8 above; taking the padding 9s for pixels would spoil the
    // second row.
    const unsigned char bgrx[] = {0, 0, 255, 7, 0, 255, 0, 7, 9, 9, 255, 0, 0, 7, 128, 128, 128, 7, 9, 9};
    struct Case { PngRows rows; const unsigned char* pixels; int pitch; };
    for (const Case& c : {Case{PngRows::Rgb, rgb, 8}, Case{PngRows::Bgrx, bgrx, 10}}) {
        SCOPED_TRACE(c.pitch);
        auto file = assets_.path() / "rows.png";
        std::string why;
        ASSERT_TRUE(WriteRgbPng(file, c.pixels, 2, 2, c.pitch, why, c.rows)) << why;
        SDL_Surface* png = IMG_Load(file.string().c_str());
        ASSERT_NE(png, nullptr) << IMG_GetError();
        EXPECT_COLOR(PngPixel(png, 0, 0), Color(1, 0, 0, 1));
        EXPECT_COLOR(PngPixel(png, 1, 0), Color(0, 1, 0, 1));
        EXPECT_COLOR(PngPixel(png, 0, 1), Color(0, 0, 1, 1));
        EXPECT_COLOR(PngPixel(png, 1, 1), Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1));
        SDL_FreeSurface(png);
    }
}

TEST_F(ScreenshotTest, AnUnwritablePlaceIsReportedNotThrown) {
    LogCapture log;
    EXPECT_FALSE(RenderSystem::SaveScreenshot(assets_.path()));  // a folder, not a file
    // Counted before the second failure below adds its own message.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(assets_.path().string()));
    // Tear-down closes the window again, so Close has to accept one that is already closed.
    Window::Close();
    EXPECT_FALSE(RenderSystem::SaveScreenshot(assets_.path() / "x.png"));
    EXPECT_TRUE(log.Contains("no window"));
}

TEST_F(ScreenshotTest, ResizingTheWindowResizesTheScreen) {
    unsigned before = Screen::sizeChangeCount();
    Window::SetSize(600, 800);
    // The new size is checked only after a frame has been drawn.
    RenderSystem::DrawFrame();
    EXPECT_EQ(Screen::width(), 600);
    EXPECT_EQ(Screen::height(), 800);
    EXPECT_GT(Screen::sizeChangeCount(), before);
    auto file = assets_.path() / "resized.png";
    ASSERT_TRUE(RenderSystem::SaveScreenshot(file));
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 600);
    EXPECT_EQ(png->h, 800);
    SDL_FreeSurface(png);
}

TEST_F(ScreenshotTest, TheDebugOverlayDrawsOverTheFrameOnlyWhenShown) {
    RoomCamera({0, 0, 0, 1});
    auto brightPixels = [] {
        int n = 0;
        // ReadPixel counts y from the bottom, so 860 to 960 is the top 100 rows. Every second
        // pixel is sampled each way.
        for (int y = 860; y < 960; y += 2)
            for (int x = 0; x < 300; x += 2) n += RenderSystem::ReadPixel(x, y).g > 0.5f;
        return n;
    };
    RenderSystem::DrawFrame();
    EXPECT_EQ(brightPixels(), 0);
    DebugOverlay::SetVisible(true);
    int id = DebugOverlay::AddLine([] { return std::string("bodies 12"); });
    RenderSystem::DrawFrame();
    EXPECT_GT(brightPixels(), 50) << "its text, top left";
    // Lines and visibility outlive the test, so both are undone. The checks above are EXPECTs, so
    // this runs even when one fails.
    DebugOverlay::RemoveLine(id);
    DebugOverlay::SetVisible(false);
}

}  // namespace
}  // namespace hamroll
