// Camera fitting: the viewport, the bars and the room bounds for the screen shapes the game
// meets, refits on request and on resize, and the dpi-based drag threshold.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/input/Input.h"
#include "game/player/CameraAutoResizer.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/UIManager.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

class CameraAutoResizerTest : public test::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        BuildScene();
    }
    // The main camera and an interface root with four bars.
    void BuildScene() {
        camera_ = Camera::CreateMain();
        GameObject* ui = GameObject::Create("UIRoot");
        canvas_ = ui->AddComponent<Canvas>();
        root_ = ui->AddComponent<RectTransform>();
        for (auto*& bar : bars_) bar = GameObject::Create("Bar", &ui->transform())->AddComponent<RectTransform>();
    }
    void TearDown() override {
        Screen::SetSize(540, 960);
        Screen::SetDpi(0);
        RuntimeTest::TearDown();
    }
    CameraAutoResizer* AddResizer() {
        auto* fit = camera_->gameObject().AddComponent<CameraAutoResizer>();
        fit->SetLetterBoxes(bars_[0], bars_[1], bars_[2], bars_[3]);
        fit->SetUIRect(root_);
        return fit;
    }
    Camera* camera_ = nullptr;
    Canvas* canvas_ = nullptr;
    RectTransform* root_ = nullptr;
    RectTransform* bars_[4]{};  // left, right, up, down
};

TEST_F(CameraAutoResizerTest, FitsTheRoomIntoEachScreenShape) {
    struct Case {
        int w, h;
        Rect viewport;
        float maxWidth, maxHeight, left, right, bottom, top;
        bool sideBars;  // left/right active (else up/down)
        Vector2 barSize;  // in pixels; divided by the canvas scale below
    };
    const Case cases[] = {
        {1080, 1920, {0, 0, 1, 1}, 1080, 1920, 0, 1080, 0, 1920, true, {0, 1920}},
        {1080, 2400, {0, 0.1f, 1, 0.8f}, 1080, 1920, 0, 1080, 240, 2160, false, {1080, 240}},
        {1200, 1600, {0.125f, 0, 0.75f, 1}, 900, 1600, 150, 1050, 0, 1600, true, {150, 1600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetSize(c.w, c.h);
        Runtime::Reset();
        BuildScene();
        // An interface scale other than 1 (the larger side), so pixels and units differ.
        canvas_->SetScreenMatchMode(Canvas::ScreenMatchMode::Shrink);
        canvas_->SetReferenceResolution({1, 1});
        CameraAutoResizer* fit = AddResizer();
        fit->Refresh();
        Runtime::Step();
        Rect v = camera_->rect();
        EXPECT_NEAR(v.x, c.viewport.x, 1e-5f);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-5f);
        EXPECT_NEAR(v.width, c.viewport.width, 1e-5f);
        EXPECT_NEAR(v.height, c.viewport.height, 1e-5f);
        EXPECT_NEAR(fit->MaxWidth(), c.maxWidth, 1e-2f);
        EXPECT_NEAR(fit->MaxHeight(), c.maxHeight, 1e-2f);
        EXPECT_NEAR(fit->RoomLeft(), c.left, 1e-2f);
        EXPECT_NEAR(fit->RoomRight(), c.right, 1e-2f);
        EXPECT_NEAR(fit->RoomBottom(), c.bottom, 1e-2f);
        EXPECT_NEAR(fit->RoomTop(), c.top, 1e-2f);
        float scale = canvas_->scaleFactor();
        EXPECT_NEAR(fit->ScreenWidth(), c.w / scale, 1e-3f);
        EXPECT_NEAR(fit->ScreenHeight(), c.h / scale, 1e-3f);
        RectTransform* shown[2] = {c.sideBars ? bars_[0] : bars_[2], c.sideBars ? bars_[1] : bars_[3]};
        RectTransform* hidden[2] = {c.sideBars ? bars_[2] : bars_[0], c.sideBars ? bars_[3] : bars_[1]};
        for (RectTransform* bar : shown) {
            EXPECT_TRUE(bar->gameObject().activeSelf());
            EXPECT_NEAR(bar->sizeDelta().x, c.barSize.x / scale, 1e-3f);
            EXPECT_NEAR(bar->sizeDelta().y, c.barSize.y / scale, 1e-3f);
        }
        for (RectTransform* bar : hidden) EXPECT_FALSE(bar->gameObject().activeSelf());
        // The room's corners are the room bounds on screen.
        Vector3 bottomLeft = camera_->WorldToScreenPoint({0, 0}), topRight = camera_->WorldToScreenPoint({18, 32});
        EXPECT_NEAR(bottomLeft.x, fit->RoomLeft(), 1e-2f);
        EXPECT_NEAR(bottomLeft.y, fit->RoomBottom(), 1e-2f);
        EXPECT_NEAR(topRight.x, fit->RoomRight(), 1e-2f);
        EXPECT_NEAR(topRight.y, fit->RoomTop(), 1e-2f);
    }
}

TEST_F(CameraAutoResizerTest, BarsSitOnTheOutsideOfTheRoom) {
    Screen::SetSize(1080, 2400);
    CameraAutoResizer* fit = AddResizer();
    fit->Refresh();
    Runtime::Step();
    // Top and bottom bars: one hangs from the top edge, the other stands on the bottom edge.
    Rect a = bars_[2]->ScreenRect(), b = bars_[3]->ScreenRect();
    Rect lower = a.y < b.y ? a : b, upper = a.y < b.y ? b : a;
    EXPECT_NEAR(lower.y, 0, 1e-2f);
    EXPECT_NEAR(lower.yMax(), fit->RoomBottom(), 1e-2f);
    EXPECT_NEAR(upper.y, fit->RoomTop(), 1e-2f);
    EXPECT_NEAR(upper.yMax(), 2400, 1e-2f);
    EXPECT_NEAR(lower.width, 1080, 1e-2f);
}

// The game's own fit (the interface root's global layer) brings its bars and interface root.
TEST_F(CameraAutoResizerTest, TheGameInterfaceCoversTheOutsideOfTheRoom) {
    Runtime::Reset();
    RenderSystem::RegisterComponents();
    Animator::RegisterComponent();
    camera_ = Camera::CreateMain();
    Screen::SetSize(1200, 1600);
    GameObject::Create("UIManager")->AddComponent<UIManager>();
    Runtime::Step();
    CameraAutoResizer* fit = GlobalUIManager::CurrentCamera();
    ASSERT_NE(fit, nullptr);
    ASSERT_NE(fit->uiRect(), nullptr);
    EXPECT_NE(fit->uiRect()->canvas(), nullptr);
    for (RectTransform* bar : {fit->UILetterBoxLeft(), fit->UILetterBoxRight(), fit->UILetterBoxUp(), fit->UILetterBoxDown()}) {
        ASSERT_NE(bar, nullptr);
        EXPECT_NE(bar->GetComponent<Image>(), nullptr);
    }
    // Bars left and right, exactly over the 150 pixels on each side of the 900-pixel room.
    EXPECT_FALSE(fit->UILetterBoxUp()->gameObject().activeInHierarchy());
    Rect a = fit->UILetterBoxLeft()->ScreenRect(), b = fit->UILetterBoxRight()->ScreenRect();
    Rect left = a.x < b.x ? a : b, right = a.x < b.x ? b : a;
    EXPECT_NEAR(left.x, 0, 0.5f);
    EXPECT_NEAR(left.xMax(), 150, 0.5f);
    EXPECT_NEAR(right.x, 1050, 0.5f);
    EXPECT_NEAR(right.xMax(), 1200, 0.5f);
    EXPECT_NEAR(left.height, 1600, 0.5f);
    EXPECT_NEAR(camera_->rect().x, 0.125f, 1e-5f);
}

TEST_F(CameraAutoResizerTest, RefitsAtTheEndOfTheFrameWhenAskedOrResized) {
    Screen::SetSize(1080, 1920);
    CameraAutoResizer* fit = AddResizer();  // fits once at creation
    EXPECT_TRUE(fit->IsRefreshComplete());
    EXPECT_NEAR(fit->RoomTop(), 1920, 1e-2f);

    // A new window shape is noticed without being asked.
    Screen::SetSize(1080, 2400);
    Runtime::Step();
    EXPECT_NEAR(fit->RoomBottom(), 240, 1e-2f);
    EXPECT_NEAR(camera_->rect().y, 0.1f, 1e-5f);
    EXPECT_TRUE(fit->IsRefreshComplete());

    // Refresh waits for the end of the frame.
    camera_->SetRect({0, 0, 1, 1});
    fit->Refresh();
    EXPECT_FALSE(fit->IsRefreshComplete());
    EXPECT_FLOAT_EQ(camera_->rect().y, 0);
    Runtime::Step();
    EXPECT_TRUE(fit->IsRefreshComplete());
    EXPECT_NEAR(camera_->rect().y, 0.1f, 1e-5f);

    // Without a request or a resize, nothing is refitted.
    camera_->SetRect({0, 0, 1, 1});
    Runtime::Steps(3);
    EXPECT_FLOAT_EQ(camera_->rect().y, 0);

    // Moved to a display of another density: refitted, with that display's drag threshold.
    Screen::SetDpi(160);
    Runtime::Step();
    EXPECT_NEAR(camera_->rect().y, 0.1f, 1e-5f);
    EXPECT_EQ(Input::dragThreshold(), 31);
}

TEST_F(CameraAutoResizerTest, DragThresholdIsHalfACentimetre) {
    struct Case { float dpi; int threshold; };
    const Case cases[] = {{400, 78}, {160, 31}, {96, 18}, {480, 94}};
    for (const Case& c : cases) EXPECT_EQ(CameraAutoResizer::DragThresholdForDpi(c.dpi), c.threshold) << c.dpi;
    // The fit sets the one threshold the touch controls read.
    Screen::SetDpi(400);
    CameraAutoResizer* fit = AddResizer();
    EXPECT_EQ(Input::dragThreshold(), 78);
    // A screen that does not report its dpi keeps the threshold (0 would make every touch a drag).
    Screen::SetDpi(0);
    fit->RefreshDPI();
    EXPECT_EQ(Input::dragThreshold(), 78);
}

}  // namespace
}  // namespace hamroll
