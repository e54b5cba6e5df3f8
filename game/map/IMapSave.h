#pragma once
// Components that keep parameters in a map's flag text implement this. The flag text wraps
// each component's value as "ClassName!value", entries joined by "*" (see FlagText); the
// value's own layout is listed in FlagLayout.
#include <string>

namespace hamroll {

class IMapSave {
public:
    virtual ~IMapSave() = default;
    // Writes the component's current parameters as its value text; true on success.
    // The map compiler writes the same text (FlagLayout), so the two can be compared.
    virtual bool GetData(std::string& flag) = 0;
    // Reads a value text and applies it; false when it does not parse (the object is then
    // skipped by the stage builder). Use FlagText::Fields to read it.
    virtual bool SetData(const std::string& flag) = 0;
};

}  // namespace hamroll
