#pragma once
// A colour switch: pressing it flips every colour key, block and switch of its colour (through
// MapManager::ToggleBlock). Its flag text is "color,isActive", e.g. 0,True.
#include <string>

#include "engine/core/Object.h"
#include "game/map/IMapSave.h"

namespace hamroll {

class ColorBlockSwitch : public Component, public IMapSave {
    HAMROLL_COMPONENT(ColorBlockSwitch)
public:
    // Colours of keys, blocks and switches; each also carries a symbol in its art.
    enum class ColorType : int { RED = 0, GREEN = 1, BLUE = 2 };

    ColorType color = ColorType::RED;
    bool isActive = true;

    ColorType Color() const { return color; }
    bool IsActive() const { return isActive; }
    // Shows the pressed (false) or raised (true) look.
    virtual void ToggleSwitch(bool value);

    bool GetData(std::string& flag) override;
    bool SetData(const std::string& flag) override;
};

}  // namespace hamroll
