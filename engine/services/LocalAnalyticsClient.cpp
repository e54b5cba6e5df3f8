/*
 * Turns gameplay events into JSON lines at the end of a log file. The event methods only choose a
 * name and fields; Append adds the time, makes sure the folder exists and writes. The file is
 * opened and closed for each event, so no handle or unwritten text is held between events.
 */
#include "engine/services/LocalAnalyticsClient.h"

#include <cstdio>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/services/WallClock.h"

namespace fs = std::filesystem;

namespace hamroll {
namespace {
std::string Stamp(const LocalDateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}
}  // namespace

const char* StoreTypeName(StoreType type) {
    switch (type) {
        case StoreType::SoftCurrency: return "soft_currency";
    }
    return "unknown";
}

LocalAnalyticsClient::LocalAnalyticsClient(fs::path file) : file_(std::move(file)) {}

fs::path LocalAnalyticsClient::File() const {
    return file_.empty() ? Application::persistentDataPath() / "analytics.jsonl" : file_;
}

void LocalAnalyticsClient::Append(const std::string& event, Json fields) {
    Json line = Json::object();
    line["time"] = Stamp(WallClock::Now());
    line["event"] = event;
    // These are copied last, so a field called "time" or "event" would replace the value set
    // above.
    for (auto& [key, value] : fields.items()) line[key] = value;
    const fs::path file = File();
    std::error_code ec;
    // The error code keeps a failure from throwing. If the folder is still missing, the stream
    // below fails to open and the problem is reported there.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    // One write of the whole line, so a line is never split by another writer's.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    const std::string text = DumpJson(line) + "\n";
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing here brings out a failed write while it can still be reported; the stream's
    // destructor would hide it.
    if (out && out.flush()) return;
    if (!failureReported_) Log::Error("analytics: cannot write ", file.string(), "; events are dropped");
    failureReported_ = true;
}

void LocalAnalyticsClient::LevelComplete(const std::string& levelName) {
    Append("level_complete", Json{{"level_name", levelName}});
}
void LocalAnalyticsClient::LevelFail(const std::string& levelName) { Append("level_fail", Json{{"level_name", levelName}}); }
void LocalAnalyticsClient::TutorialComplete() { Append("tutorial_complete", Json::object()); }
void LocalAnalyticsClient::StoreItemClick(StoreType storeType, const std::string& itemId) {
    Append("store_item_click", Json{{"store_type", StoreTypeName(storeType)}, {"item_id", itemId}});
}

}  // namespace hamroll
