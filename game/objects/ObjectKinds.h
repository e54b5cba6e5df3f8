#pragma once
// The placed kinds of game/objects, one entry each. ObjectComponents::Register makes their
// components known to templates; the map tools, which link no game code, take only their flag
// layouts (RegisterLayouts is header-only for that reason).
#include "game/map/FlagKind.h"
#include "game/monsters/MonsterKinds.h"
#include "game/objects/BulletGenerator.h"
#include "game/objects/ColorBlock.h"
#include "game/objects/ColorBlockSwitch.h"
#include "game/objects/ColorKey.h"
#include "game/objects/Door.h"
#include "game/objects/ElectricTurret.h"
#include "game/objects/Fan.h"
#include "game/objects/HurtObject.h"
#include "game/objects/JointSetter.h"
#include "game/objects/JumpObject.h"
#include "game/objects/Key.h"
#include "game/objects/KeyEffect.h"
#include "game/objects/MovingObject.h"
#include "game/objects/Portal.h"
#include "game/objects/Tentacle.h"
#include "game/objects/TentacleSegment.h"
#include "game/objects/TutorialArrow.h"
#include "game/objects/TutorialGuideTrigger.h"
#include "game/objects/TutorialKeyWeb.h"
#include "game/objects/WaterDrop.h"

namespace hamroll {

using ObjectKinds = KindList<Key, ColorKey, KeyEffect, Door, Portal, TutorialKeyWeb, ColorBlock, ColorBlockSwitch, JumpObject,
                             Mushroom, HurtObject, Spike, MovingObject, MovingSpike,
                             OneWayPlatform, Fan, BulletGenerator, ElectricTurret, WaterDrop, Tentacle,
                             TentacleSegment, TentacleFollower, JointSetter, TutorialArrow, TutorialGuideTrigger>;

// Every placed kind of the game (PlacedKinds) is listed in game/boss/BossKinds.h, the top of the
// kind lists.

}  // namespace hamroll
