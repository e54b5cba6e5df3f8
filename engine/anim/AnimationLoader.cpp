/*
 * Turns resource paths into parsed controllers and animation sets, and keeps each result in one of
 * two process-wide maps. A load looks in its map first; on a miss it reads the text, parses the
 * JSON, hands the document to the type's own Parse and stores whatever came out. Loading a set
 * loads its controller first, so the set's clip names can be checked against it. The first load
 * also registers a release hook that trims both maps.
 */
#include "engine/anim/AnimationLoader.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace hamroll {
namespace {

// Failed loads stay in the cache as nullptr so a bad file is reported once, not once per user.
template <class T> struct Cache {
    // The map's own pointer counts as one owner, which is what Trim measures against.
    std::map<std::string, std::shared_ptr<const T>> entries;
    void Trim() {
        // A use count of 1 means that only the cache holds the entry. Null entries go too, so a
        // file that failed is read again on the first load after a release. The loop has no
        // increment because erase already returns the next iterator.
        for (auto it = entries.begin(); it != entries.end();)
            it = (!it->second || it->second.use_count() == 1) ? entries.erase(it) : std::next(it);
    }
};

Cache<AnimatorController>& Controllers() {
    static Cache<AnimatorController> cache;
    return cache;
}

Cache<AnimationOverride>& Overrides() {
    static Cache<AnimationOverride> cache;
    return cache;
}

void EnsureReleaseHook() {
    // The initializer of a local static runs once, so repeated loads add a single hook. A set
    // refers to its controller by path, not by pointer, so the order of the two trims does not
    // matter.
    static const int hook = Resources::AddReleaseHook([] {
        Controllers().Trim();
        Overrides().Trim();
    });
    (void)hook;
}

// Cache key: the same resource path under another assets root is another file.
std::string Key(const std::string& resourcePath) { return (Resources::Root() / resourcePath).string(); }

// By the time this returns nullopt the problem has been logged, so callers stay silent and just
// store null.
std::optional<Json> LoadDocument(const std::string& resourcePath) {
    auto text = Resources::LoadText(resourcePath);  // logs a missing file itself
    if (!text) return std::nullopt;
    std::string error;
    auto json = ParseJson(*text, &error);
    if (!json) Log::Error("animation ", resourcePath, ": not valid JSON (", error, ")");
    return json;
}

}  // namespace

bool AnimationLoader::CheckVersion(JsonReader& in) {
    const Json* v = in.Get("version");
    if (!v) {
        in.Fail("version", "is missing");
        return false;
    }
    // 0, 1.5 and "1" all stop here; with FormatVersion 1, a 2 gets the separate message below.
    if (!v->is_number_integer() || v->get<int64_t>() < 1) {
        in.Fail("version", "must be a whole number from 1");
        return false;
    }
    if (v->get<int64_t>() > FormatVersion) {
        in.Fail("version", "format version " + std::to_string(v->get<int64_t>()) + " is newer than this build reads (" +
                               std::to_string(FormatVersion) + ")");
        return false;
    }
    return true;
}

std::optional<AnimatorController> AnimationLoader::ParseController(const std::string& text, const std::string& where,
                                                                   std::string* error) {
    std::string parseError;
    auto json = ParseJson(text, &parseError);
    if (!json) {
        // `error` may be null when the caller only wants to know whether the text parses.
        if (error) *error = where + ": not valid JSON (" + parseError + ")";
        return std::nullopt;
    }
    return AnimatorController::Parse(*json, where, error);
}

std::shared_ptr<const AnimatorController> AnimationLoader::LoadController(const std::string& resourcePath) {
    EnsureReleaseHook();
    auto& cache = Controllers().entries;
    const std::string key = Key(resourcePath);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const AnimatorController> result;
    if (auto json = LoadDocument(resourcePath)) {
        std::string error;
        if (auto c = AnimatorController::Parse(*json, resourcePath, &error))
            result = std::make_shared<const AnimatorController>(std::move(*c));
        else
            Log::Error("animation ", error);
    }
    // Stored even when null, which is what keeps a bad file from being read and logged again.
    cache[key] = result;
    return result;
}

std::shared_ptr<const AnimationOverride> AnimationLoader::LoadOverride(const std::string& resourcePath) {
    EnsureReleaseHook();
    auto& cache = Overrides().entries;
    const std::string key = Key(resourcePath);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const AnimationOverride> result;
    if (auto json = LoadDocument(resourcePath)) {
        std::string controllerPath;
        // The path is read by hand because the controller is needed before the set can be parsed.
        // If it is absent or not a string, `base` stays null and Parse gets to report the problem.
        if (json->is_object() && json->contains("controller") && (*json)["controller"].is_string())
            controllerPath = (*json)["controller"].get<std::string>();
        // The set is checked against its controller; a bad controller was logged on its own.
        auto base = controllerPath.empty() ? nullptr : LoadController(controllerPath);
        std::string error;
        if (!controllerPath.empty() && !base) {
            // Nothing to re-skin; the controller's own line says why.
        } else if (auto o = AnimationOverride::Parse(*json, resourcePath, base.get(), &error)) {
            result = std::make_shared<const AnimationOverride>(std::move(*o));
        } else {
            Log::Error("animation ", error);
        }
    }
    cache[key] = result;
    return result;
}

// Drops only the cache's share; the next load of a path reads its file again and yields a new
// object.
void AnimationLoader::ClearCache() {
    Controllers().entries.clear();
    Overrides().entries.clear();
}

}  // namespace hamroll
