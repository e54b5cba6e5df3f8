// Input routing to widgets: focus by keyboard and pad, pointer presses, scopes, and the
// widgets that use the arrows or drags themselves.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/FontCache.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/render/Text.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/Toggle.h"
#include "tests/support/TestSupport.h"

namespace hamroll::test {
namespace {

// Drives widgets with simulated input and frame steps, without drawing. Input given between two
// steps is seen by the next one, so each helper steps after every change; pressed_ collects the
// names of clicked buttons in order.
class WidgetInputTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Screen::SetSize(540, 960);  // canvas scale 0.5: interface units are half pixels
        // Input state is shared by the whole process, so it is cleared on both sides of a test: a
        // key left down by one would otherwise be held in the next.
        Input::Clear();
        root_ = GameObject::Create("Canvas");
        root_->AddComponent<Canvas>();
    }
    void TearDown() override {
        Input::Clear();
        RuntimeTest::TearDown();
        FontCache::Clear();  // labels measured their text
    }
    static RectTransform* Place(GameObject* o, Vector2 pos, Vector2 size) { return ui::Place(o, {0.5f, 0.5f}, pos, size); }
    // A button at `pos` (interface units from the canvas centre) counting its presses.
    Button* AddButton(const std::string& name, Vector2 pos, Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent ? parent : &root_->transform());
        Place(o, pos, {200, 120});
        auto* b = o->AddComponent<Button>();
        // The name is copied into the handler because the parameter is gone by the time a click
        // comes.
        b->onClick = [this, name] { pressed_.push_back(name); };
        return b;
    }
    // Key down and key up each get a frame of their own, so two calls in a row count as two
    // presses. Shift goes down before the key and is still down in the frame that sees it.
    static void Press(KeyCode key, bool shift = false) {
        if (shift) Input::SimulateKey(KeyCode::LeftShift, true);
        Input::SimulateKey(key, true);
        Runtime::Step();
        Input::SimulateKey(key, false);
        if (shift) Input::SimulateKey(KeyCode::LeftShift, false);
        Runtime::Step();
    }
    // In window pixels, the units the simulated pointer uses, not interface units.
    static Vector2 At(const Component& c) { return c.GetComponent<RectTransform>()->ScreenRect().center(); }
    // One frame for the press, one for each step and one for the release. The number of steps
    // therefore sets the speed: the same distance in fewer steps is a faster drag.
    static void Drag(Vector2 from, Vector2 to, int steps = 6) {
        Input::SimulateMouseButton(0, true, from);
        Runtime::Step();
        for (int i = 1; i <= steps; ++i) {
            Input::SimulateMouseMove(from + (to - from) * (static_cast<float>(i) / steps));
            Runtime::Step();
        }
        Input::SimulateMouseButton(0, false, to);
        Runtime::Step();
    }
    // With no steps the loop in Drag is skipped, and with it the division by steps: the button
    // goes down and up on one spot.
    static void Click(Vector2 at) { Drag(at, at, 0); }
    static std::string Focused() {
        Selectable* f = EventSystem::focused();
        return f ? f->gameObject().name() : "";
    }

    GameObject* root_ = nullptr;
    std::vector<std::string> pressed_;
};

// A 2 x 2 grid (A B / C D) and E below C: Tab walks the drawing order and wraps; the arrows go
// to the nearest widget that way and stay put where there is none.
TEST_F(WidgetInputTest, KeysMoveTheFocusInOrderAndByDirection) {
    // Creation order is the drawing order, hence the Tab order. y grows upwards, so A and B form
    // the top row.
    AddButton("A", {-150, 200});
    AddButton("B", {150, 200});
    AddButton("C", {-150, 0});
    AddButton("D", {150, 0});
    AddButton("E", {-120, -200});
    Runtime::Step();
    EXPECT_EQ(Focused(), "");
    EXPECT_FALSE(EventSystem::focusVisible());
    Press(KeyCode::Tab);
    EXPECT_EQ(Focused(), "A");
    EXPECT_TRUE(EventSystem::focusVisible()) << "keys show the focus ring";
    // The fifth Tab wraps from E to A.
    for (const char* next : {"B", "C", "D", "E", "A"}) {
        Press(KeyCode::Tab);
        EXPECT_EQ(Focused(), next);
    }
    Press(KeyCode::Tab, true);
    EXPECT_EQ(Focused(), "E") << "Shift+Tab goes back and wraps";

    struct Step { KeyCode key; const char* to; };
    // Starts on E at (-120, -200). Up picks C, 30 units off to the side, over D, 270 off. A
    // repeated target, as with the second Right on D, is a key with nothing further that way.
    const Step steps[] = {
        {KeyCode::UpArrow, "C"},   {KeyCode::RightArrow, "D"}, {KeyCode::RightArrow, "D"},
        {KeyCode::UpArrow, "B"},   {KeyCode::UpArrow, "B"},    {KeyCode::LeftArrow, "A"},
        {KeyCode::DownArrow, "C"}, {KeyCode::DownArrow, "E"},  {KeyCode::DownArrow, "E"},
    };
    for (const Step& s : steps) {
        Press(s.key);
        EXPECT_EQ(Focused(), s.to);
    }
    Press(KeyCode::Return);
    Press(KeyCode::Space);
    // The walk above ends on E, so Return and Space each press it once.
    EXPECT_EQ(pressed_, (std::vector<std::string>{"E", "E"}));
    Click(At(*root_->transform().Find("A")->gameObject().GetComponent<Button>()));
    EXPECT_FALSE(EventSystem::focusVisible()) << "a pointer press hides the ring";
    EXPECT_EQ(Focused(), "A");
}

TEST_F(WidgetInputTest, PadDpadAndAWorkLikeArrowsAndEnter) {
    AddButton("A", {-150, 0});
    AddButton("B", {150, 0});
    Runtime::Step();
    // As with Press, down and up need a frame each to count as separate presses.
    auto pad = [](int button) {
        Input::SimulateControllerButton(button, true);
        Runtime::Step();
        Input::SimulateControllerButton(button, false);
        Runtime::Step();
    };
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Focused(), "A") << "the first move only takes the focus";
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Focused(), "B");
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(pressed_, (std::vector<std::string>{"B"}));
}

TEST_F(WidgetInputTest, FocusStaysInTheTopScopeAndComesBackWhenItCloses) {
    AddButton("Screen1", {-150, 300});
    AddButton("Screen2", {150, 300});
    Runtime::Step();
    Press(KeyCode::Tab);
    Press(KeyCode::Tab);
    ASSERT_EQ(Focused(), "Screen2");

    GameObject* popup = GameObject::Create("Popup", &root_->transform());
    // As large as the canvas (540 x 960 pixels at scale 0.5), so the popup covers both screen
    // buttons.
    Place(popup, {0, 0}, {1080, 1920});
    // The default is given by object name and set before that object exists; it only has to be
    // there by the step that opens the scope.
    popup->AddComponent<FocusScope>()->defaultFocus = "Ok";
    // Created before Ok, so taking the first widget instead of the named default would focus this
    // one.
    AddButton("No", {-150, 0}, &popup->transform());
    AddButton("Ok", {150, 0}, &popup->transform());
    Runtime::Step();
    EXPECT_EQ(Focused(), "Ok") << "an opened scope focuses its default";
    // Three Tabs over two widgets pass the end of the scope at least once, which is where the
    // focus could slip out to the screen.
    for (int i = 0; i < 3; ++i) {
        Press(KeyCode::Tab);
        EXPECT_TRUE(Focused() == "No" || Focused() == "Ok") << Focused();
    }
    // Both screen buttons lie above the popup's, so an unconfined search upwards would find them.
    Press(KeyCode::UpArrow);
    EXPECT_TRUE(Focused() == "No" || Focused() == "Ok") << "arrows stay inside the scope too";
    // Hidden, not destroyed, so that the same scope can be opened again below.
    popup->SetActive(false);
    Runtime::Step();
    EXPECT_EQ(Focused(), "Screen2") << "the covered screen gets its focus back";
    popup->SetActive(true);
    Runtime::Step();
    EXPECT_EQ(Focused(), "Ok") << "a reopened scope starts at its default again";
}

TEST_F(WidgetInputTest, PointerClicksOnlyWhatItPressedAndReleasedOn) {
    Button* a = AddButton("A", {-150, 0});
    Button* b = AddButton("B", {150, 0});
    Runtime::Step();
    Click(At(*a));
    Drag(At(*a), At(*b));  // pressed on A, released on B: neither
    Drag(At(*a), At(*a) + Vector2{10, 5}, 2);  // a small wobble still clicks
    // One A from the plain click and one from the wobble; the drag from A to B adds nothing for
    // either button.
    EXPECT_EQ(pressed_, (std::vector<std::string>{"A", "A"}));
    Input::SimulateTouch(0, TouchPhase::Began, At(*b));
    Runtime::Step();
    Input::SimulateTouch(0, TouchPhase::Ended, At(*b));
    Runtime::Step();
    EXPECT_EQ(pressed_.back(), "B") << "a finger presses like the mouse";
}

// A button is pressed where it is drawn: its own scale and turn and its parent's count.
TEST_F(WidgetInputTest, ScaledAndTurnedButtonsAreHitWhereTheyAreDrawn) {
    struct Case { const char* what; float scale, degrees, parentScale; Vector2 hit, miss; };  // units from the centre
    // The button reaches 100 x 60 units from its centre. Grown by 1.5 it reaches 150 in x, so 140
    // hits and 170 misses; halved it reaches 50, so 80 misses. The quarter turn swaps the two
    // reaches, and the doubled parent makes them 200 x 120. Testing the unscaled, unturned
    // rectangle would fail each case.
    const Case cases[] = {
        {"grown", 1.5f, 0, 1, {140, 0}, {170, 0}},
        {"shrunk", 0.5f, 0, 1, {40, 20}, {80, 0}},
        {"turned a quarter", 1, 90, 1, {0, 90}, {90, 0}},
        {"under a grown parent", 1, 0, 2, {180, 100}, {220, 0}},
    };
    // Turns units from the canvas centre into window pixels: half a pixel per unit around (270,
    // 480).
    auto window = [](Vector2 units) { return Vector2{270 + units.x * 0.5f, 480 + units.y * 0.5f}; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pressed_.clear();
        GameObject* holder = GameObject::Create("Holder", &root_->transform());
        // Much smaller than the button, which must still be hit outside its parent's rectangle.
        Place(holder, {0, 0}, {10, 10});
        holder->transform().SetLocalScale({c.parentScale, c.parentScale, 1});
        Button* b = AddButton("B", {0, 0}, &holder->transform());
        b->transform().SetLocalScale({c.scale, c.scale, 1});
        b->transform().SetLocalRotation(Quaternion::AngleZ(c.degrees));
        Runtime::Step();
        // The miss comes first, while pressed_ is empty, so the single press counted afterwards
        // can only come from the hit.
        Click(window(c.miss));
        EXPECT_TRUE(pressed_.empty()) << "pressed outside the drawing";
        Click(window(c.hit));
        EXPECT_EQ(pressed_.size(), 1u) << "not pressed on the drawing";
        // The holder has to be gone before the next case puts another button on the same spot,
        // where the old one could take the clicks.
        GameObject::Destroy(holder);
        Runtime::Step();
    }
}

TEST_F(WidgetInputTest, DisabledWidgetsTakeNoPressAndNoFocus) {
    struct Case { const char* name; bool own; bool group; bool groupAlpha; };
    // Each case switches off just one of the three conditions and leaves the other two on, so each
    // must be enough by itself to disable the button.
    for (const Case& c : {Case{"own flag", false, true, true}, Case{"group not interactable", true, false, true},
                          Case{"group faded out", true, true, false}}) {
        SCOPED_TRACE(c.name);
        pressed_.clear();
        GameObject* holder = GameObject::Create("Group", &root_->transform());
        Place(holder, {0, 0}, {1080, 1920});
        auto* group = holder->AddComponent<CanvasGroup>();
        group->interactable = c.group;
        group->alpha = c.groupAlpha ? 1 : 0;
        Button* b = AddButton("B", {0, 0}, &holder->transform());
        b->interactable = c.own;
        Runtime::Step();
        Click(At(*b));
        // Tab should find nothing to focus, which leaves Return with nothing to press; the click
        // before it tests the pointer's way in.
        Press(KeyCode::Tab);
        Press(KeyCode::Return);
        EXPECT_TRUE(pressed_.empty());
        EXPECT_EQ(Focused(), "");
        GameObject::Destroy(holder);
        Runtime::Step();
    }
}

TEST_F(WidgetInputTest, PictureAboveAWidgetShieldsIt) {
    Button* b = AddButton("B", {0, 0});
    GameObject* cover = GameObject::Create("Cover", &root_->transform());
    // Created after the button and larger than it, so it lies on top wherever the button could be
    // pressed.
    Place(cover, {0, 0}, {600, 600});
    auto* image = cover->AddComponent<Image>();
    Runtime::Step();
    Click(At(*b));
    EXPECT_TRUE(pressed_.empty());
    // The picture still covers the button but no longer stops the pointer.
    image->SetRaycastTarget(false);
    Click(At(*b));
    EXPECT_EQ(pressed_.size(), 1u);
}

TEST_F(WidgetInputTest, SliderTakesSidewaysArrowsAndPointerPosition) {
    GameObject* o = GameObject::Create("Slider", &root_->transform());
    Place(o, {0, 0}, {800, 80});
    auto* slider = o->AddComponent<Slider>();
    slider->step = 0.25f;
    AddButton("Below", {0, -300});
    std::vector<float> seen;
    slider->onValueChanged = [&](float v) { seen.push_back(v); };
    Runtime::Step();
    Press(KeyCode::Tab);
    ASSERT_EQ(Focused(), "Slider");
    // The value starts at 0 and goes up by one step per press; the fifth finds it at the end
    // already and changes nothing.
    for (float expected : {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}) {
        Press(KeyCode::RightArrow);
        EXPECT_FLOAT_EQ(slider->value(), expected);
    }
    EXPECT_EQ(seen.size(), 4u) << "no change at the end: no call";
    // The slider uses sideways arrows itself, so they do not move the focus.
    Press(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_EQ(Focused(), "Slider");
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "Below") << "up and down still move the focus";
    Rect r = o->GetComponent<RectTransform>()->ScreenRect();
    // The drag ends 100 pixels off the slider, which is only 40 pixels high. Once begun on it, the
    // drag keeps hold and only x counts: a quarter of the width gives 0.25.
    Drag({r.x + r.width * 0.5f, r.center().y}, {r.x + r.width * 0.25f, r.center().y + 100});
    EXPECT_NEAR(slider->value(), 0.25f, 0.01f);
    Click({r.x - 5, r.center().y});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f) << "a press beside the slider is not on it";
}

TEST_F(WidgetInputTest, TogglesOfAGroupActAsRadioButtons) {
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        GameObject* o = GameObject::Create("T" + std::to_string(i), &root_->transform());
        Place(o, {-300.0f + 300 * i, 0}, {120, 120});
        // The toggle's mark is the child of this name; it is shown and hidden through its active
        // flag.
        GameObject::Create("Checkmark", &o->transform());
        auto* t = o->AddComponent<Toggle>();
        t->group = "pick";
        toggles.push_back(t);
    }
    Runtime::Step();
    toggles[0]->SetIsOn(true);
    // Choosing one member of a group switches off the one that was on, without a call to it here.
    Click(At(*toggles[2]));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_TRUE(toggles[2]->transform().Find("Checkmark")->gameObject().activeSelf());
    EXPECT_FALSE(toggles[0]->transform().Find("Checkmark")->gameObject().activeSelf());
    Click(At(*toggles[2]));
    EXPECT_TRUE(toggles[2]->isOn()) << "the chosen one stays on";
    // With an empty group name the toggle stands alone: the first click puts it on and the second
    // takes it off, where a grouped one would stay on.
    toggles[1]->group.clear();
    Click(At(*toggles[1]));
    Click(At(*toggles[1]));
    EXPECT_FALSE(toggles[1]->isOn()) << "outside a group a press flips it";
}

TEST_F(WidgetInputTest, DropdownListIsChosenFromByKeysAndClosedByAPressOutside) {
    GameObject* o = GameObject::Create("Language", &root_->transform());
    Place(o, {0, 300}, {600, 100});
    // The drop-down writes the chosen option into the Text of the child named Label.
    GameObject::Create("Label", &o->transform())->AddComponent<Text>();
    auto* dd = o->AddComponent<Dropdown>();
    dd->options = {"English", "Español", "日本語"};
    std::vector<int> seen;
    dd->onValueChanged = [&](int v) { seen.push_back(v); };
    Runtime::Step();
    EXPECT_EQ(o->transform().Find("Label")->gameObject().GetComponent<Text>()->text(), "English");
    Press(KeyCode::Tab);
    Press(KeyCode::Return);
    ASSERT_TRUE(dd->IsOpen());
    Runtime::Step();
    // List entries are named by option index, and the value starts at 0.
    EXPECT_EQ(Focused(), "Item0") << "the list opens on the chosen option";
    Press(KeyCode::DownArrow);
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    EXPECT_FALSE(dd->IsOpen());
    EXPECT_EQ(dd->value(), 2);
    // Walking through the list reports nothing; only the choice made with Return does, once.
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_EQ(o->transform().Find("Label")->gameObject().GetComponent<Text>()->text(), "日本語");
    Runtime::Step();
    EXPECT_EQ(Focused(), "Language") << "the focus comes back to the drop-down";

    Click(At(*dd));
    ASSERT_TRUE(dd->IsOpen());
    // In window pixels, like At.
    Click({5, 5});  // a corner of the window, outside the list
    EXPECT_FALSE(dd->IsOpen());
    EXPECT_EQ(dd->value(), 2);
    // Three options make 2 the last valid index.
    dd->SetValue(7, false);
    EXPECT_EQ(dd->value(), 2) << "clamped to the options";
}

TEST_F(WidgetInputTest, TextFitShrinksALabelToItsWidthAndGrowsBack) {
    GameObject* o = GameObject::Create("Label", &root_->transform());
    Place(o, {0, 0}, {300, 100});
    auto* text = o->AddComponent<Text>();
    // This is the size TextFit returns to when there is room.
    text->SetFontSize(60);
    text->SetText("OK");
    o->AddComponent<TextFit>()->minSize = 20;
    Runtime::Step();
    EXPECT_EQ(text->fontSize(), 60);
    text->SetText("Reanudar la partida ahora");
    Runtime::Step();
    EXPECT_LT(text->fontSize(), 60);
    EXPECT_GE(text->fontSize(), 20);
    // A label too wide even at minSize stays at minSize and may overflow, so the width is only
    // promised above it.
    EXPECT_TRUE(text->fontSize() == 20 || text->PreferredSize().x <= 300);
    text->SetText("Sí");
    Runtime::Step();
    // Fitting has to start from the original 60 each time; working from the already shrunk size,
    // it could never grow back.
    EXPECT_EQ(text->fontSize(), 60);
}

// A carousel of four 400-unit pages in a 400-unit view, with a button on each page.
class CarouselTest : public WidgetInputTest {
protected:
    void SetUp() override {
        WidgetInputTest::SetUp();
        GameObject* view = GameObject::Create("View", &root_->transform());
        Place(view, {0, 0}, {400, 400});
        GameObject* content = GameObject::Create("Content", &view->transform());
        auto* crt = content->AddComponent<RectTransform>();
        crt->SetAnchors({0, 1});
        crt->SetPivot({0, 1});
        // Four pages of 400 units side by side, hung from the view's top left corner.
        crt->SetSizeDelta({1600, 400});
        for (int i = 0; i < 4; ++i) {
            GameObject* card = GameObject::Create("Card" + std::to_string(i), &content->transform());
            auto* rt = card->AddComponent<RectTransform>();
            rt->SetAnchors({0, 0.5f});
            // Card centres fall at 200, 600, 1000 and 1400, the middle of each page, so the card
            // of the current page is under the centre of the view.
            rt->SetAnchoredPosition({200.0f + 400 * i, 0});
            rt->SetSizeDelta({300, 300});
            std::string name = card->name();
            card->AddComponent<Button>()->onClick = [this, name] { pressed_.push_back(name); };
        }
        scroll_ = view->AddComponent<ScrollRect>();
        scroll_->horizontal = true;
        scroll_->vertical = false;
        scroll_->pageSize = 400;
        Runtime::Step();
        // Window pixels per interface unit.
        scale_ = root_->GetComponent<Canvas>()->scaleFactor();
    }
    // Enough frames for the glide to a page to end, as the tests then compare the offset exactly.
    void Settle() { Runtime::Steps(60); }
    ScrollRect* scroll_ = nullptr;
    float scale_ = 1;
};

TEST_F(CarouselTest, ReleaseSettlesOnTheNearestPageAndFlicksGoOn) {
    EXPECT_EQ(scroll_->pageCount(), 4);
    Vector2 centre = At(*scroll_);
    // The cases run on from one another. Dragging left raises the offset: -150 stays nearest page
    // 0, and -250 passes the halfway mark of 200 to page 1. The quick -120 reaches only 520, still
    // nearest page 1, yet its speed carries it to page 2. From 800, +300 gives 500 and so page 1.
    // The last would run past the end and stops at page 3.
    struct Case { float dragUnits; int steps; int page; };
    // Slow drags (many steps) settle by distance; a quick short one goes a page on.
    for (const Case& c : {Case{-150, 30, 0}, Case{-250, 30, 1}, Case{-120, 2, 2}, Case{300, 30, 1}, Case{-2000, 30, 3}}) {
        SCOPED_TRACE(c.dragUnits);
        // The pointer moves in window pixels, so the distance in units is scaled first: -250 units
        // are 125 pixels to the left.
        Drag(centre, centre + Vector2{c.dragUnits * scale_, 0}, c.steps);
        Settle();
        EXPECT_EQ(scroll_->page(), c.page);
        EXPECT_FLOAT_EQ(scroll_->offset(), c.page * 400.0f);
    }
    EXPECT_TRUE(pressed_.empty()) << "a drag that started on a card scrolls, it does not press";
    // Page numbers outside 0 to 3 are brought to the nearest end.
    scroll_->PageTo(9, true);
    EXPECT_EQ(scroll_->page(), 3);
    scroll_->PageTo(-1, true);
    EXPECT_EQ(scroll_->page(), 0);
    Click(centre);
    EXPECT_EQ(pressed_, (std::vector<std::string>{"Card0"}));
}

TEST_F(CarouselTest, FocusMovedByKeysBringsItsPageIntoView) {
    Press(KeyCode::Tab);
    ASSERT_EQ(Focused(), "Card0");
    // Card1 lies outside the view at this point; the focus can still reach it, and the scroll
    // follows.
    Press(KeyCode::RightArrow);
    Settle();
    EXPECT_EQ(Focused(), "Card1");
    EXPECT_EQ(scroll_->page(), 1);
    // No settling between the two, so the second Tab comes while the view is still on its way to
    // Card2's page; the last focus decides where it ends.
    Press(KeyCode::Tab);
    Press(KeyCode::Tab);
    Settle();
    EXPECT_EQ(scroll_->page(), 3);
}

}  // namespace
}  // namespace hamroll::test
