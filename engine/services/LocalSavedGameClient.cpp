/*
 * Stores each saved game as numbered copies in a folder of its own, each copy being a data file
 * and a JSON description. Opening picks one copy by the given strategy and deletes the others. A
 * commit writes a copy with a higher number, then drops the one it was based on. Callers open
 * first and pass the metadata they receive to reads and commits, since its revision selects the
 * data. File work is done during the request; only the answer waits in ServiceCallbacks.
 */
#include "engine/services/LocalSavedGameClient.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/ServiceCallbacks.h"

namespace fs = std::filesystem;

namespace hamroll {
namespace {
struct Copy {
    SavedGameMetadata meta;
    int64_t base = 0;
};

// The name becomes a folder name, so separators are refused: "slot-1" passes, "a/b" does not. "."
// and ".." would pass the character test but mean existing folders, so they are refused by name.
bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

std::string FormatStamp(const LocalDateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

// Reads back what FormatStamp writes. Text that does not parse, or is no valid date, gives a
// default value instead of a half-filled one, and the copy itself stays usable.
LocalDateTime ParseStamp(const std::string& text) {
    LocalDateTime t;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second) != 6 ||
        !t.Valid())
        return {};
    return t;
}

// Revision 12 gives "r12.data" and "r12.json"; ReadCopies relies on the leading letter.
fs::path CopyPath(const fs::path& folder, int64_t revision, const char* extension) {
    std::string name = std::to_string(revision);
    name.insert(0, 1, 'r');
    name.append(extension);
    return folder / name;
}
fs::path DataFile(const fs::path& folder, int64_t revision) { return CopyPath(folder, revision, ".data"); }
fs::path MetaFile(const fs::path& folder, int64_t revision) { return CopyPath(folder, revision, ".json"); }

// Every complete copy of a saved game (its description file written last), oldest first.
std::vector<Copy> ReadCopies(const fs::path& folder, const std::string& filename) {
    std::vector<Copy> copies;
    std::error_code ec;
    // With the error code, a folder that does not exist is an empty range, so a game never saved
    // simply has no copies.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const fs::path& p = entry.path();
        // This passes over the data files, and also temporary files of interrupted writes, whose
        // names end in a ".tmp-" part.
        if (p.extension() != ".json" || p.stem().string().size() < 2 || p.stem().string()[0] != 'r') continue;
        std::string why;
        auto text = AtomicFile::Read(p, &why);
        auto json = text ? ParseJson(*text, &why) : std::nullopt;
        if (!json || !json->is_object()) {
            Log::Warning("saved game ", p.string(), ": unreadable copy skipped (", why, ")");
            continue;
        }
        Copy c;
        int64_t played = 0;
        std::string stamp;
        JsonReader in(*json, p.string());
        in.Read("revision", c.meta.Revision);
        in.Read("base", c.base);
        in.Read("playedTimeMs", played);
        in.Read("description", c.meta.Description);
        in.Read("modified", stamp);
        // A description alone is not a copy: its data file must exist too, and its revision must
        // be positive.
        if (!in.Ok() || c.meta.Revision <= 0 || !fs::exists(DataFile(folder, c.meta.Revision), ec)) {
            Log::Warning("saved game ", p.string(), ": incomplete copy skipped");
            continue;
        }
        c.meta.IsOpen = true;
        c.meta.Filename = filename;
        c.meta.TotalTimePlayed = std::chrono::milliseconds(played);
        c.meta.LastModifiedTimestamp = ParseStamp(stamp);
        copies.push_back(std::move(c));
    }
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.meta.Revision < b.meta.Revision; });
    return copies;
}

void RemoveCopy(const fs::path& folder, int64_t revision) {
    // The description goes first: a copy without it is never read again.
    AtomicFile::Remove(MetaFile(folder, revision));
    AtomicFile::Remove(DataFile(folder, revision));
}
}  // namespace

LocalSavedGameClient::LocalSavedGameClient(std::function<fs::path()> folder, std::function<bool()> signedIn)
    : folder_(std::move(folder)), signedIn_(std::move(signedIn)) {}

fs::path LocalSavedGameClient::GameFolder(const std::string& filename) const { return folder_() / "saved" / filename; }

// Returns true, with the reason in status, when the request must fail. A simulated failure comes
// before the sign-in check and is used up by one request.
bool LocalSavedGameClient::TakeFailure(SavedGameRequestStatus& status) {
    if (failNext_) {
        status = *failNext_;
        failNext_.reset();
        return true;
    }
    if (!signedIn_()) {
        status = SavedGameRequestStatus::AuthenticationError;
        return true;
    }
    return false;
}

// Only lists: unlike opening, it needs no sign-in and deletes nothing.
std::vector<SavedGameMetadata> LocalSavedGameClient::Copies(const std::string& filename) const {
    std::vector<SavedGameMetadata> out;
    if (!ValidName(filename)) return out;
    for (auto& c : ReadCopies(GameFolder(filename), filename)) out.push_back(c.meta);
    return out;
}

void LocalSavedGameClient::OpenWithAutomaticConflictResolution(const std::string& filename, DataSource,
                                                               ConflictResolutionStrategy strategy,
                                                               OpenCallback callback) {
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    SavedGameMetadata result;
    if (!TakeFailure(status)) {
        if (!ValidName(filename)) {
            status = SavedGameRequestStatus::BadInputError;
        } else {
            fs::path folder = GameFolder(filename);
            std::vector<Copy> copies = ReadCopies(folder, filename);
            // Filled in before the copies are looked at, so a game without any still opens with
            // Success and can be committed to.
            result.IsOpen = true;
            result.Filename = filename;
            if (!copies.empty()) {
                // Copies are in revision order, so ties go to the newest.
                auto chosen = copies.end() - 1;
                if (strategy == ConflictResolutionStrategy::UseLongestPlaytime) {
                    // With r2 at 60 s and both r3 and r4 at 90 s, the choice starts at r4, moves
                    // to r3 and returns to r4, because an equal time later in the list wins.
                    for (auto it = copies.begin(); it != copies.end(); ++it)
                        if (it->meta.TotalTimePlayed >= chosen->meta.TotalTimePlayed) chosen = it;
                } else if (strategy == ConflictResolutionStrategy::UseOriginal) {
                    // The oldest copy still on disk counts as the original. Strategies not named
                    // here keep the newest.
                    chosen = copies.begin();
                }
                result = chosen->meta;
                // The losing copies are deleted before the callback runs, so the caller cannot
                // return to them.
                for (const Copy& c : copies)
                    if (c.meta.Revision != result.Revision) RemoveCopy(folder, c.meta.Revision);
            }
        }
    }
    // Nothing here refers to the client, so the answer can outlive it.
    ServiceCallbacks::Post([callback = std::move(callback), status, result] {
        if (callback) callback(status, result);
    });
}

void LocalSavedGameClient::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                        std::vector<uint8_t> data, CommitCallback callback) {
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    SavedGameMetadata result = game;
    if (!TakeFailure(status)) {
        if (!game.IsOpen || !ValidName(game.Filename)) {
            status = SavedGameRequestStatus::BadInputError;
        } else {
            fs::path folder = GameFolder(game.Filename);
            std::vector<Copy> copies = ReadCopies(folder, game.Filename);
            int64_t revision = game.Revision;
            // Suppose two callers both open r1. The first commit writes r2 and removes r1. The
            // second finds only r2, so it writes r3 and baseKept stays false; r2 and r3 then both
            // remain, a conflict for the next open to settle.
            bool baseKept = false;
            for (const Copy& c : copies) {
                // The new number must be above every copy on disk, not just the opened one, or it
                // could overwrite another caller's commit.
                revision = std::max(revision, c.meta.Revision);
                if (c.meta.Revision == game.Revision) baseKept = true;
            }
            ++revision;
            result.Revision = revision;
            // Fields absent from the update keep the values of the opened game.
            if (update.PlayedTime) result.TotalTimePlayed = *update.PlayedTime;
            if (update.Description) result.Description = *update.Description;
            result.LastModifiedTimestamp = WallClock::Now();
            Json meta = Json::object();
            meta["revision"] = revision;
            meta["base"] = game.Revision;
            meta["playedTimeMs"] = static_cast<int64_t>(result.TotalTimePlayed.count());
            meta["description"] = result.Description;
            meta["modified"] = FormatStamp(result.LastModifiedTimestamp);
            std::string why;
            std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
            // The data goes first because ReadCopies finds a copy by its description. A stop
            // between the two writes leaves a data file that is not listed, and a failed data
            // write skips the description.
            if (!AtomicFile::Write(DataFile(folder, revision), bytes, &why) ||
                !AtomicFile::Write(MetaFile(folder, revision), DumpJson(meta), &why)) {
                Log::Error("saved game ", folder.string(), ": commit failed: ", why);
                AtomicFile::Remove(DataFile(folder, revision));
                status = SavedGameRequestStatus::InternalError;
                // The caller gets back the metadata it passed in, still naming the revision it
                // opened.
                result = game;
            } else if (baseKept && game.Revision > 0) {
                // Reached only once the new copy is complete, so a failed commit leaves the opened
                // copy in place.
                RemoveCopy(folder, game.Revision);
            }
        }
    }
    ServiceCallbacks::Post([callback = std::move(callback), status, result] {
        if (callback) callback(status, result);
    });
}

// Reads exactly the revision that was opened. If another open or commit has removed it since, the
// answer is InternalError; a game opened with no stored revision gives Success and no bytes.
void LocalSavedGameClient::ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) {
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    std::vector<uint8_t> bytes;
    if (!TakeFailure(status)) {
        if (!game.IsOpen || !ValidName(game.Filename)) {
            status = SavedGameRequestStatus::BadInputError;
        } else if (game.Revision > 0) {
            std::string why;
            auto text = AtomicFile::Read(DataFile(GameFolder(game.Filename), game.Revision), &why);
            if (!text) {
                Log::Error("saved game ", GameFolder(game.Filename).string(), ": read failed: ", why);
                status = SavedGameRequestStatus::InternalError;
            } else {
                bytes.assign(text->begin(), text->end());
            }
        }
    }
    ServiceCallbacks::Post([callback = std::move(callback), status, bytes = std::move(bytes)] {
        if (callback) callback(status, bytes);
    });
}

}  // namespace hamroll
