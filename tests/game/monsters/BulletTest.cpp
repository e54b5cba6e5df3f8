// Bullets and their pool in a headless game scene: growth, what a hit does to the ball, ground,
// friction, gravity, the time limit, returns, the target marker, and the catalogue.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "game/monsters/BulletBase.h"
#include "game/monsters/EffectManager.h"
#include "game/monsters/TargetBullet.h"
#include "tests/game/monsters/MonsterTestSupport.h"

namespace hamroll::test {
namespace {

using Type = BulletLibrary::BulletType;

// Fires bullets from the stage's pool into a room that runs without a screen, and steps the
// runtime by hand so that each outcome is read after a known number of frames. A scene has to be
// playing before Pool(), Ball(), Stat() or Ctrl() is used, so the tests assert PlayFloor() or
// Play() first. A bullet that has done its work goes back to the pool, which isReturn() and the
// pool's counts make visible. The two catalogue tests at the end need no scene and call
// BulletLibrary directly.
class BulletTest : public MonsterStageTest {
protected:
    // The ball resting on the floor at the left; an open room above.
    bool PlayFloor() {
        MapData map = EmptyMap({2.5f, 2.5f});
        Ground(map, 0, 17, 1);
        return Play(map);
    }
};

TEST_F(BulletTest, AFullPoolDoublesAtOnce) {
    ASSERT_TRUE(PlayFloor());
    BulletPool* pool = Pool();
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->Count(), 20);
    // No frame is stepped between these shots and their speed is 0, so no bullet can come back and
    // free a slot. Twenty shots use up the pool exactly, without growing it.
    for (int i = 0; i < 20; ++i) ASSERT_NE(pool->Fire(Type::CIRCLE_PASS, 0, 0, {9, 20, 0}), nullptr);
    EXPECT_EQ(pool->Count(), 20);
    // The twenty-first shot finds nothing free, so the pool goes from 20 to 40 and this same call
    // still gets a bullet.
    EXPECT_NE(pool->Fire(Type::CIRCLE_PASS, 0, 0, {9, 20, 0}), nullptr);
    EXPECT_EQ(pool->Count(), 40);
    EXPECT_EQ(pool->ActiveCount(), 21);
    // Clearing deactivates the bullets but does not shrink the pool: the 40 stay for reuse.
    pool->BulletClear();
    EXPECT_EQ(pool->ActiveCount(), 0);
    EXPECT_EQ(pool->Count(), 40);

    // A pool that starts empty never grows and fires nothing.
    GameObject* holder = GameObject::Create("EmptyPool");
    // The start count is set before construction ends, so the pool is set up with 0 instead of its
    // default. Twice 0 is still 0, so growing cannot supply a bullet and Fire answers null.
    holder->BeginConstruction();
    auto* empty = holder->AddComponent<BulletPool>();
    empty->startBulletCount = 0;
    holder->EndConstruction();
    EXPECT_EQ(empty->Fire(Type::CIRCLE_PASS, 5, 0, {9, 20, 0}), nullptr);
    EXPECT_EQ(empty->Count(), 0);
}

TEST_F(BulletTest, AHitHurtsOrSlowsTheBallAndUsesTheBulletUp) {
    struct Case { Type type; bool invincible; int hpLost; bool slowed; };
    const Case cases[] = {
        {Type::CIRCLE_PASS, false, 1, false},
        {Type::CIRCLE_PASS, true, 0, false},  // used up even so
        {Type::FRAGMENT_SCORPION, false, 1, false},
        {Type::WEB, false, 0, true},
        {Type::WEB_INFINITY, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(BulletLibrary::TypeName(c.type) + std::string(c.invincible ? ", invincible" : ""));
        // The room is built for the first row alone. Later rows share its scene, so whatever one
        // row changes has to be put back before the next.
        if (!Map()) {
            ASSERT_TRUE(PlayFloor());
        }
        Runtime::Steps(10);
        // Current minus maximum HP is zero or negative, so this "damage" refills health: at 2 of 3
        // HP the argument is -1. Otherwise the losses of the rows would add up.
        Stat()->GetDamage(Stat()->CurrentHP() - Stat()->MaxHp());
        Ball()->Refresh();
        // Written for every row, because the second row's true would otherwise carry over into the
        // third, which expects to lose 1 HP.
        Ball()->isInvincible = c.invincible;
        const int hp = Stat()->CurrentHP();
        // Speed 0 at the ball's own position makes the two overlap from the start, so a single
        // step is enough for the hit.
        BulletBase* bullet = Pool()->Fire(c.type, 0, 0, Ball()->transform().position());
        ASSERT_NE(bullet, nullptr);
        Runtime::Step();
        EXPECT_TRUE(bullet->isReturn());
        EXPECT_FALSE(bullet->gameObject().activeSelf());
        EXPECT_EQ(Stat()->CurrentHP(), hp - c.hpLost);
        EXPECT_FLOAT_EQ(Ball()->debuffSpeed(), c.slowed ? 5.0f : 0.0f);
        if (c.slowed) {
            // Just past the 2 s, which also leaves the ball at normal speed for the row after this
            // one.
            Seconds(2.1f);
            EXPECT_FLOAT_EQ(Ball()->debuffSpeed(), 0) << "the slow-down lasts 2 s";
        }
    }
}

TEST_F(BulletTest, GroundStopsOnlyTheTypesThatDoNotPassIt) {
    ASSERT_TRUE(PlayFloor());
    Pool()->Fire(Type::CIRCLE_PASS, 0, 0, {2.5f, 2.5f, 0});  // warm the pool's first slot
    Pool()->BulletClear();
    struct Case { Type type; bool stops; };
    for (const Case& c : {Case{Type::CIRCLE_NONPASS, true}, Case{Type::TRIANGLE_NONPASS, true},
                          Case{Type::CIRCLE_PASS, false}, Case{Type::TRIANGLE_PASS, false}}) {
        SCOPED_TRACE(BulletLibrary::TypeName(c.type));
        // Straight down at 6 units a second is 0.1 a frame, so 30 frames take a passing bullet
        // from 3.5 to about 0.5, well into the floor. Column 12.5 keeps it clear of the ball at
        // 2.5.
        BulletBase* bullet = Pool()->Fire(c.type, 6, 270, {12.5f, 3.5f, 0});
        bullet->SetEffectType(EffectLibrary::EffectType::GUN);
        // Counted before the flight, so that the comparison below sees just the flash of this
        // bullet.
        const int flashes = Ctrl()->GetEffectManager()->ActiveCount(EffectLibrary::EffectType::GUN);
        for (int i = 0; i < 30 && !bullet->isReturn(); ++i) Runtime::Step();  // down through the floor at row 1
        EXPECT_EQ(bullet->isReturn(), c.stops);
        EXPECT_EQ(Ctrl()->GetEffectManager()->ActiveCount(EffectLibrary::EffectType::GUN) > flashes, c.stops)
            << "the impact effect plays on a hit";
        Pool()->BulletClear();
        Runtime::Steps(60);  // the flash is over
    }
}

TEST_F(BulletTest, FrictionStopsABulletWhereItIs) {
    ASSERT_TRUE(PlayFloor());
    BulletBase* bullet = Pool()->Fire(Type::CIRCLE_PASS, 6, 0, {4, 20, 0});
    // Friction is taken off per frame, not per second: 6 / 0.2 = 30 frames to a standstill. After
    // 29 frames 0.2 is left, which is still above the 0.1 checked next.
    bullet->SetFriction(0.2f);
    Runtime::Steps(29);
    EXPECT_GT(bullet->currentSpeed(), 0.1f);
    Runtime::Step();
    EXPECT_NEAR(bullet->currentSpeed(), 0, 1e-4f);
    Runtime::Step();
    // Read one step after the speed reached 0, so any movement made in the stopping frame is
    // already included.
    const Vector3 at = bullet->transform().position();
    Runtime::Steps(120);
    EXPECT_EQ(bullet->transform().position(), at);
    EXPECT_FLOAT_EQ(bullet->currentSpeed(), 0);
    EXPECT_FALSE(bullet->isFriction());
    EXPECT_FALSE(bullet->isReturn()) << "it waits for its time limit or BulletClear";
    Pool()->BulletClear();
    EXPECT_TRUE(bullet->isReturn());
}

TEST_F(BulletTest, ABulletFiredUpUnderGravityFallsOutOfTheRoom) {
    MapData map = EmptyMap({2.5f, 2.5f});
    // The floor ends near column 4, so nothing lies under the bullet at x 12 to catch it.
    Ground(map, 0, 4, 1);
    ASSERT_TRUE(Play(map));
    BulletBase* bullet = Pool()->Fire(Type::POISON, 10, 90, {12, 16, 0});
    ASSERT_TRUE(bullet->isHaveGravity());
    float highest = 16;
    int frames = 0;
    // The bound of 600 frames, 10 s, turns a bullet that does not return into a failed check
    // instead of an endless loop.
    while (!bullet->isReturn() && frames < 600) {
        // Sampled before the step, while the bullet is known to be in flight; the step may return
        // it to the pool.
        highest = std::max(highest, Y(bullet));
        Runtime::Step();
        ++frames;
    }
    EXPECT_TRUE(bullet->isReturn());
    // The rise is 10 * 10 / (2 * 40) = 1.25 units, so a margin of 1 leaves room for stepping
    // error.
    EXPECT_GT(highest, 16 + 1.0f) << "it rose first";
    EXPECT_LE(bullet->fireDirection().y, 0);
    // Up at 10 under -40: 0.25 s up, then down 17 units or so with the fall clamped at -20.
    EXPECT_GT(frames, 45);
    // Reaching -20 takes 0.5 s and 5 units, and the other 12 or so take 0.6 s. With the 0.25 s
    // rise that makes about 82 frames.
    EXPECT_LT(frames, 100);
}

TEST_F(BulletTest, TheTimeLimitRemovesABulletWithADustPuff) {
    ASSERT_TRUE(PlayFloor());
    BulletBase* web = Pool()->Fire(Type::WEB, 0, 0, {12, 20, 0});
    EffectManager* effects = Ctrl()->GetEffectManager();
    // 3.95 s and then 0.1 s more bracket the web's limit of 4 s. It has no speed, so it stays in
    // the open until the timer ends it.
    Seconds(3.95f);
    EXPECT_FALSE(web->isReturn());
    const int puffs = effects->ActiveCount(EffectLibrary::EffectType::DUST_SMALL);
    Seconds(0.1f);
    EXPECT_TRUE(web->isReturn());
    EXPECT_EQ(effects->ActiveCount(EffectLibrary::EffectType::DUST_SMALL), puffs + 1);
    // A relaunch keeps the type but starts no timer; a full launch starts it again.
    web->Fire(0, 0, {12, 20, 0});
    EXPECT_EQ(web->currentType(), Type::WEB);
    // Longer than the 4 s limit, so a timer started by the relaunch would have shown itself by
    // now.
    Seconds(4.5f);
    EXPECT_FALSE(web->isReturn());
}

TEST_F(BulletTest, ASecondReturnChangesNothing) {
    ASSERT_TRUE(PlayFloor());
    BulletBase* bullet = Pool()->Fire(Type::CIRCLE_PASS, 5, 45, {6, 20, 0});
    bullet->ReturnToPool();
    EXPECT_TRUE(bullet->isReturn());
    EXPECT_EQ(bullet->transform().parent(), &Pool()->transform());
    // The new position and friction are marks left on a bullet already in the pool. If the second
    // return ran the reset again, it would wipe them.
    bullet->transform().SetPosition({3, 3, 0});
    bullet->SetFriction(0.5f);
    bullet->ReturnToPool();
    EXPECT_EQ(bullet->transform().position(), Vector3(3, 3, 0));
    EXPECT_TRUE(bullet->isFriction());
}

TEST_F(BulletTest, ATargetBurstsIntoARingOfEight) {
    ASSERT_TRUE(PlayFloor());
    GameObject* marker = Templates::Instantiate("TargetBullet");
    ASSERT_NE(marker, nullptr);
    auto* target = marker->GetComponent<TargetBullet>();
    target->Aim({9, 20});
    EXPECT_TRUE(target->IsActive());
    target->Bomb();
    EXPECT_FALSE(target->IsActive());
    EXPECT_EQ(Pool()->ActiveCount(), 8);
    std::vector<float> directions;
    for (const Ref<BulletBase>& b : Pool()->Bullets)
        if (b->gameObject().activeSelf()) directions.push_back(b->currentDirection());
    // Eight bullets share 360 degrees, 45 apart. The fresh pool hands them out in list order, so
    // the directions come out sorted, and these multiples are exact as floats.
    EXPECT_EQ(directions, (std::vector<float>{0, 45, 90, 135, 180, 225, 270, 315}));
}

TEST(BulletLibraryTest, TheCatalogueHoldsEveryTypeWithItsArt) {
    Resources::SetRoot(AssetsDir());
    // Without this, Load could answer with a catalogue cached under another root.
    BulletLibrary::ClearCache();
    auto library = BulletLibrary::Load();
    ASSERT_NE(library, nullptr);
    for (int i = 0; i < BulletLibrary::BulletTypeCount; ++i) {
        const auto* entry = library->GetBullet(static_cast<Type>(i));
        ASSERT_NE(entry, nullptr) << BulletLibrary::TypeName(static_cast<Type>(i));
        for (const std::string& sprite : entry->bulletSprites)
            EXPECT_TRUE(Resources::Find(sprite, {".svg"})) << sprite;
    }
}

TEST(BulletLibraryTest, BadEntriesAreSkippedAndBrokenFilesRefused) {
    // A sound entry placed beside a bad one shows that reading goes on after the bad one is
    // dropped.
    const std::string good = R"({"Type": "WEB", "bulletSprites": ["a"], "TimeLimit": 4})";
    // A bad entry costs just itself, so the file still parses, even with 0 entries left. A wrong
    // version, a "Bullets" that is no array, or text that is not JSON refuses the whole file.
    struct Case { std::string text; bool parses; size_t entries; };
    const Case cases[] = {
        {R"({"version": 1, "Bullets": [)" + good + "]}", true, 1},
        {R"({"version": 1, "Bullets": [{"Type": "LASER", "bulletSprites": ["a"]}, )" + good + "]}", true, 1},
        {R"({"version": 1, "Bullets": [{"Type": "WEB"}, )" + good + "]}", true, 1},
        {R"({"version": 1, "Bullets": [{"Type": "WEB", "TimeLimit": "long", "bulletSprites": ["a"]}]})", true, 0},
        {R"({"version": 1, "Bullets": {}})", false, 0},
        {R"({"version": 2, "Bullets": []})", false, 0},
        {"not json", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto library = BulletLibrary::Parse(c.text, "Bullets/Test", &error);
        ASSERT_EQ(library.has_value(), c.parses) << error;
        if (c.parses) EXPECT_EQ(library->Bullets.size(), c.entries);
        else EXPECT_NE(error.find("Bullets/Test"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace hamroll::test
