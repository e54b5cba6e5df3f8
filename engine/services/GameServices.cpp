/*
 * Owns the process-wide game-services client and turns status values into text for logs. The
 * client is built on demand, so installing one before the first Client() call keeps the local one
 * from being created at all.
 */
#include "engine/services/GameServices.h"

#include "engine/services/LocalGameServicesClient.h"

namespace hamroll {
namespace {
// The slot is a function-local static, so it is ready on first use, even from another file's
// static initializer.
std::unique_ptr<GameServicesClient>& Installed() {
    static std::unique_ptr<GameServicesClient> client;
    return client;
}
}  // namespace

GameServicesClient& GameServices::Client() {
    if (!Installed()) Installed() = std::make_unique<LocalGameServicesClient>();
    return *Installed();
}

// The assignment destroys the previous client, so a reference taken from Client() earlier must not
// be used afterwards.
void GameServices::SetClient(std::unique_ptr<GameServicesClient> client) { Installed() = std::move(client); }

const char* SignInStatusName(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::UiSignInRequired: return "UiSignInRequired";
        case SignInStatus::DeveloperError: return "DeveloperError";
        case SignInStatus::NetworkError: return "NetworkError";
        case SignInStatus::InternalError: return "InternalError";
        case SignInStatus::Canceled: return "Canceled";
        case SignInStatus::AlreadyInProgress: return "AlreadyInProgress";
        case SignInStatus::Failed: return "Failed";
        case SignInStatus::NotAuthenticated: return "NotAuthenticated";
    }
    // Reached only by a number cast to the enum. With no default case, a compiler can warn when a
    // new status has no name.
    return "Unknown";
}

const char* SavedGameRequestStatusName(SavedGameRequestStatus status) {
    switch (status) {
        case SavedGameRequestStatus::Success: return "Success";
        case SavedGameRequestStatus::TimeoutError: return "TimeoutError";
        case SavedGameRequestStatus::AuthenticationError: return "AuthenticationError";
        case SavedGameRequestStatus::BadInputError: return "BadInputError";
        case SavedGameRequestStatus::InternalError: return "InternalError";
    }
    return "Unknown";
}

}  // namespace hamroll
