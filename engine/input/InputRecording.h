#pragma once
// Internal to engine/input: the text format of input recordings.
//
//   hamroll-input 2
//   run seed=7 stage=1:5 phone=0
//   1 h=RightArrow,Space d=Space x=1 m=270,480
//   2 h=RightArrow x=1 m=270,480 t=0:B:120,300:0,0
//   ...
//
// The first line names the format and its version. The "run" line holds what the game needs
// besides the input to replay the run (the facts the recording was started with: seed, stage,
// options), as key=value words. Then one line per frame, in order: the frame's number within
// the recording (from 1) and the fields that are not empty:
//   h=  inputs held at the end of the frame      d=  inputs pressed during the frame
//   u=  inputs released during the frame         w=  inputs held before the first frame
//   x=, y=  the "Horizontal" / "Vertical" axes   m=  mouse position (pixels, bottom left)
//   t=  touches, ';'-separated id:phase:x,y:dx,dy with phase B, M, S, E or C
//   p=  1 / 0 when the application lost / regained the foreground in this frame
// Inputs are key names (Space, LeftArrow, A...), Mouse0..Mouse2 and Pad_<SDL button name>.
// Numbers are written so that they read back bit for bit. Version 1 files (no "run" line) are
// still read.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/InputFrame.h"

namespace hamroll::input {

using RecordingFacts = std::map<std::string, std::string>;

std::string FormatFrame(const FrameState& f, int64_t index, bool first);
// Reads frame `expected`; the previous frame's state comes in through `f` (for "w").
bool ParseFrame(std::string_view line, int64_t expected, FrameState& f, std::string& error);

// Writes into a temporary file next to the target and moves it into place when closed, so an
// existing file is replaced only by a finished recording.
class RecordingWriter {
public:
    RecordingWriter() = default;
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;
    ~RecordingWriter() { Close(); }

    // False (with one log line) when the file cannot be written. Keys and values of the facts
    // are single words.
    bool Open(const std::filesystem::path& path, const RecordingFacts& facts);
    // Logs and drops the recording (the target stays as it was) when writing fails.
    void Write(const FrameState& frame);
    void Close();
    bool IsOpen() const { return out_.is_open(); }
    static std::filesystem::path TemporaryPath(const std::filesystem::path& path);

private:
    void Abandon(const std::string& problem);
    std::ofstream out_;
    std::filesystem::path path_, temp_;
    int64_t index_ = 0;
};

class RecordingReader {
public:
    enum class Result { Frame, End, Bad };

    // Reads the header; false (with one log line) when the file is missing or not a recording.
    bool Open(const std::filesystem::path& path);
    // The next frame into `f`: Frame, End after the last one, Bad (with `error`) on a bad line.
    Result Next(FrameState& f, std::string& error);
    bool AtEnd() const { return !ahead_; }
    void Close();

    const RecordingFacts& facts() const { return facts_; }
    const std::filesystem::path& path() const { return path_; }
    int line() const { return line_; }
    int64_t frames() const { return index_; }

private:
    void ReadAhead();
    std::ifstream in_;
    std::filesystem::path path_;
    RecordingFacts facts_;
    std::optional<std::string> ahead_;
    int line_ = 0;
    int64_t index_ = 0;
};

}  // namespace hamroll::input
