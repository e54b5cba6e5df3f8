#pragma once
// The effect catalogue: which object template plays each visual effect type. Callers name an
// effect only by its type (EffectLibrary::EffectType); the pool (EffectManager) copies the
// template the catalogue gives.
//
// Catalogue file (Effects/EffectLibrary.json), format version 1:
//   { "version": 1,
//     "templates": "Effects/EffectTemplates",       (template file the entries name; loaded
//                                                    with the catalogue when not yet known)
//     "Effects": [ {"Label": "Twinkle big", "Type": "TWINKLE_BIG", "template": "Effect_TwinkleBig"}, ... ] }
// An entry with an unknown type or without a template is skipped with one log line.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hamroll {

struct ObjectTemplate;

class EffectLibrary {
public:
    enum class EffectType : int {
        NONE = 0,
        TWINKLE_BIG = 1,
        TWINKLE_SMALL = 2,
        DUST_BIG = 3,
        DUST_SMALL = 4,
        SHOT = 5,
        SMOKE = 6,
        GUN = 7,
        SNOW_DUST = 8,
    };
    static constexpr int EffectTypeCount = 9;
    static constexpr int FormatVersion = 1;
    static constexpr const char* DefaultPath = "Effects/EffectLibrary";

    struct EffectLibraryContent {
        std::string Label;
        EffectType Type = EffectType::NONE;
        std::string Template;  // object template name
    };

    std::vector<EffectLibraryContent> Effects;
    std::string templatesPath;  // resource path of the template file, may be empty

    // The template of the first entry of this type, or nullptr (no entry, or its template is
    // not loaded).
    const ObjectTemplate* GetEffect(EffectType type) const;
    // The first entry of this type, or nullptr.
    const EffectLibraryContent* Find(EffectType type) const;

    // "TWINKLE_BIG" for EffectType::TWINKLE_BIG; "?" for a value out of range.
    static const char* TypeName(EffectType type);
    static std::optional<EffectType> ParseType(const std::string& name);

    // Reads a catalogue text. A broken document yields nullopt with *error set to
    // "<where> at <JSON pointer>: <problem>"; bad entries are skipped and logged.
    static std::optional<EffectLibrary> Parse(const std::string& text, const std::string& where, std::string* error);
    // The catalogue at a resource path, shared, with its template file loaded. nullptr (and
    // one log line, once) when it is missing or broken.
    static std::shared_ptr<const EffectLibrary> Load(const std::string& resourcePath = DefaultPath);
    static void ClearCache();
};

}  // namespace hamroll
