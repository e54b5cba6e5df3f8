// The stage builder in a headless game scene: key counting and the door, the master key,
// the adventure break map, the door wait, ground objects, colour toggles and bad objects.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/tilemap/Tilemap.h"
#include "game/core/Constant.h"
#include "game/objects/ColorKey.h"
#include "game/objects/Door.h"
#include "game/objects/Portal.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/UIGameControlPanel.h"
#include "tests/game/core/StageFixture.h"

namespace hamroll::test {
namespace {

class MapManagerTest : public StageFixture {
protected:
    // A map with a door and `keys` keys.
    static MapData DoorMap(int keys) {
        MapData map = GroundMap();
        for (int i = 0; i < keys; ++i) map.Objects.push_back(Object("Key", {4.5f + i, 6.5f}));
        map.Objects.push_back(Object("Door", {15.5f, 2.5f}, "Door!-1"));
        return map;
    }
    // Hands in the keys the ball holds (as the key door does) after giving it `keys`.
    static void Deliver(int keys) {
        Stat()->GetKey(keys);
        Map()->ReturnKey();
    }
};

TEST_F(MapManagerTest, KeysAndMonstersCountAndTheDoorOpensOnTheLastDelivery) {
    MapData map = DoorMap(3);
    map.Objects.push_back(Object("TestMonster", {6.5f, 2.5f}));
    map.Objects.push_back(Object("TestMonster", {10.5f, 2.5f}));
    WriteMap(1, 1, 1, map);
    WriteMap(1, 1, 2, DoorMap(1));
    ASSERT_TRUE(Start(1, 1));
    EXPECT_EQ(Map()->KeyCount(), 5);
    EXPECT_EQ(Map()->CurrentLevelIndex(), 1);
    EXPECT_EQ(Map()->MapCount(), 2);

    Deliver(2);
    EXPECT_EQ(Map()->KeyCount(), 3);
    EXPECT_EQ(Stat()->CurrentHoldKeys(), 0);
    Seconds(2);
    EXPECT_EQ(Map()->BuildCount(), 1) << "the door stays shut with keys missing";
    EXPECT_FALSE(Stat()->isStarBonusPause);

    Deliver(3);
    EXPECT_TRUE(Stat()->isStarBonusPause) << "timers stop at the door";
    EXPECT_TRUE(Clock()->isPause);
    EXPECT_TRUE(Ball()->isInvincible);
    ASSERT_TRUE(UntilNextMap());
    EXPECT_EQ(Map()->CurrentLevelIndex(), 2);
    EXPECT_EQ(Map()->KeyCount(), 1);
    EXPECT_FALSE(Stat()->isStarBonusPause);
    EXPECT_FALSE(Ball()->isInvincible);

    Deliver(1);
    Seconds(1.6f);
    EXPECT_TRUE(Map()->IsStageCleared());
    EXPECT_TRUE(GameUIManager::CurrentControl()->IsStageClearShown());
}

// A map change cut short (the builder switched off mid-way) leaves the doors usable.
TEST_F(MapManagerTest, AnEndedMapChangeDoesNotBlockTheDoor) {
    WriteMap(1, 1, 1, DoorMap(0));
    WriteMap(1, 1, 2, DoorMap(0));
    ASSERT_TRUE(Start(1, 1));
    Map()->DoorIn(Map()->GetDoor());
    Map()->gameObject().SetActive(false);
    Runtime::Step();
    Map()->gameObject().SetActive(true);
    Map()->DoorIn(Map()->GetDoor());
    ASSERT_TRUE(UntilNextMap());
    EXPECT_EQ(Map()->CurrentLevelIndex(), 2);
}

TEST_F(MapManagerTest, MasterKeyGivesAKeyOnEveryMapButTheBossMap) {
    const int masterKey = static_cast<int>(Constant::ItemType::MasterKey);
    for (int stage : {1, 4}) WriteMap(1, stage, 1, DoorMap(2));
    WriteMap(1, 1, 2, DoorMap(2));
    ASSERT_TRUE(Start(1, 1, masterKey));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Runtime::Step();  // the door's first frame
        EXPECT_EQ(Stat()->CurrentHoldKeys(), 1);
        ASSERT_NE(Map()->GetDoor(), nullptr);
        EXPECT_TRUE(Map()->GetDoor()->IsArrowShown());
        EXPECT_FALSE(Map()->GetDoor()->IsExitStyle()) << "one key of two in hand";
        if (i == 0) {
            Deliver(1);
            ASSERT_TRUE(UntilNextMap());
        }
    }
    Runtime::Reset();
    ASSERT_TRUE(Start(1, 4, masterKey));
    EXPECT_EQ(Stat()->CurrentHoldKeys(), 0);
    EXPECT_FALSE(Map()->GetDoor()->IsArrowShown());
}

// 11 maps in random order, then the boss map: the break map follows the fifth and the tenth,
// never twice in a row, with the timers stopped on it.
TEST_F(MapManagerTest, AdventureBreakMapAfterEveryFifthMap) {
    int written = 0;
    for (int stage : {1, 2, 3, 5})
        for (int i = 1; i <= (stage == 5 ? 2 : 3); ++i, ++written) WriteMap(1, stage, i, DoorMap(0));
    ASSERT_EQ(written, 11);
    WriteMap(1, 4, 1, DoorMap(0));
    MapData rest = DoorMap(0);
    rest.StartingPoint = {9.5f, 2.5f};
    WriteMap(1, 7, 1, rest);
    ASSERT_TRUE(Start(1, 5));
    ASSERT_EQ(Map()->MapCount(), 12);

    std::vector<std::string> played;
    auto note = [&] {
        bool onBreak = Map()->IsAdventureBreak();
        played.push_back(onBreak ? "break" : std::to_string(Map()->CurrentLevelIndex()));
        EXPECT_EQ(Stat()->isStarBonusPause, onBreak) << played.back();
        EXPECT_EQ(Clock()->isPause, onBreak) << played.back();
    };
    note();
    for (int guard = 0; guard < 20 && !Map()->IsStageCleared(); ++guard) {
        Map()->DoorIn(Map()->GetDoor());
        if (UntilNextMap()) note();
    }
    std::vector<std::string> expected{"1", "2", "3", "4", "5", "break", "6", "7", "8", "9", "10", "break", "11", "12"};
    EXPECT_EQ(played, expected);
    EXPECT_TRUE(Map()->IsStageCleared());
}

// Restarting while the door waits: the wait ends without building the next map, and the
// restarted run begins on the first map.
TEST_F(MapManagerTest, RestartDuringTheDoorWaitBuildsNothing) {
    for (int i = 1; i <= 3; ++i) WriteMap(1, 1, i, DoorMap(1));
    ASSERT_TRUE(Start(1, 1));
    Deliver(1);
    Seconds(0.5f);
    Ctrl()->Restart();
    Seconds(2.2f);
    ASSERT_TRUE(Map()->IsMapReady());
    EXPECT_EQ(Map()->CurrentLevelIndex(), 1);
    int builds = Map()->BuildCount();
    Seconds(3);
    EXPECT_EQ(Map()->CurrentLevelIndex(), 1);
    EXPECT_EQ(Map()->BuildCount(), builds);
    EXPECT_FALSE(Ball()->isFreeze());
}

TEST_F(MapManagerTest, GroundObjectsJoinTheirLayerUnlessTheyMove) {
    MapData map = DoorMap(0);
    map.Objects.push_back(Object("StaticGround", {4, 8.5f}, "", 1));
    map.Objects.push_back(Object("MovingGround", {10, 8.5f}, "", 1));
    WriteMap(1, 1, 1, map);
    ASSERT_TRUE(Start(1, 1));
    Transform* still = nullptr;
    Transform* moving = nullptr;
    Tilemap* main = Map()->GetTilemapLayer(MapManager::LayerType::Main);
    for (Transform* child : main->transform().children())
        if (child->gameObject().name() == "StaticGround") still = child;
    for (Transform* child : Map()->ObjectsNode()->children())
        if (child->gameObject().name() == "MovingGround") moving = child;
    ASSERT_NE(still, nullptr);
    ASSERT_NE(moving, nullptr);
    EXPECT_TRUE(still->gameObject().GetComponent<BoxCollider2D>()->usedByComposite());
    EXPECT_FALSE(moving->gameObject().GetComponent<BoxCollider2D>()->usedByComposite());
    EXPECT_EQ(still->position(), (Vector3{4, 8.5f, 0}));

    // The next map removes both with the tiles.
    Map()->DoorIn(Map()->GetDoor());
    Seconds(1.6f);
    EXPECT_TRUE(Map()->IsStageCleared());
}

TEST_F(MapManagerTest, ColourKeysCountAndFlipWithTheirSwitch) {
    MapData map = DoorMap(0);
    map.Objects.push_back(Object("ColorKey", {3.5f, 6.5f}, "ColorKey!0,True"));
    map.Objects.push_back(Object("ColorKey", {5.5f, 6.5f}, "ColorKey!2,False"));
    WriteMap(1, 1, 1, map);
    ASSERT_TRUE(Start(1, 1));
    ASSERT_EQ(Map()->All<ColorKey>().size(), 2u);
    EXPECT_EQ(Map()->KeyCount(), 2);
    ColorKey* red = Map()->All<ColorKey>()[0];
    ColorKey* blue = Map()->All<ColorKey>()[1];
    EXPECT_FALSE(blue->IsTakeable());
    Map()->ToggleBlock(ColorBlockSwitch::ColorType::BLUE);
    EXPECT_TRUE(blue->IsActive());
    EXPECT_TRUE(blue->IsTakeable());
    EXPECT_TRUE(red->IsActive()) << "another colour is left alone";
}

// Objects that cannot be made are skipped; a name missing from the catalogue is logged once
// per map, a bad flag text once per object; the rest of the map is built.
TEST_F(MapManagerTest, BadObjectsAreSkippedAndReported) {
    MapData map = DoorMap(1);
    map.Objects.push_back(Object("NoSuchThing", {3.5f, 6.5f}));
    map.Objects.push_back(Object("NoSuchThing", {4.5f, 6.5f}));
    map.Objects.push_back(Object("Portal", {6.5f, 6.5f}, "Portal!x,1"));
    map.Objects.push_back(Object("Portal", {8.5f, 6.5f}, "Portal!1,2"));
    WriteMap(1, 1, 1, map);
    LogCapture log;
    ASSERT_TRUE(Start(1, 1));
    int missing = 0;
    for (const auto& line : log.Lines()) missing += line.text.find("NoSuchThing") != std::string::npos;
    EXPECT_EQ(missing, 1);
    EXPECT_TRUE(log.Contains("Portal"));
    EXPECT_EQ(Map()->All<Portal>().size(), 1u);
    EXPECT_EQ(Map()->KeyCount(), 1);
    EXPECT_NE(Map()->GetDoor(), nullptr);
}

}  // namespace
}  // namespace hamroll::test
