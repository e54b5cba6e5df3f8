#pragma once
// Saved games kept in a folder of the local account. Each saved game is a folder
// "saved/<filename>/" holding one file pair per copy: "r<revision>.data" (the bytes) and
// "r<revision>.json" (played time, description, time stamp, the revision it was committed
// onto). A commit onto the newest copy replaces it; a commit made from an older open (another
// device got there first) leaves two copies, a conflict that the next open settles by its
// strategy. Every file is written atomically. Requests answer on a later frame.
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "engine/services/SavedGameClient.h"

namespace hamroll {

class LocalSavedGameClient : public SavedGameClient {
public:
    // `folder` gives the account folder at each request; requests fail with
    // AuthenticationError while `signedIn` reads false.
    LocalSavedGameClient(std::function<std::filesystem::path()> folder, std::function<bool()> signedIn);

    void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                             ConflictResolutionStrategy strategy, OpenCallback callback) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update, std::vector<uint8_t> data,
                      CommitCallback callback) override;
    void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) override;

    // The next request answers with this status and does nothing else (to show error paths).
    void FailNextRequest(SavedGameRequestStatus status) { failNext_ = status; }
    // The copies a saved game holds now, oldest revision first.
    std::vector<SavedGameMetadata> Copies(const std::string& filename) const;

private:
    std::filesystem::path GameFolder(const std::string& filename) const;
    bool TakeFailure(SavedGameRequestStatus& status);

    std::function<std::filesystem::path()> folder_;
    std::function<bool()> signedIn_;
    std::optional<SavedGameRequestStatus> failNext_;
};

}  // namespace hamroll
