/*
 * Keeps posted callbacks in one process-wide queue that registers itself as a frame hook on the
 * first Post, so BeginFrame drains it through RunPending and a runtime reset empties it.
 */
#include "engine/services/ServiceCallbacks.h"

#include <vector>

#include "engine/core/Runtime.h"

namespace hamroll {
namespace {
class Queue : public FrameHook {
public:
    void BeginFrame() override { ServiceCallbacks::RunPending(); }
    void OnReset() override { pending.clear(); }
    std::vector<std::function<void()>> pending;
    bool hooked = false;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}
}  // namespace

void ServiceCallbacks::Post(std::function<void()> callback) {
    Queue& q = TheQueue();
    if (!q.hooked) {
        Runtime::AddHook(&q);
        q.hooked = true;
    }
    if (callback) q.pending.push_back(std::move(callback));
}

int ServiceCallbacks::RunPending() {
    std::vector<std::function<void()>> batch;
    // Swapping the list out first lets a callback call Post without disturbing this loop; the new
    // entry lands in the emptied list.
    batch.swap(TheQueue().pending);
    for (auto& callback : batch) callback();
    return static_cast<int>(batch.size());
}

size_t ServiceCallbacks::PendingCount() { return TheQueue().pending.size(); }

}  // namespace hamroll

