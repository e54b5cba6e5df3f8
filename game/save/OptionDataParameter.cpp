/*
 * Converts the option record to and from JSON, repairs its values and hands its steering bindings
 * to the input. Reading has two stages: FromJson rejects wrong types but accepts any 32-bit whole
 * number for an enum, and RepairRanges then has to be called to bring values into range.
 * IsBindable decides which bindings survive that, and SteeringSources builds the lists
 * ApplySteering passes on.
 */
#include "game/save/OptionDataParameter.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include "game/save/RecordReader.h"

namespace hamroll {

OptionDataParameter::OptionDataParameter() { moveType = MoveType::Touch; }

Json OptionDataParameter::ToJson() const {
    Json j = Json::object();
    j["BGMVolume"] = FloatJson(BGMVolume);
    j["SEVolume"] = FloatJson(SEVolume);
    // Enums are stored as their numbers, so renumbering them would change the meaning of existing
    // files.
    j["language"] = static_cast<int>(language);
    j["moveType"] = static_cast<int>(moveType);
    j["reducedFlashing"] = reducedFlashing;
    j["keyLeft"] = keyLeft;
    j["keyRight"] = keyRight;
    j["padLeft"] = padLeft;
    j["padRight"] = padRight;
    return j;
}

std::optional<OptionDataParameter> OptionDataParameter::FromJson(const Json& json, const std::string& where,
                                                                 std::string* error) {
    OptionDataParameter r;
    RecordReader in(json, where);
    if (!in.IsObject()) {
        if (error) *error = where + ": not a JSON object";
        return std::nullopt;
    }
    // The enums are read through plain integers that start at the record's defaults, so a missing
    // member casts back to the same value.
    int32_t language = static_cast<int32_t>(r.language);
    int32_t moveType = static_cast<int32_t>(r.moveType);
    in.Float("BGMVolume", r.BGMVolume);
    in.Float("SEVolume", r.SEVolume);
    in.Int("language", language);
    in.Int("moveType", moveType);
    in.Bool("reducedFlashing", r.reducedFlashing);
    in.Text("keyLeft", r.keyLeft);
    in.Text("keyRight", r.keyRight);
    in.Text("padLeft", r.padLeft);
    in.Text("padRight", r.padRight);
    // One check after all reads is enough, since the reader keeps its first problem.
    if (!in.Ok()) {
        if (error) *error = in.Error();
        return std::nullopt;
    }
    r.language = static_cast<StringLoader::LanguageSetting>(language);
    r.moveType = static_cast<MoveType>(moveType);
    return r;
}

void OptionDataParameter::RepairRanges(const std::string& where) {
    // Called before the value is replaced, so the warning shows what the file held.
    auto warn = [&](const char* member, const std::string& value, const char* repair) {
        Log::Warning(where, " at /", member, ": ", value, " is out of range; ", repair);
    };
    for (auto [member, volume] : {std::pair{"BGMVolume", &BGMVolume}, std::pair{"SEVolume", &SEVolume}}) {
        // The bounds are included: 0 and 1 pass, 1.7 becomes 1 and -0.2 becomes 0.
        if (*volume >= 0 && *volume <= 1) continue;
        warn(member, DumpJson(FloatJson(*volume)), *volume < 0 ? "using 0" : "using 1");
        *volume = *volume < 0 ? 0.0f : 1.0f;
    }
    const int lang = static_cast<int>(language);
    // Korean and Spanish have to stay the lowest and highest languages for this test to accept
    // them all.
    if (lang < static_cast<int>(StringLoader::LanguageSetting::Korean) ||
        lang > static_cast<int>(StringLoader::LanguageSetting::Spanish)) {
        // English: the text column such values were already shown in.
        warn("language", std::to_string(lang), "using English");
        language = StringLoader::LanguageSetting::English;
    }
    if (moveType != MoveType::Joystick && moveType != MoveType::Touch) {
        warn("moveType", std::to_string(static_cast<int>(moveType)), "using two-hand touch");
        moveType = MoveType::Touch;
    }
    const OptionDataParameter defaults;
    const std::pair<const char*, std::string OptionDataParameter::*> bindings[] = {
        {"keyLeft", &OptionDataParameter::keyLeft},
        {"keyRight", &OptionDataParameter::keyRight},
        {"padLeft", &OptionDataParameter::padLeft},
        {"padRight", &OptionDataParameter::padRight},
    };
    for (auto [member, field] : bindings) {
        // The first letter of the member name tells pad bindings from key bindings, so a new entry
        // in the table must start with p exactly when it is a pad's.
        const bool pad = member[0] == 'p';
        if (IsBindable(this->*field, pad)) continue;
        warn(member, "\"" + this->*field + "\"", pad ? "not a pad button; using the default" : "not a key; using the default");
        this->*field = defaults.*field;
    }
}

bool OptionDataParameter::IsBindable(const std::string& source, bool pad) {
    // The back key and the keys the game keeps for itself (focus, debug, fullscreen, screenshot).
    static const std::vector<std::string> kept = {"Escape", "Tab", "Pad_b", "Pad_back", "Pad_guide"};
    if (!Input::IsSourceName(source) || std::find(kept.begin(), kept.end(), source) != kept.end()) return false;
    // Refuses function keys such as F5; the letter F alone is too short to match and stays
    // bindable.
    if (source.size() >= 2 && source[0] == 'F' && std::isdigit(static_cast<unsigned char>(source[1]))) return false;
    const bool isPad = source.rfind("Pad_", 0) == 0;
    // A key is whatever is neither pad nor mouse, so each kind rejects the other's names.
    return pad ? isPad : !isPad && source.rfind("Mouse", 0) != 0;
}

std::vector<std::string> OptionDataParameter::SteeringSources(bool left) const {
    std::vector<std::string> sources = {left ? "LeftArrow" : "RightArrow", left ? "Pad_dpleft" : "Pad_dpright"};
    // A binding equal to a source already listed is not added twice. With the defaults the left
    // side gives LeftArrow, Pad_dpleft, A, Pad_leftshoulder.
    for (const std::string& bound : {left ? keyLeft : keyRight, left ? padLeft : padRight})
        if (std::find(sources.begin(), sources.end(), bound) == sources.end()) sources.push_back(bound);
    return sources;
}

void OptionDataParameter::ApplySteering() const {
    if (!Input::SetButtonSources("Left", SteeringSources(true)) || !Input::SetButtonSources("Right", SteeringSources(false)))
        Log::Warning("options: a steering binding names no input; the defaults stay");
}

std::optional<OptionDataParameter> OptionDataParameter::FromText(const std::string& text, const std::string& where, std::string* error) {
    return RecordFromText<OptionDataParameter>(text, where, error);
}

void to_json(Json& json, const OptionDataParameter& record) { json = record.ToJson(); }

void from_json(const Json& json, OptionDataParameter& record) {
    std::string error;
    auto read = OptionDataParameter::FromJson(json, "record", &error);
    // This conversion hook returns nothing, so failure has to be an exception; record is still
    // untouched at this point.
    if (!read) throw std::invalid_argument(error);
    record = *read;
}

}  // namespace hamroll
