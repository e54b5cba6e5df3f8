// What the toolkit's drawing hooks put on screen: group opacity and scale, masks, nine-slice
// corners and the widget looks, read back from an offscreen window.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/SlicedImage.h"
#include "tests/engine/render/RenderFixture.h"

namespace hamroll::test {
namespace {

const Color kBlue{0, 0, 1, 1};

class WidgetDrawTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        root_ = GameObject::Create("Canvas");
        root_->AddComponent<Canvas>();  // 540 x 960 window: 0.5 px per interface unit
        GameObject* back = GameObject::Create("Back", &root_->transform());
        // The window spans 1080 x 1920 units, so this covers all of it and a pixel no test element
        // reaches reads black.
        Box(back, {0, 0}, {4000, 4000});
        back->AddComponent<Image>()->SetColor(Color::Black());
    }
    // A rectangle of `size` units centred `pos` units from the canvas centre.
    static RectTransform* Box(GameObject* o, Vector2 pos, Vector2 size) { return ui::Place(o, {0.5f, 0.5f}, pos, size); }
    GameObject* Child(const char* name, GameObject* parent, Vector2 pos, Vector2 size, Color color) {
        GameObject* o = GameObject::Create(name, &(parent ? parent : root_)->transform());
        Box(o, pos, size);
        o->AddComponent<Image>()->SetColor(color);
        return o;
    }
    // Window pixel of a point given in units from the canvas centre.
    static Color At(float ux, float uy) {
        // (270, 480) is the middle of the window, and rows count upwards as the units do: At(150,
        // 150) reads pixel (345, 555), above and to the right of the centre.
        return RenderSystem::ReadPixel(static_cast<int>(270 + ux * 0.5f), static_cast<int>(480 + uy * 0.5f));
    }
    GameObject* root_ = nullptr;
};

TEST_F(WidgetDrawTest, GroupOpacityAndScaleReachEveryChild) {
    GameObject* panel = Child("Panel", nullptr, {0, 0}, {400, 400}, Color::White());
    Child("Inner", panel, {0, 0}, {100, 100}, Color::Red());
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    RenderSystem::DrawFrame();
    // White at half opacity over black.
    EXPECT_COLOR(At(150, 150), (Color{0.5f, 0.5f, 0.5f, 1}));
    // The group's alpha is applied to panel and child in turn: red at half over the 0.5 grey gives
    // 0.5 + 0.25 = 0.75 in red and 0.25 in the others. Fading the finished group as one picture
    // would give (0.5, 0, 0) instead.
    EXPECT_COLOR(At(0, 0), (Color{0.75f, 0.25f, 0.25f, 1})) << "each element fades over what is under it";
    group->alpha = 1;
    group->scale = 0.5f;
    RenderSystem::DrawFrame();
    // At half scale the panel reaches 100 units from the centre instead of 200, and the child 25
    // instead of 50. The probes sit on either side of those edges.
    EXPECT_COLOR(At(150, 150), Color::Black()) << "outside the shrunk panel";
    EXPECT_COLOR(At(90, 90), Color::White());
    EXPECT_COLOR(At(20, 20), Color::Red()) << "the child shrinks about the panel's pivot too";
    EXPECT_COLOR(At(40, 0), Color::White());
}

// An element's own transform scales about its pivot and turns counter-clockwise about it;
// children take both over. Points are in units from the canvas centre.
TEST_F(WidgetDrawTest, OwnScaleAndTurnDrawAboutThePivot) {
    struct Probe { Vector2 at; Color color; };
    struct Case {
        const char* what;
        Vector2 size, pivot, scale;
        float degrees;
        std::vector<Probe> probes;
    };
    const Color black = Color::Black(), red = Color::Red();
    // Probes lie just inside and outside the expected edges. Halved, 400 x 200 reaches 100 and 50
    // units from the centre. Stretched from the left, 200 units become 0 to 400 in x. A quarter
    // turn sends (x, y) to (-y, x), so the bar turned about its corner covers x from -100 to 0 and
    // y from 0 to 200.
    const Case cases[] = {
        {"halved about the centre", {400, 200}, {0.5f, 0.5f}, {0.5f, 0.5f}, 0,
         {{{90, 0}, red}, {{110, 0}, black}, {{0, 40}, red}, {{0, 60}, black}}},
        {"stretched from the left edge", {200, 200}, {0, 0.5f}, {2, 0.5f}, 0,
         {{{-10, 0}, black}, {{10, 0}, red}, {{390, 0}, red}, {{410, 0}, black}, {{100, 60}, black}}},
        {"turned a quarter", {400, 100}, {0.5f, 0.5f}, {1, 1}, 90,
         {{{0, 190}, red}, {{150, 0}, black}, {{0, -190}, red}, {{-150, 0}, black}}},
        {"turned about a corner", {200, 100}, {0, 0}, {1, 1}, 90,
         {{{-150, 50}, black}, {{-20, 150}, red}, {{-80, 20}, red}, {{20, 20}, black}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = Child("Bar", nullptr, {0, 0}, c.size, red);
        // The pivot sits at the canvas centre.
        o->GetComponent<RectTransform>()->SetPivot(c.pivot);
        o->transform().SetLocalScale({c.scale.x, c.scale.y, 1});
        o->transform().SetLocalRotation(Quaternion::AngleZ(c.degrees));
        RenderSystem::DrawFrame();
        for (const Probe& p : c.probes) EXPECT_COLOR(At(p.at.x, p.at.y), p.color) << "at " << p.at.x << ", " << p.at.y;
        // The canvas is shared by the cases, so a bar left active would still show under the next
        // one's black probes.
        o->SetActive(false);
    }
}

TEST_F(WidgetDrawTest, ChildrenTakeOverTheirParentsScaleAndTurn) {
    GameObject* parent = Child("Parent", nullptr, {0, 0}, {100, 100}, Color::White());
    GameObject* child = Child("Child", parent, {100, 0}, {50, 50}, Color::Red());
    // Without a sprite it shows as a plain block of its colour.
    SlicedImage* ring = GameObject::Create("Ring", &child->transform())->AddComponent<SlicedImage>();
    Box(&ring->gameObject(), {0, 0}, {20, 20});
    ring->color = kBlue;
    parent->transform().SetLocalScale({2, 2, 1});
    RenderSystem::DrawFrame();
    // Doubling puts the parent's edge at 100. The child's centre moves from 100 to 200 and its
    // width from 50 to 100, so it spans 150 to 250; the ring inside it spans 180 to 220.
    EXPECT_COLOR(At(90, 0), Color::White()) << "the parent doubled";
    EXPECT_COLOR(At(160, 0), Color::Red()) << "the child moved out and doubled with it";
    EXPECT_COLOR(At(260, 0), Color::Black());
    EXPECT_COLOR(At(215, 0), kBlue) << "and its own child too";
    EXPECT_COLOR(At(185, 0), kBlue);
    parent->transform().SetLocalRotation(Quaternion::AngleZ(90));
    RenderSystem::DrawFrame();
    // The child's centre goes from (200, 0) to (0, 200), leaving its old place black.
    EXPECT_COLOR(At(0, 160), Color::Red()) << "a quarter turn carries the child above";
    EXPECT_COLOR(At(200, 0), Color::Black());
    EXPECT_COLOR(At(0, 200), kBlue);
}

// A turned picture: the test picture's halves (red left, blue right) and its green bottom.
TEST_F(WidgetDrawTest, ATurnedPictureShowsItsSidesWhereTheTurnPutsThem) {
    GameObject* o = GameObject::Create("Picture", &root_->transform());
    Box(o, {0, 0}, {200, 200});
    o->AddComponent<Image>()->SetSprite(SplitSvg());
    o->transform().SetLocalRotation(Quaternion::AngleZ(90));
    RenderSystem::DrawFrame();
    // A counter-clockwise quarter turn sends (x, y) to (-y, x): the left half's (-60, 0) lands on
    // (0, -60), and the bottom's (0, -85) on (85, 0).
    EXPECT_COLOR(At(0, -60), Color::Red()) << "the left half went down";
    EXPECT_COLOR(At(0, 60), kBlue) << "the right half went up";
    EXPECT_COLOR(At(85, 0), Color::Green()) << "the bottom went right";
    // Turned back, this point is (-40, 85), the upper part of the left half, so it is red and not
    // green.
    EXPECT_COLOR(At(-85, -40), Color::Red());
}

TEST_F(WidgetDrawTest, MaskClipsChildrenToItsRectangle) {
    GameObject* view = GameObject::Create("View", &root_->transform());
    Box(view, {0, 0}, {200, 200});
    view->AddComponent<Mask>();
    Child("Wide", view, {0, 0}, {1000, 100}, Color::Red());
    // Drawn after the masked view and wholly outside its rectangle (x from 250 to 350 against -100
    // to 100), so a clip left in force would hide it.
    Child("After", nullptr, {300, 0}, {100, 100}, kBlue);
    RenderSystem::DrawFrame();
    EXPECT_COLOR(At(0, 0), Color::Red());
    EXPECT_COLOR(At(90, 0), Color::Red());
    EXPECT_COLOR(At(150, 0), Color::Black()) << "clipped";
    EXPECT_COLOR(At(300, 0), kBlue) << "the clip ends with the mask's children";
}

TEST_F(WidgetDrawTest, NineSliceCornersKeepTheirSize) {
    // 16 x 16: a 4-pixel red frame around a blue centre.
    std::string sprite = WriteSvg("frame", R"(<rect width="16" height="16" fill="#ff0000"/>)"
                                           R"(<rect x="4" y="4" width="8" height="8" fill="#0000ff"/>)");
    GameObject* o = GameObject::Create("Panel", &root_->transform());
    Box(o, {0, 0}, {800, 400});
    auto* s = o->AddComponent<SlicedImage>();
    s->sprite = sprite;
    // Measured in pixels of the picture; cornerScale turns them into interface units.
    s->border = {4, 4, 4, 4};
    s->cornerScale = 10;  // 40 units = 20 window pixels of frame on every side
    RenderSystem::DrawFrame();
    EXPECT_COLOR(At(-390, 0), Color::Red());
    EXPECT_COLOR(At(-366, 0), Color::Red());
    EXPECT_COLOR(At(-350, 190), Color::Red());
    // The panel's edge is at -400 and the frame ends at -360. Stretching the whole picture would
    // make each of its pixels 800 / 16 = 50 units wide and the frame 200, so this point would be
    // red.
    EXPECT_COLOR(At(-350, 0), kBlue) << "the frame does not stretch with the width";
    EXPECT_COLOR(At(0, 150), kBlue);
    // The top edge is at 200 and the frame reaches down to 160, so 185 is frame while 150 above is
    // centre.
    EXPECT_COLOR(At(0, 185), Color::Red());
}

TEST_F(WidgetDrawTest, WidgetLooksShowDisabledPressedAndFocused) {
    GameObject* o = Child("Button", nullptr, {0, 0}, {400, 200}, Color::White());
    auto* b = o->AddComponent<Button>();
    RenderSystem::DrawFrame();
    EXPECT_COLOR(At(0, 0), Color::White());
    b->interactable = false;
    RenderSystem::DrawFrame();
    Color grey = At(0, 0);
    EXPECT_LT(grey.r, 0.7f) << "disabled is greyed";
    b->interactable = true;
    b->FlashPressed();
    RenderSystem::DrawFrame();
    EXPECT_LT(At(0, 0).r, 0.9f) << "pressed is darker";
    // The button's edge is at 200 units when unpressed, so black at 195 needs a drawn scale below
    // 195 / 200 = 0.975.
    EXPECT_COLOR(At(195, 0), Color::Black()) << "and a little smaller";
    EventSystem::SetFocus(b);
    EventSystem::SetFocusVisible(true);
    Resources::SetRoot(AssetsDir());
    RenderSystem::DrawFrame();
    // The ring's stroke lies within 10 units outside the button's top edge.
    auto ringSeen = [] {
        // One unit is half a pixel, so no pixel row is skipped. Asking for much red and little
        // blue rules out both the white button and the black background.
        for (float y = 100; y <= 112; y += 1)
            if (At(0, y).r > 0.5f && At(0, y).b < 0.5f) return true;
        return false;
    };
    EXPECT_TRUE(ringSeen());
    EventSystem::SetFocusVisible(false);
    RenderSystem::DrawFrame();
    EXPECT_FALSE(ringSeen());
}

}  // namespace
}  // namespace hamroll::test
