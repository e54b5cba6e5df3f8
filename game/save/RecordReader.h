#pragma once
// Reads the members of a saved record strictly: a missing (or null) member keeps the record's
// value; a member of the wrong type, a number out of its range or a fractional number where a
// whole one belongs makes the record unreadable (the first problem is kept, with its place).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace hamroll {

class RecordReader {
public:
    RecordReader(const Json& object, std::string where) : in_(object, std::move(where)) {}

    bool IsObject() const { return in_.IsObject(); }
    void Text(const char* name, std::string& field);
    void Int(const char* name, int32_t& field);
    void Float(const char* name, float& field);
    void Bool(const char* name, bool& field);
    // Arrays keep their stored length (shorter ones are grown by the save manager).
    void Bytes(const char* name, std::vector<uint8_t>& field);
    void Ints(const char* name, std::vector<int32_t>& field);
    void Bools(const char* name, std::vector<bool>& field);

    bool Ok() const { return in_.Ok(); }
    const std::string& Error() const { return in_.Error(); }
    void Fail(const std::string& member, const std::string& problem) { in_.Fail(member, problem); }

private:
    bool Whole(const Json& v, const char* name, int64_t lo, int64_t hi, int64_t& out, const std::string& at);
    JsonReader in_;
};

// A record from its JSON text through `Record::FromJson`; text that is not JSON gives nullopt
// with "<where>: not JSON (...)" in *error.
template <class Record>
std::optional<Record> RecordFromText(const std::string& text, const std::string& where, std::string* error) {
    std::string why;
    auto json = ParseJson(text, &why);
    if (!json) {
        if (error) *error = where + ": not JSON (" + why + ")";
        return std::nullopt;
    }
    return Record::FromJson(*json, where, error);
}

// A float as JSON with its shortest decimal form (0.3f is written 0.3, not 0.30000001...).
Json FloatJson(float value);

}  // namespace hamroll
