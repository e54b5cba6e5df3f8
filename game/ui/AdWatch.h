#pragma once
// How both ad offers (the clear popup's double coins, the main menu's free seeds) run an ad:
// the picture fades to black behind the loading indicator, 1.5 s of real time later the ad
// service is asked (TimeCheckManager::ShowAdNow), and once the ad has closed, or could not be
// shown, the picture fades back in and the indicator goes. `shown` tells which.
#include "engine/core/Sequence.h"

namespace hamroll {

Sequence WatchRewardAd(bool& shown);
// The picture back and the indicator gone: how an ad run ends, also one cut short (its popup
// closed under it).
void EndRewardAd();

}  // namespace hamroll
