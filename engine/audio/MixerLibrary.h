#pragma once
// SDL_mixer, opened at run time on a worker thread (engine/core/LateLibrary.h) rather than
// linked: it pulls in a score of codec libraries the game never uses, and loading them would
// delay every start. The header still gives its types and constants.
//
// MixerLibrary().Start() early in main; MixerLibrary().Wait() before the first use (one log
// line when it is missing: the game then plays silently). Then mixer() calls the library:
//   mixer().PlayChannel(channel, chunk, 0);
#include <SDL_mixer.h>

#include "engine/core/LateLibrary.h"

namespace hamroll {

// Every SDL_mixer function the engine calls.
#define HAMROLL_MIXER_FUNCTIONS(X)                                                               \
    X(Mix_, OpenAudio) X(Mix_, CloseAudio) X(Mix_, QuerySpec) X(Mix_, AllocateChannels)         \
    X(Mix_, PlayChannel) X(Mix_, Playing) X(Mix_, HaltChannel) X(Mix_, Pause) X(Mix_, Resume)   \
    X(Mix_, Volume) X(Mix_, QuickLoad_RAW) X(Mix_, FreeChunk) X(Mix_, RegisterEffect)           \
    X(Mix_, UnregisterEffect)

struct MixerFunctions {
    HAMROLL_MIXER_FUNCTIONS(HAMROLL_LATE_SLOT)
};

LateTable<MixerFunctions>& MixerLibrary();
inline const MixerFunctions& mixer() { return MixerLibrary().table(); }

}  // namespace hamroll
