/*
 * Moves an ad through loading, showing and closing with a few flags, and sends its answers through
 * ServiceCallbacks. Show does nothing until a successful load has been answered, and Close uses
 * the ad up, so another Load must come before the next Show.
 */
#include "engine/services/LocalAdService.h"

#include "engine/services/ServiceCallbacks.h"

namespace hamroll {

namespace {
std::unique_ptr<AdService>& Installed() {
    static std::unique_ptr<AdService> service;
    return service;
}
}  // namespace

AdService& AdServices::Service() {
    if (!Installed()) Installed() = std::make_unique<LocalAdService>();
    return *Installed();
}

void AdServices::SetService(std::unique_ptr<AdService> service) { Installed() = std::move(service); }

void LocalAdService::Initialize(std::function<void()> done) {
    initialized_ = true;
    if (done) ServiceCallbacks::Post(std::move(done));
}

void LocalAdService::Load(const std::string&, std::function<void(bool)> done) {
    ++loads_;
    loaded_ = false;
    // Fixed at request time: a SetLoadSucceeds call made before the answer arrives affects only
    // later loads.
    const bool ok = loadSucceeds_;
    ServiceCallbacks::Post([this, alive = std::weak_ptr<bool>(alive_), ok, done = std::move(done)] {
        if (alive.expired()) return;
        loaded_ = ok;
        if (done) done(ok);
    });
}

void LocalAdService::Show() {
    if (!CanShow()) return;
    showing_ = true;
    if (presenter_) presenter_();
}

void LocalAdService::Close() {
    if (!showing_) return;
    showing_ = false;
    loaded_ = false;
    if (closed_) ServiceCallbacks::Post(closed_);
}

}  // namespace hamroll
