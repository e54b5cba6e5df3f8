#pragma once
// Saved games of the game-services account: named binary blobs kept by the service. Every
// request answers through its callback on a later frame (ServiceCallbacks), with a status.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/WallClock.h"

namespace hamroll {

enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };

// How an open settles copies of one saved game that were committed from different devices.
enum class ConflictResolutionStrategy { UseLongestPlaytime, UseMostRecentlySaved, UseOriginal };

enum class SavedGameRequestStatus { Success, TimeoutError, AuthenticationError, BadInputError, InternalError };

// The enumerator's name, e.g. "AuthenticationError" (shown to the player after "ERROR : ").
const char* SavedGameRequestStatusName(SavedGameRequestStatus status);

struct SavedGameMetadata {
    bool IsOpen = false;
    std::string Filename;
    std::string Description;
    std::chrono::milliseconds TotalTimePlayed{0};
    LocalDateTime LastModifiedTimestamp;
    int64_t Revision = 0;  // the copy this metadata was opened on; 0 for a saved game with no data yet
};

// What a commit changes besides the data; unset members keep their old value.
struct SavedGameMetadataUpdate {
    std::optional<std::chrono::milliseconds> PlayedTime;
    std::optional<std::string> Description;
};

class SavedGameClient {
public:
    using OpenCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using CommitCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using ReadCallback = std::function<void(SavedGameRequestStatus, const std::vector<uint8_t>&)>;

    virtual ~SavedGameClient() = default;

    // Opens (creating when new) the saved game `filename`, settling conflicting copies first.
    virtual void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                                     ConflictResolutionStrategy strategy, OpenCallback callback) = 0;
    // Replaces the data of an opened saved game.
    virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                              std::vector<uint8_t> data, CommitCallback callback) = 0;
    // The data of an opened saved game (empty for one that was never committed).
    virtual void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) = 0;
};

}  // namespace hamroll
