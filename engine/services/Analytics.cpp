/*
 * Hands out the one installed client, making a local one whenever none is held.
 */
#include "engine/services/Analytics.h"

#include "engine/services/LocalAnalyticsClient.h"

namespace hamroll {
namespace {
std::unique_ptr<AnalyticsClient>& Installed() {
    static std::unique_ptr<AnalyticsClient> client;
    return client;
}
}  // namespace

AnalyticsClient& Analytics::Client() {
    if (!Installed()) Installed() = std::make_unique<LocalAnalyticsClient>();
    return *Installed();
}

// Destroys the client held before, so references from Client() must not outlive this call.
void Analytics::SetClient(std::unique_ptr<AnalyticsClient> client) { Installed() = std::move(client); }

}  // namespace hamroll
