// Colour switches and blocks, launchers and hazards with the real ball in a headless game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/StatusManager.h"
#include "game/monsters/BulletBase.h"
#include "game/monsters/MonsterBase.h"
#include "game/objects/BulletGenerator.h"
#include "game/objects/ColorBlock.h"
#include "game/objects/ColorKey.h"
#include "game/objects/ElectricTurret.h"
#include "game/objects/Fan.h"
#include "game/objects/HurtObject.h"
#include "game/save/SaveData.h"
#include "game/objects/JumpObject.h"
#include "game/objects/MovingObject.h"
#include "game/objects/WaterDrop.h"
#include "tests/game/core/StageFixture.h"

namespace hamroll::test {
namespace {

class LaunchTest : public StageFixture {
protected:
    // The highest the ball gets within `frames` steps, its velocity held at `push` when set.
    static float Peak(int frames, std::optional<Vector2> push = std::nullopt) {
        float peak = Ball()->transform().position().y;
        for (int i = 0; i < frames; ++i) {
            if (push) Ball()->SetVelocity(*push);
            Runtime::Step();
            peak = std::max(peak, Ball()->transform().position().y);
        }
        return peak;
    }
    // The map's object of kind T placed at x.
    template <class T> static T* At(float x) {
        return Map()->Find<T>([&](const T& o) { return o.transform().position().x == x; });
    }
    static Animator* SkinOf(const char* kind) {
        for (JumpObject* j : Map()->All<JumpObject>())
            if (std::string(j->TypeName()) == kind) return j->transform().Find("Sprite")->gameObject().GetComponent<Animator>();
        return nullptr;
    }
};

// A ball falling onto a launcher (or a mushroom) is thrown up about ten units with the bounce
// sound; one rolling in from the side is not.
TEST_F(LaunchTest, LandingThrowsTheBallUpRollingInDoesNot) {
    MapData map = GroundMap({14.5f, 2.5f});
    map.Objects.push_back(Object("Launcher", {4.5f, 2.5f}));
    map.Objects.push_back(Object("Mushroom", {10.5f, 2.5f}));
    WriteMap(1, 1, 1, map);
    ASSERT_TRUE(Start(1, 1));
    ASSERT_EQ(Map()->All<JumpObject>().size(), 2u);

    struct Case { const char* what; Vector2 from; std::optional<Vector2> push; bool thrown; };
    const Case cases[] = {
        {"onto the launcher", {4.5f, 6}, std::nullopt, true},
        {"onto the mushroom", {10.5f, 6}, std::nullopt, true},
        {"into the launcher from the side", {7.5f, 2.6f}, Vector2{-4, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ball()->WarpPosition(c.from);
        Ball()->SetVelocity({0, 0});
        AudioDevice::ClearHistory();
        const float peak = Peak(c.thrown ? 90 : 60, c.push);
        if (c.thrown) {
            EXPECT_GT(peak, 11.0f) << "a bounce of about ten units over the launcher's top";
            EXPECT_GE(Played("GAME_HAMSTER_JUMP"), 1);
        } else {
            EXPECT_LT(peak, 4.0f);
            EXPECT_EQ(Played("GAME_HAMSTER_JUMP"), 0);
        }
        Ball()->WarpPosition({14.5f, 2.6f});
        Runtime::Steps(40);
    }
    ASSERT_TRUE(SkinOf("Mushroom"));
    EXPECT_FALSE(SkinOf("Mushroom")->IsInState("IdleNight")) << "the first skin outside world 8";
}

// In world 8 the mushroom wears its second skin.
TEST_F(LaunchTest, MushroomSkinOfWorldEight) {
    MapData map = GroundMap();
    map.Objects.push_back(Object("Mushroom", {8.5f, 2.5f}));
    WriteMap(8, 1, 1, map);
    ASSERT_TRUE(Start(8, 1));
    Runtime::Steps(2);
    ASSERT_TRUE(SkinOf("Mushroom"));
    EXPECT_TRUE(SkinOf("Mushroom")->IsInState("IdleNight"));
}

// Rolling into a raised red switch does nothing; landing on it presses it once: the pressed red
// switch rises, the inactive red key becomes takeable, each red block flips from its own state,
// and the one turning solid crushes the monster inside it, which counts as killed.
TEST_F(LaunchTest, LandingOnASwitchFlipsItsColour) {
    MapData map = GroundMap({2.5f, 2.5f});
    map.Objects.push_back(Object("ColorSwitch", {5.5f, 2.5f}, "ColorBlockSwitch!0,True"));
    map.Objects.push_back(Object("ColorSwitch", {14.5f, 2.5f}, "ColorBlockSwitch!0,False"));
    map.Objects.push_back(Object("ColorSwitch", {16.5f, 2.5f}, "ColorBlockSwitch!2,True"));
    map.Objects.push_back(Object("ColorKey", {8.5f, 8.5f}, "ColorKey!0,False"));
    map.Objects.push_back(Object("ColorBlock", {6.5f, 9.5f}, "ColorBlock!0,True"));
    map.Objects.push_back(Object("ColorBlock", {11.5f, 2.5f}, "ColorBlock!0,False"));
    map.Objects.push_back(Object("TestMonster", {11.5f, 2.5f}));
    WriteMap(1, 1, 1, map);
    ASSERT_TRUE(Start(1, 1));
    auto switchAt = [](float x) {
        return Map()->Find<ColorBlockSwitch>([&](const ColorBlockSwitch& s) { return s.transform().position().x == x; });
    };
    auto blockAt = [](float x) { return Map()->Find<ColorBlock>([&](const ColorBlock& b) { return b.transform().position().x == x; }); };
    MonsterBase* monster = Map()->All<MonsterBase>().at(0);
    auto* body = monster->gameObject().AddComponent<BoxCollider2D>();  // the test kind has none
    body->SetSize({0.8f, 0.8f});
    body->SetIsTrigger(true);
    ColorKey* key = Map()->All<ColorKey>().at(0);
    ASSERT_TRUE(switchAt(5.5f) && switchAt(14.5f) && blockAt(6.5f) && blockAt(11.5f));
    const int kills = Save()->GetAchievementCount(SaveDataParameter::AchievementParameter::KILL_MONSTER);

    Ball()->WarpPosition({3.8f, 2.6f});
    for (int i = 0; i < 30; ++i) {
        Ball()->SetVelocity({3, 0});
        Runtime::Step();
    }
    EXPECT_TRUE(switchAt(5.5f)->IsActive()) << "rolled into from the side";
    EXPECT_FALSE(key->IsTakeable());

    AudioDevice::ClearHistory();
    Ball()->WarpPosition({5.5f, 5});
    Ball()->SetVelocity({0, 0});
    Seconds(1.5f);
    EXPECT_EQ(Played("GAME_SWITCH_TOGGLE"), 1) << "pressed once, then it stops testing";
    EXPECT_FALSE(switchAt(5.5f)->IsActive());
    EXPECT_TRUE(switchAt(14.5f)->IsActive()) << "the other red switch rises";
    EXPECT_TRUE(switchAt(16.5f)->IsActive()) << "blue is another colour";
    EXPECT_TRUE(key->IsTakeable());
    EXPECT_FALSE(blockAt(6.5f)->IsActive());
    EXPECT_FALSE(blockAt(6.5f)->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_TRUE(blockAt(11.5f)->IsActive());
    EXPECT_TRUE(monster->IsDead()) << "crushed by the block turning solid";
    EXPECT_EQ(Save()->GetAchievementCount(SaveDataParameter::AchievementParameter::KILL_MONSTER), kills + 1);
}

// A platform at (2, 0) between two walls turns back at each one and never stays inside it; one
// with open sides leaves the screen and comes back in from the other side.
TEST_F(LaunchTest, PlatformsTurnAtWallsAndWrap) {
    MapData map = GroundMap();
    map.Objects.push_back(Object("StaticGround", {3, 10}));   // x 2..4
    map.Objects.push_back(Object("StaticGround", {13, 10}));  // x 12..14
    map.Objects.push_back(Object("MovingPlatform", {8.5f, 10}, "MovingObject!2,0"));
    map.Objects.push_back(Object("MovingPlatform", {8.5f, 20}, "MovingObject!4,0"));
    WriteMap(1, 1, 1, map);
    ASSERT_TRUE(Start(1, 1));
    auto at = [](float y) {
        return Map()->Find<MovingObject>([&](const MovingObject& m) { return std::fabs(m.transform().position().y - y) < 0.5f; });
    };
    MovingObject* walled = at(10);
    MovingObject* open = at(20);
    ASSERT_TRUE(walled && open);
    int turns = 0, wraps = 0;
    float lastSpeed = walled->CacheSpeed().x, lastX = open->transform().position().x;
    for (int i = 0; i < 60 * 10; ++i) {
        Runtime::Step();
        const float x = walled->transform().position().x;
        ASSERT_GE(x - 1.5f, 4 - 0.05f) << "inside the left wall at frame " << i;
        ASSERT_LE(x + 1.5f, 12 + 0.05f) << "inside the right wall at frame " << i;
        if (walled->CacheSpeed().x != lastSpeed) ++turns;
        lastSpeed = walled->CacheSpeed().x;
        const float ox = open->transform().position().x;
        if (ox < lastX - 5) ++wraps;
        lastX = ox;
    }
    EXPECT_GE(turns, 3) << "back and forth between the walls";
    EXPECT_GE(wraps, 1) << "out on the right, in on the left";
    EXPECT_NEAR(std::fabs(walled->CacheSpeed().x), 2, 1e-4f);

    Ball()->WarpPosition({walled->transform().position().x, 11});
    Runtime::Steps(30);
    EXPECT_EQ(Ball()->transform().parent(), &walled->transform()) << "a ball standing on it rides along";
}

// A fan's column reaches up to the block above it and no further, and so does the ball it
// carries; an open column is fanOutput high and throws the ball well above it.
TEST_F(LaunchTest, FanColumnStopsAtTheBlockAbove) {
    MapData map = GroundMap({2.5f, 2.5f});
    map.Objects.push_back(Object("Fan", {8.5f, 2.5f}));
    map.Objects.push_back(Object("StaticGround", {9, 7}));  // underside at y 6.5
    map.Objects.push_back(Object("Fan", {14.5f, 2.5f}));
    WriteMap(1, 1, 1, map);
    ASSERT_TRUE(Start(1, 1));
    auto fanAt = [](float x) { return Map()->Find<Fan>([&](const Fan& f) { return f.transform().position().x == x; }); };
    ASSERT_TRUE(fanAt(8.5f) && fanAt(14.5f));
    Runtime::Step();
    EXPECT_NEAR(fanAt(8.5f)->CurrentOutput(), 4, 1e-3f);
    EXPECT_NEAR(fanAt(14.5f)->CurrentOutput(), 10, 1e-3f);

    Ball()->WarpPosition({8.5f, 3.2f});
    EXPECT_LT(Peak(120), 6.5f) << "held under the block";
    EXPECT_GT(Ball()->transform().position().y, 4.5f) << "but kept up in the column";
    Ball()->WarpPosition({14.5f, 3.2f});
    EXPECT_GT(Peak(120), 14) << "rising about seven units over the open column's top";
}

// A turret shows its aiming line 0.7 s before each shot: to the ground ahead, or 50 units long
// when nothing lies ahead; it recoils as it fires and the shot flies along its direction either
// way.
TEST_F(LaunchTest, TurretAimingLine) {
    MapData map = GroundMap();
    map.Objects.push_back(Object("BulletTurret", {6.5f, 4.5f}, "BulletGenerator!1.5,0.5,6,90"));
    map.Objects.push_back(Object("BulletTurret", {12.5f, 4.5f}, "BulletGenerator!1.5,0.5,6,270"));
    WriteMap(1, 1, 1, map);
    ASSERT_TRUE(Start(1, 1));
    BulletGenerator* up = At<BulletGenerator>(6.5f);
    BulletGenerator* down = At<BulletGenerator>(12.5f);
    ASSERT_TRUE(up && down);
    Seconds(1.0f);
    EXPECT_FALSE(up->IsLineShown()) << "before the warning";
    Seconds(0.6f);
    ASSERT_TRUE(up->IsLineShown());
    EXPECT_NEAR(up->LineEnd().y, 5.0f + 50, 1e-3f) << "nothing above: 50 units";
    EXPECT_NEAR(down->LineEnd().y, 2.0f, 1e-3f) << "down to the ground's top";
    Seconds(0.5f);
    EXPECT_FALSE(up->IsLineShown()) << "hidden as it fires";
    Animator* barrel = up->transform().Find("Barrel")->gameObject().GetComponent<Animator>();
    ASSERT_TRUE(barrel);
    EXPECT_TRUE(barrel->IsInState("Fire")) << "the firing recoil plays out, " << barrel->currentStateName();
    // The shots fly as aimed, the open line notwithstanding.
    Seconds(0.3f);
    std::vector<Vector2> flying;
    for (BulletBase* b : GameObject::FindObjectsOfType<BulletBase>())
        if (!b->isReturn()) flying.push_back(b->fireDirection());
    ASSERT_EQ(flying.size(), 2u);
    std::sort(flying.begin(), flying.end(), [](Vector2 a, Vector2 b) { return a.y < b.y; });
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(flying[i].x, 0, 1e-3f);
        EXPECT_NEAR(flying[i].y, i == 0 ? -6.0f : 6.0f, 1e-3f);
    }
}

// A beam longer than the turret's segments is cut to them, and so is its reach; a ball standing
// in it loses 1 HP, is safe while invincible, then loses another while the beam is still on.
TEST_F(LaunchTest, ElectricBeamReachAndRepeatedHits) {
    MapData map = GroundMap({14.5f, 2.5f});
    map.Objects.push_back(Object("ElectricTurret", {3.5f, 2.5f}, "ElectricTurret!20,0.2,5,1"));
    WriteMap(1, 1, 1, map);
    ASSERT_TRUE(Start(1, 1));
    ElectricTurret* turret = Map()->All<ElectricTurret>().at(0);
    Runtime::Step();
    EXPECT_EQ(turret->ElectricLength(), 8) << "the template has eight segments";
    const int hp = Stat()->CurrentHP();
    Seconds(1.5f);
    ASSERT_TRUE(turret->IsBeamOn());
    EXPECT_EQ(Stat()->CurrentHP(), hp) << "past the beam's end";

    Ball()->WarpPosition({6.5f, 2.6f});
    Seconds(0.1f);
    EXPECT_EQ(Stat()->CurrentHP(), hp - 1);
    Seconds(0.5f);
    EXPECT_EQ(Stat()->CurrentHP(), hp - 1) << "invincible";
    Ball()->WarpPosition({6.5f, 2.6f});
    Seconds(0.8f);
    ASSERT_TRUE(turret->IsBeamOn());
    EXPECT_EQ(Stat()->CurrentHP(), hp - 2) << "hit again once invincibility is over";
}

// Ending a beam while none is on (as a boss may) does not spoil the next charge: it fires.
TEST_F(LaunchTest, BeamEndedAtRestStillFiresNext) {
    MapData map = GroundMap({14.5f, 2.5f});
    map.Objects.push_back(Object("ElectricTurret", {3.5f, 2.5f}, "ElectricTurret!3,1,2,2"));
    WriteMap(1, 1, 1, map);
    ASSERT_TRUE(Start(1, 1));
    ElectricTurret* turret = Map()->All<ElectricTurret>().at(0);
    Seconds(0.2f);
    turret->FireEnd();
    Seconds(1.5f);
    EXPECT_TRUE(turret->IsBeamOn());
}

// A manual turret (as a boss drives it) fires only when told; a beam ended during its charge
// never comes on, and the next Fire charges afresh and stays on until FireEnd.
TEST_F(LaunchTest, ManualBeamEndedWhileChargingStaysOff) {
    WriteMap(1, 1, 1, GroundMap({14.5f, 2.5f}));
    ASSERT_TRUE(Start(1, 1));
    ObjectTemplate manual = *Templates::Get("ElectricTurret");
    for (Json& c : manual.data["components"])
        if (c["type"] == "ElectricTurret") c["isManualControl"] = true;
    GameObject* object = Templates::Instantiate(manual);
    ASSERT_NE(object, nullptr);
    object->transform().SetPosition({3.5f, 6.5f});
    ElectricTurret* turret = object->GetComponent<ElectricTurret>();
    Seconds(3);
    EXPECT_FALSE(turret->IsBeamOn()) << "no beam without Fire";

    // Ended at any frame of the charge, up to the one where the animation has reached its moment
    // but the beam is not on yet.
    for (int frames = 0; frames < 24; ++frames) {
        turret->Fire();
        Runtime::Steps(frames);
        turret->FireEnd();
        Seconds(2);
        EXPECT_FALSE(turret->IsBeamOn()) << "the charge ended after " << frames << " frames came on";
    }

    turret->Fire();
    Seconds(1);
    EXPECT_TRUE(turret->IsBeamOn());
    turret->Fire();  // firing again while on recharges, and still only one beam ends at FireEnd
    Seconds(1);
    EXPECT_TRUE(turret->IsBeamOn());
    turret->FireEnd();
    Seconds(1);
    EXPECT_FALSE(turret->IsBeamOn());
}

// A spike written False,2,0.5 is raised at once, retracts after 0.5 s and then toggles every 2 s,
// and it looks it all along.
TEST_F(LaunchTest, SpikeTiming) {
    MapData map = GroundMap();
    map.Objects.push_back(Object("Spike", {8.5f, 2.5f}, "Spike!False,2,0.5"));
    WriteMap(1, 1, 1, map);
    ASSERT_TRUE(Start(1, 1));
    Spike* spike = Map()->All<Spike>().empty() ? nullptr : Map()->All<Spike>().at(0);
    ASSERT_TRUE(spike);
    Animator* look = spike->transform().Find("Sprite")->gameObject().GetComponent<Animator>();
    ASSERT_TRUE(look);
    struct Sample { float at; bool burrowed; };
    const Sample samples[] = {{0.25f, false}, {0.75f, true}, {2.25f, true}, {2.75f, false}, {4.25f, false}, {4.75f, true}};
    float now = 0;
    for (const Sample& s : samples) {
        Seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(spike->IsBurrowed(), s.burrowed) << "at " << s.at << " s";
        EXPECT_TRUE(look->IsInState(s.burrowed ? "Burrowed" : "Raised")) << "it looks as it is, at " << s.at << " s";
    }
}

// Thorns always hurt; a retracted spike never does, so the ball can rest on it.
TEST_F(LaunchTest, ThornsHurtARetractedSpikeDoesNot) {
    MapData map = GroundMap();
    map.Objects.push_back(Object("Spike", {8.5f, 2.5f}, "Spike!True,100,100"));
    map.Objects.push_back(Object("Thorns", {12.5f, 2.5f}));
    WriteMap(1, 1, 1, map);
    ASSERT_TRUE(Start(1, 1));
    const int hp = Stat()->CurrentHP();
    Ball()->WarpPosition({8.5f, 2.6f});
    Seconds(1);
    EXPECT_EQ(Stat()->CurrentHP(), hp) << "over a retracted spike";
    Ball()->WarpPosition({12.5f, 2.6f});
    Seconds(0.2f);
    EXPECT_EQ(Stat()->CurrentHP(), hp - 1) << "on thorns: one hit, then invincibility";
}

// A drip written 1.5,0.5 shows its warning line 1 s after its first wait, down to the ground
// below or 50 units with none; at the end of its firing animation the line goes and its own
// drop falls from a unit below it, hurts the ball under it once, and is back with the drip,
// hidden, while the next cycle starts.
TEST_F(LaunchTest, PoisonDripWarnsThenDrops) {
    MapData map = GroundMap({14.5f, 2.5f});
    map.Objects.push_back(Object("StaticGround", {6, 12}));   // ceiling over the first drip
    map.Objects.push_back(Object("PoisonDrip", {5.5f, 11}, "WaterDrop!1.5,0.5"));
    std::erase_if(map.tiles, [](const WorldTile& t) { return t.LocalPlace.x == 10; });  // a hole
    map.Objects.push_back(Object("PoisonDrip", {10.5f, 20}, "WaterDrop!1.5,0.5"));  // over the hole
    WriteMap(1, 1, 1, map);
    ASSERT_TRUE(Start(1, 1));
    WaterDrop* drip = At<WaterDrop>(5.5f);
    WaterDrop* open = At<WaterDrop>(10.5f);
    ASSERT_TRUE(drip && open && drip->Poison());
    const int hp = Stat()->CurrentHP();
    Ball()->WarpPosition({5.5f, 2.6f});
    Seconds(1.4f);
    EXPECT_FALSE(drip->IsLineShown()) << "still waiting";
    EXPECT_FALSE(drip->Poison()->gameObject().activeSelf()) << "the drop waits hidden";
    Seconds(0.2f);
    ASSERT_TRUE(drip->IsLineShown());
    EXPECT_NEAR(drip->LineEnd().y, 2.0f, 1e-3f) << "down to the ground's top";
    EXPECT_NEAR(open->LineEnd().y, 20.5f - 50, 1e-3f) << "nothing below: 50 units";
    Seconds(0.5f);
    EXPECT_FALSE(drip->IsLineShown()) << "hidden as it drops";
    BulletBase* drop = drip->Poison();
    ASSERT_TRUE(drop->gameObject().activeSelf());
    EXPECT_NEAR(drop->fireDirection().y, -WaterDrop::dropSpeed, 1e-3f);
    EXPECT_EQ(drop->destroyEffect(), EffectLibrary::EffectType::SMOKE);
    EXPECT_LT(drop->transform().position().y, 10.0f) << "from a unit below the drip";
    Seconds(1.0f);
    EXPECT_EQ(Stat()->CurrentHP(), hp - 1) << "the drop hit the ball below";
    EXPECT_FALSE(drop->gameObject().activeSelf());
    EXPECT_EQ(drop->transform().parent(), &drip->transform()) << "back with its drip, not the pool";
}

}  // namespace
}  // namespace hamroll::test
