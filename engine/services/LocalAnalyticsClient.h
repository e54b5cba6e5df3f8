#pragma once
// Analytics kept on this machine, for the desktop build and tests: every event is appended as
// one JSON line to "<persistent data folder>/analytics.jsonl" (unless another file is given):
//   {"time":"2026-12-25T10:04:59","event":"level_complete","level_name":"1-2"}
// Events: level_complete and level_fail (level_name), tutorial_complete, store_item_click
// (store_type, item_id). A line is written whole or not at all; a file that cannot be written
// is reported once and the events are dropped (the game never waits for analytics).
#include <filesystem>

#include "engine/core/Json.h"
#include "engine/services/Analytics.h"

namespace hamroll {

class LocalAnalyticsClient : public AnalyticsClient {
public:
    explicit LocalAnalyticsClient(std::filesystem::path file = {});

    void LevelComplete(const std::string& levelName) override;
    void LevelFail(const std::string& levelName) override;
    void TutorialComplete() override;
    void StoreItemClick(StoreType storeType, const std::string& itemId) override;

    std::filesystem::path File() const;

private:
    void Append(const std::string& event, Json fields);

    std::filesystem::path file_;
    bool failureReported_ = false;
};

}  // namespace hamroll
