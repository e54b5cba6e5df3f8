// GameData's start-up, its single instance, the map-flag index, and the persistent objects
// of "InitializeScene".
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Runtime.h"
#include "engine/services/WallClock.h"
#include "game/core/DontDestroy.h"
#include "game/core/GameData.h"
#include "game/core/GameInitializer.h"
#include "game/core/GameStartup.h"
#include "game/data/FontLibrary.h"
#include "game/data/TableManager.h"
#include "game/map/MapLibrary.h"
#include "game/save/SaveCipher.h"
#include "game/save/SaveData.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

using Flag = SaveDataParameter::MapFlag;

// Starts GameData from an empty or prepared data folder and checks what it loads, grants and
// keeps. Adding the component runs its start-up at once, so files and the tester switch must be in
// place before MakeGameData, and results can be read straight after it without a step. The first
// GameData becomes the shared instance and moves to the persistent scene; later ones withdraw. The
// last test loads the real start-up scene repeatedly to check the same for the other persistent
// objects.
class GameDataTest : public test::RuntimeTest {
protected:
    // Fixes the clock before any GameData exists, so start-up sees the same time on every run.
    void SetUp() override {
        RuntimeTest::SetUp();
        WallClock::SetFixed({2024, 3, 5, 12, 0, 0});
    }
    // The clock is released only after the runtime is torn down, so objects still going away keep
    // seeing the fixed time.
    void TearDown() override {
        RuntimeTest::TearDown();
        WallClock::SetSource(nullptr);
    }
    static GameData* MakeGameData() { return GameObject::Create("GameData")->AddComponent<GameData>(); }
};

TEST_F(GameDataTest, FirstLaunchDefaults) {
    // Holds only if the test before left no instance behind, which the runtime's reset takes care
    // of.
    EXPECT_EQ(GameData::Instance(), nullptr);
    GameData* game = MakeGameData();
    ASSERT_EQ(GameData::Instance(), game);
    ASSERT_TRUE(game->Save());
    ASSERT_TRUE(game->MapLib());
    SaveData& save = *game->Save();
    EXPECT_TRUE(save.GetHamsterIndex(0));
    EXPECT_TRUE(save.GetBallIndex(0));
    EXPECT_FALSE(save.GetHamsterIndex(1));
    EXPECT_EQ(save.GetSeed(), 20);
    EXPECT_EQ(game->CurrentHamsterIndex(), 100001);
    EXPECT_EQ(game->CurrentBallIndex(), 120001);
    EXPECT_FLOAT_EQ(save.GetBGMVolume(), 0.5f);
    EXPECT_FLOAT_EQ(save.GetSEVolume(), 0.5f);
    EXPECT_EQ(game->CurrentItemIndex, -1);
    EXPECT_EQ(game->CurrentActTimeLimit, 90);
    EXPECT_EQ(game->CurrentCutsceneIndex, 1);
    // Being in the persistent scene is what lets the object outlive a scene change.
    EXPECT_EQ(game->gameObject().scene(), SceneManager::PersistentScene());
}

TEST_F(GameDataTest, StoredFilesAreLoadedAndTheFirstSlotsGranted) {
    SaveDataParameter stored;
    stored.Coin = 640;
    // The stored record denies slot 0, yet start-up must grant it; slot 3 shows that stored
    // ownership is kept alongside.
    stored.HamsterData[0] = false;
    stored.HamsterData[3] = true;
    stored.CurrentHamster = 100004;
    SaveCipher cipher;
    data_.Write("game.sav", *cipher.Encrypt(DumpJson(stored.ToJson())));
    // Volumes live in a file of their own, apart from the progress in game.sav.
    data_.Write("setting.sav", *cipher.Encrypt(R"({"BGMVolume":0.2,"SEVolume":0.9})"));

    GameData* game = MakeGameData();
    SaveData& save = *game->Save();
    EXPECT_EQ(save.GetCoin(), 640);
    EXPECT_TRUE(save.GetHamsterIndex(0));
    EXPECT_TRUE(save.GetHamsterIndex(3));
    EXPECT_EQ(game->CurrentHamsterIndex(), 100004);
    // The setter must write through to the save, not just change GameData's own value.
    game->SetCurrentBallIndex(120003);
    EXPECT_EQ(save.GetCurrentBall(), 120003);
    EXPECT_FLOAT_EQ(save.GetBGMVolume(), 0.2f);
    EXPECT_FLOAT_EQ(save.GetSEVolume(), 0.9f);
}

TEST_F(GameDataTest, TheTesterBuildReadsItsOwnProgressFileAndMayForceClears) {
    SaveDataParameter stored;
    stored.Coin = 5;
    SaveCipher cipher;
    data_.Write("game.sav", *cipher.Encrypt(DumpJson(stored.ToJson())));
    // The two files differ only in their coins, 5 against 777, so the coin count tells which one
    // was read.
    stored.Coin = 777;
    data_.Write("tester.sav", *cipher.Encrypt(DumpJson(stored.ToJson())));

    GameData::SetTesterBuild(true);
    GameData* game = MakeGameData();
    // The switch is static and is read during start-up, so it is put back at once to keep other
    // tests on the normal file. The instance remembers it in IsDebug.
    GameData::SetTesterBuild(false);
    EXPECT_TRUE(game->IsDebug);
    SaveData& save = *game->Save();
    EXPECT_EQ(save.GetCoin(), 777);
    save.SetMapClear(Flag::STAGE1ACT1, 3);
    // A forced clear may lower the stars, here from 3 to 1.
    save.SetForceMapClear(Flag::STAGE1ACT1, 1);
    EXPECT_EQ(save.GetMapClear(Flag::STAGE1ACT1), 1);
}

TEST_F(GameDataTest, ASecondGameDataDestroysItselfAndTheFirstKeepsItsState) {
    GameData* first = MakeGameData();
    first->CurrentWorld = WorldType::World3;
    first->Save()->SetCoin(55, SaveData::Operation::Overwrite);

    // The scene's builder makes a second GameData while the first is still alive in the persistent
    // scene.
    SceneManager::Register("Second", [] { MakeGameData(); });
    SceneManager::LoadScene("Second");
    // Loading and destruction are both deferred to the step, so the duplicate is gone only after
    // the runtime has moved on.
    Runtime::Step();
    Runtime::Step();
    auto all = GameObject::FindObjectsOfType<GameData>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(GameData::Instance(), first);
    EXPECT_EQ(first->CurrentWorld, WorldType::World3);
    EXPECT_EQ(first->Save()->GetCoin(), 55);

    // A reset must also clear the static instance, or the next GameData would take itself for a
    // duplicate.
    Runtime::Reset();
    EXPECT_EQ(GameData::Instance(), nullptr);
}

TEST_F(GameDataTest, DuplicateDoesNoWorkBeforeDestroyingItself) {
    MakeGameData();
    GameData* second = MakeGameData();
    // Null members show that the duplicate stopped before loading anything. It can still be
    // examined here because its destruction is only pending.
    EXPECT_EQ(second->Save(), nullptr);
    EXPECT_EQ(second->MapLib(), nullptr);
    EXPECT_TRUE(second->gameObject().IsDestroyPending());
}

TEST_F(GameDataTest, MapFlagIndex) {
    struct Case { WorldType world; StageType stage; Flag flag; };
    const Case cases[] = {
        {WorldType::World1, StageType::Stage1, Flag::STAGE1ACT1},
        {WorldType::World1, StageType::Boss, Flag::STAGE1BOSS},
        {WorldType::World3, StageType::Stage2, Flag::STAGE3ACT2},
        {WorldType::World10, StageType::Boss, Flag::STAGE10BOSS},
    };
    for (const Case& c : cases) EXPECT_EQ(GameData::GetMapFlag(c.world, c.stage), c.flag);
    // Flags count from 0 with four stages a world, the boss being the fourth: world 3, stage 2 is
    // (3 - 1) * 4 + 1 = 9.
    EXPECT_EQ(static_cast<int>(Flag::STAGE3ACT2), 9);

    GameData* game = MakeGameData();
    game->CurrentWorld = WorldType::World2;
    game->CurrentStage = StageType::Stage3;
    EXPECT_EQ(game->CurrentMapFlag(), Flag::STAGE2ACT3);
}

TEST_F(GameDataTest, PersistentObjectsSurviveSceneChanges) {
    // The menu builds nothing, so whatever is alive there must have come from the start-up scene.
    SceneManager::Register("Menu", [] {});
    GameStartup::RegisterInitializeScene();
    SceneManager::LoadScene(GameStartup::SceneName);
    Runtime::Step();
    ASSERT_NE(GameData::Instance(), nullptr);
    GameData* game = GameData::Instance();
    ASSERT_NE(TableManager::Instance(), nullptr);
    ASSERT_NE(GameInitializer::singleton(), nullptr);
    ASSERT_NE(DontDestroy::singleton(), nullptr);
    ASSERT_NE(FontLibrary::Instance(), nullptr);

    SceneManager::LoadScene("Menu");
    Runtime::Step();
    SceneManager::LoadScene(GameStartup::SceneName);  // visiting it again makes no duplicates
    Runtime::Steps(2);
    SceneManager::LoadScene("Menu");
    Runtime::Steps(2);
    EXPECT_EQ(GameData::Instance(), game);
    // The counts are needed besides the pointer: a surplus object could exist while Instance()
    // still returned the first.
    EXPECT_EQ(GameObject::FindObjectsOfType<GameData>().size(), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<TableManager>().size(), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<FontLibrary>().size(), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<GameInitializer>().size(), 1u);
    Runtime::Steps(600);  // ten seconds of frames with the real assets
    EXPECT_EQ(GameData::Instance(), game);
}

}  // namespace
}  // namespace hamroll
