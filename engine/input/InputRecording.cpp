/*
 * Writes and reads input recordings as text, one line per frame. FormatFrame and ParseFrame are
 * counterparts: a field left out by the first keeps its default in the second, so a change to one
 * needs the matching change in the other. RecordingWriter numbers the frames from 1 and works in a
 * temporary file that Close renames to the target. RecordingReader checks the header in Open and
 * then stays one line ahead, which lets AtEnd answer without reading. Held inputs carry over from
 * frame to frame, so frames must be read in order.
 */
#include "engine/input/InputRecording.h"

#include <charconv>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace hamroll::input {
namespace {

// The newest version the reader accepts and the one the writer puts in the header.
constexpr int kFormatVersion = 2;
constexpr const char* kMagic = "hamroll-input ";
constexpr const char* kRunLine = "run";


// to_chars gives the shortest text that reads back to the same value and ignores the locale, so
// the decimal sign is a point. It adds no terminator, hence the end pointer. 32 characters are
// enough for the integers and floats used here.
template <class T> std::string Num(T v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// ParseTouch maps these letters back, so both switches must stay in step.
char PhaseLetter(TouchPhase p) {
    switch (p) {
    case TouchPhase::Began: return 'B';
    case TouchPhase::Moved: return 'M';
    case TouchPhase::Stationary: return 'S';
    case TouchPhase::Ended: return 'E';
    case TouchPhase::Canceled: return 'C';
    }
    return 'S';
}

// Names appear in source order, joined by commas. An empty set gives an empty string, which makes
// FormatFrame drop the field.
std::string SetText(const SourceSet& set) {
    std::string out;
    for (int s = 0; s < kSources; ++s)
        if (set[s]) out += (out.empty() ? "" : ",") + SourceName(s);
    return out;
}

}  // namespace

std::string FormatFrame(const FrameState& f, int64_t index, bool first) {
    std::string line = Num(index);
    auto field = [&](const char* key, const std::string& value) {
        if (!value.empty()) line += std::string(" ") + key + "=" + value;
    };
    field("h", SetText(f.held));
    field("d", SetText(f.down));
    field("u", SetText(f.up));
    // Later frames need no "w", since ParseFrame takes wasHeld from the previous frame's held set.
    // The first frame has no predecessor in the file.
    if (first) field("w", SetText(f.wasHeld));
    if (f.axisX != 0) field("x", Num(f.axisX));
    if (f.axisY != 0) field("y", Num(f.axisY));
    field("m", Num(f.mouse.x) + "," + Num(f.mouse.y));
    std::string touches;
    for (const auto& t : f.touches) {
        if (!touches.empty()) touches += ";";
        // Finger 0 that began at 120,300 without moving becomes "0:B:120,300:0,0".
        touches += Num(t.fingerId) + ":" + PhaseLetter(t.phase) + ":" + Num(t.position.x) + "," + Num(t.position.y) +
                   ":" + Num(t.deltaPosition.x) + "," + Num(t.deltaPosition.y);
    }
    field("t", touches);
    if (f.pause >= 0) field("p", Num(f.pause));
    return line;
}

namespace {

// Returns at least one piece, so callers may use element 0 unchecked. Empty pieces are kept:
// "a,,b" gives "a", "" and "b", and empty text gives one empty piece. The pieces are views into
// text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

// The whole text must be used up: "12x", an empty string, a leading space and an out-of-range
// number all fail. After a failure out may still have been changed, as with "12x", which stores
// 12.
template <class T> bool ParseNum(std::string_view s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseVec(std::string_view s, Vector2& out) {
    auto parts = Split(s, ',');
    return parts.size() == 2 && ParseNum(parts[0], out.x) && ParseNum(parts[1], out.y);
}

bool ParseSet(std::string_view s, SourceSet& out, std::string& error) {
    out.reset();
    for (auto name : Split(s, ',')) {
        const int source = SourceFromName(name);
        // Sets its own message, which ParseFrame keeps in place of its general one.
        if (source < 0) { error = "unknown input \"" + std::string(name) + "\""; return false; }
        out[source] = true;
    }
    return true;
}

bool ParseTouch(std::string_view s, Touch& t) {
    auto parts = Split(s, ':');
    // The phase must be exactly one character, which also makes the index [0] in the switch valid.
    if (parts.size() != 4 || parts[1].size() != 1) return false;
    if (!ParseNum(parts[0], t.fingerId) || !ParseVec(parts[2], t.position) || !ParseVec(parts[3], t.deltaPosition))
        return false;
    switch (parts[1][0]) {
    case 'B': t.phase = TouchPhase::Began; break;
    case 'M': t.phase = TouchPhase::Moved; break;
    case 'S': t.phase = TouchPhase::Stationary; break;
    case 'E': t.phase = TouchPhase::Ended; break;
    case 'C': t.phase = TouchPhase::Canceled; break;
    default: return false;
    }
    return true;
}

}  // namespace

// Builds the frame in a local state and assigns it to f only at the end, so a bad line leaves f as
// it was. The error text should be empty on entry, because the general "bad value" message is
// filled in only then.
bool ParseFrame(std::string_view line, int64_t expected, FrameState& f, std::string& error) {
    auto tokens = Split(line, ' ');
    int64_t index = 0;
    if (!ParseNum(tokens[0], index)) { error = "frame number expected"; return false; }
    if (index != expected) { error = "frame " + Num(expected) + " expected, found " + Num(index); return false; }
    FrameState next;
    // Must come before the fields are read, so that a "w" field can replace it.
    next.wasHeld = f.held;
    for (size_t i = 1; i < tokens.size(); ++i) {
        const auto token = tokens[i];
        // Repeated or trailing spaces produce empty tokens, which are skipped.
        if (token.empty()) continue;
        const size_t eq = token.find('=');
        if (eq == std::string_view::npos) { error = "field \"" + std::string(token) + "\" has no '='"; return false; }
        const auto key = token.substr(0, eq);
        const auto value = token.substr(eq + 1);
        bool ok = true;
        if (key == "h") ok = ParseSet(value, next.held, error);
        else if (key == "d") ok = ParseSet(value, next.down, error);
        else if (key == "u") ok = ParseSet(value, next.up, error);
        else if (key == "w") ok = ParseSet(value, next.wasHeld, error);
        else if (key == "x") ok = ParseNum(value, next.axisX);
        else if (key == "y") ok = ParseNum(value, next.axisY);
        else if (key == "m") ok = ParseVec(value, next.mouse);
        else if (key == "p") ok = ParseNum(value, next.pause) && (next.pause == 0 || next.pause == 1);
        else if (key == "t") {
            // Touches are appended in file order. An empty "t=" is an error, since its single
            // empty piece has no four parts.
            for (auto part : Split(value, ';')) {
                Touch t;
                if (!ParseTouch(part, t)) { ok = false; break; }
                next.touches.push_back(t);
            }
        } else {
            error = "unknown field \"" + std::string(key) + "\"";
            return false;
        }
        if (!ok) {
            if (error.empty()) error = "bad value in \"" + std::string(token) + "\"";
            return false;
        }
    }
    f = std::move(next);
    return true;
}

// ---- writing ----

std::filesystem::path RecordingWriter::TemporaryPath(const std::filesystem::path& path) {
    // Appends to the file name without a separator: "run.txt" becomes "run.txt.part" in the same
    // directory, so the later rename does not cross file systems.
    std::filesystem::path temp = path;
    temp += ".part";
    return temp;
}

bool RecordingWriter::Open(const std::filesystem::path& path, const RecordingFacts& facts) {
    // Finishes a recording still open. This has to happen before temp_ and path_ change, as Close
    // moves the old file using both.
    Close();
    temp_ = TemporaryPath(path);
    out_.open(temp_, std::ios::binary | std::ios::trunc);
    if (!out_) {
        Log::Error("input recording ", path.string(), ": cannot open ", temp_.string(), " for writing");
        out_.close();
        return false;
    }
    path_ = path;
    index_ = 0;
    out_ << kMagic << kFormatVersion << '\n' << kRunLine;
    // Nothing is escaped, so a space inside a key or value would split the word when read back.
    for (const auto& [key, value] : facts) out_ << ' ' << key << '=' << value;
    out_ << '\n';
    return true;
}

// Closes the stream first, because some platforms refuse to delete an open file. With the stream
// closed, later calls to Write and Close do nothing. A failed removal is ignored.
void RecordingWriter::Abandon(const std::string& problem) {
    Log::Error("input recording ", path_.string(), ": ", problem, "; recording dropped");
    out_.close();
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
}

void RecordingWriter::Write(const FrameState& frame) {
    if (!out_.is_open()) return;
    ++index_;
    out_ << FormatFrame(frame, index_, index_ == 1) << '\n';
    // Flushing each frame makes a write error show up in the check below, at the frame where it
    // happened.
    out_.flush();
    if (!out_) Abandon("write failed");
}

void RecordingWriter::Close() {
    if (!out_.is_open()) return;
    out_.close();
    // Closing can still fail on buffered data, so this check comes before the rename; otherwise an
    // incomplete file could replace the target.
    if (!out_) return Abandon("write failed");
    std::error_code ec;
    std::filesystem::rename(temp_, path_, ec);
    if (ec) Abandon("cannot move " + temp_.string() + " into place (" + ec.message() + ")");
}

// ---- reading ----

bool RecordingReader::Open(const std::filesystem::path& path) {
    Close();
    path_ = path;
    line_ = 0;
    index_ = 0;
    facts_.clear();
    in_.open(path, std::ios::binary);
    if (!in_) {
        Log::Error("input replay ", path.string(), ": cannot open the file");
        Close();
        return false;
    }
    ReadAhead();
    // An empty file has no first line; the empty string then fails the header test.
    const std::string header = ahead_.value_or("");
    int version = 0;
    const std::string_view magic = kMagic;
    // rfind with position 0 is a prefix test. For "hamroll-input 2" the rest is "2", which parses
    // to version 2; a 3 would be refused.
    if (header.rfind(magic, 0) != 0 || !ParseNum(std::string_view(header).substr(magic.size()), version) ||
        version < 1 || version > kFormatVersion) {
        Log::Error("input replay ", path.string(), ":1: not a version 1 to ", kFormatVersion, " input recording");
        Close();
        return false;
    }
    // In version 1 this line is already the first frame; in version 2 it is the "run" line.
    ReadAhead();
    if (version >= 2) {
        const std::string run = ahead_.value_or("");
        const auto words = Split(run, ' ');
        if (words[0] != kRunLine) {
            Log::Error("input replay ", path.string(), ":2: the \"run\" line is missing");
            Close();
            return false;
        }
        for (size_t i = 1; i < words.size(); ++i) {
            const size_t eq = words[i].find('=');
            if (words[i].empty()) continue;
            if (eq == std::string_view::npos) {
                Log::Error("input replay ", path.string(), ":2: \"", std::string(words[i]), "\" is not key=value");
                Close();
                return false;
            }
            // Splits at the first '=', so "a=b=c" stores "b=c" under "a". A repeated key keeps its
            // last value.
            facts_[std::string(words[i].substr(0, eq))] = std::string(words[i].substr(eq + 1));
        }
        ReadAhead();
    }
    return true;
}

// line_ is the number of the line held in ahead_. At the end of the file it stays at the last line
// read.
void RecordingReader::ReadAhead() {
    std::string text;
    if (!in_.is_open() || !std::getline(in_, text)) {
        ahead_.reset();
        return;
    }
    ++line_;
    // The file is opened in binary mode, so Windows line ends keep their '\r' until here.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    ahead_ = std::move(text);
}

RecordingReader::Result RecordingReader::Next(FrameState& f, std::string& error) {
    if (!ahead_) return Result::End;
    const std::string text = std::move(*ahead_);
    // Works on a copy because ParseFrame needs the previous held set, while f must stay unchanged
    // on a bad line.
    FrameState next = f;
    if (!ParseFrame(text, index_ + 1, next, error)) {
        // Stops the replay: further calls return End. No new line is read, so line() still gives
        // the number of the bad one.
        ahead_.reset();
        return Result::Bad;
    }
    ++index_;
    f = std::move(next);
    ReadAhead();
    return Result::Frame;
}

// Path, facts and counters are kept, so they can still be queried after closing.
void RecordingReader::Close() {
    in_.close();
    ahead_.reset();
}

}  // namespace hamroll::input
