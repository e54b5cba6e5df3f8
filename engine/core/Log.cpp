/*
 * Sends each line at or above the minimum level to the sink if one is set, else to the console.
 * LogCapture installs itself as the sink and puts the earlier one back when destroyed, so nested
 * captures must end in reverse order.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <vector>

namespace hamroll {
namespace {
// Function-local statics are made on first use, so logging from another file's static initialiser
// works.
Log::Sink& CurrentSink() { static Log::Sink sink; return sink; }
LogLevel& MinLevel() { static LogLevel level = LogLevel::Info; return level; }
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return "error: ";
        case LogLevel::Warning: return "warning: ";
        default: return "";
    }
}
}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
    // Checked before the sink, so a capture does not see dropped lines either.
    if (level < MinLevel()) return;
    if (auto& sink = CurrentSink()) { sink(level, line); return; }
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    std::fprintf(out, "%s%s\n", Prefix(level), line.c_str());
    std::fflush(out);
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinLevel(LogLevel level) { MinLevel() = level; }

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, const std::string& text) { lines_.push_back({level, text}); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& line : lines_) n += line.level == level;
    return n;
}

}  // namespace hamroll
