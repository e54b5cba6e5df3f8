/*
 * Passes registration on to the kind list, which names every component.
 */
#include "game/objects/ObjectComponents.h"

#include "game/objects/ObjectKinds.h"

namespace hamroll::ObjectComponents {

void Register() { ObjectKinds::RegisterComponents(); }

}  // namespace hamroll::ObjectComponents
