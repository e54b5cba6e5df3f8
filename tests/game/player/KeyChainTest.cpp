// The key chain on the ball of a real run: keys woken in chain order up to the number of
// elements, each trailing its leader's path late and resting once close, the apple, and the
// whole chain let go when the keys are handed in at the door.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "game/core/StatusManager.h"
#include "game/objects/KeyEffect.h"
#include "game/player/KeyChainController.h"
#include "game/player/KeyChainElement.h"
#include "game/player/Player.h"
#include "tests/game/core/StageFixture.h"

namespace hamroll::test {
namespace {

class KeyChainTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        MapData map = GroundMap();
        for (float x : {6.5f, 7.5f, 8.5f}) map.Objects.push_back(Object("Key", {x, 2.5f}));
        map.Objects.push_back(Object("Door", {15.5f, 2.5f}, "Door!-1"));
        WriteMap(1, 1, 1, map);
        WriteMap(1, 1, 2, map);
    }
    static KeyChainController* Chain() { return dynamic_cast<KeyChainController*>(Ball()->keyEffect()); }
    static float Distance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

TEST_F(KeyChainTest, KeysWakeInChainOrderUpToTheElements) {
    ASSERT_TRUE(Start(1, 1));
    KeyChainController* chain = Chain();
    ASSERT_NE(chain, nullptr) << "the ball's template carries the chain";
    const int size = chain->ElementCount();
    ASSERT_GE(size, 2);
    chain->AddKey(size - 2);
    EXPECT_EQ(chain->AwakeKeys(), size - 2);
    chain->AddKey(3);  // only two are left
    EXPECT_EQ(chain->AwakeKeys(), size);
    chain->ClearAll();
    EXPECT_EQ(chain->AwakeKeys(), 0);
    chain->AddKey(1);
    EXPECT_TRUE(chain->Element(0)->IsAwake()) << "after a clear the chain starts from the first element";
    EXPECT_FALSE(chain->Element(1)->IsAwake());
    EXPECT_EQ(chain->Element(0)->Follower(), &Ball()->transform());
    EXPECT_EQ(chain->Element(1)->Follower(), &chain->Element(0)->transform());

    // The sprite shows two frames after waking, never at a stale place.
    EXPECT_FALSE(chain->Element(0)->IsSpriteVisible());
    Runtime::Step();
    EXPECT_FALSE(chain->Element(0)->IsSpriteVisible());
    Runtime::Step();
    EXPECT_TRUE(chain->Element(0)->IsSpriteVisible());

    chain->AddApple();
    EXPECT_TRUE(chain->Apple()->IsAwake());
    chain->ClearAll();
    EXPECT_FALSE(chain->Apple()->IsAwake());
}

// An element replays its leader's place followDelay seconds late and stops, dropping what is
// pending, once it is within distanceCheck.
TEST_F(KeyChainTest, ElementsTrailTheirLeaderLateAndRestClose) {
    ASSERT_TRUE(Start(1, 1));
    KeyChainController* chain = Chain();
    chain->AddKey(2);
    Runtime::Steps(30);
    KeyChainElement* first = chain->Element(0);
    KeyChainElement* second = chain->Element(1);
    const Vector3 before = first->transform().position();
    Ball()->SetFreeze(true);
    Ball()->WarpPosition({12.5f, 2.5f});
    Runtime::Step();
    const int delayFrames = static_cast<int>(std::ceil(first->followDelay * 60));
    Runtime::Steps(delayFrames - 2);
    EXPECT_LT(Distance(first->transform().position(), before), 0.01f) << "not before its delay";
    EXPECT_GT(first->PendingMoves(), 0u);
    Runtime::Steps(3);
    EXPECT_LT(Distance(first->transform().position(), Ball()->transform().position()), first->distanceCheck + 0.01f);
    Runtime::Steps(delayFrames + 2);
    EXPECT_EQ(first->PendingMoves(), 0u) << "at rest by its leader";
    EXPECT_LT(Distance(second->transform().position(), first->transform().position()), second->distanceCheck + 0.01f)
        << "the second trails the first";
}

TEST_F(KeyChainTest, TheDoorTakesTheChainWithTheKeys) {
    ASSERT_TRUE(Start(1, 1));
    Stat()->GetKey(1);
    Stat()->GetKey(1);
    EXPECT_EQ(Chain()->AwakeKeys(), 2);
    Runtime::Steps(5);
    Ball()->WarpPosition({15.5f, 2.6f});
    for (int i = 0; i < 60 && Stat()->CurrentHoldKeys() > 0; ++i) Runtime::Step();
    EXPECT_EQ(Stat()->CurrentHoldKeys(), 0);
    EXPECT_EQ(Chain()->AwakeKeys(), 0);
    // The door's flying keys start where the chain's keys were, far behind the ball.
    int fromTheChain = 0;
    for (const KeyEffect* fly : GameObject::FindObjectsOfType<KeyEffect>())
        fromTheChain += Distance(fly->transform().position(), {15.5f, 2.6f, 0}) > 5.0f;
    EXPECT_EQ(fromTheChain, 2);
}

}  // namespace
}  // namespace hamroll::test
