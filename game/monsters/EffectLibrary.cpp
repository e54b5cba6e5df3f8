/*
 * Turns catalogue text into a list that maps effect types to object templates, and answers lookups
 * from that list. Load checks a process-wide cache first, then runs Parse and makes sure the
 * templates the entries name are loaded before it shares the result as const. Parse treats trouble
 * at two levels: a broken document fails as a whole, while a bad entry only drops out. A static
 * initializer at the end hands GameData a loader that goes through the same cache.
 */
#include "game/monsters/EffectLibrary.h"

#include <array>
#include <map>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "game/core/GameData.h"

namespace hamroll {
namespace {

// Indexed by the numeric value of EffectType, so the order must follow the enum. A new type needs
// its name here and a larger EffectTypeCount; a count without a name would leave a null pointer
// that ParseType then compares against.
constexpr std::array<const char*, EffectLibrary::EffectTypeCount> kTypeNames = {
    "NONE", "TWINKLE_BIG", "TWINKLE_SMALL", "DUST_BIG", "DUST_SMALL", "SHOT", "SMOKE", "GUN", "SNOW_DUST"};

// Loaded catalogues by resource path; a failed path keeps nullptr so it is reported once.
std::map<std::string, std::shared_ptr<const EffectLibrary>>& Cache() {
    // Built on first use, so a call made during static initialization still finds a constructed
    // map.
    static std::map<std::string, std::shared_ptr<const EffectLibrary>> cache;
    return cache;
}

}  // namespace

const EffectLibrary::EffectLibraryContent* EffectLibrary::Find(EffectType type) const {
    // With duplicate types the earliest entry wins. The returned pointer points into Effects, so
    // it is valid only while this library lives and the list is unchanged.
    for (const auto& entry : Effects)
        if (entry.Type == type) return &entry;
    return nullptr;
}

const ObjectTemplate* EffectLibrary::GetEffect(EffectType type) const {
    const EffectLibraryContent* entry = Find(type);
    return entry ? Templates::Get(entry->Template) : nullptr;
}

const char* EffectLibrary::TypeName(EffectType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < EffectTypeCount ? kTypeNames[static_cast<size_t>(i)] : "?";
}

std::optional<EffectLibrary::EffectType> EffectLibrary::ParseType(const std::string& name) {
    for (size_t i = 0; i < kTypeNames.size(); ++i)
        if (name == kTypeNames[i]) return static_cast<EffectType>(i);
    return std::nullopt;
}

std::optional<EffectLibrary> EffectLibrary::Parse(const std::string& text, const std::string& where,
                                                  std::string* error) {
    std::optional<Json> doc = ParseVersionedJson(text, where, FormatVersion, error);
    if (!doc) return std::nullopt;
    JsonReader in(*doc, where);
    auto fail = [&](const std::string& member, const std::string& problem) {
        if (error) *error = where + " at " + in.Pointer(member) + ": " + problem;
        return std::nullopt;
    };

    EffectLibrary library;
    // An empty string passes here and makes Load skip the template file.
    if (!in.Read("templates", library.templatesPath)) return fail("templates", "must be a resource path");
    const Json* entries = in.Get("Effects");
    if (!entries || !entries->is_array()) return fail("Effects", "must be a list");
    for (size_t i = 0; i < entries->size(); ++i) {
        // Each entry gets its own reader: a bad entry is skipped, the next ones still read.
        JsonReader entry((*entries)[i], where, "/Effects/" + std::to_string(i));
        EffectLibraryContent content;
        std::string typeName;
        entry.Read("Label", content.Label);
        entry.Read("Type", typeName);
        entry.Read("template", content.Template);
        const std::string place = where + " at /Effects/" + std::to_string(i);
        std::optional<EffectType> type = ParseType(typeName);
        if (!entry.Ok() || !type || content.Template.empty()) {
            // The reader's own error goes first, since a failed read can also leave the type or
            // template empty and the other messages would hide the cause.
            if (!entry.Ok()) Log::Error(entry.Error(), "; entry skipped");
            else Log::Error(place, ": ", !type ? "unknown effect type \"" + typeName + "\"" : std::string("has no template"),
                            "; entry skipped");
            continue;
        }
        content.Type = *type;
        library.Effects.push_back(std::move(content));
    }
    return library;
}

std::shared_ptr<const EffectLibrary> EffectLibrary::Load(const std::string& resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::shared_ptr<const EffectLibrary> result;
    if (std::optional<std::string> text = Resources::LoadText(resourcePath)) {
        std::string error;
        if (auto library = Parse(*text, resourcePath, &error)) {
            // The templates come with the catalogue unless someone loaded them already.
            bool missing = false;
            // One unknown template is enough to load the whole template file; when all are known
            // already, the file is not read.
            for (const auto& entry : library->Effects) missing = missing || !Templates::Get(entry.Template);
            if (missing && !library->templatesPath.empty()) {
                if (auto templates = Resources::LoadText(library->templatesPath))
                    Templates::AddFromText(*templates, library->templatesPath);
            }
            for (const auto& entry : library->Effects)
                if (!Templates::Get(entry.Template))
                    Log::Error(resourcePath, ": template \"", entry.Template, "\" of ", TypeName(entry.Type),
                               " is not loaded; that effect will not play");
            result = std::make_shared<const EffectLibrary>(std::move(*library));
        } else {
            Log::Error(error);
        }
    }
    // A null result is stored too, so a failed path is not tried again until ClearCache.
    cache[resourcePath] = result;
    return result;
}

void EffectLibrary::ClearCache() { Cache().clear(); }

namespace {
// The game's process-wide state loads this catalogue with the others at start-up.
const bool kLoaderRegistered = (GameData::SetEffectLoader([](const std::string& path) {
    // The comma expression around this lambda registers the loader for its side effect and leaves
    // true in the constant.
    return EffectLibrary::Load(path.empty() ? std::string(EffectLibrary::DefaultPath) : path);
}), true);
}  // namespace

}  // namespace hamroll
