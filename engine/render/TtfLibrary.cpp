#include "engine/render/TtfLibrary.h"

namespace hamroll {

LateTable<TtfFunctions>& TtfLibrary() {
    static LateTable<TtfFunctions> library("libSDL2_ttf-2.0.so.0", "TTF_", "text is not drawn",
                                           [](TtfFunctions& table, LateLibrary::Resolver& find) {
#define HAMROLL_TTF_BIND(name) find(table.name, #name);
                                               HAMROLL_TTF_FUNCTIONS(HAMROLL_TTF_BIND)
#undef HAMROLL_TTF_BIND
                                           });
    return library;
}

}  // namespace hamroll
