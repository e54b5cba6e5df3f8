#pragma once
// The option record: volumes, language and control scheme, stored in its own file the same
// way as the progress record (members in this order; missing members keep the defaults).
// Construction leaves both volumes at 0: GameData sets them to 0.5 before reading the file.
#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "game/data/StringLoader.h"

namespace hamroll {

class OptionDataParameter {
public:
    // Control scheme of the phone controls; the values are stored in the file.
    enum class MoveType : int { Joystick = 0, Touch = 1 };

    float BGMVolume = 0;
    float SEVolume = 0;
    StringLoader::LanguageSetting language = StringLoader::LanguageSetting::Korean;
    MoveType moveType = MoveType::Touch;

    OptionDataParameter();

    Json ToJson() const;
    static std::optional<OptionDataParameter> FromJson(const Json& json, const std::string& where,
                                                       std::string* error = nullptr);
    static std::optional<OptionDataParameter> FromText(const std::string& text, const std::string& where,
                                                       std::string* error = nullptr);

    // Puts values out of range (a hand-edited file) back into range, one warning line each:
    // volumes into 0..1, an unknown language to English, an unknown control scheme to touch.
    void RepairRanges(const std::string& where);

    bool operator==(const OptionDataParameter&) const = default;
};

void to_json(Json& json, const OptionDataParameter& record);
void from_json(const Json& json, OptionDataParameter& record);

}  // namespace hamroll
