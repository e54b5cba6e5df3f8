/*
 * One function-local table serves every caller; the lambda binds each function listed in
 * HAMROLL_TTF_FUNCTIONS into it.
 */
#include "engine/render/TtfLibrary.h"

namespace hamroll {

LateTable<TtfFunctions>& TtfLibrary() {
    static LateTable<TtfFunctions> library(
        "libSDL2_ttf-2.0.so.0", "text is not drawn",
        [](TtfFunctions& table, LateLibrary::Resolver& find) { HAMROLL_TTF_FUNCTIONS(HAMROLL_LATE_BIND) });
    return library;
}

}  // namespace hamroll
