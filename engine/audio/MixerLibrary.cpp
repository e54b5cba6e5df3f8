#include "engine/audio/MixerLibrary.h"

#include "engine/core/LateLibrary.h"

namespace hamroll {
namespace {

MixerFunctions functions;

LateLibrary& Library() {
    static LateLibrary library("libSDL2_mixer-2.0.so.0", "playing silently", [](LateLibrary::Resolver& find) {
        bool ok = true;
#define HAMROLL_MIXER_BIND(name) ok = find(functions.name, "Mix_" #name) && ok;
        HAMROLL_MIXER_FUNCTIONS(HAMROLL_MIXER_BIND)
#undef HAMROLL_MIXER_BIND
        return ok;
    });
    return library;
}

}  // namespace

void StartLoadingMixer() { Library().Start(); }
bool MixerLoaded() { return Library().Wait(); }
const MixerFunctions& mixer() { return functions; }

}  // namespace hamroll
