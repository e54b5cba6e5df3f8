#pragma once
// JSON for records and authored data. `Json` keeps member order, so records are written
// with their members in declaration order. `JsonReader` reads members by exact name the way
// plain records are read: a missing member keeps the record's default, a member of the
// wrong type is an error reported with its JSON pointer.
#include <nlohmann/json.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace hamroll {

using Json = nlohmann::ordered_json;

// Parses text; on failure returns nullopt and puts "byte N: reason" into *error.
std::optional<Json> ParseJson(const std::string& text, std::string* error = nullptr);

// Parses a data file that carries a format version: valid JSON, an object, and a whole-number
// "version" member no newer than `newestVersion`. On failure returns nullopt and puts the
// reason, naming `where` and the place, into *error.
std::optional<Json> ParseVersionedJson(const std::string& text, const std::string& where, int newestVersion,
                                       std::string* error);

// Compact text, the form records are written in.
std::string DumpJson(const Json& value);

class JsonReader {
public:
    // `where` names the source in error texts, e.g. "Maps/World1/Stage1/W1_S1M1".
    JsonReader(const Json& object, std::string where, std::string pointer = "");

    bool IsObject() const { return object_.is_object(); }
    bool Has(const char* name) const { return object_.is_object() && object_.contains(name); }
    const Json* Get(const char* name) const;

    // Reads `name` into `field` when present. Returns false (and records the first error) on a
    // type mismatch; `field` is then unchanged.
    // Numbers are checked before they are converted: a whole-number field takes a whole number
    // in its type's range, a float field a finite number in float's range.
    template <class T> bool Read(const char* name, T& field) {
        const Json* member = Get(name);
        if (!member) return true;
        std::string problem;
        if (Convert(*member, field, problem)) return true;
        Fail(name, problem);
        return false;
    }

    // The value check and conversion of Read, for readers that meet values one at a time
    // (a parser's events): false with the problem, `field` unchanged, where Read would fail.
    template <class T> static bool Convert(const Json& value, T& field, std::string& problem) {
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
            if (!NumberFits<T>(value, problem)) return false;
        try {
            field = value.get<T>();
            return true;
        } catch (const std::exception&) {
            problem = "has the wrong type";
            return false;
        }
    }

    // A reader for a nested object or array element, sharing this reader's error slot.
    JsonReader Child(const char* name) const;
    JsonReader Element(const Json& element, size_t index, const char* arrayName) const;

    void Fail(const std::string& member, const std::string& problem);
    bool Ok() const { return error_->empty(); }
    const std::string& Error() const { return *error_; }
    std::string Pointer(const std::string& member) const { return pointer_ + "/" + member; }
    const std::string& Where() const { return where_; }

private:
    template <class T> static bool NumberFits(const Json& v, std::string& problem) {
        if (!v.is_number()) {
            problem = "has the wrong type";
            return false;
        }
        if constexpr (std::is_integral_v<T>) {
            bool fits;
            if (v.is_number_unsigned()) fits = v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
            else if (v.is_number_integer())
                fits = std::in_range<T>(v.get<int64_t>());
            else {
                // A float is taken only when it is whole and in range ("3.0" reads as 3).
                double d = v.get<double>();
                fits = std::isfinite(d) && d == std::floor(d) && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                       d <= static_cast<double>(std::numeric_limits<T>::max());
            }
            if (!fits) problem = "is not a whole number in range " + std::to_string(std::numeric_limits<T>::min()) + ".." +
                                 std::to_string(std::numeric_limits<T>::max());
            return fits;
        } else {
            double d = v.get<double>();
            bool fits = std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max());
            if (!fits) problem = "is not a finite number";
            return fits;
        }
    }

    JsonReader(const Json& object, std::string where, std::string pointer, std::shared_ptr<std::string> error);
    const Json& object_;
    std::string where_;
    std::string pointer_;
    std::shared_ptr<std::string> error_;
};

}  // namespace hamroll
