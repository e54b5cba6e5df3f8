#pragma once
// Fonts and rendered text runs for Text and the debug overlay.
//
// A font is a file (absolute path, or relative to the assets folder, then to the working
// folder) and a face index inside it (.ttc collections). A font that cannot be opened is
// reported once and replaced by the first default face that opens (Noto Sans CJK, which
// covers every language the game ships, then DejaVu Sans).
//
// A run is one line of text rendered in white (the fill, and the outline ring when asked
// for); drawers colour it with a colour mod, so a colour change costs nothing. Runs not drawn
// for a couple of seconds are dropped at the end of a frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace hamroll {

struct FontKey {
    std::string path;
    int faceIndex = 0;
    int pixelSize = 16;
    bool bold = false;
    auto operator<=>(const FontKey&) const = default;
};

struct TextRun {
    TextureRef fill;     // white glyphs
    TextureRef outline;  // white ring `outlinePx` wide around them, or null
    int outlinePx = 0;
    int width = 0, height = 0;  // of the fill
};

class FontCache {
public:
    // The opened font (or a default face); null only when no font at all can be opened.
    static TTF_Font* Font(const FontKey& key);
    // One rendered line; null for an empty line or when no font or window is there.
    static const TextRun* Run(const FontKey& key, const std::string& line, int outlinePx);

    // Width in pixels of one line.
    static int MeasureWidth(const FontKey& key, const std::string& line);
    static int LineHeight(const FontKey& key);   // distance between baselines
    static int FontHeight(const FontKey& key);   // height of one rendered line

    // Splits text into lines at "\n" and, when maxWidth > 0, where a line would grow wider than
    // maxWidth pixels: at spaces (which are dropped at the break), or between CJK characters
    // (not before closing or after opening punctuation). A word wider than the line is split.
    static std::vector<std::string> Layout(const FontKey& key, const std::string& text, int maxWidth);

    // The default faces, in the order they are tried.
    static const std::vector<std::string>& DefaultFonts();

    // Drops runs not used for a while; the renderer calls it once per drawn frame.
    static void EndFrame();
    static size_t RunCount();
    // Frees every run (the window is closing) and closes every font, then lets go of the font
    // library; the next use starts it again.
    static void Clear();
};

}  // namespace hamroll
