#include "engine/core/LateLibrary.h"

#include <dlfcn.h>

#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace hamroll {

void* LateLibrary::Resolver::Find(const char* name) {
    void* found = dlsym(handle_, name);
    if (!found) missing_ += (missing_.empty() ? "" : ", ") + std::string(name);
    return found;
}

LateLibrary::LateLibrary(std::string soname, std::string without, Bind bind)
    : soname_(std::move(soname)), without_(std::move(without)), bind_(std::move(bind)) {}

LateLibrary::~LateLibrary() {
    // The worker is done with this library once it has said so (it says so under the lock).
    std::unique_lock lock(mutex_);
    opened_.wait(lock, [this] { return !claimed_ || done_; });
}

void LateLibrary::Start(std::initializer_list<LateLibrary*> libraries) {
    std::vector<LateLibrary*> mine;
    for (LateLibrary* library : libraries) {
        std::lock_guard lock(library->mutex_);
        if (library->claimed_) continue;
        library->claimed_ = true;
        mine.push_back(library);
    }
    if (mine.empty()) return;
    // Detached: each library's destructor waits until the worker has finished with it.
    std::thread([mine] {
        for (LateLibrary* library : mine) library->Open();
    }).detach();
}

bool LateLibrary::Wait() {
    Start();
    std::call_once(waited_, [this] {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return done_; });
        ok_ = error_.empty();
        if (!ok_) Log::Error(soname_, ": ", error_, "; ", without_);
    });
    return ok_;
}

void LateLibrary::Open() {
    std::string error;
    // RTLD_NOW: every relocation is done here on the worker rather than at first calls.
    if (void* handle = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        Resolver find(handle);
        bind_(find);
        if (!find.missing().empty()) error = "has no " + find.missing();
    } else {
        const char* why = dlerror();
        error = std::string("cannot be loaded (") + (why ? why : "unknown reason") + ")";
    }
    std::lock_guard lock(mutex_);
    error_ = std::move(error);
    done_ = true;
    opened_.notify_all();
}

}  // namespace hamroll
