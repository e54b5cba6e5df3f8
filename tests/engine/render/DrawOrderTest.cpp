// Draw order: sorting layer, then order in layer, then larger z first, then enable order;
// only live drawers take part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace hamroll {
namespace {

// Lists drawers through the render queue and compares their order with hand-written lists, then
// checks the same rules in drawn pixels. Sprite makes one object for each drawer, and DrawnNames
// turns the sorted queue into object names, so an expected order reads from first drawn to last
// drawn. The first two tests set the sorting layers before any sprite names one. The pixel test
// needs the window from its fixture and calls DrawFrame again after changing an order, because it
// reads what was drawn.
std::vector<std::string> DrawnNames() {
    std::vector<std::string> names;
    for (const DrawItem& item : RenderQueue::Sorted()) names.push_back(item.component->gameObject().name());
    return names;
}

SpriteRenderer* Sprite(const std::string& name, const std::string& layer, int order, float z) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition({0, 0, z});
    auto* s = go->AddComponent<SpriteRenderer>();
    s->SetSortingLayer(layer);
    s->SetSortingOrder(order);
    return s;
}

using DrawOrderTest = test::RuntimeTest;

TEST_F(DrawOrderTest, SortsByLayerThenOrderThenDepthThenEnableOrder) {
    // The place in this list ranks a layer, and the rank is compared before the order: "player"
    // with order -5 still comes last, "background" with order 99 first.
    RenderSettings::SetSortingLayers({"Background", "Default", "Player"});
    // Created front-most first, so creation order alone would get every pair wrong.
    Sprite("player", "Player", -5, 0);
    Sprite("defaultOrder2", "Default", 2, 0);
    // Same layer and order as the next sprite, so z decides: 7 is drawn before -3.
    Sprite("defaultOrder1Near", "Default", 1, -3);
    Sprite("defaultOrder1Far", "Default", 1, 7);
    SpriteRenderer* enabledLater = Sprite("tieFirst", "Default", 0, 0);
    enabledLater->SetEnabled(false);
    Sprite("tieSecond", "Default", 0, 0);
    Sprite("background", "Background", 99, 0);
    enabledLater->SetEnabled(true);  // a tie goes by enable order, not creation order
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"background", "tieSecond", "tieFirst", "defaultOrder1Far",
                                                      "defaultOrder1Near", "defaultOrder2", "player"}));
}

TEST_F(DrawOrderTest, OnlyLiveDrawersAreListedAndUnknownLayersSortAsDefault) {
    RenderSettings::SetSortingLayers({"Background", "Default", "Effect"});
    Sprite("effect", "Effect", 0, 0);
    // Capturing starts before the misspelt layer is set, so a warning counts whether it comes from
    // the setter or from sorting.
    LogCapture log;
    Sprite("typo", "Efect", 0, 0);
    // Order 1 puts it after "typo", which has order 0 and ranks as if it were in Default.
    Sprite("default", "Default", 1, 0);
    Sprite("hiddenObject", "Default", 0, 0)->gameObject().SetActive(false);
    GameObject::Destroy(&Sprite("destroyed", "Default", 0, 0)->gameObject());
    // A step runs between Destroy and the listing, so the test claims nothing about the list
    // before that step.
    Runtime::Step();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"typo", "default", "effect"}));
    // Sorts a second time: a warning given on each sort would bring the count to 2.
    RenderQueue::Sorted();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "an unknown layer is reported once";
    EXPECT_TRUE(log.Contains("Efect"));
}

class DrawOrderPixelTest : public test::RenderTest {};

TEST_F(DrawOrderPixelTest, TheLaterItemCoversTheEarlierOne) {
    Camera* cam = RoomCamera();
    std::string red = SolidSvg("red", "#ff0000"), blue = SolidSvg("blue", "#0000ff");
    // Created first, so only its higher order can bring it over the blue sprite.
    auto* top = Sprite("top", "Default", 1, 0);
    top->SetSprite(red);
    auto* under = Sprite("under", "Default", 0, 0);
    under->SetSprite(blue);
    for (auto* s : {top, under}) s->transform().SetPosition({9, 16, 0});
    // A line under both (lower order) and one over them.
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->SetPositions({{5, 16}, {13, 16}});
    line->SetWidth(0.4f);
    line->SetColor(Color::Green());
    line->SetSortingOrder(-1);
    RenderSystem::DrawFrame();
    EXPECT_COLOR(PixelAtWorld(*cam, {9, 16}), Color::Red());
    // Three units left of the centre the line sticks out past the sprites, so it shows although it
    // is drawn first.
    EXPECT_COLOR(PixelAtWorld(*cam, {6, 16}), Color::Green());
    line->SetSortingOrder(5);
    RenderSystem::DrawFrame();
    EXPECT_COLOR(PixelAtWorld(*cam, {9, 16}), Color::Green());
    // The line reaches 0.2 to each side, up to y = 16.2, so this point is clear of it.
    EXPECT_COLOR(PixelAtWorld(*cam, {9, 16.4f}), Color::Red()) << "the line is 0.4 units wide";
}

}  // namespace
}  // namespace hamroll
