/*
 * Turns a versioned JSON text into sprite sheets, held as lists of paths, and the clips that index
 * into them. Load fetches the text and logs a parse error, Parse checks and builds the data, and
 * GetClip and GetSprite look things up in the result. A sprite index from a clip's keyframe goes
 * through GetSprite to become a path. Parsing stops at the first bad value and returns nothing,
 * never a partly filled object.
 */
#include "game/monsters/SpriteAnimationData.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace hamroll {
namespace {

// An absent list is valid and leaves the sheet empty; false means the error is already recorded in
// the reader.
bool ReadSheet(JsonReader& in, const char* name, std::vector<std::string>& sheet) {
    const Json* list = in.Get(name);
    if (!list) return true;
    if (!list->is_array()) {
        in.Fail(name, "must be a list of sprite paths");
        return false;
    }
    for (const Json& entry : *list) {
        if (!entry.is_string()) {
            in.Fail(name, "must be a list of sprite paths");
            return false;
        }
        sheet.push_back(entry.get<std::string>());
    }
    return true;
}

}  // namespace

// With duplicate names the first clip wins. The pointer leads into Clips, so changing that vector
// can invalidate it.
const SpriteAnimationClip* SpriteAnimationData::GetClip(const std::string& name) const {
    for (const auto& clip : Clips)
        if (clip.clipName == name) return &clip;
    return nullptr;
}

std::string SpriteAnimationData::GetSprite(int index) const {
    const std::vector<std::string>* sheet = &spriteSheet;
    // With overrides on, the base sheet is no fallback: currentData 1 with a single override sheet
    // gives an empty string.
    if (isUseOverrideData) {
        if (currentData < 0 || currentData >= static_cast<int>(overrideData.size())) return {};
        sheet = &overrideData[static_cast<size_t>(currentData)].spriteSheet;
    }
    // An override sheet may be shorter than the base sheet, so even an index that passed Parse can
    // be out of range here.
    if (index < 0 || index >= static_cast<int>(sheet->size())) return {};
    return (*sheet)[static_cast<size_t>(index)];
}

std::optional<SpriteAnimationData> SpriteAnimationData::Parse(const std::string& text, const std::string& where,
                                                              std::string* error) {
    std::optional<Json> doc = ParseVersionedJson(text, where, FormatVersion, error);
    if (!doc) return std::nullopt;
    JsonReader in(*doc, where);
    SpriteAnimationData data;
    auto failed = [&]() -> std::optional<SpriteAnimationData> {
        if (error) *error = in.Error();
        return std::nullopt;
    };
    // Read before the clips, because their sprite indexes are checked against its size.
    if (!ReadSheet(in, "spriteSheet", data.spriteSheet)) return failed();
    if (const Json* overrides = in.Get("overrideData")) {
        if (!overrides->is_array()) {
            in.Fail("overrideData", "must be a list");
            return failed();
        }
        for (size_t i = 0; i < overrides->size(); ++i) {
            JsonReader entry = in.Element((*overrides)[i], i, "overrideData");
            SpriteAnimationOverrideData sheet;
            if (!ReadSheet(entry, "spriteSheet", sheet.spriteSheet)) return failed();
            data.overrideData.push_back(std::move(sheet));
        }
    }
    if (const Json* clips = in.Get("Clips")) {
        if (!clips->is_array()) {
            in.Fail("Clips", "must be a list");
            return failed();
        }
        for (size_t i = 0; i < clips->size(); ++i) {
            JsonReader entry = in.Element((*clips)[i], i, "Clips");
            auto clip = SpriteAnimationClip::Parse(entry);
            if (!clip) return failed();
            // Only the base sheet counts here: with 4 sprites, index 3 passes and 4 fails. The
            // keyframe's reader is made again so that the error points at that keyframe.
            for (size_t k = 0; k < clip->Keyframes.size(); ++k)
                if (clip->Keyframes[k].SpriteIndex >= static_cast<int>(data.spriteSheet.size())) {
                    entry.Element(entry.Get("Keyframes")->at(k), k, "Keyframes")
                        .Fail("SpriteIndex", "is past the end of the sprite sheet");
                    return failed();
                }
            data.Clips.push_back(std::move(*clip));
        }
    }
    if (!in.Read("isUseOverrideData", data.isUseOverrideData) || !in.Read("currentData", data.currentData))
        return failed();
    return data;
}

std::optional<SpriteAnimationData> SpriteAnimationData::Load(const std::string& resourcePath) {
    std::optional<std::string> text = Resources::LoadText(resourcePath);
    // Without a text nothing is logged at this point; only parse errors are logged below.
    if (!text) return std::nullopt;
    std::string error;
    auto data = Parse(*text, resourcePath, &error);
    if (!data) Log::Error(error);
    return data;
}

}  // namespace hamroll
