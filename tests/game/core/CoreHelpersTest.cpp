// The small helpers of the game core: math, deep copies, the drag threshold.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "game/core/InitializeSettings.h"
#include "game/core/MathExtension.h"
#include "game/core/ObjectExtension.h"
#include "game/save/SaveDataParameter.h"

namespace hamroll {
namespace {

// Checks small stateless helpers against tables of inputs and worked results, then the copying of
// a save record and the drag threshold derived from the screen density. Angles and path points are
// compared with a tolerance, while texts, snapped directions and pixel counts must match exactly.
TEST(MathExtension, SecondsToMinute) {
    struct Case { int seconds; const char* text; };
    const Case cases[] = {{0, "00:00"}, {59, "00:59"}, {307, "05:07"}, {599, "09:59"},
                          {600, "10:00"}, {3599, "59:59"}, {5999, "99:59"}};
    for (const Case& c : cases) EXPECT_EQ(MathExtension::SecondsToMinute(c.seconds), c.text) << c.seconds;
}

// Angles are in degrees, counter-clockwise from +x. With minusvalue true they run from 0 up to
// 360, otherwise straight down is -90 and its cross direction 0. Diagonals snap to the next axis
// counter-clockwise: 45 becomes 90, and 315 becomes 360, given as 0.
TEST(MathExtension, Directions) {
    struct Case { Vector2 to; bool minusvalue; float direction, cross; };
    const Vector2 o{0, 0};
    const Case cases[] = {
        {{0, -1}, true, 270, 270},  {{0, -1}, false, -90, 0},   {{1, 0}, true, 0, 0},
        {{0, 1}, false, 90, 90},    {{-1, 0}, true, 180, 180},  {{1, 1}, true, 45, 90},
        {{1, -1}, true, 315, 0},    {{-1, -1}, true, 225, 270}, {{-1, 1}, true, 135, 180},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(MathExtension::PointDirection(o, c.to, c.minusvalue), c.direction, 1e-3f) << c.to.x << "," << c.to.y;
        EXPECT_EQ(MathExtension::GetCrossDirection(o, c.to, c.minusvalue), c.cross) << c.to.x << "," << c.to.y;
    }
    // Two units at 90 degrees from (1, 2) change only y, giving (1, 4); below, 3 * cos 60 = 1.5.
    Vector2 v = MathExtension::LengthdirRelative_xy({1, 2}, 2, 90);
    EXPECT_NEAR(v.x, 1, 1e-5f);
    EXPECT_NEAR(v.y, 4, 1e-5f);
    EXPECT_NEAR(MathExtension::Lengthdir_x(3, 60), 1.5f, 1e-5f);
}

TEST(MathExtension, ParabolicPathPeaksAndLands) {
    const Vector2 start{0, 0}, end{4, 0};
    struct Case { float t; Vector2 at; };
    // Peak of height 2 after 1 s; back on the ground at x = 4 after 2 s.
    const Case cases[] = {{0, {0, 0}}, {1, {2, 2}}, {2, {4, 0}}};
    for (const Case& c : cases) {
        Vector2 p = MathExtension::GetParabolicPath(start, end, 1, 2, c.t);
        EXPECT_NEAR(p.x, c.at.x, 1e-4f) << c.t;
        EXPECT_NEAR(p.y, c.at.y, 1e-4f) << c.t;
    }
    // A lower landing takes longer than the way up; a throw that cannot peak stays finite.
    Vector2 low = MathExtension::GetParabolicPath({0, 2}, {6, 0}, 1, 4, 1);
    // The height is a y coordinate, not a rise above the start: from y = 2 the peak is at 4, not
    // 6.
    EXPECT_NEAR(low.y, 4, 1e-4f);
    for (float height : {0.0f, -1.0f}) {
        Vector2 flat = MathExtension::GetParabolicPath(start, end, 1, height, 0.5f);
        EXPECT_TRUE(std::isfinite(flat.x) && std::isfinite(flat.y));
        // Without a peak the throw covers x evenly in the 1 s given, so it is half way, at 2,
        // after 0.5 s.
        EXPECT_NEAR(flat.x, 2, 1e-4f);
    }
    Vector2 above = MathExtension::GetParabolicPath(start, {4, 5}, 1, 2, 1);  // target above the peak
    EXPECT_TRUE(std::isfinite(above.x) && std::isfinite(above.y));
}

TEST(ObjectExtension, DeepCopyIsIndependent) {
    SaveDataParameter record;
    record.Coin = 10;
    record.Items = {9, 8, 7, 6};
    SaveDataParameter copy = ObjectExtension::DeepCopy(record);
    EXPECT_EQ(copy, record);
    // Changes one element and grows another vector, so storage shared by either would show in the
    // original.
    copy.Items[0] = 0;
    copy.HamsterData.push_back(true);
    EXPECT_EQ(record.Items[0], 9);
    EXPECT_EQ(record.HamsterData.size(), 11u);
}

TEST(InitializeSettings, DragThresholdIsHalfACentimetre) {
    InitializeSettings settings;
    Screen::SetDpi(326);
    EXPECT_EQ(settings.Initialize(), 64);  // 326 * 0.5 / 2.54 = 64.17
    Screen::SetDpi(0);                      // unknown density keeps the last threshold
    EXPECT_EQ(settings.Initialize(), 64);
    // Read through the class, so the threshold is shared and not tied to this settings object.
    EXPECT_EQ(InitializeSettings::PixelDragThreshold(), 64);
}

}  // namespace
}  // namespace hamroll
