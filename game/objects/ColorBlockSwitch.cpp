#include "game/objects/ColorBlockSwitch.h"

#include "game/core/StageObjects.h"
#include "game/objects/ColorBlock.h"
#include "game/objects/ColorKey.h"

namespace hamroll {

void ColorBlockSwitch::Awake() { StageObjects::Enlist(this); }
void ColorBlockSwitch::OnDestroy() { StageObjects::Delist(this); }

void ColorBlockSwitch::ToggleSwitch(bool value) { def_.isActive = value; }

void ColorBlockSwitch::ToggleColor(ColorType color) {
    for (ColorKey* k : StageObjects::All<ColorKey>())
        if (k->Color() == color) k->ToggleKey(!k->IsActive());
    for (ColorBlock* b : StageObjects::All<ColorBlock>())
        if (b->Color() == color) b->ToggleBlock(!b->IsActive());
    for (ColorBlockSwitch* s : StageObjects::All<ColorBlockSwitch>())
        if (s->Color() == color) s->ToggleSwitch(!s->IsActive());
}

}  // namespace hamroll
