#include "engine/core/LateLibrary.h"

#include <dlfcn.h>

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
    if (opening_.valid()) opening_.wait();
}

void LateLibrary::Start() {
    std::call_once(started_, [this] { opening_ = std::async(std::launch::async, [this] { return Open(); }); });
}

bool LateLibrary::Wait() {
    Start();
    std::call_once(waited_, [this] {
        const std::string error = opening_.get();
        ok_ = error.empty();
        if (!ok_) Log::Error(soname_, ": ", error, "; ", without_);
    });
    return ok_;
}

std::string LateLibrary::Open() {
    // RTLD_NOW: every relocation is done here on the worker rather than at first calls.
    void* handle = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        return std::string("cannot be loaded (") + (why ? why : "unknown reason") + ")";
    }
    Resolver find(handle);
    if (!bind_(find)) return "has no " + find.missing();
    return {};
}

}  // namespace hamroll
