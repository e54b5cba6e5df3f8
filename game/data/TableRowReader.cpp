/*
 * Cuts one table row at its commas and converts a field when asked. The fields are views into the
 * caller's line, so that text must outlive the reader. Number reads answer 0 for a missing or
 * malformed field, so only Require tells a short row from a real 0.
 */
#include "game/data/TableRowReader.h"

#include <charconv>
#include <limits>

namespace hamroll {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

// "a,,b," yields four fields, the second and last of them empty; an empty line still yields one.
TableRowReader::TableRowReader(std::string_view line) {
    size_t start = 0;
    for (;;) {
        size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            fields_.push_back(line.substr(start));
            break;
        }
        fields_.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

bool TableRowReader::Require(int columns, std::string* problem) const {
    if (Count() >= columns) return true;
    if (problem)
        *problem = std::to_string(Count()) + (Count() == 1 ? " field" : " fields") + ", " + std::to_string(columns) +
                   " needed";
    return false;
}

int32_t TableRowReader::Int(int column) const {
    return column >= 0 && column < Count() ? ParseInt(fields_[column]) : 0;
}

float TableRowReader::Float(int column) const {
    return column >= 0 && column < Count() ? ParseFloat(fields_[column]) : 0.0f;
}

// Not trimmed: the first field keeps the line feed that begins its row, and GetString puts the
// same line feed before its key.
std::string TableRowReader::Text(int column) const {
    return column >= 0 && column < Count() ? std::string(fields_[column]) : std::string();
}

int32_t TableRowReader::ParseInt(std::string_view field) {
    std::string_view s = Trim(field);
    // from_chars takes a minus but no plus, so the plus is dropped by hand; without the inner
    // check "+-5" would read as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return 0;
    }
    if (s.empty()) return 0;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole field has to be consumed: "12x" and "9.5" give 0, not 12 and 9.
    if (ec != std::errc() || end != s.data() + s.size()) return 0;
    // 3000000000 fits the 64-bit value but not int32_t, so it gives 0 instead of wrapping.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(value);
}

float TableRowReader::ParseFloat(std::string_view field) {
    // from_chars never looks at the locale, so "9.5" is 9.5 on every device.
    std::string_view s = Trim(field);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return 0.0f;
    }
    if (s.empty()) return 0.0f;
    float value = 0.0f;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // "1.5e2" passes as 150, while "1e50" is out of range for a float and gives 0.
    if (ec != std::errc() || end != s.data() + s.size()) return 0.0f;
    return value;
}

}  // namespace hamroll
