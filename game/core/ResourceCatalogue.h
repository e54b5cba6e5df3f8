#pragma once
// What the resource catalogues (hamster, ball, map-select, boss, illustration) share. Each is
// one data file with a format version and an ordered list "Resources" of entries:
//   { "version": 1, "Resources": [ { "Label": "...", ...members... }, ... ] }
// An entry is read on its own: a bad one (wrong type, missing key, unknown name) is skipped
// with one log line naming the file and its JSON pointer, and the rest are kept. Lookups take
// the first entry whose key matches, so a later duplicate never shadows an earlier one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/core/Constant.h"

namespace hamroll::ResourceCatalogue {

constexpr int FormatVersion = 1;

// The list "Resources" of a catalogue text, or nullopt with *error ("<where> at <pointer>:
// <problem>") for a document that is not a catalogue.
std::optional<std::vector<const Json*>> Entries(const Json& doc, const std::string& where, std::string* error);

// True for a cleanly read entry; otherwise logs its error and "entry skipped".
bool Keep(const JsonReader& entry);
// Fails `name` when the entry lacks it (the key of a lookup must be there).
void Require(JsonReader& entry, const char* name);

// Reads each entry with read(JsonReader&, Content&) after its "Label"; keeps the good ones.
template <class Content, class Read>
std::optional<std::vector<Content>> Parse(const std::string& text, const std::string& where, std::string* error,
                                          Read read) {
    std::optional<Json> doc = ParseVersionedJson(text, where, FormatVersion, error);
    if (!doc) return std::nullopt;
    std::optional<std::vector<const Json*>> entries = Entries(*doc, where, error);
    if (!entries) return std::nullopt;
    std::vector<Content> out;
    for (size_t i = 0; i < entries->size(); ++i) {
        JsonReader entry(*(*entries)[i], where, "/Resources/" + std::to_string(i));
        Content content;
        if (entry.IsObject()) {
            entry.Read("Label", content.Label);
            read(entry, content);
        } else {
            entry.Fail("", "must be an object");
        }
        if (Keep(entry)) out.push_back(std::move(content));
    }
    return out;
}

// Reads a world number 1..Constant::TotalWorld into `world`.
template <class WorldEnum>
void ReadWorld(JsonReader& entry, const char* name, WorldEnum& world) {
    Require(entry, name);
    int value = 0;
    if (!entry.Read(name, value)) return;
    if (value < 1 || value > Constant::TotalWorld)
        entry.Fail(name, "must be a world 1.." + std::to_string(Constant::TotalWorld) + ", not " + std::to_string(value));
    else
        world = static_cast<WorldEnum>(value);
}

// First entry for which match(entry) holds, or nullptr.
template <class Content, class Match>
const Content* First(const std::vector<Content>& list, Match match) {
    for (const Content& entry : list)
        if (match(entry)) return &entry;
    return nullptr;
}

// A whole catalogue: Library::Resources filled by Parse.
template <class Library, class Read>
std::optional<Library> ParseLibrary(const std::string& text, const std::string& where, std::string* error, Read read) {
    using Content = typename decltype(Library::Resources)::value_type;
    std::optional<std::vector<Content>> entries = Parse<Content>(text, where, error, read);
    if (!entries) return std::nullopt;
    Library library;
    library.Resources = std::move(*entries);
    return library;
}

// A member of a found entry, or `fallback` when there is none.
template <class Content, class T>
T MemberOr(const Content* entry, T Content::*member, T fallback = T()) {
    return entry ? entry->*member : fallback;
}

// The UniqueIndex of the entry at a list position (a save-record slot); -1, with one log line
// naming the catalogue, for a position out of range.
void ReportBadSlot(const char* catalogue, int slot, size_t count);
template <class Content>
int32_t UniqueIndexAt(const std::vector<Content>& list, int slot, const char* catalogue) {
    if (slot < 0 || static_cast<size_t>(slot) >= list.size()) {
        ReportBadSlot(catalogue, slot, list.size());
        return -1;
    }
    return list[static_cast<size_t>(slot)].UniqueIndex;
}

// The catalogue at a resource path (Library::Parse of its text); nullptr, with one log line,
// when it is missing or broken, so every lookup gives its fallback.
std::optional<std::string> LoadText(const std::string& resourcePath);
void Report(const std::string& error);
template <class Library>
std::unique_ptr<Library> Load(const std::string& resourcePath) {
    std::optional<std::string> text = LoadText(resourcePath);
    if (!text) return nullptr;
    std::string error;
    std::optional<Library> library = Library::Parse(*text, resourcePath, &error);
    if (!library) {
        Report(error);
        return nullptr;
    }
    return std::make_unique<Library>(std::move(*library));
}

}  // namespace hamroll::ResourceCatalogue
