#pragma once
// The placed kinds of game/objects, one entry each. ObjectComponents::Register makes their
// components known to templates; the map tools, which link no game code, take only their flag
// layouts (RegisterLayouts is header-only for that reason).
#include "game/map/FlagKind.h"
#include "game/objects/ColorBlock.h"
#include "game/objects/ColorBlockSwitch.h"
#include "game/objects/ColorKey.h"
#include "game/objects/Door.h"
#include "game/objects/Key.h"
#include "game/objects/KeyEffect.h"
#include "game/objects/Portal.h"
#include "game/objects/TutorialKeyWeb.h"

namespace hamroll {

template <class... Kinds> struct KindList {
    static void RegisterComponents() { (RegisterKind<Kinds>(), ...); }
    static void RegisterLayouts() { (RegisterLayout<Kinds>(), ...); }
    // Calls f.template operator()<Kind>() for each kind, in order.
    template <class F> static void ForEach(F&& f) { (f.template operator()<Kinds>(), ...); }
};

using ObjectKinds = KindList<Key, ColorKey, KeyEffect, Door, Portal, TutorialKeyWeb, ColorBlock, ColorBlockSwitch>;

}  // namespace hamroll
