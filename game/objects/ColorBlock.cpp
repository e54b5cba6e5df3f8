#include "game/objects/ColorBlock.h"

#include "game/map/FlagText.h"

namespace hamroll {

void ColorBlock::ToggleBlock(bool value) { isActive = value; }

bool ColorBlock::GetData(std::string& flag) {
    flag = std::to_string(static_cast<int>(color)) + "," + FlagText::FormatBool(isActive);
    return true;
}

bool ColorBlock::SetData(const std::string& flag) {
    FlagText::Fields f(flag);
    int c = 0;
    bool active = true;
    if (!f.Expect(2) || !f.Int(0, c) || !f.Bool(1, active) || c < 0 || c > 2) return false;
    color = static_cast<ColorBlockSwitch::ColorType>(c);
    ToggleBlock(active);
    return true;
}

}  // namespace hamroll
