// Scene changes through the blank scene with the colour fade, from a running game scene.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/SceneTransition.h"
#include "tests/game/core/StageFixture.h"

namespace hamroll::test {
namespace {

class SceneChangerTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        WriteMap(1, 1, 1, GroundMap());
        ASSERT_TRUE(Start(1, 1));
    }
    static std::string ActiveScene() { return SceneManager::ActiveScene()->name(); }
};

// A change asked for while the game is frozen still completes (its waits before the load are
// real time) and gives the time scale back; the callback runs once the fade-in has begun.
TEST_F(SceneChangerTest, ChangeFromAFrozenGameRunsTheCallbackAfterTheFadeIn) {
    SceneChanger* changer = SceneChanger::Instance();
    Time::SetTimeScale(0);
    std::string stateAtCallback;
    int calls = 0;
    changer->MoveScene(SceneChanger::SceneFlow::MainMenu, [&] {
        ++calls;
        stateAtCallback = GlobalUIManager::CurrentTransition()->anim()->currentStateName();
    });
    EXPECT_EQ(changer->CurrentScene(), SceneChanger::SceneFlow::MainMenu);
    EXPECT_TRUE(changer->IsDuringMoveScene());
    Seconds(1.5f);
    EXPECT_EQ(ActiveScene(), SceneChanger::BlankScene);
    Seconds(1.0f);
    EXPECT_EQ(ActiveScene(), "MenuScene");
    EXPECT_FALSE(changer->IsDuringMoveScene());
    EXPECT_EQ(Time::timeScale(), 1);
    Seconds(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stateAtCallback, "FadeIn");
}

TEST_F(SceneChangerTest, TitleAndMainMenuShareTheMenuScene) {
    SceneChanger* changer = SceneChanger::Instance();
    for (auto flow : {SceneChanger::SceneFlow::Title, SceneChanger::SceneFlow::MainMenu}) {
        changer->MoveScene(flow);
        Seconds(3);
        EXPECT_EQ(ActiveScene(), "MenuScene");
        EXPECT_EQ(changer->CurrentScene(), flow);
    }
    changer->MoveSceneWithoutTransitionEffect(SceneChanger::SceneFlow::Game);
    Seconds(0.2f);
    EXPECT_EQ(ActiveScene(), GameScene::SceneName);
    EXPECT_NE(GameCtrl::Current(), nullptr);
}

// The restart sequence holds the game for 2 s of real time between fade-out and rebuild.
TEST_F(SceneChangerTest, RestartRebuildsInPlaceAfterTwoSeconds) {
    Scene* scene = SceneManager::ActiveScene();
    int builds = Map()->BuildCount();
    SceneChanger::Instance()->RestartStage();
    EXPECT_EQ(Time::timeScale(), 0);
    Runtime::Steps(119);
    EXPECT_EQ(Map()->BuildCount(), builds);
    Runtime::Steps(3);
    EXPECT_EQ(Map()->BuildCount(), builds + 1);
    EXPECT_EQ(SceneManager::ActiveScene(), scene) << "the scene is not reloaded";
    EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace hamroll::test
