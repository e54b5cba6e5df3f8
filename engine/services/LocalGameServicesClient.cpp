/*
 * Plays the part of a networked account using small JSON files in one folder. Each query or report
 * reads its file again, so no copy of achievements or scores is held in memory. Two flags govern
 * access: signedIn_ opens the saved games, while userAuthenticated_ opens achievements, scores and
 * the player's name. State and files change during the request itself; only the answer waits in
 * ServiceCallbacks.
 */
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

// The saved games get functions, not values, so they see the folder and sign-in state as they are
// at each request. Both capture this, so the client must stay at one address, and neither may be
// called during construction because signedIn_ is initialized after savedGames_.
LocalGameServicesClient::LocalGameServicesClient(fs::path folder)
    : folder_(std::move(folder)), savedGames_([this] { return Folder(); }, [this] { return signedIn_; }) {}

fs::path LocalGameServicesClient::Folder() const {
    return folder_.empty() ? Application::persistentDataPath() / "cloud" : folder_;
}

// Checks just enough for the readers to use the values without further tests. The text
// {"unlocked":["a",7]} is refused with "/unlocked/1: not a text". For account.json being an object
// is enough, as SignIn copes with a missing or unsuitable name.
std::optional<Json> LocalGameServicesClient::ParseStateFile(const std::string& name, const std::string& text,
                                                            std::string* why) {
    std::string problem;
    auto json = ParseJson(text, &problem);
    auto fail = [&](std::string p) -> std::optional<Json> {
        if (why) *why = std::move(p);
        return std::nullopt;
    };
    if (!json) return fail(problem);
    if (!json->is_object()) return fail("not a JSON object");
    if (name == "achievements.json") {
        const Json* unlocked = json->contains("unlocked") ? &(*json)["unlocked"] : nullptr;
        if (!unlocked || !unlocked->is_array()) return fail("/unlocked: not a list");
        for (size_t i = 0; i < unlocked->size(); ++i)
            if (!(*unlocked)[i].is_string()) return fail("/unlocked/" + std::to_string(i) + ": not a text");
    } else if (name == "leaderboard.json") {
        for (const auto& [id, score] : json->items())
            if (!score.is_number_integer()) return fail("/" + id + ": not a whole number");
    }
    return json;
}

// Absent, unreadable and damaged files all give nullopt, but differ on the way: an absent file is
// normal and not logged, an unreadable one is logged and left in place, and one that fails
// ParseStateFile is logged and renamed.
std::optional<Json> LocalGameServicesClient::ReadJsonFile(const char* name) const {
    fs::path file = Folder() / name;
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    std::string why;
    auto text = AtomicFile::Read(file, &why);
    auto json = text ? ParseStateFile(name, *text, &why) : std::nullopt;
    if (json) return json;
    if (!text) {
        Log::Error("game services: ", file.string(), ": ", why);
        return std::nullopt;
    }
    // A damaged file is kept aside under another name and the account starts that part afresh.
    std::string moveError;
    auto aside = AtomicFile::MoveAside(file, "corrupt", &moveError);
    Log::Error("game services: ", file.string(), ": ", why, aside ? "; kept as " + aside->string() + ", starting afresh"
                                                                  : "; could not move it aside (" + moveError + ")");
    return std::nullopt;
}

bool LocalGameServicesClient::WriteJsonFile(const char* name, const Json& value) const {
    std::string why;
    if (AtomicFile::Write(Folder() / name, DumpJson(value), &why)) return true;
    Log::Error("game services: ", (Folder() / name).string(), ": ", why);
    return false;
}

void LocalGameServicesClient::SignIn() {
    signedIn_ = true;
    // Set before the file is read, so a missing, non-text or empty displayName leaves the default
    // in force. A usable file with such a name is not rewritten.
    displayName_ = kDefaultName;
    auto account = ReadJsonFile("account.json");
    if (!account) {
        WriteJsonFile("account.json", Json{{"displayName", kDefaultName}});
    } else if (account->contains("displayName") && (*account)["displayName"].is_string() &&
               !(*account)["displayName"].get<std::string>().empty()) {
        displayName_ = (*account)["displayName"].get<std::string>();
    }
    if (debugLog_) Log::Info("game services: signed in as \"", displayName_, "\" (", Folder().string(), ")");
}

void LocalGameServicesClient::Authenticate(std::function<void(SignInStatus)> callback) {
    SignInStatus status = signInResult_;
    // A simulated failure skips SignIn but does not undo an earlier one, so saved games stay open
    // if they were already.
    if (status == SignInStatus::Success) SignIn();
    // The lambda owns all it uses and does not capture this, so the answer can still run after the
    // client is destroyed.
    ServiceCallbacks::Post([callback = std::move(callback), status] {
        if (callback) callback(status);
    });
}

void LocalGameServicesClient::AuthenticateLocalUser(std::function<void(bool)> callback) {
    bool ok = userAccepts_;
    if (ok) {
        // After an earlier Authenticate the account is already loaded, so account.json is not read
        // a second time.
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
    // Only full completion is stored. A report of 50.0 is answered with true but touches no file,
    // and 100.0 adds the identifier.
    if (ok && percent >= 100.0) {
        std::set<std::string> unlocked = UnlockedAchievements();
        // The insertion reports false for an identifier already present, so unlocking it again
        // writes nothing and still answers true.
        if (unlocked.insert(achievementId).second) {
            ok = WriteJsonFile("achievements.json", Json{{"unlocked", unlocked}});
            if (debugLog_) Log::Info("game services: achievement unlocked: ", achievementId);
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
        Json board = ReadJsonFile("leaderboard.json").value_or(Json::object());
        // Only a higher score replaces the stored one: with 500 on file, 480 or 500 is answered
        // with true and no write, while 520 is saved. A first score is stored whatever its value.
        if (!board.contains(leaderboardId) || score > board[leaderboardId].get<int64_t>()) {
            board[leaderboardId] = score;
            ok = WriteJsonFile("leaderboard.json", board);
        }
    }
    ServiceCallbacks::Post([callback = std::move(callback), ok] {
        if (callback) callback(ok);
    });
}

std::set<std::string> LocalGameServicesClient::UnlockedAchievements() const {
    std::set<std::string> out;
    // ParseStateFile has already made sure that the list exists and holds only texts. The set
    // drops duplicates and sorts, so the next unlock writes the list in sorted order.
    if (auto stored = ReadJsonFile("achievements.json"))
        for (const auto& id : (*stored)["unlocked"]) out.insert(id.get<std::string>());
    return out;
}

std::optional<int64_t> LocalGameServicesClient::BestScore(const std::string& leaderboardId) const {
    auto stored = ReadJsonFile("leaderboard.json");
    if (!stored || !stored->contains(leaderboardId)) return std::nullopt;
    return (*stored)[leaderboardId].get<int64_t>();
}

void LocalGameServicesClient::ShowAchievementsUI() {
    if (boardScreen_) return boardScreen_(Board::Achievements);
    std::string list;
    for (const auto& id : UnlockedAchievements()) list += (list.empty() ? "" : ", ") + id;
    Log::Info("game services: achievements unlocked: ", list.empty() ? "none" : list);
}

void LocalGameServicesClient::ShowLeaderboardUI(const std::string& leaderboardId) {
    // The installed screen is told only which kind of board to show; the identifier serves the
    // printed fallback.
    if (boardScreen_) return boardScreen_(Board::Leaderboard);
    auto best = BestScore(leaderboardId);
    Log::Info("game services: leaderboard ", leaderboardId, ": best score ",
              best ? std::to_string(*best) : std::string("none"));
}

}  // namespace hamroll
