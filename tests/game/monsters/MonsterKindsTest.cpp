// The monster kinds and the mandragora in a headless game scene: each kind's timed behaviour
// (shots, hops, leaps, burrowing, the scream) and the flag texts that set them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/Rigidbody2D.h"
#include "game/monsters/BulletBase.h"
#include "game/monsters/MonsterKinds.h"
#include "tests/game/monsters/MonsterTestSupport.h"

namespace hamroll::test {
namespace {

// Turns the expected seconds into calls of Runtime::Step: a period of 3.4 s is 204 frames.
constexpr int kFps = 60;

// Puts one kind of monster into a small room and counts frames until something visible happens: a
// shot, a hop, a change of state. Expected times are compared with a tolerance of two or three
// frames, because timers end on whole steps. Several tests clear the shared pool before they
// count, since shots are recognised by a rise in its active count.
class MonsterKindsTest : public MonsterStageTest {
protected:
    // A floor across the room, the ball on its own ledge far above, and one object.
    template <class Kind> Kind* PlayOne(const char* name, Vector2 at, const std::string& flag = "") {
        MapData map = EmptyMap({1.5f, 29.5f});
        Ground(map, 0, 2, 28);
        Ground(map, 0, 17, 1);
        map.Objects.push_back(Object(name, at, flag));
        // The first call in a test starts the scene and later ones rebuild it, so pointers from an
        // earlier call must not be used afterwards. Null means that the scene failed to start or
        // holds no such monster.
        return (Map() ? Rebuild(map) : Play(map)) ? GameObject::FindObjectOfType<Kind>(true) : nullptr;
    }
    // Steps until `fired` says so, at most `limit` frames; the frames stepped (limit + 1: never).
    static int FramesUntil(const std::function<bool()>& fired, int limit) {
        // Steps before it asks, so the result is at least 1, even when the condition already held
        // on entry.
        for (int frame = 1; frame <= limit; ++frame) {
            Runtime::Step();
            if (fired()) return frame;
        }
        return limit + 1;
    }
    // The bullet fired when the pool's active count next rises, or null.
    static BulletBase* NextShot(int limit, int* frames) {
        // The rise is measured against the count on entry. A bullet that returns in the meantime
        // could cancel out a new one, so callers clear the pool first.
        const int before = Pool()->ActiveCount();
        *frames = FramesUntil([&] { return Pool()->ActiveCount() > before; }, limit);
        // Takes the first active bullet that has a direction, in pool order, which need not be the
        // newest. With a cleared pool it is the one just fired.
        for (const Ref<BulletBase>& b : Pool()->Bullets)
            if (b && b->gameObject().activeSelf() && b->fireDirection() != Vector2{}) return b.Get();
        return nullptr;
    }
};

TEST_F(MonsterKindsTest, AScorpionStopsToShootEvery3_4SecondsAimingByItsFacing) {
    struct Case { const char* flag; bool upward; };
    // Facing left, 270 degrees becomes 450: straight up.
    const Case cases[] = {{"Monster_Scorpion!1.5, 4", false}, {"Monster_Scorpion!-1.5, 4", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        auto* scorpion = PlayOne<Monster_Scorpion>("Scorpion", {12.5f, 2.5f}, c.flag);
        ASSERT_NE(scorpion, nullptr);
        // Drops bullets left by the case before, which would otherwise pass for this scorpion's
        // shot.
        Pool()->BulletClear();
        Runtime::Steps(kFps);
        EXPECT_NEAR(std::fabs(scorpion->velocity().x), 1.5f, 1e-4f) << "it walks until it aims";
        int frames = 0;
        // The first shot: 4 + 2 + 1 + 0.2 s after start (one frame of it already passed).
        BulletBase* shot = NextShot(10 * kFps, &frames);
        ASSERT_NE(shot, nullptr);
        // The second already walked is added back: 7.2 s are 432 frames from the start.
        EXPECT_NEAR(kFps + frames, 7.2 * kFps, 3);
        EXPECT_EQ(scorpion->horizontalSpeed(), 0) << "it stands while it fires";
        // 450 - 360 = 90 degrees, so the scorpion facing left has to shoot up and the one facing
        // right down.
        EXPECT_EQ(shot->fireDirection().y > 0.99f, c.upward);
        EXPECT_EQ(shot->fireDirection().y < -0.99f, !c.upward);
        Pool()->BulletClear();
        ASSERT_NE(NextShot(5 * kFps, &frames), nullptr);
        // Counted from the frame of the first shot, where NextShot stopped: 3.4 * 60 = 204 frames.
        EXPECT_NEAR(frames, 3.4 * kFps, 2);
        EXPECT_NEAR(std::fabs(scorpion->horizontalSpeed()), 0, 1e-6f);
        Runtime::Steps(kFps / 2);
        // The absolute value is compared, because the scorpion may have turned round in the
        // meantime.
        EXPECT_NEAR(std::fabs(scorpion->horizontalSpeed()), 1.5f, 1e-4f) << "it walks on after the shot";
    }
}

TEST_F(MonsterKindsTest, ARangedMonsterFiresDownEvery2_2SecondsWithoutStopping) {
    auto* shooter = PlayOne<Monster_RangeAttack>("Shooter", {9.5f, 20.5f}, "Monster_RangeAttack!1, 1");
    ASSERT_NE(shooter, nullptr);
    Pool()->BulletClear();
    int frames = 0;
    BulletBase* first = NextShot(3 * kFps, &frames);
    ASSERT_NE(first, nullptr);
    // The added 1 is the frame that passed before counting began. The flag sets the delay to 1 s,
    // so the shot is due at 1.2 * 60 = 72 frames.
    EXPECT_NEAR(frames + 1, 1.2 * kFps, 2) << "fireStartDelay, then the 0.2 s wind-up";
    EXPECT_LT(first->fireDirection().y, -0.99f);
    Pool()->BulletClear();
    ASSERT_NE(NextShot(4 * kFps, &frames), nullptr);
    EXPECT_NEAR(frames, 2.2 * kFps, 2);
    EXPECT_FLOAT_EQ(shooter->horizontalSpeed(), 1);
}

TEST_F(MonsterKindsTest, AFrogHopsItsJumpHeightOnlyFromTheGround) {
    auto* frog = PlayOne<Monster_Frog>("Frog", {9.5f, 2.5f});
    ASSERT_NE(frog, nullptr);
    // A second to settle on the floor, so that rest is its standing height and not a point in its
    // fall.
    Runtime::Steps(kFps);
    const float rest = Y(frog);
    float top = rest;
    // Four seconds have to contain at least one complete hop, as the peak is taken over the whole
    // span.
    for (int frame = 0; frame < 4 * kFps; ++frame) {
        Runtime::Step();
        top = std::max(top, Y(frog));
    }
    EXPECT_NEAR(top - rest, frog->jumpHeight, 0.6f);
    // A jump that just reaches height h under gravity g starts at sqrt(2gh), here sqrt(600), about
    // 24.5.
    EXPECT_NEAR(frog->HopSpeed(), std::sqrt(2 * 10 * 30.0f), 1e-3f);

    // With no ground anywhere it falls and wraps for ever, and never hops.
    MapData map = EmptyMap({1.5f, 29.5f});
    // Just the ball's ledge is laid this time, so the frog finds nothing to stand on.
    Ground(map, 0, 2, 28);
    map.Objects.push_back(Object("Frog", {9.5f, 20.5f}));
    ASSERT_TRUE(Rebuild(map));
    frog = GameObject::FindObjectOfType<Monster_Frog>(true);
    ASSERT_NE(frog, nullptr);
    for (int frame = 0; frame < 7 * kFps; ++frame) {
        Runtime::Step();
        // Checked on each of the 420 frames, since a hop would show as an upward speed for a short
        // while only.
        ASSERT_LE(frog->velocity().y, 0) << "frame " << frame;
    }
}

TEST_F(MonsterKindsTest, ARedFrogLeapsToTheCeilingUpsideDownAndBack) {
    MapData map = EmptyMap({1.5f, 29.5f});
    Ground(map, 0, 2, 28);
    Ground(map, 0, 17, 1);
    Ground(map, 0, 17, 8);
    map.Objects.push_back(Object("RedFrog", {9.5f, 2.5f}));
    ASSERT_TRUE(Play(map));
    auto* frog = GameObject::FindObjectOfType<Monster_RedFrog>(true);
    ASSERT_NE(frog, nullptr);
    ASSERT_NE(frog->spriteAnchor(), nullptr);
    Transform& anchor = frog->spriteAnchor()->transform();
    Runtime::Steps(kFps);
    const float floorY = Y(frog);
    // Four seconds after the start the frog has leapt once and come to rest under the ceiling row
    // at 8.
    Runtime::Steps(3 * kFps);
    EXPECT_GT(frog->gravity(), 0) << "the leap reverses its gravity";
    EXPECT_NEAR(anchor.localRotation().EulerAngles().z, 180, 0.01f);
    // The half turn comes with a shift of 0.4, and both have to be undone on the way back, or the
    // sprite would drift from the body with every leap.
    EXPECT_NEAR(anchor.localPosition().y, 0.4f, 1e-5f);
    EXPECT_GT(Y(frog), 6) << "it stands under the ceiling";
    EXPECT_LT(Y(frog), 8);
    // Long enough for the leap back: gravity, rotation, offset and height must all be as they were
    // at first.
    Runtime::Steps(4 * kFps);
    EXPECT_LT(frog->gravity(), 0);
    EXPECT_NEAR(anchor.localRotation().EulerAngles().z, 0, 0.01f);
    EXPECT_NEAR(anchor.localPosition().y, 0, 1e-5f);
    EXPECT_NEAR(Y(frog), floorY, 0.1f);
}

TEST_F(MonsterKindsTest, ABuriedMoleNeitherHurtsNorIsStompedAndShootsBothWaysWhenUp) {
    MapData map = EmptyMap({9.5f, 6.5f});  // the ball drops onto the buried mole
    Ground(map, 0, 17, 1);
    map.Objects.push_back(Object("Mole", {9.5f, 2.5f}));
    ASSERT_TRUE(Play(map));
    auto* mole = GameObject::FindObjectOfType<Monster_Mole>(true);
    ASSERT_NE(mole, nullptr);
    Pool()->BulletClear();
    const int hp = Stat()->CurrentHP();
    const float moleY = Y(mole);
    // 240 frames, against the 270 of its stay underground, so every check below is made while it
    // is still buried.
    Runtime::Steps(4 * kFps);  // within its 4.5 s underground
    EXPECT_TRUE(mole->IsBuried());
    EXPECT_EQ(Stat()->CurrentHP(), hp) << "a buried mole does not hurt";
    EXPECT_EQ(mole->Health, 1) << "nor can it be stomped";
    EXPECT_TRUE(mole->gameObject().activeSelf());
    EXPECT_NEAR(Y(mole), moleY, 1e-4f) << "it keeps its place underground";
    EXPECT_EQ(Pool()->ActiveCount(), 0);

    // With the ball away, it comes up after 5 s and its animation shoots both ways.
    map.StartingPoint = {1.5f, 29.5f};
    Ground(map, 0, 2, 28);
    ASSERT_TRUE(Rebuild(map));
    // The rebuild makes new objects, so the mole has to be looked up again.
    mole = GameObject::FindObjectOfType<Monster_Mole>(true);
    ASSERT_NE(mole, nullptr);
    Pool()->BulletClear();
    // 5.5 s: half a second after it surfaces, which leaves its animation time to fire.
    Runtime::Steps(5 * kFps + kFps / 2);
    EXPECT_FALSE(mole->IsBuried());
    EXPECT_TRUE(mole->col()->enabled());
    // A bullet that does not fly right is counted as left, so one of each also proves that exactly
    // two are out.
    int left = 0, right = 0;
    for (const Ref<BulletBase>& b : Pool()->Bullets)
        if (b && b->gameObject().activeSelf()) (b->fireDirection().x > 0.99f ? right : left) += 1;
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
    Runtime::Steps(3 * kFps);
    EXPECT_TRUE(mole->IsBuried()) << "it digs in after burrowDelay";
}

TEST_F(MonsterKindsTest, AMandragoraSpringsAtTheBallAndHurtsOnlyInItsScream) {
    MapData map = EmptyMap({9.5f, 2.5f});
    Ground(map, 0, 17, 1);
    map.Objects.push_back(Object("Mandragora", {9.5f, 2.5f}));
    ASSERT_TRUE(Play(map));
    auto* plant = GameObject::FindObjectOfType<Mandragora>(true);
    ASSERT_NE(plant, nullptr);
    const int hp = Stat()->CurrentHP();
    EXPECT_TRUE(plant->isAttack()) << "the ball in its foot box sets it off";
    // 0.35 + 0.3 s are 39 frames, counted from the start because the ball already stands on the
    // plant.
    int frames = FramesUntil([&] { return plant->isHitEnabled(); }, 3 * kFps);
    EXPECT_NEAR(frames, (0.35 + 0.3) * kFps, 3) << "the spring, then 0.3 s after the wave starts";
    EXPECT_EQ(Stat()->CurrentHP(), hp) << "nothing before the scream";
    // The hit box opens at the end of one step and takes its 1 HP in the next, which is why the
    // health was still untouched above.
    Runtime::Step();
    EXPECT_EQ(Stat()->CurrentHP(), hp - 1);
    // 1.2 s are 72 frames. The hit box then closes while the attack itself runs on for another
    // second.
    frames = FramesUntil([&] { return !plant->isHitEnabled(); }, 3 * kFps);
    EXPECT_NEAR(frames, 1.2 * kFps, 3);
    EXPECT_TRUE(plant->isAttack());
    frames = FramesUntil([&] { return !plant->isAttack(); }, 3 * kFps);
    EXPECT_NEAR(frames, 1 * kFps, 3) << "it may spring again once burrowed";
}

TEST_F(MonsterKindsTest, FlagTextsSetAndWriteEachKindsFields) {
    auto* scorpion = PlayOne<Monster_Scorpion>("Scorpion", {9.5f, 2.5f}, "Monster_Scorpion!1.5, 4");
    ASSERT_NE(scorpion, nullptr);
    std::string flag;
    // The text written back holds just the fields, without the class name and the "!" that precede
    // them in the map.
    ASSERT_TRUE(scorpion->GetData(flag));
    EXPECT_EQ(flag, "1.5, 4") << "a comma and a blank between the fields";
    EXPECT_FLOAT_EQ(scorpion->horizontalSpeed(), 1.5f);
    EXPECT_FLOAT_EQ(scorpion->Definition().fireStartDelay, 4);
    // Refused as a whole: the 2 it could have read as a speed is not applied either.
    EXPECT_FALSE(scorpion->SetData("2")) << "both fields are required";
    EXPECT_FLOAT_EQ(scorpion->horizontalSpeed(), 1.5f);

    auto* shooter = PlayOne<Monster_RangeAttack>("Shooter", {9.5f, 20.5f}, "Monster_RangeAttack!-1, 0.5");
    ASSERT_NE(shooter, nullptr);
    ASSERT_TRUE(shooter->GetData(flag));
    EXPECT_EQ(flag, "-1, 0.5");

    struct SlimeCase { const char* flag; float hspeed; bool guide; };
    // The rows are applied to the same slime in this order. "2" keeps the True of the row before
    // it, and "3" the False.
    const SlimeCase slimes[] = {
        {"1.5,True", 1.5f, true},
        {"2", 2, true},  // one field: the guide stays as it was
        {"0.5,False", 0.5f, false},
        {"3", 3, false},
    };
    // Starts with the guide off, so the True of the first row is a visible change.
    auto* slime = PlayOne<Monster_Slime>("Slime", {9.5f, 2.5f}, "Monster_Slime!1,False");
    ASSERT_NE(slime, nullptr);
    for (const SlimeCase& c : slimes) {
        SCOPED_TRACE(c.flag);
        ASSERT_TRUE(slime->SetData(c.flag));
        EXPECT_FLOAT_EQ(slime->horizontalSpeed(), c.hspeed);
        EXPECT_EQ(slime->IsGuideOn(), c.guide);
    }
    ASSERT_TRUE(slime->GetData(flag));
    // The slime writes its fields with a bare comma, unlike the scorpion's comma and blank.
    EXPECT_EQ(flag, "3,False");

    // A slime placed with its guide on stands with its tutorial marker shown.
    slime = PlayOne<Monster_Slime>("Slime", {9.5f, 2.5f}, "Monster_Slime!0,True");
    ASSERT_NE(slime, nullptr);
    ASSERT_NE(slime->GuideIcon(), nullptr);
    EXPECT_TRUE(slime->GuideIcon()->activeSelf());
    slime = PlayOne<Monster_Slime>("Slime", {9.5f, 2.5f}, "Monster_Slime!0,False");
    ASSERT_NE(slime, nullptr);
    EXPECT_FALSE(slime->GuideIcon()->activeSelf());
}

}  // namespace
}  // namespace hamroll::test
