#include "engine/audio/MixerLibrary.h"

namespace hamroll {

LateTable<MixerFunctions>& MixerLibrary() {
    static LateTable<MixerFunctions> library("libSDL2_mixer-2.0.so.0", "Mix_", "playing silently",
                                             [](MixerFunctions& table, LateLibrary::Resolver& find) {
#define HAMROLL_MIXER_BIND(name) find(table.name, #name);
                                                 HAMROLL_MIXER_FUNCTIONS(HAMROLL_MIXER_BIND)
#undef HAMROLL_MIXER_BIND
                                             });
    return library;
}

}  // namespace hamroll
