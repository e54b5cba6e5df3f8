#pragma once
// Small things the boss devices share: the stage's bullet pool and effects, and the authored
// bullet and effect type names.
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "game/monsters/BulletLibrary.h"
#include "game/monsters/EffectLibrary.h"

namespace hamroll {

class BulletBase;
class BulletPool;

namespace BossDevice {
// The game scene's pool; null outside a run.
BulletPool* Pool();
// One bullet from the stage's pool; null without one.
BulletBase* Shoot(BulletLibrary::BulletType type, float speed, float direction, Vector3 from);
// One effect from the stage's effects, unless NONE or there are none.
void Effect(EffectLibrary::EffectType type, Vector3 at);
// `count` bullets at `speed` from `from`, evenly round the circle starting at 0 degrees.
void Ring(int count, float speed, Vector3 from);
// Reads a bullet / effect type by name from member `name`; a bad name is reported and the
// field kept.
void ReadBulletType(JsonReader& in, const char* name, BulletLibrary::BulletType& field);
void ReadEffectType(JsonReader& in, const char* name, EffectLibrary::EffectType& field);
// The game is paused (the pause popup); false outside a run.
bool IsPause();
}  // namespace BossDevice

}  // namespace hamroll
