/*
 * Hands this folder's four component types to the registry, which has to happen before a template
 * naming one of them is built.
 */
#include "game/data/DataComponents.h"

#include "engine/core/Templates.h"
#include "game/data/FontChanger.h"
#include "game/data/FontLibrary.h"
#include "game/data/TableManager.h"
#include "game/data/TextLocalizer.h"

namespace hamroll {

void RegisterDataComponents() {
    ComponentRegistry::Register<TableManager>();
    ComponentRegistry::Register<FontLibrary>();
    ComponentRegistry::Register<TextLocalizer>();
    ComponentRegistry::Register<FontChanger>();
}

}  // namespace hamroll
