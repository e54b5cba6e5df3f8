/*
 * Parses and writes JSON text, and walks a parsed document while remembering the first thing wrong
 * in it. Readers made by Child and Element share one error slot with their parent, so a caller can
 * read a whole tree and check once at the end. A reader only refers to the JSON it was given,
 * which must outlive it.
 */
#include "engine/core/Json.h"

namespace hamroll {

std::optional<Json> ParseJson(const std::string& text, std::string* error) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        if (error) *error = "byte " + std::to_string(e.byte) + ": " + e.what();
        return std::nullopt;
    } catch (const std::exception& e) {
        // Not only syntax: a number beyond double's range ("1e400") is an out_of_range error.
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::optional<Json> ParseVersionedJson(const std::string& text, const std::string& where, int newestVersion,
                                       std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Json> {
        if (error) *error = where + why;
        return std::nullopt;
    };
    std::string parseError;
    std::optional<Json> doc = ParseJson(text, &parseError);
    if (!doc) return fail(": not JSON (" + parseError + ")");
    if (!doc->is_object()) return fail(" at /: must be an object");
    auto version = doc->find("version");
    if (version == doc->end() || !version->is_number_integer()) return fail(" at /version: is missing or not a whole number");
    if (version->get<int>() > newestVersion)
        return fail(" at /version: is " + std::to_string(version->get<int>()) + ", newer than " +
                    std::to_string(newestVersion));
    return doc;
}

std::string DumpJson(const Json& value) {
    // Bytes that are not valid UTF-8 become the replacement character, where the library's default
    // would throw. The indent of -1 keeps everything on one line.
    return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

JsonReader::JsonReader(const Json& object, std::string where, std::string pointer)
    : JsonReader(object, std::move(where), std::move(pointer), std::make_shared<std::string>()) {}

JsonReader::JsonReader(const Json& object, std::string where, std::string pointer, std::shared_ptr<std::string> error)
    : object_(object), where_(std::move(where)), pointer_(std::move(pointer)), error_(std::move(error)) {}

const Json* JsonReader::Get(const char* name) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(name);
    // A null counts as missing, so the field being read keeps its value.
    if (it == object_.end() || it->is_null()) return nullptr;
    return &*it;
}

JsonReader JsonReader::Child(const char* name) const {
    // Static because the reader keeps a reference to it. A missing member thus reads as an object
    // without members, and its fields keep their defaults.
    static const Json empty = Json::object();
    const Json* member = Get(name);
    return JsonReader(member ? *member : empty, where_, Pointer(name), error_);
}

// From a root reader, element 2 of "parts" gets the pointer "/parts/2", so a bad "x" inside it is
// reported at "/parts/2/x".
JsonReader JsonReader::Element(const Json& element, size_t index, const char* arrayName) const {
    return JsonReader(element, where_, Pointer(arrayName) + "/" + std::to_string(index), error_);
}

void JsonReader::Fail(const std::string& member, const std::string& problem) {
    if (error_->empty()) *error_ = where_ + " at " + Pointer(member) + ": " + problem;
}

}  // namespace hamroll
