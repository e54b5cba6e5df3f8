// Render components read their authored values from templates and report bad ones; the
// debug overlay lists the lines modules add.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

// Loads templates from JSON text, instantiates them and looks at the components or the log that
// result. The good template is checked value by value through the components' getters; the bad
// ones must still give an object, with a message naming the template and the field. Set-up
// registers the render components before a test instantiates anything and empties the templates,
// so each test starts with just those it adds. The overlay test uses the same fixture but no
// templates.
class RenderDataTest : public test::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        RenderSystem::RegisterComponents();
        Templates::Clear();
    }
};

TEST_F(RenderDataTest, TemplatesSetEveryAuthoredValue) {
    // The text holds one template, hence the 1. ASSERT ends the test here if loading fails, as
    // everything below needs "Fan".
    ASSERT_EQ(Templates::AddFromText(R"({"version": 1, "templates": [
        {"name": "Fan", "components": [
            {"type": "SpriteRenderer", "sprite": "Sprites/Fan", "color": "#FF000080", "size": {"x": 1, "y": 6},
             "pivot": {"x": 0.5, "y": 0}, "flipX": true, "sortingLayer": "Object", "order": 3},
            {"type": "LineRenderer", "points": [{"x": 0, "y": 0}, {"x": 2, "y": 3}], "width": 0.2,
             "color": "#FFFFFF", "endColor": "#00000000", "worldSpace": false},
            {"type": "Text", "text": "99:59", "size": 48, "alignment": "UpperRight", "outlineWidth": 3,
             "shadowOffset": {"x": 2, "y": -2}},
            {"type": "Camera", "orthographicSize": 16, "rect": {"x": 0.1, "y": 0, "width": 0.8, "height": 1}}
        ]}]})", "test"), 1);
    GameObject* fan = Templates::Instantiate("Fan");
    ASSERT_NE(fan, nullptr);
    auto* sprite = fan->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite(), "Sprites/Fan");
    // The last two hex digits are the alpha: 80 is 128 / 255, about 0.502, hence the tolerance.
    EXPECT_NEAR(sprite->color().a, 0.5f, 0.01f);
    EXPECT_EQ(sprite->size(), Vector2(1, 6));
    EXPECT_EQ(sprite->pivot(), Vector2(0.5f, 0));
    EXPECT_TRUE(sprite->flipX());
    EXPECT_EQ(sprite->sortingLayer(), "Object");
    EXPECT_EQ(sprite->sortingOrder(), 3);
    auto* line = fan->GetComponent<LineRenderer>();
    ASSERT_EQ(line->positionCount(), 2);
    // The points leave out z, which is read as 0.
    EXPECT_EQ(line->GetPosition(1), Vector3(2, 3, 0));
    EXPECT_FLOAT_EQ(line->startWidth(), 0.2f);
    // The end colour keeps its own alpha of 0 instead of taking over the opaque "color".
    EXPECT_FLOAT_EQ(line->endColor().a, 0);
    EXPECT_FALSE(line->useWorldSpace());
    auto* text = fan->GetComponent<Text>();
    EXPECT_EQ(text->text(), "99:59");
    // "size" is a plain number here but an x and y pair for a sprite: each component reads the key
    // in its own way.
    EXPECT_EQ(text->fontSize(), 48);
    EXPECT_EQ(text->alignment(), TextAnchor::UpperRight);
    // The template gives only an outline width and a shadow offset, no colours; these alone turn
    // both effects on.
    EXPECT_TRUE(text->hasOutline());
    EXPECT_TRUE(text->hasShadow());
    auto* cam = fan->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 16);
    EXPECT_FLOAT_EQ(cam->rect().width, 0.8f);
}

TEST_F(RenderDataTest, BadValuesAreReportedWithTheTemplateAndTheField) {
    struct Case { const char* component; const char* field; };
    // Each field is the path expected in the message. List entries count from 0, so "/points/1" is
    // the second point, whose x is a string; the first is good and must not be blamed. A text size
    // of 0 has the right type but is out of range.
    const Case cases[] = {
        {R"({"type": "SpriteRenderer", "color": "red"})", "/color"},
        {R"({"type": "SpriteRenderer", "size": [1, 2]})", "/size"},
        {R"({"type": "LineRenderer", "points": [{"x": 0, "y": 0}, {"x": "one"}]})", "/points/1"},
        {R"({"type": "Text", "alignment": "Middle"})", "/alignment"},
        {R"({"type": "Text", "size": 0})", "/size"},
        {R"({"type": "Canvas", "mode": "Stretch"})", "/mode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // Every case uses the name "Bad", so the one before has to go first.
        Templates::Clear();
        Templates::AddFromText(std::string(R"({"templates": [{"name": "Bad", "components": [)") + c.component + "]}]}",
                               "test");
        // Started after loading, so only messages from Instantiate count.
        LogCapture log;
        GameObject* object = Templates::Instantiate("Bad");
        EXPECT_NE(object, nullptr) << "a bad value never stops the object";
        EXPECT_TRUE(log.Contains("\"Bad\"")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_TRUE(log.Contains(c.field));
    }
}

TEST_F(RenderDataTest, DebugOverlayShowsAddedLinesUntilRemoved) {
    GameObject::Create("one");
    GameObject::Create("two");
    int id = DebugOverlay::AddLine([] { return std::string("bodies 7"); });
    auto lines = DebugOverlay::Lines();
    // ASSERT, because the next line reads index 1.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "objects 2");
    EXPECT_EQ(lines.back(), "bodies 7");
    // The id from AddLine picks the line to remove; the size is compared with the list taken while
    // it was still there.
    DebugOverlay::RemoveLine(id);
    EXPECT_EQ(DebugOverlay::Lines().size(), lines.size() - 1);
    EXPECT_FALSE(DebugOverlay::visible()) << "off by default";
}

}  // namespace
}  // namespace hamroll
