/*
 * Checks how markup is split into runs of text, each with one colour, size and boldness. A table
 * pairs each markup string with the runs expected from a white, non-bold base of size 40, and a
 * single loop parses and compares them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace hamroll {
namespace {

TEST(RichTextParse, TagsNestAndUnknownOrUnmatchedTagsStayText) {
    // Two more hex digits after the colour are its alpha: 80 is 128 of 255.
    const Color base = Color::White(), red{1, 0, 0, 1}, green{0, 1, 0, 128 / 255.0f};
    struct Piece { std::string text; Color color; int size; bool bold; };
    struct Case { std::string markup; std::vector<Piece> pieces; };
    const Case cases[] = {
        {"plain", {{"plain", base, 40, false}}},
        {"a<b>b</b>c", {{"a", base, 40, false}, {"b", base, 40, true}, {"c", base, 40, false}}},
        {"<color=#FF0000>r<size=60>R</size></color>", {{"r", red, 40, false}, {"R", red, 60, false}}},
        {"<color=#00FF0080>g</color>", {{"g", green, 40, false}}},
        {"<i>x</i>", {{"<i>x</i>", base, 40, false}}},
        {"</b>x</color>", {{"</b>x</color>", base, 40, false}}},
        {"<color=red>x", {{"<color=red>x", base, 40, false}}},
        {"<b>open", {{"open", base, 40, true}}},
        {"a < b", {{"a < b", base, 40, false}}},
        {"<size=0>x", {{"<size=0>x", base, 40, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        auto spans = RichText::Parse(c.markup, base, 40, false);
        // Stops here on a wrong count, since the loop below indexes both lists together.
        ASSERT_EQ(spans.size(), c.pieces.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].text, c.pieces[i].text);
            EXPECT_EQ(spans[i].color, c.pieces[i].color);
            EXPECT_EQ(spans[i].size, c.pieces[i].size);
            EXPECT_EQ(spans[i].bold, c.pieces[i].bold);
        }
    }
}

}  // namespace
}  // namespace hamroll
