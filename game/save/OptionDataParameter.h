#pragma once
// The option record: volumes, language and control scheme, stored in its own file the same
// way as the progress record (members in this order; missing members keep the defaults).
// Construction leaves both volumes at 0: GameData sets them to 0.5 before reading the file.
// After those come the accessibility members (later additions, so a file written before them
// loads with their defaults): the softened full-screen flashes and the steering bindings.
#include <optional>
#include <string>
#include <vector>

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
    // Full-screen flashes softened (lower, slower, never strobing).
    bool reducedFlashing = false;
    // The chosen keyboard key and pad button of each steering side, by input source name
    // ("A", "Pad_leftshoulder"). The arrows, the d-pad and the stick always steer as well, so a
    // binding can never leave the ball without controls.
    std::string keyLeft = "A";
    std::string keyRight = "D";
    std::string padLeft = "Pad_leftshoulder";
    std::string padRight = "Pad_rightshoulder";

    OptionDataParameter();

    Json ToJson() const;
    static std::optional<OptionDataParameter> FromJson(const Json& json, const std::string& where,
                                                       std::string* error = nullptr);
    static std::optional<OptionDataParameter> FromText(const std::string& text, const std::string& where,
                                                       std::string* error = nullptr);

    // Puts values out of range (a hand-edited file) back into range, one warning line each:
    // volumes into 0..1, an unknown language to English, an unknown control scheme to touch,
    // a binding that names no key (or no pad button) to its default.
    void RepairRanges(const std::string& where);

    // The input sources of the steering button "Left" or "Right": the two fixed ones (arrow,
    // d-pad side) first, then the bound key and pad button.
    std::vector<std::string> SteeringSources(bool left) const;
    // Hands the steering bindings to the engine's input.
    void ApplySteering() const;
    // Whether an input source may be bound to steer: a key (pad false) or a pad button (pad
    // true), but not the back key nor the keys the game keeps for itself.
    static bool IsBindable(const std::string& source, bool pad);

    bool operator==(const OptionDataParameter&) const = default;
};

void to_json(Json& json, const OptionDataParameter& record);
void from_json(const Json& json, OptionDataParameter& record);

}  // namespace hamroll
