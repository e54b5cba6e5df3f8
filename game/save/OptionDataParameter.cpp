#include "game/save/OptionDataParameter.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"

#include "game/save/RecordReader.h"

namespace hamroll {

OptionDataParameter::OptionDataParameter() { moveType = MoveType::Touch; }

Json OptionDataParameter::ToJson() const {
    Json j = Json::object();
    j["BGMVolume"] = FloatJson(BGMVolume);
    j["SEVolume"] = FloatJson(SEVolume);
    j["language"] = static_cast<int>(language);
    j["moveType"] = static_cast<int>(moveType);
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
    int32_t language = static_cast<int32_t>(r.language);
    int32_t moveType = static_cast<int32_t>(r.moveType);
    in.Float("BGMVolume", r.BGMVolume);
    in.Float("SEVolume", r.SEVolume);
    in.Int("language", language);
    in.Int("moveType", moveType);
    if (!in.Ok()) {
        if (error) *error = in.Error();
        return std::nullopt;
    }
    r.language = static_cast<StringLoader::LanguageSetting>(language);
    r.moveType = static_cast<MoveType>(moveType);
    return r;
}

void OptionDataParameter::RepairRanges(const std::string& where) {
    auto warn = [&](const char* member, const std::string& value, const char* repair) {
        Log::Warning(where, " at /", member, ": ", value, " is out of range; ", repair);
    };
    for (auto [member, volume] : {std::pair{"BGMVolume", &BGMVolume}, std::pair{"SEVolume", &SEVolume}}) {
        if (*volume >= 0 && *volume <= 1) continue;
        warn(member, DumpJson(FloatJson(*volume)), *volume < 0 ? "using 0" : "using 1");
        *volume = *volume < 0 ? 0.0f : 1.0f;
    }
    const int lang = static_cast<int>(language);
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
}

std::optional<OptionDataParameter> OptionDataParameter::FromText(const std::string& text, const std::string& where, std::string* error) {
    return RecordFromText<OptionDataParameter>(text, where, error);
}

void to_json(Json& json, const OptionDataParameter& record) { json = record.ToJson(); }

void from_json(const Json& json, OptionDataParameter& record) {
    std::string error;
    auto read = OptionDataParameter::FromJson(json, "record", &error);
    if (!read) throw std::invalid_argument(error);
    record = *read;
}

}  // namespace hamroll
