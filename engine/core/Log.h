#pragma once
// Console logging at three levels. Every loader reports a bad file through here with one
// line naming the file, the place and the problem. Tests capture lines with a sink.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace hamroll {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    template <class... Args> static void Error(const Args&... args) { Write(LogLevel::Error, Join(args...)); }
    template <class... Args> static void Warning(const Args&... args) { Write(LogLevel::Warning, Join(args...)); }
    template <class... Args> static void Info(const Args&... args) { Write(LogLevel::Info, Join(args...)); }

    static void Write(LogLevel level, const std::string& line);

    // Replaces the console output (nullptr restores it). Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Lines below this level are dropped (default Info).
    static void SetMinLevel(LogLevel level);

    template <class... Args> static std::string Join(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};

// Collects log lines for the lifetime of the object; tests use it to assert on messages.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line { LogLevel level; std::string text; };
    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

}  // namespace hamroll
