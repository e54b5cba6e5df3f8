#pragma once
// SDL_ttf, opened at run time on a worker thread (engine/core/LateLibrary.h) rather than
// linked, so loading it and its shaping libraries overlaps the start. The header still gives
// its types and constants.
//
// TtfLibrary().Start() early in main; TtfLibrary().Wait() before the first use (one log line
// when it is missing: text is then not drawn). Then ttf() calls the library:
//   ttf().SizeUTF8(font, text, &w, &h);
#include <SDL_ttf.h>

#include "engine/core/LateLibrary.h"

namespace hamroll {

// Every SDL_ttf function the engine calls, by its name without "TTF_".
#define HAMROLL_TTF_FUNCTIONS(X)                                                                  \
    X(Init) X(Quit) X(OpenFontIndex) X(OpenFontIndexRW) X(CloseFont) X(SetFontSize) X(SetFontStyle) \
    X(SetFontOutline) X(SetFontHinting) X(SizeUTF8) X(FontLineSkip) X(FontHeight) X(RenderUTF8_Blended)

struct TtfFunctions {
#define HAMROLL_TTF_SLOT(name) decltype(&::TTF_##name) name = nullptr;
    HAMROLL_TTF_FUNCTIONS(HAMROLL_TTF_SLOT)
#undef HAMROLL_TTF_SLOT
};

LateTable<TtfFunctions>& TtfLibrary();
inline const TtfFunctions& ttf() { return TtfLibrary().table(); }

}  // namespace hamroll
