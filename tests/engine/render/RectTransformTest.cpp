// Screen-space placement: anchors, pivots and sizes within the parent, and canvas scaling.
#include <gtest/gtest.h>

#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

// Works out the rectangles of UI elements and compares them with values computed by hand. The
// first test nests a child in a panel in a canvas and moves the child through several anchor and
// pivot settings; the second keeps one box and changes the window size and the canvas's match
// settings. Screen size is shared between tests, so the fixture puts 540 x 960 back after each
// one, ahead of the base tear-down.
class RectTransformTest : public test::RuntimeTest {
protected:
    void TearDown() override {
        Screen::SetSize(540, 960);
        RuntimeTest::TearDown();
    }
};

void ExpectRect(Rect r, Rect e) {
    EXPECT_NEAR(r.x, e.x, 1e-3f);
    EXPECT_NEAR(r.y, e.y, 1e-3f);
    EXPECT_NEAR(r.width, e.width, 1e-3f);
    EXPECT_NEAR(r.height, e.height, 1e-3f);
}

TEST_F(RectTransformTest, PlacesElementsByAnchorPivotPositionAndSize) {
    Screen::SetSize(1080, 1920);
    GameObject* root = GameObject::Create("UI");
    root->AddComponent<Canvas>();
    auto* panel = GameObject::Create("Panel", &root->transform())->AddComponent<RectTransform>();
    auto* child = GameObject::Create("Child", &panel->transform())->AddComponent<RectTransform>();
    panel->SetAnchors({0.5f, 0.5f});
    panel->SetSizeDelta({400, 200});
    panel->SetAnchoredPosition({100, -50});
    // The canvas centre (540, 960) moved by (100, -50) is (640, 910); half of 400 x 200 back from
    // there gives the corner (440, 810).
    ExpectRect(panel->rect(), {440, 810, 400, 200});

    struct Case { const char* name; Vector2 anchorMin, anchorMax, pivot, position, size; Rect expected; };
    // The panel spans x 440 to 840 and y 810 to 1010. For the top right corner, 840 - 10 - 100 =
    // 730 and 1010 - 10 - 50 = 950. Where the anchors are apart, the size is added to the span
    // between them: stretched, 400 - 20 = 380 and 200 - 20 = 180.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 885, 100, 50}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {730, 950, 100, 50}},
        {"bottom left, pivot centre", {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {20, 20}, {430, 800, 20, 20}},
        {"stretched, inset 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {450, 820, 380, 180}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {440, 980, 400, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetAnchoredPosition(c.position);
        child->SetSizeDelta(c.size);
        ExpectRect(child->rect(), c.expected);
    }
    // SetSize gives the size whatever the anchors.
    child->SetAnchors({0, 0}, {1, 1});
    // As a size delta, 50 x 60 would give 450 x 260 with these anchors, because the panel's 400 x
    // 200 is added.
    child->SetSize({50, 60});
    EXPECT_NEAR(child->rect().width, 50, 1e-3f);
    EXPECT_NEAR(child->rect().height, 60, 1e-3f);
}

TEST_F(RectTransformTest, CanvasesScaleTheReferenceLayoutToTheWindow) {
    GameObject* root = GameObject::Create("UI");
    auto* canvas = root->AddComponent<Canvas>();
    auto* box = GameObject::Create("Box", &root->transform())->AddComponent<RectTransform>();
    // Pinned to the bottom left with the full reference size, the box's screen rectangle shows the
    // scale directly.
    box->SetAnchors({0, 0});
    box->SetPivot({0, 0});
    box->SetSizeDelta({1080, 1920});
    struct Case { int w, h; Canvas::ScreenMatchMode mode; float match, scale; };
    // The two candidate scales are w / 1080 and h / 1920. Match 0 takes the first and 1 the
    // second, as 2400 / 1920 = 1.25. Expand takes the smaller, 720 / 1920 = 0.375, so the whole
    // layout fits; Shrink takes the larger, 960 / 1080.
    const Case cases[] = {
        {1080, 1920, Canvas::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1},
        {540, 960, Canvas::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.5f},
        {1080, 2400, Canvas::ScreenMatchMode::MatchWidthOrHeight, 0, 1},
        {1080, 2400, Canvas::ScreenMatchMode::MatchWidthOrHeight, 1, 1.25f},
        {2160, 960, Canvas::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1},  // 2 and 0.5: halfway in log space
        {960, 720, Canvas::ScreenMatchMode::Expand, 0, 0.375f},
        {960, 720, Canvas::ScreenMatchMode::Shrink, 0, 960 / 1080.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetSize(c.w, c.h);
        canvas->SetScreenMatchMode(c.mode);
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        // The canvas is measured in layout units, the window divided by the scale: 960 x 720 at
        // 0.375 is 2560 x 1920, while the box covers 405 x 720 pixels.
        ExpectRect(canvas->rect(), {0, 0, c.w / c.scale, c.h / c.scale});
        ExpectRect(box->ScreenRect(), {0, 0, 1080 * c.scale, 1920 * c.scale});
    }
}

}  // namespace
}  // namespace hamroll
