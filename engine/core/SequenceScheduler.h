#pragma once
// Internal to the runtime: the running sequences and what each one waits for.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace hamroll {

class Component;

struct SequenceSlot {
    uint64_t id = 0;
    Component* owner = nullptr;
    Sequence::Handle root;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    double until = 0;
    int64_t frame = 0;  // frame in which the wait began
    bool endOfFrameThisFrame = false;
    std::function<bool()> predicate;
    bool running = false;
    bool finished = false;
    bool dead = false;
};

class SequenceScheduler {
public:
    static SequenceScheduler& Instance();
    SequenceHandle Start(Component& owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAll(Component& owner);
    // The sequence has not finished and was not stopped (its owner deactivated, destroyed, ...).
    bool IsRunning(SequenceHandle handle) const;
    // Resumes every sequence whose wait is over: the kinds other than EndOfFrame, or EndOfFrame.
    void ResumeTimed();
    void ResumeEndOfFrame();
    void Clear();
    size_t Count() const;

    SequenceSlot* Current() const { return current_; }

private:
    void Resume(SequenceSlot& slot);
    void Kill(SequenceSlot& slot);
    void Compact();
    std::vector<std::unique_ptr<SequenceSlot>> slots_;
    uint64_t nextId_ = 0;
    SequenceSlot* current_ = nullptr;
    int depth_ = 0;
};

}  // namespace hamroll
