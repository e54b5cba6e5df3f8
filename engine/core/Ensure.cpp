/*
 * Logs a broken condition once per file and line, and aborts on each failure, repeated ones
 * included, while stopping is on.
 */
#include "engine/core/Ensure.h"

#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace hamroll {

namespace {
#ifdef HAMROLL_ENSURE_STOPS
bool stop = true;
#else
bool stop = false;
#endif
}  // namespace

bool Ensure::StopOnFailure() { return stop; }
void Ensure::SetStopOnFailure(bool value) { stop = value; }

bool Ensure::Failed(const char* file, int line, const char* what) {
    static std::mutex guard;
    static std::set<std::pair<std::string, int>> reported;
    bool first = false;
    {
        // Held only for the look-up, so a log sink that itself fails a check does not wait on this
        // lock.
        std::lock_guard<std::mutex> lock(guard);
        first = reported.emplace(file, line).second;
    }
    if (first) Log::Error(file, ":", line, ": ", what);
    if (stop) std::abort();
    return false;
}

}  // namespace hamroll
