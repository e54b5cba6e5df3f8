#pragma once
// The bullet catalogue: the look and the physics of each bullet type. Shooters name a bullet
// only by its type; the pool's bullets apply the entry when fired.
//
// Catalogue file (Bullets/BulletLibrary.json), format version 1:
//   { "version": 1,
//     "Bullets": [ {"Label": "Circle", "Type": "CIRCLE_PASS",
//                   "bulletSprites": ["Sprites/Bullets/Circle_0", ...],   (one picked per shot)
//                   "IsPassingGround": true, "IsGravity": false,
//                   "TimeLimit": 0}, ... ] }              (seconds; 0 or less: no limit)
// An entry with an unknown type or without a sprite is skipped with one log line.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hamroll {

class BulletLibrary {
public:
    // WEB and WEB_INFINITY slow the ball; every other type hurts it.
    enum class BulletType : int {
        CIRCLE_PASS = 0,
        CIRCLE_NONPASS = 1,
        TRIANGLE_PASS = 2,
        TRIANGLE_NONPASS = 3,
        POISON = 4,
        WEB = 5,
        WEB_INFINITY = 6,
        FRAGMENT = 7,
        FRAGMENT_SCORPION = 8,
    };
    static constexpr int BulletTypeCount = 9;
    static constexpr int FormatVersion = 1;
    static constexpr const char* DefaultPath = "Bullets/BulletLibrary";

    struct BulletLibraryContent {
        std::string Label;
        BulletType Type = BulletType::CIRCLE_PASS;
        std::vector<std::string> bulletSprites;
        bool IsPassingGround = false;
        bool IsGravity = false;
        float TimeLimit = 0;
    };

    std::vector<BulletLibraryContent> Bullets;

    // The first entry of this type, or nullptr.
    const BulletLibraryContent* GetBullet(BulletType type) const;

    static bool IsWeb(BulletType type) { return type == BulletType::WEB || type == BulletType::WEB_INFINITY; }
    // "CIRCLE_PASS" for BulletType::CIRCLE_PASS; "?" for a value out of range.
    static const char* TypeName(BulletType type);
    static std::optional<BulletType> ParseType(const std::string& name);

    // Reads a catalogue text. A broken document yields nullopt with *error set to
    // "<where> at <JSON pointer>: <problem>"; bad entries are skipped and logged.
    static std::optional<BulletLibrary> Parse(const std::string& text, const std::string& where, std::string* error);
    // The catalogue at a resource path, shared; nullptr (and one log line, once) when it is
    // missing or broken.
    static std::shared_ptr<const BulletLibrary> Load(const std::string& resourcePath = DefaultPath);
    static void ClearCache();
};

}  // namespace hamroll
