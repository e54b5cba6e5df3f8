/*
 * Reads typed members through a JsonReader that keeps the problem instead of throwing, and
 * prepares floats for writing. Whole is the shared check for integers, alone or inside arrays. A
 * field changes only after its value has passed, so a failed read leaves the old one, and the
 * caller can ask Ok once at the end.
 */
#include "game/save/RecordReader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace hamroll {

Json FloatJson(float value) {
    // JSON has no infinity or NaN.
    if (!std::isfinite(value)) return 0.0;
    char text[32];
    // to_chars gives the shortest text that reads back as the same float and adds no terminator,
    // hence the spare byte. 0.3f becomes "0.3" and then the double 0.3.
    auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
    if (ec != std::errc()) return static_cast<double>(value);
    *end = '\0';
    return std::strtod(text, nullptr);
}

bool RecordReader::Whole(const Json& v, const char* name, int64_t lo, int64_t hi, int64_t& out,
                         const std::string& at) {
    // A 3.0 in the file is held as a floating-point number and fails here too.
    if (!v.is_number_integer()) {
        in_.Fail(name, at + (v.is_number() ? "is not a whole number" : "has the wrong type"));
        return false;
    }
    // Unsigned values are compared as unsigned: one above the int64_t maximum would turn negative
    // if read as int64_t. They need no lower test because the callers pass a lo of 0 or below.
    if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(hi) : (v.get<int64_t>() < lo || v.get<int64_t>() > hi)) {
        in_.Fail(name, at + "is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
        return false;
    }
    out = v.get<int64_t>();
    return true;
}

void RecordReader::Text(const char* name, std::string& field) {
    if (const Json* v = in_.Get(name)) {
        if (v->is_string()) field = v->get<std::string>();
        else in_.Fail(name, "has the wrong type");
    }
}

void RecordReader::Int(const char* name, int32_t& field) {
    int64_t out = 0;
    if (const Json* v = in_.Get(name))
        if (Whole(*v, name, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), out, ""))
            field = static_cast<int32_t>(out);
}

void RecordReader::Float(const char* name, float& field) {
    if (const Json* v = in_.Get(name)) {
        if (!v->is_number()) return in_.Fail(name, "has the wrong type");
        float value = static_cast<float>(v->get<double>());
        // Tested after narrowing: 1e39 is a finite double but too large for a float.
        if (!std::isfinite(value)) return in_.Fail(name, "is not a finite number");
        field = value;
    }
}

void RecordReader::Bool(const char* name, bool& field) {
    if (const Json* v = in_.Get(name)) {
        if (v->is_boolean()) field = v->get<bool>();
        else in_.Fail(name, "has the wrong type");
    }
}

void RecordReader::Bytes(const char* name, std::vector<uint8_t>& field) {
    const Json* v = in_.Get(name);
    if (!v) return;
    if (!v->is_array()) return in_.Fail(name, "has the wrong type");
    // Elements gather in a local vector, so a bad one, such as 256, leaves field as it was.
    std::vector<uint8_t> out;
    for (size_t i = 0; i < v->size(); ++i) {
        int64_t n = 0;
        if (!Whole((*v)[i], name, 0, 255, n, "element " + std::to_string(i) + " ")) return;
        out.push_back(static_cast<uint8_t>(n));
    }
    field = std::move(out);
}

void RecordReader::Ints(const char* name, std::vector<int32_t>& field) {
    const Json* v = in_.Get(name);
    if (!v) return;
    if (!v->is_array()) return in_.Fail(name, "has the wrong type");
    std::vector<int32_t> out;
    for (size_t i = 0; i < v->size(); ++i) {
        int64_t n = 0;
        if (!Whole((*v)[i], name, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), n,
                   "element " + std::to_string(i) + " "))
            return;
        out.push_back(static_cast<int32_t>(n));
    }
    field = std::move(out);
}

void RecordReader::Bools(const char* name, std::vector<bool>& field) {
    const Json* v = in_.Get(name);
    if (!v) return;
    if (!v->is_array()) return in_.Fail(name, "has the wrong type");
    std::vector<bool> out;
    for (size_t i = 0; i < v->size(); ++i) {
        // Numbers are not converted: a 0 or 1 in place of false or true fails.
        if (!(*v)[i].is_boolean()) return in_.Fail(name, "element " + std::to_string(i) + " has the wrong type");
        out.push_back((*v)[i].get<bool>());
    }
    field = std::move(out);
}

}  // namespace hamroll
