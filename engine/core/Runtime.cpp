/*
 * Drives the frame: Step goes through input, update, physics, sequences, late update, end of
 * frame, cleanup and render, all working on one shared State. Components register into the live
 * list, and coroutines sit in scheduler slots that the sequence and end-of-frame phases resume.
 * Destroys and scene loads are only queued when requested and are carried out in cleanup, after
 * the passes over components and sequences are done. Reset takes everything down between runs but
 * keeps the scene builders and frame hooks registered.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/Time.h"

namespace hamroll {
namespace {

// A requested load waits here until the frame counter reaches dueFrame. The operation is shared
// with the caller of LoadSceneAsync, who can still read isDone after this entry is gone.
struct PendingLoad {
    std::string name;
    int64_t dueFrame = 0;
    std::shared_ptr<AsyncOperation> operation;
};

// The scheduler is the first member so it is destroyed last: objects still alive when the
// program ends (static destruction) end their sequences through it while they go.
struct State {
    SequenceScheduler scheduler;
    // In registration order. Unregistering nulls a slot instead of erasing it, so positions held
    // by a running pass and by liveIndex_ stay valid until cleanup compacts the list.
    std::vector<Component*> live;
    size_t emptiedSlots = 0;  // live entries nulled since the last compaction
    // Per hook (update, fixed update, late update), the live components active and enabled that
    // may still want it, in live order, as of an activity epoch: most components (pictures,
    // colliders, inactive interface parts) have none, so the frame passes need not touch them.
    std::vector<Component*> hookLists[3];
    std::uint64_t hookEpochs[3] = {0, 0, 0};
    std::vector<FrameHook*> hooks;
    // Held as Ref because a target may die before its turn, for instance along with its owner; it
    // then reads empty and is skipped.
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    std::vector<PendingLoad> loads;
    FramePhase phase = FramePhase::Idle;
};
State& St() { static State st; return st; }

template <class Fn> void ForEachLive(Fn&& fn) {
    auto& live = St().live;
    // The count is fixed up front, so components registered by fn wait for the next pass. Indexing
    // also survives the list reallocating as it grows.
    const size_t n = live.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live[i];
        if (c && c->isActiveAndEnabled()) fn(*c);
    }
}

// The same for one per-frame hook. The pass runs over the hook's list, rebuilt when activity
// or membership changed since; when a component's hook changes either mid-pass, the rest of
// the pass goes on over the whole live list from there, so it reaches exactly the components
// the plain pass would.
template <class Fn> void ForEachLive(Component::Hook hook, Fn&& fn) {
    State& st = St();
    const int h = hook == Component::kUpdate ? 0 : hook == Component::kFixedUpdate ? 1 : 2;
    auto& list = st.hookLists[h];
    if (st.hookEpochs[h] != GameObject::ActivityEpoch()) {
        list.clear();
        for (Component* c : st.live)
            if (c && c->VisitsHook(hook) && c->isActiveAndEnabled()) list.push_back(c);
        st.hookEpochs[h] = GameObject::ActivityEpoch();
    }
    // Components registered during the pass land at n or beyond, and the fallback walk below
    // leaves them out.
    const size_t n = st.live.size();
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // Read before fn runs, because unregistering the component would overwrite its index. If
        // the list covers slots 2, 5 and 9 and the call for slot 5 enables slot 7, the walk
        // resumes at slot 6 and reaches both 7 and 9.
        const size_t at = c->LiveIndex();
        if (c->VisitsHook(hook) && c->isActiveAndEnabled()) fn(*c);
        if (st.hookEpochs[h] == GameObject::ActivityEpoch()) continue;
        st.hookEpochs[h] = 0;  // the list is out of date: rebuild it next time
        for (size_t k = at + 1; k < n; ++k) {
            Component* later = st.live[k];
            if (later && later->VisitsHook(hook) && later->isActiveAndEnabled()) fn(*later);
        }
        return;
    }
}

// Drops the emptied slots of the live list; true when any went.
bool CompactLive() {
    if (St().emptiedSlots == 0) return false;
    St().emptiedSlots = 0;
    auto& live = St().live;
    size_t out = 0;
    // The write position cannot pass the read position, so entries are moved down in place and
    // keep their order: [A, null, B] becomes [A, B]. The caller must then renumber liveIndex_.
    for (size_t i = 0; i < live.size(); ++i) {
        if (!live[i]) continue;
        live[out] = live[i];
        ++out;
    }
    const bool moved = out != live.size();
    live.resize(out);
    return moved;
}

}  // namespace

// ---- sequences ----

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // A nested sequence hands control straight back to the one awaiting it. Only a sequence
    // without a continuation marks the slot finished, and Resume then destroys the frame.
    if (p.continuation) return p.continuation;
    if (p.slot) p.slot->finished = true;
    return std::noop_coroutine();
}

// Rethrows to learn the exception's type, then swallows it. The coroutine goes on to its final
// suspend point, so a sequence awaiting this one continues as if it had ended normally.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("sequence stopped by an exception: ", e.what());
    } catch (...) {
        Log::Error("sequence stopped by an unknown exception");
    }
}

void detail::SetWait(Sequence::Handle h, WaitKind kind, double seconds, std::function<bool()> predicate) {
    SequenceSlot* slot = h.promise().slot;
    if (!slot) return;
    // The innermost suspended coroutine becomes the leaf, so the next Resume enters it directly
    // instead of the root.
    slot->leaf = h;
    slot->wait = kind;
    slot->frame = Time::frameCount();
    slot->predicate = std::move(predicate);
    // Filled in for every kind of wait, but only the two timed kinds read it.
    slot->until = (kind == WaitKind::RealTime ? Time::unscaledTime() : Time::time()) + seconds;
    const FramePhase phase = St().phase;
    // A wait begun earlier in the frame than the end-of-frame phase may end in that same frame;
    // one begun in that phase, later or between frames waits for a later frame. This depends on
    // the order of the FramePhase values.
    slot->endOfFrameThisFrame = phase != FramePhase::Idle && phase < FramePhase::EndOfFrame;
}

SequenceScheduler& SequenceScheduler::Instance() { return St().scheduler; }

// Runs the sequence up to its first suspension before returning, so a short one may already be
// over when the caller gets the handle.
SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
    auto slot = std::make_unique<SequenceSlot>();
    slot->id = ++nextId_;
    slot->owner = &owner;
    slot->root = sequence.Release();
    // The promise keeps a raw pointer to the slot. That holds because each slot is allocated
    // separately and does not move when slots_ grows.
    slot->root.promise().slot = slot.get();
    slot->leaf = slot->root;
    SequenceSlot& ref = *slot;
    slots_.push_back(std::move(slot));
    ++owner.runningSequences_;
    const SequenceHandle handle{ref.id};
    Resume(ref);
    return handle;
}

void SequenceScheduler::Resume(SequenceSlot& slot) {
    slot.wait = WaitKind::None;
    slot.running = true;
    // Sequences can start others while running, so the outer one is remembered and restored as
    // current afterwards.
    SequenceSlot* previous = current_;
    current_ = &slot;
    ++depth_;
    slot.leaf.resume();
    --depth_;
    current_ = previous;
    slot.running = false;
    if (slot.finished || slot.dead) {
        slot.dead = false;  // let Kill do the work now that the frame is suspended
        Kill(slot);
    }
}

void SequenceScheduler::Kill(SequenceSlot& slot) {
    if (!slot.root) return;
    // A coroutine frame must not be destroyed while its code is executing, so a running slot is
    // only marked and Resume finishes the job after suspension.
    if (slot.running) { slot.dead = true; return; }
    Sequence::Handle root = slot.root;
    // Cleared before the frame is destroyed: destructors of its locals may come back into Kill for
    // this slot, which then returns at the first check.
    slot.root = nullptr;
    slot.dead = true;
    if (slot.owner) --slot.owner->runningSequences_;
    slot.owner = nullptr;
    root.destroy();
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    if (!handle) return;
    for (auto& slot : slots_)
        if (slot->id == handle.id) { Kill(*slot); return; }
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
    if (!handle) return false;
    for (const auto& slot : slots_)
        if (slot->id == handle.id) return slot->root && !slot->dead && !slot->finished;
    return false;
}

void SequenceScheduler::StopAll(Component& owner) {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i]->owner == &owner) Kill(*slots_[i]);
}

void SequenceScheduler::ResumeTimed() {
    const int64_t frame = Time::frameCount();
    for (size_t i = 0; i < slots_.size(); ++i) {
        SequenceSlot& slot = *slots_[i];
        // A wait begun this frame is not tested until a later one, so even a zero-second wait
        // lasts at least one frame.
        if (!slot.root || slot.dead || slot.running || frame <= slot.frame) continue;
        bool ready = false;
        switch (slot.wait) {
            // The small slack absorbs rounding, so a wait until 2.0 is not held a frame longer
            // when the clock reads 1.9999999999.
            case WaitKind::GameTime: ready = Time::time() + 1e-9 >= slot.until; break;
            case WaitKind::RealTime: ready = Time::unscaledTime() + 1e-9 >= slot.until; break;
            case WaitKind::Frame: ready = true; break;
            // A missing predicate counts as already satisfied.
            case WaitKind::Until: ready = !slot.predicate || slot.predicate(); break;
            default: break;
        }
        if (ready) Resume(*slots_[i]);
    }
    Compact();
}

void SequenceScheduler::ResumeEndOfFrame() {
    const int64_t frame = Time::frameCount();
    for (size_t i = 0; i < slots_.size(); ++i) {
        SequenceSlot& slot = *slots_[i];
        if (!slot.root || slot.dead || slot.running || slot.wait != WaitKind::EndOfFrame) continue;
        if (frame > slot.frame || (slot.endOfFrameThisFrame && frame == slot.frame)) Resume(*slots_[i]);
    }
    Compact();
}

void SequenceScheduler::Compact() {
    // A depth above zero means a Resume further up the stack still refers to its slot, so nothing
    // may be freed yet.
    if (depth_ > 0) return;
    std::erase_if(slots_, [](const auto& s) { return !s->root; });
}

void SequenceScheduler::Clear() {
    for (auto& slot : slots_) {
        // With the flag cleared, Kill destroys the frame at once instead of deferring to Resume,
        // so no sequence may be executing when this is called.
        slot->running = false;
        Kill(*slot);
    }
    slots_.clear();
}

size_t SequenceScheduler::Count() const {
    size_t n = 0;
    for (const auto& s : slots_) n += s->root != nullptr;
    return n;
}

// ---- scenes ----

void SceneManager::Register(const std::string& name, Builder builder) { St().builders[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) { return St().builders.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name) { Runtime::RequestSceneLoad(name, 0); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    Runtime::RequestSceneLoad(name, 1);
    // The request just made was appended last, so the back entry is this caller's operation.
    return St().loads.back().operation;
}

Scene* SceneManager::ActiveScene() { return St().active.get(); }
Scene* SceneManager::PersistentScene() { return St().persistent.get(); }
std::vector<Scene*> SceneManager::LoadedScenes() { return {St().active.get(), St().persistent.get()}; }

// Works in three passes over the whole group: disable, OnDestroy, release. Callbacks can therefore
// still reach the other objects of the group, as none is released until all callbacks have run.
// Sizes are read again on each step because a callback may add components.
void Runtime::TearDown(const std::vector<GameObject*>& objects) {
    std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
    for (auto& ref : refs) {
        GameObject* o = ref.Get();
        if (!o) continue;
        for (size_t i = 0; i < o->components().size(); ++i) {
            Component& c = *o->components()[i];
            c.StopAllSequences();
            if (c.isActiveAndEnabled()) c.OnDisable();
        }
    }
    for (auto& ref : refs) {
        GameObject* o = ref.Get();
        if (!o) continue;
        for (size_t i = 0; i < o->components().size(); ++i) {
            Component& c = *o->components()[i];
            // Repeated because an OnDisable in the first pass may have started new sequences.
            c.StopAllSequences();
            // OnDestroy only for components that were ever awoken, as Awake and OnDestroy pair up.
            if (c.awoken_) c.OnDestroy();
        }
    }
    for (auto& ref : refs) {
        GameObject* o = ref.Get();
        if (!o || !o->scene()) continue;
        auto owned = o->scene_->Release(o);  // destroyed here
    }
}

namespace {

void PerformSceneLoad(PendingLoad& load) {
    State& st = St();
    auto it = st.builders.find(load.name);
    if (it == st.builders.end()) {
        Log::Error("scene \"", load.name, "\" is not in the build");
        // An unknown scene also completes its operation, so code waiting on it does not hang; the
        // current scene stays as it is.
        if (load.operation) { load.operation->isDone = true; load.operation->progress = 1; }
        return;
    }
    std::vector<GameObject*> old;
    // The pointers are copied first because TearDown takes objects out of the scene while it
    // works. The persistent scene is not touched.
    for (const auto& o : st.active->objects()) old.push_back(o.get());
    Runtime::TearDown(old);
    // Replaced before the builder runs, so ActiveScene already returns the new scene while it is
    // being filled.
    st.active = std::make_unique<Scene>(load.name);
    Resources::ReleaseUnused();
    it->second();
    if (load.operation) { load.operation->isDone = true; load.operation->progress = 1; }
}

}  // namespace

void Runtime::ProcessDestroys() {
    State& st = St();
    // Callbacks may queue further destroys, so the queues are taken and emptied in rounds. After
    // 16 rounds whatever remains waits for the next cleanup, which keeps objects that queue each
    // other from looping forever.
    for (int guard = 0; guard < 16 && (!st.destroyObjects.empty() || !st.destroyComponents.empty()); ++guard) {
        auto components = std::move(st.destroyComponents);
        st.destroyComponents.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            c->StopAllSequences();
            if (c->enabledCalled_) { c->enabledCalled_ = false; c->OnDisable(); }
            if (c->awoken_) c->OnDestroy();
            GameObject* owner = c->gameObject_;  // c itself is gone once erased
            std::erase_if(owner->components_, [c](const auto& p) { return p.get() == c; });
            owner->ComponentsChanged();
        }
        auto objects = std::move(st.destroyObjects);
        st.destroyObjects.clear();
        std::vector<GameObject*> doomed;
        for (auto& ref : objects) {
            GameObject* o = ref.Get();
            if (!o) continue;
            std::vector<GameObject*> subtree{o};
            // The list grows while it is walked, giving parents before children. For A with
            // children B and C, and D under B, it reads A, B, C, D, and the reversed copy gives D,
            // C, B, A.
            for (size_t i = 0; i < subtree.size(); ++i)
                for (Transform* child : subtree[i]->transform().children()) subtree.push_back(&child->gameObject());
            // Children first, so a parent's OnDestroy still finds nothing half-gone above it.
            doomed.insert(doomed.end(), subtree.rbegin(), subtree.rend());
        }
        TearDown(doomed);
    }
}

// ---- runtime ----

void Runtime::Register(Component* component) {
    component->liveIndex_ = St().live.size();
    St().live.push_back(component);
    GameObject::ActivityChanged();
}

void Runtime::Unregister(Component* component) {
    auto& live = St().live;
    size_t i = component->liveIndex_;
    // The check covers a component whose slot no longer exists, as after Reset has cleared the
    // list.
    if (i < live.size() && live[i] == component) {
        live[i] = nullptr;
        ++St().emptiedSlots;
    }
    // The largest size_t fails the bounds check above, so unregistering twice does nothing.
    component->liveIndex_ = static_cast<size_t>(-1);
    GameObject::ActivityChanged();
}

void Runtime::QueueDestroy(GameObject* object) { St().destroyObjects.emplace_back(object); }

void Runtime::QueueDestroy(Component* component) {
    component->destroyPending_ = true;
    if (component->gameObject_) component->gameObject_->ComponentsChanged();
    St().destroyComponents.emplace_back(component);
}

void Runtime::RequestSceneLoad(const std::string& name, int framesDelay) {
    PendingLoad load;
    load.name = name;
    // Within frame 10, LoadScene is due at 10 and runs in that frame's cleanup, while
    // LoadSceneAsync is due at 11. Requested between frames, after frame 10, they are due at 11
    // and 12.
    load.dueFrame = Time::frameCount() + framesDelay + (St().phase == FramePhase::Idle ? 1 : 0);
    load.operation = std::make_shared<AsyncOperation>();
    load.operation->sceneName = name;
    St().loads.push_back(std::move(load));
}

void Runtime::AddHook(FrameHook* hook) {
    auto& hooks = St().hooks;
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void Runtime::RemoveHook(FrameHook* hook) { std::erase(St().hooks, hook); }

FramePhase Runtime::Phase() { return St().phase; }

size_t Runtime::LiveObjectCount() {
    size_t n = 0;
    for (Scene* s : SceneManager::LoadedScenes()) n += s->ObjectCount();
    return n;
}

size_t Runtime::RunningSequenceCount() { return SequenceScheduler::Instance().Count(); }

void Runtime::BroadcastApplicationPause(bool paused) {
    Time::SetBackgroundPaused(paused);
    for (FrameHook* hook : std::vector<FrameHook*>(St().hooks)) hook->OnApplicationPause(paused);
    ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Runtime::Step() {
    State& st = St();
    Time::BeginFrame();
    // The frame works on a copy: a hook added meanwhile joins next frame, and one removed
    // meanwhile still gets this frame's remaining calls.
    auto hooks = st.hooks;

    st.phase = FramePhase::Input;
    for (FrameHook* h : hooks) h->BeginFrame();

    st.phase = FramePhase::Update;
    ForEachLive(Component::kUpdate, [](Component& c) {
        if (!c.started_) {
            c.started_ = true;
            c.Start();
            // Start may disable or deactivate its own component, and Update is then skipped.
            if (!c.isActiveAndEnabled()) return;
        }
        c.Update();
    });

    st.phase = FramePhase::Physics;
    // A component enabled after the update pass has not had Start yet, so it is passed over here
    // and in late update until it has.
    ForEachLive(Component::kFixedUpdate, [](Component& c) { if (c.started_) c.FixedUpdate(); });
    for (FrameHook* h : hooks) h->PhysicsStep(Time::deltaTime());

    st.phase = FramePhase::Sequences;
    SequenceScheduler::Instance().ResumeTimed();

    st.phase = FramePhase::LateUpdate;
    ForEachLive(Component::kLateUpdate, [](Component& c) { if (c.started_) c.LateUpdate(); });

    st.phase = FramePhase::EndOfFrame;
    SequenceScheduler::Instance().ResumeEndOfFrame();

    st.phase = FramePhase::Cleanup;
    ProcessDestroys();
    // Erasing shifts the next load into position i, so i advances only past loads that stay. The
    // size is read each time, so a load without delay requested by a builder still runs in this
    // cleanup.
    for (size_t i = 0; i < st.loads.size();) {
        if (st.loads[i].dueFrame <= Time::frameCount()) {
            // Moved out first, since the scene builder may request another load and reallocate the
            // vector.
            PendingLoad load = std::move(st.loads[i]);
            st.loads.erase(st.loads.begin() + static_cast<long>(i));
            PerformSceneLoad(load);
        } else {
            ++i;
        }
    }
    if (CompactLive())
        for (size_t i = 0; i < st.live.size(); ++i) st.live[i]->liveIndex_ = i;

    st.phase = FramePhase::Render;
    for (FrameHook* h : hooks) h->Render();
    st.phase = FramePhase::Idle;
}

void Runtime::Reset() {
    State& st = St();
    for (FrameHook* h : st.hooks) h->OnReset();
    // Sequences go before their owners, because Kill lowers the owner's running count.
    SequenceScheduler::Instance().Clear();
    st.loads.clear();
    std::vector<GameObject*> all;
    for (Scene* s : SceneManager::LoadedScenes())
        for (const auto& o : s->objects()) all.push_back(o.get());
    TearDown(all);
    // Emptied after the teardown, as its callbacks may have queued more destroys.
    st.destroyObjects.clear();
    st.destroyComponents.clear();
    st.active = std::make_unique<Scene>("Untitled");
    st.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    st.live.clear();
    st.emptiedSlots = 0;
    for (auto& list : st.hookLists) list.clear();
    for (auto& epoch : st.hookEpochs) epoch = 0;
    st.phase = FramePhase::Idle;
    Time::Reset();
}

}  // namespace hamroll
