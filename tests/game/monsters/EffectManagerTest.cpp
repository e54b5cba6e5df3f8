// The effect pool: growth five at a time, reuse of finished effects, the end of an effect by
// normalized time (a looping clip included), catalogue failures, and the shipped effects.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/AnimationLoader.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/monsters/EffectBase.h"
#include "game/monsters/EffectLibrary.h"
#include "game/monsters/EffectManager.h"
#include "game/monsters/IdleMotionChanger.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

using Type = EffectLibrary::EffectType;

// An effect controller in the shape the shipped ones have: the clip is the default state,
// "play" restarts it, "stop" leaves it.
std::string Controller(float length, bool loop) {
    // The length and the loop flag are spliced into the text, and they are what the tests vary;
    // the single scale key merely gives the clip a track. canTransitionToSelf lets "play" restart
    // the clip while the state is already Play, which a reused effect needs.
    return R"({"version": 1,
      "parameters": [{"name": "play", "type": "trigger"}, {"name": "stop", "type": "trigger"}],
      "defaultState": "Play",
      "states": [{"name": "Play", "clip": "Clip"}, {"name": "Stopped"}],
      "anyState": [{"to": "Play", "conditions": [{"param": "play"}], "canTransitionToSelf": true},
                   {"to": "Stopped", "conditions": [{"param": "stop"}]}],
      "clips": {"Clip": {"length": )" + std::to_string(length) + R"(, "loop": )" + (loop ? "true" : "false") + R"(,
        "tracks": [{"property": "scale", "keys": [{"time": 0, "value": {"x": 1, "y": 1}}]}]}}})";
}

// Runs EffectManager over a small catalogue written to a temporary folder, or over the shipped
// one. GetEffect takes an effect from the pool of its type, Runtime::Steps advances the animation,
// and the effect deactivates its own object when one pass is over. An inactive object counts as
// free, so the tests read both the end of an effect and its reuse from activeSelf and the pool's
// counts.
class EffectManagerTest : public test::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Templates name their components by text, so the types have to be registered before a
        // template is instantiated.
        EffectManager::RegisterComponents();
        RenderSystem::RegisterComponents();
        // The caches outlive a single test, and these tests change the resource root. They are
        // cleared on both sides so that neither an earlier test's files nor this one's are taken
        // for someone else's.
        AnimationLoader::ClearCache();
        EffectLibrary::ClearCache();
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        AnimationLoader::ClearCache();
        EffectLibrary::ClearCache();
    }

    // A manager over a catalogue of test effects: DUST_SMALL plays once in 1 s, TWINKLE_BIG
    // loops a 0.5 s clip.
    EffectManager* TestManager() {
        // Both files have to exist before an effect is instantiated, since the templates below
        // refer to them by path, without the extension.
        files_.Write("Anim/Once.json", Controller(1.0f, false));
        files_.Write("Anim/Loop.json", Controller(0.5f, true));
        Resources::SetRoot(files_.path());
        // The second template has no EffectBase. GetEffect still has to return one for it, so the
        // manager must add the component itself.
        Templates::AddFromText(R"({"version": 1, "templates": [
            {"name": "TestEffect_Once", "components": [{"type": "Animator", "controller": "Anim/Once"}, {"type": "EffectBase"}]},
            {"name": "TestEffect_Loop", "components": [{"type": "Animator", "controller": "Anim/Loop"}]}]})",
                               "test");
        auto library = std::make_shared<EffectLibrary>();
        library->Effects.push_back({"Once", Type::DUST_SMALL, "TestEffect_Once"});
        library->Effects.push_back({"Loop", Type::TWINKLE_BIG, "TestEffect_Loop"});
        GameObject* object = GameObject::Create("EffectManager");
        object->BeginConstruction();
        auto* manager = object->AddComponent<EffectManager>();
        // Assigned before construction ends, so the manager starts with this list and not the
        // shipped catalogue.
        manager->EffectList = library;
        object->EndConstruction();
        return manager;
    }

    // Holds the written controllers. As a member it outlives the test body and TearDown, so the
    // files are there for as long as an effect may load them.
    test::TempDir files_;
};

TEST_F(EffectManagerTest, TheSixthRequestGrowsThePoolToTen) {
    EffectManager* manager = TestManager();
    std::set<EffectBase*> started;
    // Collected in a set, so an effect handed out twice while still playing would show up as a
    // size below 6.
    for (int i = 0; i < 5; ++i) started.insert(manager->GetEffect(Type::DUST_SMALL, {1.0f * i, 2, 0}));
    EXPECT_EQ(manager->PoolCount(Type::DUST_SMALL), 5);
    // The first five requests used up the first batch. This one finds none free, five more are
    // made, and 4 of the 10 stay idle.
    EffectBase* sixth = manager->GetEffect(Type::DUST_SMALL, {7, 8, 0});
    started.insert(sixth);
    EXPECT_EQ(manager->PoolCount(Type::DUST_SMALL), 10);
    EXPECT_EQ(manager->ActiveCount(Type::DUST_SMALL), 6);
    EXPECT_EQ(started.size(), 6u);
    EXPECT_FALSE(started.count(nullptr));
    EXPECT_EQ(sixth->transform().position(), (Vector3{7, 8, 0}));
    EXPECT_EQ(sixth->owner.Get(), manager);
    EXPECT_EQ(&sixth->transform().parent()->gameObject(), &manager->gameObject());

    // Once they have played, they are reused: ten more requests make nothing new.
    Runtime::Steps(70);
    EXPECT_EQ(manager->ActiveCount(Type::DUST_SMALL), 0);
    // No frame passes between these requests, so all ten effects have to be in use at once, and
    // the pool still does not grow.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(manager->GetEffect(Type::DUST_SMALL, {}));
    EXPECT_EQ(manager->PoolCount(Type::DUST_SMALL), 10);
    // Each type has its own pool, which stays empty until that type is first requested.
    EXPECT_EQ(manager->PoolCount(Type::TWINKLE_BIG), 0);
}

TEST_F(EffectManagerTest, ALoopingEffectStopsAfterOnePass) {
    EffectManager* manager = TestManager();
    EffectBase* effect = manager->GetEffect(Type::TWINKLE_BIG, {});
    ASSERT_TRUE(effect);
    // The end is judged by normalized time. Here it is 0.45 / 0.5 = 0.9, so the effect is still
    // on; after the next nine frames it is 0.6 / 0.5 = 1.2, past one pass.
    Runtime::Steps(27);  // 0.45 s of the 0.5 s pass
    EXPECT_TRUE(effect->gameObject().activeSelf());
    Runtime::Steps(9);   // 0.6 s
    EXPECT_FALSE(effect->gameObject().activeSelf());
    // One more second would be two further passes of the clip if the loop were still running.
    Runtime::Steps(60);  // and it does not come back for a second pass
    EXPECT_FALSE(effect->gameObject().activeSelf());
    // Stopped means free: the same object plays the next request.
    EXPECT_EQ(manager->GetEffect(Type::TWINKLE_BIG, {}), effect);
}

TEST_F(EffectManagerTest, TypesOutsideTheCatalogueYieldNothing) {
    EffectManager* manager = TestManager();
    LogCapture log;
    // NONE is a valid way to ask for no effect, so it yields null without an error.
    EXPECT_EQ(manager->GetEffect(Type::NONE, {}), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // A type missing from the catalogue is reported once: the second request also yields null but
    // adds no line, so a repeated request cannot flood the log.
    EXPECT_EQ(manager->GetEffect(Type::SMOKE, {}), nullptr);
    EXPECT_EQ(manager->GetEffect(Type::SMOKE, {}), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("SMOKE"));
    EXPECT_EQ(manager->PoolCount(Type::SMOKE), 0);
}

TEST_F(EffectManagerTest, EveryShippedEffectPlaysOnceAndEnds) {
    // No list is assigned here, so the manager has to find the shipped catalogue by itself, which
    // the next line checks.
    auto* manager = GameObject::Create("EffectManager")->AddComponent<EffectManager>();
    ASSERT_TRUE(manager->EffectList);
    LogCapture log;
    std::vector<EffectBase*> effects;
    // Starts at 1, leaving out the type with value 0. Each later value needs a catalogue entry, a
    // controller and a sprite whose file exists, so a new type without its assets fails here.
    for (int i = 1; i < EffectLibrary::EffectTypeCount; ++i) {
        const auto type = static_cast<Type>(i);
        SCOPED_TRACE(EffectLibrary::TypeName(type));
        EffectBase* effect = manager->GetEffect(type, {3, 4, 0});
        ASSERT_TRUE(effect);
        ASSERT_TRUE(effect->animator());
        EXPECT_TRUE(effect->animator()->hasController());
        // Searched through the children too, since the sprite need not sit on the effect's root
        // object.
        auto* sprite = effect->GetComponentInChildren<SpriteRenderer>();
        ASSERT_TRUE(sprite);
        EXPECT_TRUE(Resources::Find(sprite->sprite(), {".svg"})) << sprite->sprite();
        effects.push_back(effect);
    }
    // After 0.1 s every effect must still be showing, which catches one that ends at once. The 60
    // frames that follow bring the total to 1.1 s.
    Runtime::Steps(6);
    for (EffectBase* effect : effects) EXPECT_TRUE(effect->gameObject().activeSelf()) << EffectLibrary::TypeName(effect->EffectType);
    Runtime::Steps(60);  // every effect is short: gone within a second
    for (EffectBase* effect : effects) EXPECT_FALSE(effect->gameObject().activeSelf()) << EffectLibrary::TypeName(effect->EffectType);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST(EffectLibraryTest, BrokenCataloguesAndEntries) {
    // Each text spoils the file as a whole: cut-off JSON, no version, a version that is not
    // supported, and an object where the array belongs. The error has to carry the name given to
    // Parse.
    for (const char* text : {"[", R"({"Effects": []})", R"({"version": 3, "Effects": []})", R"({"version": 1, "Effects": {}})"}) {
        std::string error;
        EXPECT_FALSE(EffectLibrary::Parse(text, "Lib", &error)) << text;
        EXPECT_NE(error.find("Lib"), std::string::npos) << error;
    }
    LogCapture log;
    // The first entry has an unknown type and the second no template, so both are skipped and
    // logged by their index in the file. The last two share a type and are both kept, which makes
    // the size 2.
    auto library = EffectLibrary::Parse(R"({"version": 1, "Effects": [
        {"Label": "a", "Type": "SPARKLE", "template": "T"}, {"Label": "b", "Type": "SMOKE"},
        {"Label": "c", "Type": "SMOKE", "template": "T1"}, {"Label": "d", "Type": "SMOKE", "template": "T2"}]})",
                                        "Lib", nullptr);
    ASSERT_TRUE(library);
    ASSERT_EQ(library->Effects.size(), 2u);
    EXPECT_EQ(library->Find(Type::SMOKE)->Template, "T1");  // the first entry of a type
    EXPECT_EQ(library->Find(Type::GUN), nullptr);
    EXPECT_TRUE(log.Contains("Lib at /Effects/0"));
    EXPECT_TRUE(log.Contains("Lib at /Effects/1"));
}

// An idle state that poses every 0.5 s: the special pose comes once the delay is exceeded.
TEST_F(EffectManagerTest, IdleMotionChangerPosesAfterItsDelay) {
    // The behaviour counts the time spent in Idle and fires the IdleSpecial trigger, which the
    // transition waits for. Special goes back by itself at exitTime 1, so the cycle can be watched
    // twice.
    files_.Write("Anim/Idle.json", R"({"version": 1,
      "parameters": [{"name": "IdleSpecial", "type": "trigger"}],
      "states": [
        {"name": "Idle", "behaviours": [{"type": "IdleMotionChanger", "specialPoseDelay": 0.5}],
         "transitions": [{"to": "Special", "conditions": [{"param": "IdleSpecial"}]}]},
        {"name": "Special", "transitions": [{"to": "Idle", "exitTime": 1}]}]})");
    Resources::SetRoot(files_.path());
    auto* animator = GameObject::Create("Hamster")->AddComponent<Animator>();
    animator->SetController("Anim/Idle");
    Runtime::Steps(27);  // 0.45 s
    EXPECT_TRUE(animator->IsInState("Idle"));
    Runtime::Steps(9);   // 0.6 s
    EXPECT_TRUE(animator->IsInState("Special"));
    // Back in the idle state the count starts again from 0.
    for (int i = 0; i < 120 && !animator->IsInState("Idle"); ++i) Runtime::Step();
    ASSERT_TRUE(animator->IsInState("Idle"));
    // 26 frames are 0.43 s, below the delay. Had the count carried on from the first round, the
    // pose would have come again at once. Nine frames more make 0.58 s.
    Runtime::Steps(26);
    EXPECT_TRUE(animator->IsInState("Idle"));
    Runtime::Steps(9);
    EXPECT_TRUE(animator->IsInState("Special"));
}

}  // namespace
}  // namespace hamroll
