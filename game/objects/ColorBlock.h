#pragma once
// A block that a colour switch of its colour turns solid or passable. Its flag text is
// "color,isActive", e.g. 2,False.
#include <string>

#include "engine/core/Object.h"
#include "game/map/IMapSave.h"
#include "game/objects/ColorBlockSwitch.h"

namespace hamroll {

class ColorBlock : public Component, public IMapSave {
    HAMROLL_COMPONENT(ColorBlock)
public:
    ColorBlockSwitch::ColorType color = ColorBlockSwitch::ColorType::RED;
    bool isActive = true;

    ColorBlockSwitch::ColorType Color() const { return color; }
    bool IsActive() const { return isActive; }
    // Solid (true) or passable (false).
    virtual void ToggleBlock(bool value);

    bool GetData(std::string& flag) override;
    bool SetData(const std::string& flag) override;
};

}  // namespace hamroll
