#pragma once
// Reading the authored values render components share: {x,y} vectors and "#RRGGBB[AA]"
// colours. Like JsonReader::Read, a missing member keeps the field and a bad one is reported.
#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace hamroll {

// {x, y} with numbers; false (out unchanged) for anything else.
inline bool ParseVector2(const Json& v, Vector2& out) {
    if (!v.is_object() || !v.contains("x") || !v.contains("y") || !v["x"].is_number() || !v["y"].is_number()) return false;
    out = {v["x"].get<float>(), v["y"].get<float>()};
    return true;
}

inline bool ReadVector2(JsonReader& in, const char* name, Vector2& field) {
    const Json* v = in.Get(name);
    if (!v) return true;
    if (!ParseVector2(*v, field)) {
        in.Fail(name, "must be {\"x\": number, \"y\": number}");
        return false;
    }
    return true;
}

inline bool ReadColor(JsonReader& in, const char* name, Color& field) {
    const Json* v = in.Get(name);
    if (!v) return true;
    Color c;
    if (!v->is_string() || !Color::FromHex(v->get<std::string>().c_str(), c)) {
        in.Fail(name, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return false;
    }
    field = c;
    return true;
}

}  // namespace hamroll
