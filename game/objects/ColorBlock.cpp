#include "game/objects/ColorBlock.h"

#include "game/core/StageObjects.h"

namespace hamroll {

void ColorBlock::Awake() { StageObjects::Enlist(this); }
void ColorBlock::OnDestroy() { StageObjects::Delist(this); }

void ColorBlock::ToggleBlock(bool value) { def_.isActive = value; }

}  // namespace hamroll
