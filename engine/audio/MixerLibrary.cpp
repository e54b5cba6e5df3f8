/*
 * Holds the program's single SDL_mixer function table, created on the first call and shared by
 * every caller.
 */
#include "engine/audio/MixerLibrary.h"

namespace hamroll {

LateTable<MixerFunctions>& MixerLibrary() {
    static LateTable<MixerFunctions> library(
        "libSDL2_mixer-2.0.so.0", "playing silently",
        [](MixerFunctions& table, LateLibrary::Resolver& find) { HAMROLL_MIXER_FUNCTIONS(HAMROLL_LATE_BIND) });
    return library;
}

}  // namespace hamroll
