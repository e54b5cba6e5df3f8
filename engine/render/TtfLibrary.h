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

// Every SDL_ttf function the engine calls.
#define HAMROLL_TTF_FUNCTIONS(X)                                                                  \
    X(TTF_, Init) X(TTF_, Quit) X(TTF_, OpenFontIndex) X(TTF_, OpenFontIndexRW) X(TTF_, CloseFont) \
    X(TTF_, SetFontSize) X(TTF_, SetFontStyle) X(TTF_, SetFontOutline) X(TTF_, SetFontHinting)     \
    X(TTF_, SizeUTF8) X(TTF_, FontLineSkip) X(TTF_, FontHeight) X(TTF_, RenderUTF8_Blended)

struct TtfFunctions {
    HAMROLL_TTF_FUNCTIONS(HAMROLL_LATE_SLOT)
};

LateTable<TtfFunctions>& TtfLibrary();
inline const TtfFunctions& ttf() { return TtfLibrary().table(); }

}  // namespace hamroll
