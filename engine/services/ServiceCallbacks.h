#pragma once
// Results of platform-service requests arrive later, never inside the call that asked, the
// way a networked service answers. Posted callbacks run at the start of the next frame
// (before Update); tools without a frame loop call RunPending. A runtime reset drops them.
#include <cstddef>
#include <functional>

namespace hamroll {

class ServiceCallbacks {
public:
    static void Post(std::function<void()> callback);
    // Runs the callbacks posted before this call (ones they post wait for the next run).
    // Returns how many ran.
    static int RunPending();
    static size_t PendingCount();
};

}  // namespace hamroll
