#pragma once
// JSON for records and authored data. `Json` keeps member order, so records are written
// with their members in declaration order. `JsonReader` reads members by exact name the way
// plain records are read: a missing member keeps the record's default, a member of the
// wrong type is an error reported with its JSON pointer.
#include <nlohmann/json.hpp>
#include <memory>
#include <optional>
#include <string>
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
    template <class T> bool Read(const char* name, T& field) {
        const Json* member = Get(name);
        if (!member) return true;
        try {
            field = member->get<T>();
            return true;
        } catch (const std::exception&) {
            Fail(name, "has the wrong type");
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
    JsonReader(const Json& object, std::string where, std::string pointer, std::shared_ptr<std::string> error);
    const Json& object_;
    std::string where_;
    std::string pointer_;
    std::shared_ptr<std::string> error_;
};

}  // namespace hamroll
