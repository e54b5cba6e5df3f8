#pragma once
// The interface's sound effects, played when a sound manager exists.
#include "game/sound/SoundManager.h"

namespace hamroll {

inline void PlayUISE(SoundLibrary::SE se) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SoundLibrary::GROUP::SFX, se);
}

}  // namespace hamroll
