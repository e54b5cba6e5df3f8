// Easing curves: their ends, a known point of each family, their names, and Tween in a sequence.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Easing.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

TEST(Easing, CurvesStartAtZeroEndAtOneAndKeepTheirShape) {
    for (Ease e : Easing::All()) {
        SCOPED_TRACE(Easing::Name(e));
        EXPECT_NEAR(Easing::Apply(e, 0), 0, 1e-6f);
        EXPECT_NEAR(Easing::Apply(e, 1), 1, 1e-6f);
        EXPECT_NEAR(Easing::Apply(e, -2), 0, 1e-6f) << "clamped";
        EXPECT_NEAR(Easing::Apply(e, 3), 1, 1e-6f) << "clamped";
        EXPECT_EQ(Easing::FromName(Easing::Name(e)), e);
    }
    struct Case { Ease ease; float t, value; };
    // The values follow from the plain formulas. Smooth at 0.25 is 3 * 0.0625 - 2 * 0.015625 =
    // 0.15625, OutCubic at 0.5 is 1 - 0.5^3 = 0.875, and OutSine at 1/3 is the sine of 30 degrees.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},     {Ease::Smooth, 0.25f, 0.15625f}, {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},   {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},  {Ease::OutSine, 1.0f / 3, 0.5f},  {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Easing::Apply(c.ease, c.t), c.value, 1e-5f) << Easing::Name(c.ease);
    // The back curves overshoot: out-back passes 1 on the way, in-back dips below 0.
    float peak = 0;
    // 101 samples come close enough to the true peak for the 0.01 tolerance below.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Easing::Apply(Ease::OutBack, i / 100.0f));
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    EXPECT_EQ(Easing::FromName("outback"), std::nullopt) << "names are spelt as written";
}

class Tweener : public Component {
    HAMROLL_COMPONENT(Tweener)
public:
    Sequence Run() {
        // The values go into the component, not into a local of the sequence, so the test can
        // still read them after the sequence has ended.
        co_await Tween(0.1f, Ease::OutQuad, [this](float k) { values.push_back(k); });
        done = true;
    }
    std::vector<float> values;
    bool done = false;
};

class TweenTest : public test::RuntimeTest {};

TEST_F(TweenTest, StepsOncePerFrameAndEndsOnOne) {
    auto* t = GameObject::Create("t")->AddComponent<Tweener>();
    t->StartSequence(t->Run());
    Runtime::Steps(10);
    ASSERT_TRUE(t->done);
    // The seven values belong to progress 0/6 to 6/6. Index 3 is therefore half way, where OutQuad
    // gives 0.75. Ten steps leave room for the sequence to finish.
    ASSERT_EQ(t->values.size(), 7u) << "0.1 s at 60 Hz: six frames on the way, then 1";
    EXPECT_EQ(t->values.front(), 0);
    EXPECT_NEAR(t->values[3], Easing::Apply(Ease::OutQuad, 0.5f), 1e-4f);
    // Compared exactly: the last call has to pass 1 itself, not a sum of frame times that comes
    // near it.
    EXPECT_EQ(t->values.back(), 1);
}

}  // namespace
}  // namespace hamroll
