/*
 * Reads and writes the flag text that stores component parameters on a map object: entries of the
 * form class!value joined by "*", with commas between the fields of a value. Apply splits the text
 * and offers each value to the matching components through IMapSave, and Collect goes the other
 * way. Fields cuts up a single value and remembers its first problem. The parsers ignore blanks at
 * either end and leave their output alone on failure, so callers can preset a default.
 */
#include "game/map/FlagText.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/Object.h"
#include "game/map/FlagLayout.h"
#include "game/map/IMapSave.h"

namespace hamroll {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool EqualsNoCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    // Both texts must end together, otherwise "tru" would pass for "true".
    return i == a.size() && !b[i];
}
}  // namespace

std::string FlagText::Trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool FlagText::ParseInt(const std::string& text, int& out) {
    std::string t = Trim(text);
    const char* first = t.data();
    const char* last = t.data() + t.size();
    // std::from_chars doesn't accept a leading plus sign, so it is stepped over.
    if (first != last && *first == '+') ++first;
    int value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    // Requiring end to reach last refuses trailing text such as "12a", and ec catches numbers too
    // big for an int, such as 3000000000.
    if (ec != std::errc() || end != last || first == last) return false;
    out = value;
    return true;
}

bool FlagText::ParseFloat(const std::string& text, float& out) {
    std::string t = Trim(text);
    const char* first = t.data();
    const char* last = t.data() + t.size();
    if (first != last && *first == '+') ++first;
    float value = 0;
    // The fixed format has no exponent: "1e3" stops at the "e" and is refused below. It also keeps
    // the full stop as decimal sign in any locale.
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
    // from_chars reads "inf" and "nan" as numbers, so they have to be turned away separately.
    if (ec != std::errc() || end != last || first == last || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool FlagText::ParseBool(const std::string& text, bool& out) {
    std::string t = Trim(text);
    if (EqualsNoCase(t, "true")) out = true;
    else if (EqualsNoCase(t, "false")) out = false;
    else return false;
    return true;
}

std::string FlagText::FormatFloat(float value) {
    if (value == 0) return "0";  // no "-0"
    char buffer[48];
    // Without a precision, to_chars writes the fewest digits that read back as the same float, so
    // 0.1f becomes "0.1".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

bool FlagText::Split(const std::string& flag, std::vector<Entry>& out, std::string* error) {
    out.clear();
    size_t start = 0;
    // The "<=" lets the last entry through and still ends the loop, as start is then size + 1. An
    // empty flag gives one empty entry, which is skipped, and the result is true with no entries.
    while (start <= flag.size()) {
        size_t stop = flag.find('*', start);
        if (stop == std::string::npos) stop = flag.size();
        std::string entry = flag.substr(start, stop - start);
        start = stop + 1;
        if (entry.empty()) continue;
        size_t bang = entry.find('!');
        if (bang == std::string::npos) {
            if (error) *error = "entry \"" + entry + "\" has no \"!\"";
            // Entries already split are dropped, so a failed call leaves no partial list.
            out.clear();
            return false;
        }
        // A second "!" ends the value and what follows is ignored: "Portal!1,2!x" gives the value
        // "1,2".
        size_t valueEnd = entry.find('!', bang + 1);
        if (valueEnd == std::string::npos) valueEnd = entry.size();
        out.push_back({entry.substr(0, bang), entry.substr(bang + 1, valueEnd - bang - 1)});
    }
    return true;
}

std::string FlagText::Join(const std::vector<Entry>& entries) {
    std::string out;
    for (const Entry& e : entries) {
        if (!out.empty()) out += '*';
        out += e.className + "!" + e.value;
    }
    return out;
}

bool FlagText::Apply(GameObject& object, const std::string& flag, std::string* error) {
    std::vector<Entry> entries;
    // A malformed text is refused before any component is touched. A value refused later stops the
    // loop, but entries applied before it stay applied.
    if (!Split(flag, entries, error)) return false;
    for (const Entry& entry : entries) {
        // A renamed kind still takes the entries written under its former name.
        const FlagLayout* layout = FlagLayout::Find(entry.className);
        for (const auto& component : object.components()) {
            auto* saver = dynamic_cast<IMapSave*>(component.get());
            if (!saver) continue;
            const std::string_view type = component->TypeName();
            // Each component of the matching type gets the value, and an entry that matches none
            // is passed over without an error.
            if (entry.className != type && !(layout && type == layout->className)) continue;
            if (!saver->SetData(entry.value)) {
                if (error) *error = entry.className + " did not accept \"" + entry.value + "\"";
                return false;
            }
        }
    }
    return true;
}

std::string FlagText::Collect(const GameObject& object) {
    std::vector<Entry> entries;
    for (const auto& component : object.components()) {
        auto* saver = dynamic_cast<IMapSave*>(component.get());
        std::string value;
        // The current type name is written, so an object loaded under a former name is saved under
        // the new one.
        if (saver && saver->GetData(value)) entries.push_back({component->TypeName(), value});
    }
    return Join(entries);
}

FlagText::Fields::Fields(const std::string& value) {
    size_t start = 0;
    while (true) {
        size_t stop = value.find(',', start);
        // Trimming makes "," and ", " separators read alike. A trailing comma counts as one more,
        // empty field: "3, 4," gives "3", "4" and "".
        fields_.push_back(Trim(value.substr(start, stop == std::string::npos ? std::string::npos : stop - start)));
        if (stop == std::string::npos) break;
        start = stop + 1;
    }
    // An empty value has no fields at all.
    if (fields_.size() == 1 && fields_[0].empty()) fields_.clear();
}

const std::string& FlagText::Fields::Text(size_t i) const {
    // Static so that the returned reference stays valid for an index past the end.
    static const std::string empty;
    return i < fields_.size() ? fields_[i] : empty;
}

bool FlagText::Fields::Fail(size_t i, const std::string& problem) {
    // Only the first problem is kept, and fields are numbered from 1 in the message.
    if (error_.empty()) error_ = "field " + std::to_string(i + 1) + " " + problem;
    return false;
}

bool FlagText::Fields::Expect(size_t n) {
    if (fields_.size() >= n) return true;
    if (error_.empty())
        error_ = std::to_string(n) + " fields expected, found " + std::to_string(fields_.size());
    return false;
}

bool FlagText::Fields::Int(size_t i, int& out) {
    if (!Has(i)) return Fail(i, "is missing");
    if (!ParseInt(fields_[i], out)) return Fail(i, "\"" + fields_[i] + "\" is not an integer");
    return true;
}

bool FlagText::Fields::Float(size_t i, float& out) {
    if (!Has(i)) return Fail(i, "is missing");
    if (!ParseFloat(fields_[i], out)) return Fail(i, "\"" + fields_[i] + "\" is not a number");
    return true;
}

bool FlagText::Fields::FloatOrZero(size_t i, float& out) {
    if (!Has(i)) return Fail(i, "is missing");
    // Lenient about content but not about presence: an unreadable field gives 0, a missing one
    // still fails.
    if (!ParseFloat(fields_[i], out)) out = 0;
    return true;
}

bool FlagText::Fields::Bool(size_t i, bool& out) {
    if (!Has(i)) return Fail(i, "is missing");
    if (!ParseBool(fields_[i], out)) return Fail(i, "\"" + fields_[i] + "\" is not True or False");
    return true;
}

}  // namespace hamroll
