/*
 * Turns the catalogue text into bullet entries and shares the result between users. Load looks in
 * a process-wide cache first and calls Parse only for a path it has not seen; Parse checks the
 * document as a whole, then takes its entries one by one. Type names are converted through a
 * single table, used in both directions.
 */
#include "game/monsters/BulletLibrary.h"

#include <array>
#include <map>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace hamroll {
namespace {

// Indexed by the enum's value, so the order must match BulletType: index 5 is "WEB". A type added
// without its name would leave a null pointer at the end, which ParseType would then compare
// against.
constexpr std::array<const char*, BulletLibrary::BulletTypeCount> kTypeNames = {
    "CIRCLE_PASS", "CIRCLE_NONPASS", "TRIANGLE_PASS", "TRIANGLE_NONPASS", "POISON",
    "WEB",         "WEB_INFINITY",   "FRAGMENT",      "FRAGMENT_SCORPION"};

// Loaded catalogues by resource path; a failed path keeps nullptr so it is reported once.
std::map<std::string, std::shared_ptr<const BulletLibrary>>& LoadedCatalogues() {
    static std::map<std::string, std::shared_ptr<const BulletLibrary>> loaded;
    return loaded;
}

}  // namespace

// The pointer refers into Bullets, so it is valid only while this library lives and the list is
// not changed.
const BulletLibrary::BulletLibraryContent* BulletLibrary::GetBullet(BulletType type) const {
    for (const auto& entry : Bullets)
        if (entry.Type == type) return &entry;
    return nullptr;
}

const char* BulletLibrary::TypeName(BulletType type) {
    const int i = static_cast<int>(type);
    // The range test guards against integers cast to the enum, which may lie outside the table.
    return i >= 0 && i < BulletTypeCount ? kTypeNames[static_cast<size_t>(i)] : "?";
}

std::optional<BulletLibrary::BulletType> BulletLibrary::ParseType(const std::string& name) {
    for (size_t i = 0; i < kTypeNames.size(); ++i)
        if (name == kTypeNames[i]) return static_cast<BulletType>(i);
    return std::nullopt;
}

std::optional<BulletLibrary> BulletLibrary::Parse(const std::string& text, const std::string& where,
                                                  std::string* error) {
    std::optional<Json> doc = ParseVersionedJson(text, where, FormatVersion, error);
    if (!doc) return std::nullopt;
    JsonReader in(*doc, where);
    const Json* entries = in.Get("Bullets");
    if (!entries || !entries->is_array()) {
        if (error) *error = where + " at " + in.Pointer("Bullets") + ": must be a list";
        return std::nullopt;
    }
    BulletLibrary library;
    // The index counts positions in the file, so skipped entries do not shift the numbers in later
    // messages.
    for (size_t i = 0; i < entries->size(); ++i) {
        // A bad entry is skipped; the next ones still read.
        JsonReader entry((*entries)[i], where, "/Bullets/" + std::to_string(i));
        BulletLibraryContent content;
        std::string typeName;
        entry.Read("Label", content.Label);
        entry.Read("Type", typeName);
        entry.Read("bulletSprites", content.bulletSprites);
        entry.Read("IsPassingGround", content.IsPassingGround);
        entry.Read("IsGravity", content.IsGravity);
        entry.Read("TimeLimit", content.TimeLimit);
        std::optional<BulletType> type = ParseType(typeName);
        // The first failing check supplies the message: a read error hides an unknown type, which
        // in turn hides a missing sprite.
        std::string problem = !entry.Ok() ? entry.Error()
                              : !type     ? where + " at /Bullets/" + std::to_string(i) + ": unknown bullet type \"" + typeName + "\""
                              : content.bulletSprites.empty() ? where + " at /Bullets/" + std::to_string(i) + ": has no sprite"
                                                              : std::string();
        if (!problem.empty()) {
            Log::Error(problem, "; entry skipped");
            continue;
        }
        content.Type = *type;
        library.Bullets.push_back(std::move(content));
    }
    return library;
}

// A cached null counts as found, so a path that failed is not read again until ClearCache.
std::shared_ptr<const BulletLibrary> BulletLibrary::Load(const std::string& resourcePath) {
    auto& loaded = LoadedCatalogues();
    if (auto it = loaded.find(resourcePath); it != loaded.end()) return it->second;
    std::shared_ptr<const BulletLibrary> result;
    if (std::optional<std::string> text = Resources::LoadText(resourcePath)) {
        std::string error;
        if (auto library = Parse(*text, resourcePath, &error)) result = std::make_shared<const BulletLibrary>(std::move(*library));
        else Log::Error(error);
    }
    loaded[resourcePath] = result;
    return result;
}

// Drops only the cache's own references; bullets already holding a catalogue keep it alive and go
// on using it.
void BulletLibrary::ClearCache() { LoadedCatalogues().clear(); }

}  // namespace hamroll
