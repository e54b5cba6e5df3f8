#pragma once
// Inline formatting for its object's Text element: the Text gives the font, base size,
// colour, outline, alignment, line spacing and wrapping (so the font library's styles and the
// string table reach it as usual); RichText draws the Text's string with these tags and
// switches the plain drawing off:
//   <b>..</b>   bold          <color=#RRGGBB[AA]>..</color>   colour
//   <size=N>..</size>   size in interface units     "\n" a line break
// Tags nest; an unknown or unclosed tag is drawn as it stands. Lines wrap at spaces and
// between CJK characters; pieces of different sizes share a baseline.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/FontCache.h"
#include "engine/render/ScreenElement.h"

namespace hamroll {

class Text;

class RichText : public Component, public ScreenElement {
    HAMROLL_COMPONENT(RichText)
public:
    struct Span {
        std::string text;
        Color color;
        int size = 0;  // interface units
        bool bold = false;
    };
    // The markup read into styled spans (texts without tags; "\n" kept as text).
    static std::vector<Span> Parse(const std::string& markup, Color color, int size, bool bold);

    void Awake() override;
    void DrawScreen(const ScreenPass& pass, const RectTransform& rt) override;

private:
    struct Piece {
        std::string text;
        FontKey key;
        Color color;
        float x = 0, width = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0, height = 0, ascent = 0;
    };
    void Build(const Text& text, float scale, float width);

    std::string builtFor_;
    float builtScale_ = 0, builtWidth_ = -1;
    std::vector<Line> lines_;
};

}  // namespace hamroll
