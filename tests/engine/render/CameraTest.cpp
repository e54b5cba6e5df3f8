// Camera conversions: world <-> screen (origin bottom left) through the viewport rectangle.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

class CameraTest : public test::RuntimeTest {
protected:
    void TearDown() override {
        Screen::SetSize(540, 960);
        RuntimeTest::TearDown();
    }
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(CameraTest, RoomCornersLandOnTheViewportCorners) {
    struct Case { int w, h; Rect viewport; };
    const Case cases[] = {
        {1080, 1920, {0, 0, 1, 1}},
        {1080, 2400, {0, 0.1f, 1, 0.8f}},    // bars above and below
        {1200, 1600, {0.125f, 0, 0.75f, 1}},  // bars left and right
    };
    Camera* cam = Camera::CreateMain();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetSize(c.w, c.h);
        cam->SetRect(c.viewport);
        Rect px = cam->pixelRect();
        ExpectNear(cam->WorldToScreenPoint({0, 0}), {px.x, px.y});
        ExpectNear(cam->WorldToScreenPoint({18, 32}), {px.xMax(), px.yMax()});
        ExpectNear(cam->WorldToScreenPoint({9, 16}), {px.x + px.width / 2, px.y + px.height / 2});
        // The room is 9:16 and so is the viewport: one unit is as wide as it is high.
        EXPECT_NEAR(cam->WorldRect().width, RenderSettings::kRoomWidth, 1e-3f);
        Vector3 world{4.25f, 27.5f, 3};
        Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world));
        ExpectNear(back, world);
        EXPECT_NEAR(back.z, world.z, 1e-4f);
    }
}

TEST_F(CameraTest, ReferenceScreenShowsSixtyPixelsPerUnit) {
    Screen::SetSize(1080, 1920);
    Camera* cam = Camera::CreateMain();
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), RenderSettings::kReferencePixelsPerUnit);
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 60.0f);
    // A camera moved and zoomed: its position is the centre, orthographicSize the half-height.
    cam->transform().SetPosition({100, -50, -10});
    cam->SetOrthographicSize(8);
    ExpectNear(cam->ViewportToWorldPoint({0, 0, 0}), {100 - 4.5f, -58});
    ExpectNear(cam->WorldToViewportPoint({100, -50}), {0.5f, 0.5f});
    ExpectNear(cam->ScreenToWorldPoint({1080, 1920}), {104.5f, -42});
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndSkipsDisabledOnes) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto* plain = GameObject::Create("Plain")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), plain);
    Camera* tagged = Camera::CreateMain();
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), plain);
    plain->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace hamroll
