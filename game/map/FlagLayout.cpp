#include "game/map/FlagLayout.h"

#include "game/map/FlagText.h"

namespace hamroll {

namespace {
using T = FlagLayout::Type;

// Colours of keys, blocks and switches: RED 0, GREEN 1, BLUE 2. Portals: RED 0, BLUE 1.
// Tutorial arrows: BLUE 0, GREEN 1.
const std::vector<FlagLayout> kLayouts = {
    {"Door", ",", {{"DoorIndex", T::Int}}},
    {"ColorKey", ",", {{"color", T::Int, false, 0, 2}, {"isActive", T::Bool}}},
    {"Portal", ",", {{"portalIndex", T::Int}, {"portalDestination", T::Int}, {"color", T::Int, true, 0, 1}}},
    {"ColorBlock", ",", {{"color", T::Int, false, 0, 2}, {"isActive", T::Bool}}},
    {"ColorBlockSwitch", ",", {{"color", T::Int, false, 0, 2}, {"isActive", T::Bool}}},
    {"MovingObject", ",", {{"speedX", T::Float}, {"speedY", T::Float}}},
    {"MovingSpike", ",", {{"speedX", T::Float}, {"speedY", T::Float}}},
    {"Spike", ",", {{"isBurrowed", T::Bool}, {"toggleDelay", T::Float}, {"startingToggleDelay", T::Float}}},
    {"WaterDrop", ",", {{"dropDelay", T::Float}, {"startDelay", T::Float}}},
    {"ElectricTurret", ",",
     {{"electricLength", T::Int, false, 0, 64}, {"electricStartDelay", T::Float}, {"electricRemainTime", T::Float},
      {"electricDelay", T::Float}}},
    {"BulletGenerator", ",", {{"shotDelay", T::Float}, {"startDelay", T::Float}, {"speed", T::Float}, {"direction", T::Float}}},
    {"Monster_RangeAttack", ", ", {{"hspeed", T::Float}, {"fireStartDelay", T::Float}}},
    {"Monster_Scorpion", ", ", {{"hspeed", T::Float}, {"fireStartDelay", T::Float}}},
    {"Monster_Slime", ",", {{"hspeed", T::Float}, {"IsGuideOn", T::Bool, true}}},
    {"Monster_Snail", ",", {{"hspeed", T::Float}}},
    {"TutorialArrow", ",", {{"arrowType", T::Int, false, 0, 1}}},
    {"TutorialGuideTrigger", ",", {{"tutorialIndex", T::Int, false, 0, 99}}},
};

const char* TypeText(T type) {
    switch (type) {
        case T::Int: return "an integer";
        case T::Float: return "a number";
        case T::Bool: return "True or False";
    }
    return "";
}
}  // namespace

const std::vector<FlagLayout>& FlagLayout::All() { return kLayouts; }

const FlagLayout* FlagLayout::Find(std::string_view className) {
    for (const FlagLayout& layout : kLayouts)
        if (className == layout.className) return &layout;
    return nullptr;
}

int FlagLayout::FieldIndex(std::string_view name) const {
    for (size_t i = 0; i < fields.size(); ++i)
        if (name == fields[i].name) return static_cast<int>(i);
    return -1;
}

bool FlagLayout::CheckField(size_t index, const std::string& text, std::string* normal, std::string* error) const {
    const Field& field = fields.at(index);
    auto fail = [&](const std::string& problem) {
        if (error) *error = std::string(className) + "." + field.name + " " + problem;
        return false;
    };
    switch (field.type) {
        case T::Int: {
            int v = 0;
            if (!FlagText::ParseInt(text, v)) return fail("\"" + text + "\" should be " + TypeText(field.type));
            if (field.min < field.max && (v < field.min || v > field.max))
                return fail(std::to_string(v) + " is outside " + std::to_string(field.min) + ".." + std::to_string(field.max));
            if (normal) *normal = std::to_string(v);
            return true;
        }
        case T::Float: {
            float v = 0;
            if (!FlagText::ParseFloat(text, v)) return fail("\"" + text + "\" should be " + TypeText(field.type));
            if (normal) *normal = FlagText::FormatFloat(v);
            return true;
        }
        case T::Bool: {
            bool v = false;
            if (!FlagText::ParseBool(text, v)) return fail("\"" + text + "\" should be " + TypeText(field.type));
            if (normal) *normal = FlagText::FormatBool(v);
            return true;
        }
    }
    return false;
}

bool FlagLayout::Check(const std::string& value, std::string* error) const {
    FlagText::Fields parts(value);
    size_t required = 0;
    for (const Field& f : fields)
        if (!f.optional) ++required;
    if (parts.Count() < required || parts.Count() > fields.size()) {
        if (error) {
            *error = std::string(className) + " takes ";
            *error += required == fields.size() ? std::to_string(required)
                                                 : std::to_string(required) + " to " + std::to_string(fields.size());
            *error += " fields, \"" + value + "\" has " + std::to_string(parts.Count());
        }
        return false;
    }
    for (size_t i = 0; i < parts.Count(); ++i)
        if (!CheckField(i, parts.Text(i), nullptr, error)) return false;
    return true;
}

std::string FlagLayout::Write(const std::vector<std::string>& fieldTexts) const {
    std::string out;
    for (size_t i = 0; i < fieldTexts.size() && i < fields.size(); ++i) {
        std::string normal = fieldTexts[i];
        CheckField(i, fieldTexts[i], &normal, nullptr);
        if (i) out += separator;
        out += normal;
    }
    return out;
}

}  // namespace hamroll
