#include "game/objects/ObjectComponents.h"

#include "engine/core/Templates.h"
#include "game/objects/ColorBlock.h"
#include "game/objects/ColorBlockSwitch.h"
#include "game/objects/ColorKey.h"
#include "game/objects/Door.h"
#include "game/objects/Key.h"
#include "game/objects/KeyEffect.h"
#include "game/objects/Portal.h"
#include "game/objects/TutorialKeyWeb.h"

namespace hamroll::ObjectComponents {

void Register() {
    ComponentRegistry::Register<Key>();
    ComponentRegistry::Register<ColorKey>();
    ComponentRegistry::Register<KeyEffect>();
    ComponentRegistry::Register<Door>();
    ComponentRegistry::Register<Portal>();
    ComponentRegistry::Register<TutorialKeyWeb>();
    ComponentRegistry::Register<ColorBlock>();
    ComponentRegistry::Register<ColorBlockSwitch>();
}

}  // namespace hamroll::ObjectComponents
