#pragma once
// The analytics service: the standard events the game reports (levels completed and failed,
// the tutorial, store clicks). Until another client is installed the process uses the local
// one (LocalAnalyticsClient), which appends the events to a file in the data folder.
#include <memory>
#include <string>

namespace hamroll {

// What a store item is paid with.
enum class StoreType { SoftCurrency };

const char* StoreTypeName(StoreType type);

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    virtual void LevelComplete(const std::string& levelName) = 0;
    virtual void LevelFail(const std::string& levelName) = 0;
    virtual void TutorialComplete() = 0;
    virtual void StoreItemClick(StoreType storeType, const std::string& itemId) = 0;
};

class Analytics {
public:
    static AnalyticsClient& Client();
    // Installs a client; nullptr goes back to a fresh local one.
    static void SetClient(std::unique_ptr<AnalyticsClient> client);
};

}  // namespace hamroll
