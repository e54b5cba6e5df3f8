#include "engine/render/TtfLibrary.h"

#include "engine/core/LateLibrary.h"

namespace hamroll {
namespace {

TtfFunctions functions;

LateLibrary& Library() {
    static LateLibrary library("libSDL2_ttf-2.0.so.0", "text is not drawn", [](LateLibrary::Resolver& find) {
        bool ok = true;
#define HAMROLL_TTF_BIND(name) ok = find(functions.name, "TTF_" #name) && ok;
        HAMROLL_TTF_FUNCTIONS(HAMROLL_TTF_BIND)
#undef HAMROLL_TTF_BIND
        return ok;
    });
    return library;
}

}  // namespace

void StartLoadingTtf() { Library().Start(); }
bool TtfLoaded() { return Library().Wait(); }
const TtfFunctions& ttf() { return functions; }

}  // namespace hamroll
