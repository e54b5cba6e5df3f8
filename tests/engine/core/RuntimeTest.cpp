// The runtime's contract: lifecycle order, waits, stopping, deferred destruction, templates.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ensure.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

// Shared by the components below, so that calls from different objects appear in one list in the
// order they happened. The fixture empties it before each test.
std::vector<std::string> g_trace;

// Writes each lifecycle call to the trace under its id. The id can come from a template, which is
// how a test tells several recorders apart.
class Recorder : public Component {
    HAMROLL_COMPONENT(Recorder)
public:
    std::string id = "r";
    void Load(JsonReader& in) override { in.Read("id", id); }
    void Awake() override { g_trace.push_back(id + ".Awake"); }
    void OnEnable() override { g_trace.push_back(id + ".OnEnable"); }
    void Start() override { g_trace.push_back(id + ".Start"); }
    void Update() override { g_trace.push_back(id + ".Update"); }
    void LateUpdate() override { g_trace.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_trace.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_trace.push_back(id + ".OnDestroy"); }
};

// A set of sequences whose progress shows in stage or in the trace. Its LateUpdate also writes to
// the trace, as a mark to order the waits against.
class Waiter : public Component {
    HAMROLL_COMPONENT(Waiter)
public:
    int stage = 0;
    Sequence GameWait(float s) { co_await WaitSeconds(s); stage = 1; }
    Sequence RealWait(float s) { co_await WaitRealtime(s); stage = 1; }
    // Stage 2 is set right before the end, so a parent waiting on this overwrites it in the same
    // frame.
    Sequence Child() { co_await WaitFrame(); stage = 1; co_await WaitFrame(); stage = 2; }
    Sequence Parent() { co_await Child(); stage = 3; }
    // Has no end of its own and counts its resumptions; a stage that stands still proves that the
    // sequence was stopped.
    Sequence Loop() { for (;;) { ++stage; co_await WaitFrame(); } }
    Sequence EndOfFrameThenTrace() {
        co_await WaitEndOfFrame();
        g_trace.push_back("endOfFrame");
    }
    Sequence FrameThenTrace() {
        co_await WaitFrame();
        g_trace.push_back("frame");
    }
    void LateUpdate() override { g_trace.push_back("late"); }
};

class Health : public Component {
    HAMROLL_COMPONENT(Health)
public:
    int hp = 1;
    void Load(JsonReader& in) override {
        in.Read("hp", hp);
        // Fail reports the value under its path in the template but does not prevent the object
        // from being built.
        if (hp <= 0) in.Fail("hp", "must be positive");
    }
};

class RuntimeContract : public test::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Cleared after the base set-up, so anything that adds to the trace is dropped as well.
        g_trace.clear();
    }
};

TEST_F(RuntimeContract, LifecycleRunsInOrderAndDestroyIsDeferred) {
    GameObject* o = GameObject::Create("a");
    auto* r = o->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first
    // step.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Runtime::Step();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));

    Ref<Recorder> ref(r);
    g_trace.clear();
    GameObject::Destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Runtime::Step();
    EXPECT_FALSE(ref);
    // A destroyed object still gets the Update and LateUpdate of the current frame. OnDisable and
    // OnDestroy follow at its end, and then the Ref reads as empty.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(RuntimeContract, InactiveObjectsGetNoCallsAndAwakeOnFirstActivation) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    // The parent is switched off before the component is added; otherwise Awake would already have
    // run inside AddComponent.
    parent->SetActive(false);
    child->AddComponent<Recorder>();
    Runtime::Step();
    EXPECT_TRUE(g_trace.empty());
    // activeSelf is the object's own switch, which nobody touched; activeInHierarchy also needs
    // every parent to be on.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    Runtime::Step();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(RuntimeContract, GameTimeWaitFreezesAtTimeScaleZeroWhileRealTimeRuns) {
    auto* w1 = GameObject::Create("g")->AddComponent<Waiter>();
    auto* w2 = GameObject::Create("r")->AddComponent<Waiter>();
    Time::SetTimeScale(0);
    w1->StartSequence(w1->GameWait(1.0f));
    w2->StartSequence(w2->RealWait(1.0f));
    // 120 frames are two seconds of real time, well past the one-second wait, while game time has
    // not moved at all.
    Runtime::Steps(120);
    EXPECT_EQ(w1->stage, 0);
    EXPECT_EQ(w2->stage, 1);
    Time::SetTimeScale(1);
    Runtime::Steps(59);
    EXPECT_EQ(w1->stage, 0);  // 59/60 s: not yet
    Runtime::Step();
    EXPECT_EQ(w1->stage, 1);  // 1.0 s: now
}

TEST_F(RuntimeContract, TwoSecondsIsExactlyOneHundredTwentyFrames) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartSequence(w->GameWait(2.0f));
    // 2.0 s at 60 frames a second is 120 frames. Should rounding in the summed frame times shift
    // the end by one frame either way, one of the two checks fails.
    Runtime::Steps(119);
    EXPECT_EQ(w->stage, 0);
    Runtime::Step();
    EXPECT_EQ(w->stage, 1);
}

TEST_F(RuntimeContract, EndOfFrameRunsAfterLateUpdateAndFrameWaitBeforeIt) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    // Started in the opposite order to the one expected, so the result comes from the kind of wait
    // and not from the order of starting.
    w->StartSequence(w->EndOfFrameThenTrace());
    w->StartSequence(w->FrameThenTrace());
    Runtime::Step();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"frame", "late", "endOfFrame"}));
}

TEST_F(RuntimeContract, SubSequenceRunsToItsEndBeforeTheParentGoesOn) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartSequence(w->Parent());
    // StartSequence has already run the parent and the child up to the child's first wait, so
    // nothing is set yet.
    EXPECT_EQ(w->stage, 0);
    Runtime::Step();
    EXPECT_EQ(w->stage, 1);
    Runtime::Step();
    // The child sets 2 and ends, and the parent goes on within the same frame to set 3; 2 is not
    // seen from outside.
    EXPECT_EQ(w->stage, 3);
    EXPECT_EQ(Runtime::RunningSequenceCount(), 0u);
}

TEST_F(RuntimeContract, SequencesStopByHandleDeactivationAndDestruction) {
    struct Case { const char* name; int how; };
    for (Case c : {Case{"handle", 0}, Case{"stop all", 1}, Case{"deactivate", 2}, Case{"destroy", 3}}) {
        SCOPED_TRACE(c.name);
        GameObject* o = GameObject::Create("w");
        auto* w = o->AddComponent<Waiter>();
        SequenceHandle h = w->StartSequence(w->Loop());
        Runtime::Step();
        // The loop raised stage once when it started and once in the step, so this is 2.
        int before = w->stage;
        switch (c.how) {
            case 0: w->StopSequence(h); break;
            case 1: w->StopAllSequences(); break;
            case 2: o->SetActive(false); break;
            case 3: GameObject::Destroy(o); break;
        }
        // Destroy is deferred, so that one sequence still counts until the frame ends; the other
        // three ways stop it at once.
        EXPECT_EQ(Runtime::RunningSequenceCount(), c.how == 3 ? 1u : 0u);
        Runtime::Steps(3);
        EXPECT_EQ(Runtime::RunningSequenceCount(), 0u);
        // After the destroy case the component is gone and w must not be read. The other cases
        // remove their object here, so the next one starts without it.
        if (c.how != 3) {
            EXPECT_EQ(w->stage, before);
            GameObject::Destroy(o);
            Runtime::Step();
        }
    }
}

// A sequence's locals are destroyed when the sequence ends; this one says so.
struct SaysWhenEnded {
    // Written to stderr because that is the stream a death test matches its pattern against.
    ~SaysWhenEnded() { std::fputs("sequence ended\n", stderr); }
};

class Endless : public Component {
    HAMROLL_COMPONENT(Endless)
public:
    Sequence Run() {
        // Lives in the sequence's own frame. The loop does not end, so the destructor runs when
        // that frame is destroyed from outside.
        SaysWhenEnded said;
        for (;;) co_await WaitFrame();
    }
};

TEST_F(RuntimeContract, ProgramEndingWhileASequenceRunsEndsItCleanly) {
    // Objects still alive at exit go with the runtime's static state; their sequences must end
    // through a scheduler that is still there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process. std::exit destroys static objects but does not unwind the
    // stack, so the message can only come from the runtime's own clean-up. Exit code 0 shows that
    // the clean-up did not crash.
    EXPECT_EXIT(
        {
            auto* e = GameObject::Create("e")->AddComponent<Endless>();
            e->StartSequence(e->Run());
            Runtime::Steps(2);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "sequence ended");
}

// WaitUntil takes named predicates and lambdas that own nothing; a lambda written in the wait
// that owns a value does not compile (the compiler would release that value twice).
using Owning = decltype([r = Ref<Component>()] { return !r; });
using Borrowing = decltype([] { return true; });
static_assert(!std::is_constructible_v<WaitUntil, Owning>);
// The same owning type is accepted as an lvalue: a predicate stored in a variable is released
// once, by that variable.
static_assert(std::is_constructible_v<WaitUntil, Owning&>);
static_assert(std::is_constructible_v<WaitUntil, Borrowing>);

TEST_F(RuntimeContract, SequenceOnInactiveObjectIsNotStarted) {
    GameObject* o = GameObject::Create("w");
    auto* w = o->AddComponent<Waiter>();
    o->SetActive(false);
    LogCapture log;
    // The refused start gives back a handle that tests false, and the log says why.
    EXPECT_FALSE(w->StartSequence(w->Loop()));
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RuntimeContract, TemplatesInstantiateIndependentCopiesAndReportBadValues) {
    // Templates name component types as text, so a type has to be registered before a template
    // using it is instantiated.
    ComponentRegistry::Register<Health>();
    ComponentRegistry::Register<Recorder>();
    // Templates are kept in one shared store; clearing it stops those of other tests from being
    // found here.
    Templates::Clear();
    // The result counts the two top-level templates, not the child Eye. The bad values in Broken
    // do not make this call fail; they are reported when it is instantiated.
    ASSERT_EQ(Templates::AddFromText(R"({"templates":[
        {"name":"Blob","tag":"Monster","components":[{"type":"Health","hp":3}],
         "children":[{"name":"Eye","components":[{"type":"Recorder"}]}]},
        {"name":"Broken","components":[{"type":"Health","hp":-1},{"type":"Nope"}]}]})", "test"), 2);
    GameObject* a = Templates::Instantiate("Blob");
    GameObject* b = Templates::Instantiate("Blob");
    ASSERT_TRUE(a && b);
    a->GetComponent<Health>()->hp = 99;
    // Each instance has its own component, so the 99 written to the first copy does not show in
    // the second.
    EXPECT_EQ(b->GetComponent<Health>()->hp, 3);
    EXPECT_EQ(b->tag(), "Monster");
    ASSERT_EQ(b->transform().childCount(), 1);
    EXPECT_EQ(b->transform().GetChild(0)->gameObject().name(), "Eye");

    LogCapture log;
    GameObject* broken = Templates::Instantiate("Broken");
    // Neither the refused value nor the unknown type stops the build, and both are reported in one
    // go.
    ASSERT_TRUE(broken);
    EXPECT_TRUE(log.Contains("\"Broken\" at /components/0/hp: must be positive"));
    EXPECT_TRUE(log.Contains("\"Nope\" is not registered"));
    EXPECT_EQ(Templates::Instantiate("Missing"), nullptr);
}

// A part authored inactive (a key a monster keeps until it dies) wakes, with its own children,
// when it is switched on later.
TEST_F(RuntimeContract, AnInactiveTemplatePartWakesWhenSwitchedOn) {
    ComponentRegistry::Register<Recorder>();
    Templates::Clear();
    ASSERT_EQ(Templates::AddFromText(R"({"templates":[{"name":"Holder","children":[
        {"name":"Part","active":false,"components":[{"type":"Recorder","id":"part"}],
         "children":[{"name":"Art","components":[{"type":"Recorder","id":"art"}]}]}]}]})", "test"), 1);
    GameObject* holder = Templates::Instantiate("Holder");
    ASSERT_TRUE(holder);
    Runtime::Step();
    // Art is active itself, but the inactive Part above it keeps it asleep too.
    EXPECT_TRUE(g_trace.empty());
    holder->transform().GetChild(0)->gameObject().SetActive(true);
    // No step lies in between: SetActive itself makes these calls. Part is fully enabled before
    // its child wakes.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"part.Awake", "part.OnEnable", "art.Awake", "art.OnEnable"}));
}

// An indexed folder gives the same templates as reading it whole, each file read only when one
// of its names is first asked for.
TEST_F(RuntimeContract, AnIndexedFolderMatchesTheWholeFolderRead) {
    Resources::SetRoot(test::AssetsDir());
    Templates::Clear();
    // Must be more than zero, or the comparison below would pass on two empty sets.
    ASSERT_GT(Templates::LoadFolder("UI"), 0);
    std::map<std::string, Json> whole;
    // The data is copied, because Clear drops the templates before the comparison.
    for (const std::string& name : Templates::Names()) whole[name] = Templates::Get(name)->data;
    Templates::Clear();
    EXPECT_EQ(Templates::IndexFolder("UI"), static_cast<int>(whole.size()));
    std::vector<std::string> names = Templates::Names();
    EXPECT_EQ(names.size(), whole.size());
    for (const std::string& name : names) {
        // Indexing gathered the names; this call is where a file's content is needed, so the loop
        // covers the reading of every indexed file.
        const ObjectTemplate* t = Templates::Get(name);
        ASSERT_TRUE(t && whole.count(name)) << name;
        EXPECT_EQ(t->data, whole[name]) << name;
    }
}

TEST_F(RuntimeContract, AnIndexedFileIsReadOnFirstUseAndLaterDefinitionsWin) {
    test::TempDir dir;
    Resources::SetRoot(dir.path());
    auto file = [](const std::string& body) { return R"({"version": 1, "templates": [)" + body + "]}"; };
    // Inner is the name of a child, not of a template, so it must not turn up among the names.
    dir.Write("T/A.json", file(R"({"name":"A1","tag":"a"}, {"name":"Both","tag":"a","children":[{"name":"Inner"}]})"));
    dir.Write("T/B.json", file(R"({"name":"Both","tag":"b"}, {"name":"Mine","tag":"b"})"));
    // Names the quick look cannot be sure of: the file is read at once.
    dir.Write("T/C.json", file(R"({"name":"Esc\"aped","tag":"c"})"));
    Templates::Clear();
    // Added before the folder is indexed, to show that the folder's own Mine replaces it.
    Templates::Add("Mine", Json::object({{"tag", "old"}}));
    // Counts definitions, not distinct names: two in A, two in B and one in C. Both is defined
    // twice, so the list below has four names.
    EXPECT_EQ(Templates::IndexFolder("T"), 5);
    EXPECT_EQ(Templates::Names(), (std::vector<std::string>{"A1", "Both", "Esc\"aped", "Mine"}));

    // What is on disk when a name is first asked for is what gets built.
    dir.Write("T/A.json", file(R"({"name":"A1","tag":"a2"}, {"name":"Both","tag":"a2"})"));
    // C was read during indexing, so its template must survive the loss of the file.
    std::filesystem::remove(dir / "T/C.json");
    ASSERT_TRUE(Templates::Get("A1"));
    // The tag a2 was written after indexing, which proves that A was not read until now.
    EXPECT_EQ(Templates::Get("A1")->data["tag"], "a2");
    EXPECT_EQ(Templates::Get("Esc\"aped")->data["tag"], "c");
    // A name defined again in a later file is that file's, as when the folder is read whole;
    // reading the folder replaces a template added before it.
    EXPECT_EQ(Templates::Get("Both")->data["tag"], "b");
    EXPECT_EQ(Templates::Get("Mine")->data["tag"], "b");
    EXPECT_EQ(Templates::Get("Inner"), nullptr);
    EXPECT_EQ(Templates::Get("Missing"), nullptr);
}

TEST_F(RuntimeContract, SceneLoadKeepsPersistentObjectsAndAsyncCompletesLater) {
    SceneManager::Register("Next", [] { GameObject::Create("fromNext"); });
    GameObject* keep = GameObject::Create("keep");
    GameObject::DontDestroyOnLoad(keep);
    Ref<GameObject> gone(GameObject::Create("gone"));
    auto op = SceneManager::LoadSceneAsync("Next");
    // The first step leaves the load pending and the old objects alive; the second one swaps the
    // scene.
    Runtime::Step();
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(gone);
    Runtime::Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(gone);
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "Next");
    // The same pointer as before: the object is carried over, not built anew.
    EXPECT_EQ(GameObject::Find("keep"), keep);
    EXPECT_NE(GameObject::Find("fromNext"), nullptr);
}

TEST_F(RuntimeContract, WorldTransformFollowsParent) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", &p->transform());
    p->transform().SetLocalPosition({2, 3, 0});
    p->transform().SetLocalRotation(Quaternion::AngleZ(90));
    c->transform().SetLocalPosition({1, 0, 0});
    // The quarter turn takes the child's (1, 0) to (0, 1); adding the parent's (2, 3) gives (2,
    // 4).
    Vector3 w = c->transform().position();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    // Leaving the parent keeps the world place, so the local position becomes the former world
    // position (2, 4).
    c->transform().SetParent(nullptr);
    EXPECT_NEAR(c->transform().localPosition().y, 4, 1e-5);
}

}  // namespace
}  // namespace hamroll

namespace hamroll {
namespace {

// Activity and world versions are kept between changes; every change above an object must
// still reach it, however deep.
TEST_F(RuntimeContract, ActivityAndWorldVersionFollowChangesAbove) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", &a->transform());
    GameObject* c = GameObject::Create("c", &b->transform());
    GameObject* other = GameObject::Create("other");
    // Asking here lets the answer be kept, so the checks that follow would catch a kept value that
    // was not renewed. The same holds for each later question about c, two levels below the
    // change.
    EXPECT_TRUE(c->activeInHierarchy());
    a->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    // a is still inactive; c is active again because its chain now runs through other.
    b->transform().SetParent(&other->transform());
    EXPECT_TRUE(c->activeInHierarchy());
    other->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    other->SetActive(true);
    EXPECT_TRUE(c->activeInHierarchy());

    // The tests compare versions by greater-than alone; by how much a change raises the number is
    // left open.
    const std::uint64_t before = c->transform().worldVersion();
    GameObject* top = GameObject::Create("top");
    b->transform().SetParent(&top->transform());
    const std::uint64_t reparented = c->transform().worldVersion();
    EXPECT_GT(reparented, before);
    top->transform().SetLocalPosition({1, 0, 0});
    EXPECT_GT(c->transform().worldVersion(), reparented);
    EXPECT_NEAR(c->transform().position().x, 1, 1e-5);
}

// Map objects are placed with a z scale of 0; children must still find their world place.
TEST_F(RuntimeContract, FlatZScaleParentKeepsChildPositionsExact) {
    GameObject* platform = GameObject::Create("platform");
    platform->transform().SetLocalPosition({4, 5, 0});
    platform->transform().SetLocalScale({2, 1, 0});
    GameObject* ball = GameObject::Create("ball");
    // The ball gets its world place before it has a parent, and SetParent has to keep it.
    ball->transform().SetPosition({6, 7, 0});
    ball->transform().SetParent(&platform->transform());
    // The local place is the offset divided by the scale: (6 - 4) / 2 = 1 and (7 - 5) / 1 = 2.
    // Inverting the whole scale would divide by the z scale of 0, so z must not disturb x and y.
    EXPECT_NEAR(ball->transform().localPosition().x, 1, 1e-5);
    EXPECT_NEAR(ball->transform().localPosition().y, 2, 1e-5);
    Vector3 world = ball->transform().position();
    EXPECT_NEAR(world.x, 6, 1e-5);
    EXPECT_NEAR(world.y, 7, 1e-5);
}

// A failed check names its place once, however often it fails, and guards like a plain test.
TEST(EnsureTest, ReportsEachPlaceOnce) {
    // The setting is shared by the whole program. It is put back before the ASSERT below, which
    // could leave the test early.
    const bool stop = Ensure::StopOnFailure();
    Ensure::SetStopOnFailure(false);
    LogCapture log;
    int guarded = 0;
    for (int i = 0; i < 3; ++i) {
        const int* missing = nullptr;
        // Fails three times at one place, which makes one report; the check still gives false each
        // time, so the line after it is not reached.
        if (!HAMROLL_ENSURE(missing, "the thing is not wired")) continue;
        ++guarded;
    }
    EXPECT_TRUE(HAMROLL_ENSURE(&guarded, "never reported"));
    EXPECT_FALSE(HAMROLL_ENSURE(false, "another place"));
    Ensure::SetStopOnFailure(stop);
    EXPECT_EQ(guarded, 0);
    // One line for the check in the loop and one for the place after it.
    ASSERT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("RuntimeTest.cpp:"));
    EXPECT_TRUE(log.Contains(": the thing is not wired"));
    EXPECT_FALSE(log.Contains("never reported"));
}

}  // namespace
}  // namespace hamroll
