#include "engine/services/LocalGameServicesClient.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/ServiceCallbacks.h"

namespace fs = std::filesystem;

namespace hamroll {
namespace {
constexpr const char* kDefaultName = "Player";
}

LocalGameServicesClient::LocalGameServicesClient(fs::path folder)
    : folder_(std::move(folder)), savedGames_([this] { return Folder(); }, [this] { return signedIn_; }) {}

fs::path LocalGameServicesClient::Folder() const {
    return folder_.empty() ? Application::persistentDataPath() / "cloud" : folder_;
}

std::optional<Json> LocalGameServicesClient::ReadJsonFile(const char* name) const {
    fs::path file = Folder() / name;
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    std::string why;
    auto text = AtomicFile::Read(file, &why);
    auto json = text ? ParseJson(*text, &why) : std::nullopt;
    if (!json || !json->is_object()) {
        Log::Error("game services: ", file.string(), ": ", why.empty() ? "not a JSON object" : why);
        return Json();  // present but unreadable: callers keep it as it is
    }
    return json;
}

void LocalGameServicesClient::WriteJsonFile(const char* name, const Json& value) const {
    std::string why;
    if (!AtomicFile::Write(Folder() / name, DumpJson(value), &why))
        Log::Error("game services: ", (Folder() / name).string(), ": ", why);
}

void LocalGameServicesClient::SignIn() {
    signedIn_ = true;
    displayName_ = kDefaultName;
    auto account = ReadJsonFile("account.json");
    if (!account) {
        WriteJsonFile("account.json", Json{{"displayName", kDefaultName}});
    } else if (account->is_object() && (*account)["displayName"].is_string() &&
               !(*account)["displayName"].get<std::string>().empty()) {
        displayName_ = (*account)["displayName"].get<std::string>();
    }
    if (debugLog_) Log::Info("game services: signed in as \"", displayName_, "\" (", Folder().string(), ")");
}

void LocalGameServicesClient::Authenticate(std::function<void(SignInStatus)> callback) {
    SignInStatus status = signInResult_;
    if (status == SignInStatus::Success) SignIn();
    ServiceCallbacks::Post([callback = std::move(callback), status] {
        if (callback) callback(status);
    });
}

void LocalGameServicesClient::AuthenticateLocalUser(std::function<void(bool)> callback) {
    bool ok = userAccepts_;
    if (ok) {
        if (!signedIn_) SignIn();
        userAuthenticated_ = true;
    }
    ServiceCallbacks::Post([callback = std::move(callback), ok] {
        if (callback) callback(ok);
    });
}

void LocalGameServicesClient::ReportProgress(const std::string& achievementId, double percent,
                                             std::function<void(bool)> callback) {
    bool ok = userAuthenticated_ && !achievementId.empty();
    if (ok && percent >= 100.0) {
        auto stored = ReadJsonFile("achievements.json");
        if (stored && !stored->is_object()) {
            ok = false;  // an unreadable file is left alone
        } else {
            std::set<std::string> unlocked = UnlockedAchievements();
            if (unlocked.insert(achievementId).second) {
                WriteJsonFile("achievements.json", Json{{"unlocked", unlocked}});
                if (debugLog_) Log::Info("game services: achievement unlocked: ", achievementId);
            }
        }
    }
    ServiceCallbacks::Post([callback = std::move(callback), ok] {
        if (callback) callback(ok);
    });
}

void LocalGameServicesClient::ReportScore(int64_t score, const std::string& leaderboardId,
                                          std::function<void(bool)> callback) {
    bool ok = userAuthenticated_ && !leaderboardId.empty();
    if (ok) {
        auto stored = ReadJsonFile("leaderboard.json");
        if (stored && !stored->is_object()) {
            ok = false;
        } else {
            Json board = stored ? *stored : Json::object();
            auto best = BestScore(leaderboardId);
            if (!best || score > *best) {
                board[leaderboardId] = score;
                WriteJsonFile("leaderboard.json", board);
            }
        }
    }
    ServiceCallbacks::Post([callback = std::move(callback), ok] {
        if (callback) callback(ok);
    });
}

std::set<std::string> LocalGameServicesClient::UnlockedAchievements() const {
    std::set<std::string> out;
    auto stored = ReadJsonFile("achievements.json");
    if (!stored || !stored->is_object() || !(*stored)["unlocked"].is_array()) return out;
    for (const auto& id : (*stored)["unlocked"])
        if (id.is_string()) out.insert(id.get<std::string>());
    return out;
}

std::optional<int64_t> LocalGameServicesClient::BestScore(const std::string& leaderboardId) const {
    auto stored = ReadJsonFile("leaderboard.json");
    if (!stored || !stored->is_object() || !stored->contains(leaderboardId)) return std::nullopt;
    const Json& v = (*stored)[leaderboardId];
    if (!v.is_number_integer()) return std::nullopt;
    return v.get<int64_t>();
}

void LocalGameServicesClient::ShowAchievementsUI() {
    std::string list;
    for (const auto& id : UnlockedAchievements()) list += (list.empty() ? "" : ", ") + id;
    Log::Info("game services: achievements unlocked: ", list.empty() ? "none" : list);
}

void LocalGameServicesClient::ShowLeaderboardUI(const std::string& leaderboardId) {
    auto best = BestScore(leaderboardId);
    Log::Info("game services: leaderboard ", leaderboardId, ": best score ",
              best ? std::to_string(*best) : std::string("none"));
}

}  // namespace hamroll
