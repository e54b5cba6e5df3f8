// Keys, doors and portals: their flag texts against the map compiler's table, and their play
// with the real ball in a headless game scene.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/services/GameServices.h"
#include "engine/services/LocalGameServicesClient.h"
#include "game/save/SaveData.h"
#include "game/map/FlagLayout.h"
#include "game/map/FlagText.h"
#include "game/objects/ColorBlock.h"
#include "game/objects/ColorBlockSwitch.h"
#include "game/objects/ColorKey.h"
#include "game/objects/Door.h"
#include "game/objects/Key.h"
#include "game/objects/KeyEffect.h"
#include "game/boss/BossKinds.h"
#include "game/objects/Portal.h"
#include "game/ui/TutorialGuide.h"
#include "tests/game/core/StageFixture.h"

namespace hamroll::test {
namespace {

// ---- flag texts ----

struct Kind {
    // Key for both lookups: the name in a test case, and FlagLayout::Find on the compiler's side.
    const char* className;
    // Adds the component to the given object and returns it as its base class, so callers reach
    // the flag interface with a dynamic_cast.
    std::function<Component*(GameObject&)> make;
};

// Every kind that declares flag fields, straight from the kind list.
std::vector<Kind> Kinds() {
    // The layouts are registered here because the tests look them up with FlagLayout::Find after
    // calling Kinds().
    PlacedKinds::RegisterLayouts();
    std::vector<Kind> kinds;
    // The lambda is instantiated once per listed class. The constexpr test drops a class without
    // Flags() at compile time, so the body need not compile for it.
    PlacedKinds::ForEach([&]<class K>() {
        if constexpr (requires { K::Flags(); })
            kinds.push_back({K::Flags().className, [](GameObject& o) -> Component* { return o.AddComponent<K>(); }});
    });
    return kinds;
}

class FlagTest : public RuntimeTest {};

// Whatever a component reads, it writes back in the compiler's normal form.
TEST_F(FlagTest, GetDataMatchesTheCompilersLayout) {
    // A value is the text fed in and written is its normal form: spaces go and booleans become
    // True or False, so "2, false" comes back as "2,False".
    struct Case { const char* kind; const char* value; const char* written; };
    const Case cases[] = {
        {"Door", "3", "3"}, {"Door", " -1 ", "-1"},
        {"ColorKey", "1,True", "1,True"}, {"ColorKey", "2, false", "2,False"},
        {"Portal", "2,1,0", "2,1,0"}, {"Portal", "1,2,1", "1,2,1"},
        {"ColorBlock", "0,False", "0,False"}, {"ColorBlockSwitch", "2,TRUE", "2,True"},
        {"Monster_Snail", "1.5", "1.5"}, {"Monster_Snail", " -2 ", "-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + "!" + c.value);
        for (const Kind& kind : Kinds()) {
            // The name must match className exactly, since other kinds are skipped.
            if (std::string(kind.className) != c.kind) continue;
            GameObject* o = GameObject::Create("Object");
            Component* component = kind.make(*o);
            ASSERT_STREQ(component->TypeName(), c.kind);
            // A cast across from Component to the interface; it gives null if the component does
            // not implement IMapSave, hence the assert before use.
            auto* save = dynamic_cast<IMapSave*>(component);
            ASSERT_NE(save, nullptr);
            ASSERT_TRUE(save->SetData(c.value));
            std::string written;
            ASSERT_TRUE(save->GetData(written));
            EXPECT_EQ(written, c.written);
            const FlagLayout* layout = FlagLayout::Find(c.kind);
            ASSERT_NE(layout, nullptr);
            std::string error;
            // The text written by the component goes back through the layout's own check, so both
            // sides must agree on the format.
            EXPECT_TRUE(layout->Check(written, &error)) << error;
        }
    }
    // A fresh object of every kind writes its declared defaults, which the compiler accepts;
    // each field out of its range or of the wrong type is refused and changes nothing.
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.className);
        GameObject* o = GameObject::Create("Fresh");
        auto* save = dynamic_cast<IMapSave*>(kind.make(*o));
        const FlagLayout& layout = *FlagLayout::Find(kind.className);
        std::vector<std::string> defaults;
        // One default per field in layout order, so that index i below means the same field in
        // both lists.
        for (const FlagLayout::Field& f : layout.fields) defaults.push_back(f.Default());
        std::string written;
        // SetData has not been called on this object yet, so the text shows the values it was
        // constructed with.
        ASSERT_TRUE(save->GetData(written));
        EXPECT_EQ(written, layout.Write(defaults));
        EXPECT_TRUE(layout.Check(written));
        for (size_t i = 0; i < layout.fields.size(); ++i) {
            const FlagLayout::Field& f = layout.fields[i];
            // A new copy of the defaults each round, so that exactly one field is wrong at a time.
            std::vector<std::string> bad = defaults;
            // A field with a range gets the first value past it: a maximum of 2 gives "3". A field
            // whose min is not below its max has no range to leave, so it gets text that is not a
            // value.
            bad[i] = f.min < f.max ? std::to_string(f.max + 1) : "x";
            EXPECT_FALSE(save->SetData(layout.Write(bad))) << f.name;
            std::string after;
            save->GetData(after);
            // A refused text must not store the bad value, so the object still writes what it
            // wrote before.
            EXPECT_EQ(after, written) << f.name;
        }
    }
}

TEST_F(FlagTest, MalformedValuesAreRefused) {
    struct Case { const char* kind; const char* value; };
    // The cases cover empty text, words for numbers, missing or extra fields and values out of
    // range. "1.5" is refused for a Door, though Monster_Snail reads it, and Portal needs at least
    // two fields.
    const Case cases[] = {
        {"Door", ""}, {"Door", "x"}, {"Door", "1.5"},
        {"ColorKey", "1"}, {"ColorKey", "one,True"}, {"ColorKey", "1,yes"}, {"ColorKey", "3,True"},
        {"Portal", "2"}, {"Portal", "a,1"}, {"Portal", "1,2,x"}, {"Portal", "1,2,2"},
        {"Monster_Snail", ""}, {"Monster_Snail", "fast"}, {"Monster_Snail", "1,2"},
    };
    for (const Case& c : cases)
        for (const Kind& kind : Kinds()) {
            if (std::string(kind.className) != c.kind) continue;
            GameObject* o = GameObject::Create("Object");
            auto* save = dynamic_cast<IMapSave*>(kind.make(*o));
            EXPECT_FALSE(save->SetData(c.value)) << c.kind << "!" << c.value;
        }
}

TEST_F(FlagTest, TwoFieldPortalKeepsItsAuthoredColour) {
    GameObject* o = GameObject::Create("Portal");
    auto* portal = o->AddComponent<Portal>();
    ASSERT_TRUE(portal->SetData("1,2,1"));
    // With no third field, this text replaces the index and destination while the colour from the
    // text before stays.
    ASSERT_TRUE(portal->SetData("3,4"));
    EXPECT_EQ(portal->GetIndex(), 3);
    EXPECT_EQ(portal->GetDestination(), 4);
    EXPECT_EQ(portal->GetColor(), Portal::PortalColor::BLUE);
}

// ---- play with the ball ----

class PlayTest : public StageFixture {
protected:
    // Shared by the map builder and the tests, so moving the door here moves the drops onto it
    // too.
    static constexpr Vector2 kDoor{15.5f, 2.5f};
    static MapData KeysAndDoor(int keys) {
        MapData map = GroundMap();
        // Keys stand two units apart at x = 5.5, 7.5, 9.5 and so on. Ask for five at most: a sixth
        // (i = 5) would land at 15.5, on the door.
        for (int i = 0; i < keys; ++i) map.Objects.push_back(Object("Key", {5.5f + 2 * i, 2.5f}));
        map.Objects.push_back(Object("Door", kDoor, "Door!-1"));
        return map;
    }
    // The ball dropped at a point, then left to settle on the ground.
    static void DropAt(Vector2 at, int frames = 40) {
        Ball()->WarpPosition(at);
        Runtime::Steps(frames);
    }
    // Counts the keys lying out on the map. A collected key, or one still held in a web, is
    // inactive and not counted; the match is by object name among the direct children.
    static int ActiveKeys() {
        int n = 0;
        for (Transform* child : Map()->ObjectsNode()->children())
            if (child->gameObject().name() == "Key" && child->gameObject().activeSelf()) ++n;
        return n;
    }
};

// Keys and doors test the ball against their collider's box where it is drawn: offset included.
TEST_F(PlayTest, TouchBoxesFollowTheColliderOffset) {
    WriteMap(1, 1, 1, KeysAndDoor(1));
    ASSERT_TRUE(Start(1, 1));
    Key* key = StageObjects::All<Key>().at(0);
    // The object stays at 5.5 while its box moves to 5.5 + 4 = 9.5, so the first drop below must
    // miss and the second must hit.
    key->Collider()->SetOffset({4, 0});
    DropAt({5.5f, 2.6f});
    EXPECT_EQ(Stat()->CurrentHoldKeys(), 0) << "the ball sits on the object, outside its shifted box";
    DropAt({9.5f, 2.6f});
    EXPECT_EQ(Stat()->CurrentHoldKeys(), 1);

    Door* door = Map()->GetDoor();
    // The door's box moves to 15.5 - 4 = 11.5. The key collected above must survive a drop on the
    // door's own position.
    door->GetComponent<BoxCollider2D>()->SetOffset({-4, 0});
    DropAt(kDoor);
    EXPECT_EQ(Stat()->CurrentHoldKeys(), 1) << "the door's box has moved away";
    DropAt({kDoor.x - 4, kDoor.y});
    EXPECT_EQ(Stat()->CurrentHoldKeys(), 0);
}

TEST_F(PlayTest, ThreeKeysWithCapacityTwo) {
    WriteMap(1, 1, 1, KeysAndDoor(3));
    // A second map is needed because the door leads on to it at the end.
    WriteMap(1, 1, 2, KeysAndDoor(1));
    ASSERT_TRUE(Start(1, 1, -1, 100002));  // carries two keys
    ASSERT_EQ(Stat()->KeyCapacity(), 2);
    Door* door = Map()->GetDoor();
    // Two of the three keys fill the capacity. The arrow then points to the door, but the exit
    // style waits until the held keys cover all that remain.
    DropAt({5.5f, 2.6f});
    DropAt({7.5f, 2.6f});
    EXPECT_EQ(Stat()->CurrentHoldKeys(), 2);
    EXPECT_TRUE(door->IsArrowShown());
    EXPECT_FALSE(door->IsExitStyle()) << "a third key is still out";

    DropAt({9.5f, 2.6f});
    EXPECT_EQ(Stat()->CurrentHoldKeys(), 2) << "full: the key stays where it is";
    EXPECT_EQ(ActiveKeys(), 1);
    Animator* arrow = door->transform().Find("Arrow")->gameObject().GetComponent<Animator>();
    ASSERT_TRUE(arrow);
    EXPECT_TRUE(arrow->IsInState("Idle"));

    // Cleared just before the hand-in, so the sound count below covers nothing earlier.
    AudioDevice::ClearHistory();
    DropAt(kDoor);
    EXPECT_EQ(Stat()->CurrentHoldKeys(), 0);
    // 3 keys less the 2 handed in leaves 1, so the door does not open yet and the map is not built
    // again.
    EXPECT_EQ(Map()->KeyCount(), 1);
    EXPECT_FALSE(door->IsArrowShown());
    EXPECT_EQ(Map()->BuildCount(), 1);
    int flying = 0;
    // IsFlying adds 0 or 1 per effect. It is read before the one-second wait, while both keys are
    // still on their way.
    for (const auto& key : door->KeyEffects()) flying += key->IsFlying();
    EXPECT_EQ(flying, 2);
    Seconds(1);
    EXPECT_EQ(Played("GAME_HAMSTER_KEY_DOOR"), 1) << "two keys fly in, one swoosh";

    // The third key was left at 9.5 when the hands were full. Now 1 held matches the 1
    // outstanding, which turns the arrow to its exit state.
    DropAt({9.5f, 2.6f});
    EXPECT_EQ(Stat()->CurrentHoldKeys(), 1) << "room again after the hand-in";
    EXPECT_TRUE(door->IsExitStyle()) << "the keys in hand finish the map";
    EXPECT_TRUE(arrow->IsInState("Exit"));

    // The hundredth door opened unlocks its achievement.
    auto* services = dynamic_cast<LocalGameServicesClient*>(&GameServices::Client());
    ASSERT_TRUE(services);
    services->AuthenticateLocalUser(nullptr);
    // Overwrite sets the count to 99 instead of adding to it, so the next opened door is number
    // 100.
    Save()->SetAchievementCount(SaveDataParameter::AchievementParameter::DOOR, 99, SaveData::Operation::Overwrite);
    const int doors = Save()->GetAchievementCount(SaveDataParameter::AchievementParameter::DOOR);
    DropAt(kDoor);
    EXPECT_TRUE(Ball()->isFreeze());
    EXPECT_EQ(Save()->GetAchievementCount(SaveDataParameter::AchievementParameter::DOOR), doors + 1);
    // Comparing the whole set also shows that no other achievement was unlocked on the way.
    EXPECT_EQ(services->UnlockedAchievements(), std::set<std::string>{"achievement_heres_your_package"});
    EXPECT_TRUE(UntilNextMap());
    EXPECT_EQ(Map()->CurrentLevelIndex(), 2);
}

TEST_F(PlayTest, KeyDoorTakesNothingFromABallInTheAir) {
    WriteMap(1, 1, 1, KeysAndDoor(1));
    ASSERT_TRUE(Start(1, 1));
    DropAt({5.5f, 2.6f});
    ASSERT_EQ(Stat()->CurrentHoldKeys(), 1);
    // Starts 0.8 above the door's centre and runs a single frame, so the ball is still falling
    // when the keys are checked. The assert on IsGrounded guards that premise.
    Ball()->WarpPosition({kDoor.x, 3.3f});
    Runtime::Step();
    ASSERT_FALSE(Ball()->IsGrounded());
    EXPECT_EQ(Stat()->CurrentHoldKeys(), 1);
    // Time to land; on the ground the same door takes the key and the outstanding count drops from
    // 1 to 0.
    Runtime::Steps(30);
    ASSERT_TRUE(Ball()->IsGrounded());
    EXPECT_EQ(Stat()->CurrentHoldKeys(), 0);
    EXPECT_EQ(Map()->KeyCount(), 0);
}

// A heart door touched at full HP takes the held keys and stays used; one that is closed when
// the map starts (full HP) shows its cancel marker and takes nothing.
TEST_F(PlayTest, HeartDoorAtFullHitPoints) {
    MapData map = KeysAndDoor(1);
    map.Objects.push_back(Object("HeartDoor", {11.5f, 2.5f}, "Door!-1"));
    WriteMap(1, 1, 1, map);
    WriteMap(1, 1, 2, map);
    ASSERT_TRUE(Start(1, 1));
    // Looks the door up by name, since the map also holds a plain Door. Call it again after a map
    // change, because the objects are then different ones.
    auto heartDoor = [] {
        for (Transform* child : Map()->ObjectsNode()->children())
            if (child->gameObject().name() == "HeartDoor") return child->gameObject().GetComponent<Door>();
        return static_cast<Door*>(nullptr);
    };
    Runtime::Step();  // the doors' first frame
    ASSERT_TRUE(heartDoor()->IsCancelShown());
    DropAt({5.5f, 2.6f});
    DropAt({11.5f, 2.6f});
    EXPECT_EQ(Stat()->CurrentHoldKeys(), 1) << "closed in advance";

    // The next map starts with HP below the maximum: the heart door is open.
    Stat()->GetDamage(1);
    // Hands in the one key held, which completes this map and leads to the second.
    DropAt(kDoor);
    ASSERT_TRUE(UntilNextMap());
    Runtime::Step();
    Door* heart = heartDoor();
    ASSERT_FALSE(heart->IsIn());
    EXPECT_FALSE(heart->IsCancelShown());
    // The key is collected first so that the heart door has something to take.
    DropAt({5.5f, 2.6f});
    // Negative damage heals: the point lost before the map change comes back, so HP is full at the
    // moment of touching.
    Stat()->GetDamage(-1);
    ASSERT_TRUE(Stat()->IsMaxHp());
    DropAt({11.5f, 2.6f});
    EXPECT_TRUE(heart->IsIn());
    EXPECT_EQ(Stat()->CurrentHoldKeys(), 0) << "the keys are gone";
    // No heart was given at full HP, so the tally stays at 0 although the door is used up.
    EXPECT_EQ(Ctrl()->AdventureChecker.heartDoor, 0);
    EXPECT_FALSE(Ball()->isFreeze()) << "no way out through it";
    Stat()->GetDamage(1);
    // With one point missing, an open heart door would have something to heal; HP staying at MaxHp
    // - 1 shows that this one no longer works.
    DropAt({11.5f, 2.6f}, 10);
    EXPECT_EQ(Stat()->CurrentHP(), Stat()->MaxHp() - 1) << "used for the rest of the map";
}

// A key held in a tutorial web cannot be had until the tutorial releases it.
TEST_F(PlayTest, TheTutorialReleasesTheKeyOfAWeb) {
    MapData map = KeysAndDoor(0);
    map.Objects.push_back(Object("TutorialKeyWeb", {5.5f, 2.5f}));
    WriteMap(1, 1, 1, map);
    ASSERT_TRUE(Start(1, 1));
    // KeysAndDoor(0) places no key, so the 1 comes from the web, counted even while it is held.
    EXPECT_EQ(Map()->KeyCount(), 1);
    DropAt({5.5f, 2.6f});
    EXPECT_EQ(Stat()->CurrentHoldKeys(), 0) << "held in the web";
    EXPECT_EQ(ActiveKeys(), 0);

    // The ball moves away first, so the released key can be seen active on the map before anything
    // picks it up.
    Ball()->WarpPosition({12.5f, 2.6f});
    EXPECT_EQ(Ctrl()->GetTutorialGuide()->RegisteredKeyCount(), 1) << "registered by the stage builder";
    Ctrl()->GetTutorialGuide()->ReleaseTutorialKey();
    EXPECT_EQ(Ctrl()->GetTutorialGuide()->RegisteredKeyCount(), 0);
    Runtime::Steps(20);
    EXPECT_EQ(ActiveKeys(), 1);
    DropAt({5.5f, 2.6f});
    EXPECT_EQ(Stat()->CurrentHoldKeys(), 1);
}

// A time door gives the adventure clock 90 seconds and leads on.
TEST_F(PlayTest, TimeDoorAddsNinetySeconds) {
    MapData map = KeysAndDoor(0);
    map.Objects.push_back(Object("TimeDoor", {11.5f, 2.5f}, "Door!-1"));
    WriteMap(1, 1, 1, map);
    WriteMap(1, 1, 2, map);
    ASSERT_TRUE(Start(1, 1));
    Runtime::Step();
    // Read after the doors' first frame. The drop then lasts just ten frames, as the comparison is
    // exact and leaves no room for a further second of play.
    const int before = Clock()->ElapsedTime();
    DropAt({11.5f, 2.6f}, 10);
    EXPECT_EQ(Clock()->ElapsedTime(), before + 90);
    EXPECT_EQ(Ctrl()->AdventureChecker.timeDoor, 1);
    EXPECT_TRUE(Ball()->isFreeze()) << "the time door leads on";
}

// A coin door pays once per visit: the coins go straight into the saved record, and after a
// restart the same door is closed.
TEST_F(PlayTest, CoinDoorPaysOnceAcrossRestarts) {
    MapData map = KeysAndDoor(0);
    // The 2 in the flag text is the number this door is recorded under; IsClosed(2) below asks for
    // the same one.
    map.Objects.push_back(Object("CoinDoor", {11.5f, 2.5f}, "Door!2"));
    WriteMap(1, 1, 1, map);
    WriteMap(1, 1, 2, map);
    ASSERT_TRUE(Start(1, 1));
    Runtime::Step();
    const int coins = Save()->GetCoin();
    DropAt({11.5f, 2.6f});
    // A reference, not a copy, so the checks after the restart read the current tally.
    GameCtrl::AdventureCheck& tally = Ctrl()->AdventureChecker;
    EXPECT_EQ(tally.coinDoor, 1);
    EXPECT_EQ(tally.earnCoin, 15);
    EXPECT_TRUE(tally.IsClosed(2));
    EXPECT_EQ(Save()->GetCoin(), coins + 15);
    EXPECT_TRUE(Ball()->isFreeze()) << "the coin door leads on";
    ASSERT_TRUE(UntilNextMap());

    Ctrl()->Restart();
    // Lets the restart finish; the extra step after it gives the doors their first frame, when the
    // cancel marker is set.
    Seconds(2.2f);
    Runtime::Step();
    Door* coinDoor = nullptr;
    for (Transform* child : Map()->ObjectsNode()->children())
        if (child->gameObject().name() == "CoinDoor") coinDoor = child->gameObject().GetComponent<Door>();
    ASSERT_NE(coinDoor, nullptr);
    EXPECT_TRUE(coinDoor->IsCancelShown());
    EXPECT_EQ(coinDoor->ShownCoins(), 15);
    // The closed door still shows its 15 coins, but a second touch must leave both the saved coins
    // and the tally as they were.
    DropAt({11.5f, 2.6f});
    EXPECT_EQ(Save()->GetCoin(), coins + 15);
    EXPECT_EQ(tally.coinDoor, 1);
}

TEST_F(PlayTest, PortalsSendToTheirPartnerAndNotBack) {
    MapData map = KeysAndDoor(0);
    // The fields are index, destination and colour: portals 1 and 2 name each other, and portal 3
    // names itself.
    map.Objects.push_back(Object("Portal", {4.5f, 2.5f}, "Portal!1,2,1"));
    map.Objects.push_back(Object("Portal", {12.5f, 2.5f}, "Portal!2,1,1"));
    map.Objects.push_back(Object("Portal", {8.5f, 12.5f}, "Portal!3,3,0"));
    WriteMap(1, 1, 1, map);
    ASSERT_TRUE(Start(1, 1));
    ASSERT_EQ(Map()->All<Portal>().size(), 3u);
    ASSERT_EQ(Map()->Find<Portal>([](const Portal& p) { return p.GetIndex() == 2; })->GetIndex(), 2);

    Ball()->WarpPosition({4.5f, 2.6f});
    // A single frame, so the position is read before the ball falls away from its arrival point at
    // 2.5 + 0.5 = 3.0.
    Runtime::Step();
    Vector2 at = Ball()->transform().position();
    EXPECT_NEAR(at.x, 12.5f, 1e-4f);
    EXPECT_NEAR(at.y, 3.0f, 0.05f) << "half a unit above the partner";
    // The arrival portal is marked as entered, which keeps it from sending the ball straight back
    // until the ball has left it.
    EXPECT_TRUE(Map()->Find<Portal>([](const Portal& p) { return p.GetIndex() == 2; })->IsEnter());

    Runtime::Steps(60);  // resting on portal 2 does not send it back
    EXPECT_NEAR(Ball()->transform().position().x, 12.5f, 0.05f);

    DropAt({9.5f, 2.6f});  // off the portal once...
    EXPECT_FALSE(Map()->Find<Portal>([](const Portal& p) { return p.GetIndex() == 2; })->IsEnter());
    Ball()->WarpPosition({12.5f, 2.6f});  // ...then back on: now it sends
    Runtime::Step();
    EXPECT_NEAR(Ball()->transform().position().x, 4.5f, 1e-4f);

    Ball()->WarpPosition({8.5f, 12.6f});  // a portal naming itself does nothing
    Runtime::Step();
    // Just x is compared, since the ball is free to fall from here; a send to another portal would
    // show as 4.5 or 12.5.
    EXPECT_NEAR(Ball()->transform().position().x, 8.5f, 0.05f);
}

}  // namespace
}  // namespace hamroll::test
