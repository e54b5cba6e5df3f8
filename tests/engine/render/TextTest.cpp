// Text: line layout (wrapping at spaces, between CJK characters, keeping punctuation on its
// line), fonts by path and face with a fallback, and the fill / outline / shadow layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/FontCache.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/render/Text.h"
#include "tests/engine/render/RenderFixture.h"

namespace hamroll {
namespace {

const char* kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

using Lines = std::vector<std::string>;

// Layout needs fonts but no window; close them again so nothing stays open past the test.
class TextLayout : public ::testing::Test {
protected:
    void TearDown() override { FontCache::Clear(); }
};

TEST_F(TextLayout, BreaksAtSpacesBetweenCjkCharactersAndAtNewLines) {
    FontKey mono{kMono, 0, 20, false};
    const int ch = FontCache::MeasureWidth(mono, "a");
    ASSERT_GT(ch, 0);
    FontKey cjk{kCjk, 0, 20, false};
    const int em = FontCache::MeasureWidth(cjk, "あ");
    ASSERT_GT(em, 0);
    struct Case { FontKey key; std::string text; int width; Lines expected; };
    const Case cases[] = {
        {mono, "aaa bbb ccc", 7 * ch, {"aaa bbb", "ccc"}},
        {mono, "aaa   bbb", 4 * ch, {"aaa", "bbb"}},              // spaces at a break are dropped
        {mono, "one\ntwo\r\n\nthree", 0, {"one", "two", "", "three"}},
        {mono, "abcdefghij", 4 * ch, {"abcd", "efgh", "ij"}},       // a word wider than the line
        {mono, "no wrap at all here", 0, {"no wrap at all here"}},
        {cjk, "あいうえお", 2 * em + 1, {"あい", "うえ", "お"}},
        {cjk, "あい。うえ", 2 * em + 1, {"あ", "い。", "うえ"}},   // never a line starting with "。"
        {cjk, "「あい」う", 2 * em + 1, {"「あ", "い」", "う"}},   // nor ending with "「"
        {cjk, "ab あい", 3 * em, {"ab あ", "い"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FontCache::Layout(c.key, c.text, c.width), c.expected);
    }
}

TEST_F(TextLayout, AnUnopenableFontFallsBackToADefaultFaceOnce) {
    LogCapture log;
    FontKey missing{"Fonts/NoSuchFont.ttf", 0, 24, false};
    EXPECT_NE(FontCache::Font(missing), nullptr);
    EXPECT_GT(FontCache::MeasureWidth(missing, "fallback"), 0);
    FontCache::Font(missing);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Fonts/NoSuchFont.ttf"));
    // A face index past the collection's end is a font that cannot be opened too.
    EXPECT_NE(FontCache::Font({kCjk, 99, 24, false}), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

class TextDrawTest : public test::RenderTest {
protected:
    Text* AddText(const std::string& content) {
        GameObject* root = GameObject::Create("UI");
        root->AddComponent<Canvas>();
        GameObject* go = GameObject::Create("Label", &root->transform());
        auto* text = go->AddComponent<Text>();
        text->SetRect({0.5f, 0.5f}, {0, 0}, {1000, 400});
        text->SetText(content);
        text->SetFont(kCjk, 0);
        text->SetFontSize(200);
        text->SetColor(Color::Red());
        return text;
    }
    // Pixels of the window that are mostly red, green or blue.
    struct Counts { int red = 0, green = 0, blue = 0; };
    static Counts Count() {
        Counts n;
        for (int y = 0; y < Screen::height(); y += 2)
            for (int x = 0; x < Screen::width(); x += 2) {
                Color c = RenderSystem::ReadPixel(x, y);
                if (c.r > 0.7f && c.g < 0.3f && c.b < 0.3f) ++n.red;
                if (c.g > 0.7f && c.r < 0.3f && c.b < 0.3f) ++n.green;
                if (c.b > 0.7f && c.r < 0.3f && c.g < 0.3f) ++n.blue;
            }
        return n;
    }
};

// The element's own scale and turn reach its text: the red box's extent (window pixels)
// against the upright text's.
TEST_F(TextDrawTest, TheElementsScaleAndTurnReachItsText) {
    Text* text = AddText("Ham");
    auto extent = [] {
        int x0 = Screen::width(), x1 = -1, y0 = Screen::height(), y1 = -1;
        for (int y = 0; y < Screen::height(); y += 2)
            for (int x = 0; x < Screen::width(); x += 2) {
                Color c = RenderSystem::ReadPixel(x, y);
                if (c.r > 0.7f && c.g < 0.3f && c.b < 0.3f)
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        return Vector2{static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
    };
    RenderSystem::DrawFrame();
    const Vector2 upright = extent();
    ASSERT_GT(upright.x, 100);
    ASSERT_GT(upright.y, 40);
    struct Case { Vector2 scale; float degrees; Vector2 expected; };  // expected: of the upright size
    const Case cases[] = {
        {{0.5f, 0.5f}, 0, {0.5f, 0.5f}},
        {{1, 0.5f}, 0, {1, 0.5f}},
        {{1, 1}, 90, {upright.y / upright.x, upright.x / upright.y}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale.x << " x " << c.scale.y << ", " << c.degrees << " degrees");
        text->transform().SetLocalScale({c.scale.x, c.scale.y, 1});
        text->transform().SetLocalRotation(Quaternion::AngleZ(c.degrees));
        RenderSystem::DrawFrame();
        const Vector2 got = extent();
        EXPECT_NEAR(got.x / upright.x, c.expected.x, 0.12f);
        EXPECT_NEAR(got.y / upright.y, c.expected.y, 0.12f);
    }
}

TEST_F(TextDrawTest, FillOutlineAndShadowAreEachDrawn) {
    Text* text = AddText("Ham 鼠");
    RenderSystem::DrawFrame();
    Counts plain = Count();
    EXPECT_GT(plain.red, 100);
    EXPECT_EQ(plain.green, 0);
    EXPECT_EQ(plain.blue, 0);

    text->SetOutline(Color::Green(), 8);
    text->SetShadow({0, 0, 1, 1}, {20, -20});
    RenderSystem::DrawFrame();
    Counts styled = Count();
    EXPECT_GT(styled.red, plain.red / 2) << "the fill stays on top";
    EXPECT_GT(styled.green, 100);
    EXPECT_GT(styled.blue, 20);

    // The shadow lies down and to the right: below the lowest red pixel there is blue.
    text->ClearOutline();
    text->SetAlignment(TextAnchor::UpperLeft);
    RenderSystem::DrawFrame();
    int lowestRed = Screen::height(), lowestBlue = Screen::height();
    for (int y = 0; y < Screen::height(); ++y)
        for (int x = 0; x < Screen::width(); x += 2) {
            Color c = RenderSystem::ReadPixel(x, y);
            if (c.r > 0.7f && c.g < 0.3f && y < lowestRed) lowestRed = y;
            if (c.b > 0.7f && c.r < 0.3f && y < lowestBlue) lowestBlue = y;
        }
    EXPECT_LT(lowestBlue, lowestRed);

    text->SetText("");
    RenderSystem::DrawFrame();
    EXPECT_EQ(Count().red, 0);
}

TEST_F(TextDrawTest, PreferredSizeFollowsFontSizeAndLines) {
    Text* text = AddText("Hamroll");
    text->SetFontSize(40);
    Vector2 one = text->PreferredSize();
    EXPECT_GT(one.x, 40);
    text->SetFontSize(80);
    Vector2 twice = text->PreferredSize();
    EXPECT_NEAR(twice.x / one.x, 2.0f, 0.15f);
    text->SetText("Hamroll\nHamroll");
    Vector2 twoLines = text->PreferredSize();
    EXPECT_NEAR(twoLines.x, twice.x, 1);
    EXPECT_GT(twoLines.y, twice.y * 1.7f);
}

}  // namespace
}  // namespace hamroll
