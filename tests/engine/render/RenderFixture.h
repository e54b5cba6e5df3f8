#pragma once
// A fresh runtime with an offscreen window (software renderer) and a private assets folder
// for pictures a test writes itself. Drawing happens on demand (RenderSystem::DrawFrame).
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "tests/support/TestSupport.h"

namespace hamroll::test {

class RenderTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        OpenWindow(540, 960);
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        Window::Close();
        Resources::SetRoot(AssetsDir());
    }
    void OpenWindow(int width, int height) {
        WindowOptions options;
        options.width = width;
        options.height = height;
        options.headless = true;
        ASSERT_TRUE(Window::Open(options));
        RenderSystem::SetDrawEnabled(false);
    }
    // Writes `<name>.svg` (a 16 x 16 picture with the given body) into the test's assets folder
    // and points resources there. Returns the sprite path.
    std::string WriteSvg(const std::string& name, const std::string& body) {
        std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)";
        svg.append(body).append("</svg>");
        assets_.Write(name + ".svg", svg);
        Resources::SetRoot(assets_.path());
        return name;
    }
    // Left half red, right half blue; bottom quarter green (so flips on both axes show).
    std::string SplitSvg() {
        return WriteSvg("split", R"(<rect x="0" y="0" width="8" height="12" fill="#ff0000"/>)"
                                 R"(<rect x="8" y="0" width="8" height="12" fill="#0000ff"/>)"
                                 R"(<rect x="0" y="12" width="16" height="4" fill="#00ff00"/>)");
    }
    std::string SolidSvg(const std::string& name, const std::string& hex) {
        std::string rect = R"(<rect x="0" y="0" width="16" height="16" fill=")";
        rect.append(hex).append(R"("/>)");
        return WriteSvg(name, rect);
    }
    // The room camera (18 x 32 units over the whole 540 x 960 window: 30 px per unit).
    Camera* RoomCamera(Color background = {0, 0, 0, 1}) {
        Camera* cam = Camera::CreateMain();
        cam->SetBackgroundColor(background);
        return cam;
    }
    static Color PixelAtWorld(const Camera& cam, Vector2 world) {
        Vector3 s = cam.WorldToScreenPoint(world);
        return RenderSystem::ReadPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    TempDir assets_;
};

inline bool Near(Color a, Color b, float tolerance = 0.06f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

inline std::string Describe(Color c) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", c.r, c.g, c.b);
    return text;
}

#define EXPECT_COLOR(actual, expected) \
    EXPECT_TRUE(::hamroll::test::Near((actual), (expected))) << #actual " = " << ::hamroll::test::Describe(actual)

}  // namespace hamroll::test
