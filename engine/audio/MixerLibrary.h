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

// Every SDL_mixer function the engine calls, by its name without "Mix_".
#define HAMROLL_MIXER_FUNCTIONS(X)                                                                \
    X(OpenAudio) X(CloseAudio) X(QuerySpec) X(AllocateChannels) X(PlayChannel) X(Playing)        \
    X(HaltChannel) X(Pause) X(Resume) X(Volume) X(QuickLoad_RAW) X(FreeChunk) X(RegisterEffect) \
    X(UnregisterEffect)

struct MixerFunctions {
#define HAMROLL_MIXER_SLOT(name) decltype(&::Mix_##name) name = nullptr;
    HAMROLL_MIXER_FUNCTIONS(HAMROLL_MIXER_SLOT)
#undef HAMROLL_MIXER_SLOT
};

LateTable<MixerFunctions>& MixerLibrary();
inline const MixerFunctions& mixer() { return MixerLibrary().table(); }

}  // namespace hamroll
