/*
 * Holds the plain functions behind the header's loading templates: LoadText fetches the text,
 * Entries finds the list in the parsed document, Keep filters each entry after reading, and Report
 * logs a document that failed as a whole.
 */
#include "game/core/ResourceCatalogue.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace hamroll::ResourceCatalogue {

std::optional<std::vector<const Json*>> Entries(const Json& doc, const std::string& where, std::string* error) {
    auto list = doc.find("Resources");
    if (list == doc.end() || !list->is_array()) {
        if (error) *error = where + " at /Resources: must be a list";
        return std::nullopt;
    }
    // The pointers lead into doc, so it must outlive the returned vector. An empty list is valid
    // and gives no entries.
    std::vector<const Json*> entries;
    for (const Json& entry : *list) entries.push_back(&entry);
    return entries;
}

bool Keep(const JsonReader& entry) {
    if (entry.Ok()) return true;
    Log::Error(entry.Error(), "; entry skipped");
    return false;
}

void Require(JsonReader& entry, const char* name) {
    if (!entry.Has(name)) entry.Fail(name, "is missing");
}

void ReportBadSlot(const char* catalogue, int slot, size_t count) {
    Log::Error(catalogue, " catalogue: slot ", slot, " is not one of its ", count, " entries");
}

std::optional<std::string> LoadText(const std::string& resourcePath) {
    return hamroll::Resources::LoadText(resourcePath);
}

void Report(const std::string& error) {
    Log::Error(error, "; the catalogue is left empty");
}

}  // namespace hamroll::ResourceCatalogue
