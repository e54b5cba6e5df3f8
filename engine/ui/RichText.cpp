/*
 * Draws a Text's string with inline styling in three steps: Parse turns the markup into spans of
 * one style, Build measures words and sets them into lines, and DrawScreen places the lines in the
 * box and draws each piece from the font cache. The lines are kept between frames and rebuilt when
 * the string, scale or width differs from the last Build. Awake disables the Text component, which
 * still supplies the string and settings.
 */
#include "engine/ui/RichText.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/render/Text.h"

namespace hamroll {

namespace {

// Without a fourth pair alpha stays 1: #FF8000 gives red 1, green 128 / 255, blue 0. The output is
// written only on success.
bool ParseHex(const std::string& hex, Color& out) {
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return false;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < hex.size(); i += 2, ++k) {
        char* end = nullptr;
        std::string pair = hex.substr(i, 2);
        long v = std::strtol(pair.c_str(), &end, 16);
        // strtol stops at the first character that is no hex digit, so anything left over rejects
        // the colour.
        if (*end) return false;
        c[k] = v / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// The length of the UTF-8 character starting at s[i], and whether it is a CJK character
// (lines may break before and after it).
size_t CharLength(const std::string& s, size_t i, bool& cjk) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 0xE4 >> 4 is 14, so three bytes. A stray
    // continuation byte counts as one, so the caller still moves on, and the clamp below keeps a
    // character cut short inside the string.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    n = std::min(n, s.size() - i);
    cjk = n >= 3;  // U+0800 and up: CJK scripts, kana, hangul and their punctuation
    return n;
}

// Clamped before scaling, so a value outside 0 to 1 does not wrap round in the byte.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// `centre`: the text box's centre (SDL pixels), which the pass's turn is about.
void DrawRun(const ScreenPass& pass, const TextureRef& tex, float x, float yTop, Color color, Vector2 centre) {
    Color c = pass.Apply(color);
    // Tested after pass.Apply, so a run that the pass has faded out entirely is skipped too.
    if (!tex || !tex->sdl || c.a <= 0) return;
    // SDL keeps these settings on the texture, so they are set for every copy.
    SDL_SetTextureColorMod(tex->sdl, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(tex->sdl, Channel(c.a));
    SDL_FRect dst{std::round(x), std::round(yTop), static_cast<float>(tex->width), static_cast<float>(tex->height)};
    pass.Copy(tex->sdl, nullptr, dst, centre);
}

}  // namespace

// Colours and sizes are stacks with the base style at the bottom. A closing tag with nothing open
// is treated as unknown, so the base is never popped and back() is valid throughout. Each style
// change flushes first, so the text read so far keeps its old style.
std::vector<RichText::Span> RichText::Parse(const std::string& markup, Color color, int size, bool bold) {
    std::vector<Span> out;
    std::vector<Color> colors{color};
    std::vector<int> sizes{size};
    // A depth rather than a flag, so nested bold needs as many closing tags; a bold base starts at
    // 1 and cannot be closed.
    int boldDepth = bold ? 1 : 0;
    std::string run;
    auto flush = [&] {
        if (run.empty()) return;
        out.push_back({run, colors.back(), sizes.back(), boldDepth > 0});
        run.clear();
    };
    for (size_t i = 0; i < markup.size();) {
        if (markup[i] == '<') {
            size_t close = markup.find('>', i);
            if (close != std::string::npos) {
                std::string tag = markup.substr(i + 1, close - i - 1);
                bool known = true;
                Color c;
                if (tag == "b") { flush(); ++boldDepth; }
                else if (tag == "/b" && boldDepth > (bold ? 1 : 0)) { flush(); --boldDepth; }
                else if (tag.rfind("color=", 0) == 0 && ParseHex(tag.substr(6), c)) { flush(); colors.push_back(c); }
                else if (tag == "/color" && colors.size() > 1) { flush(); colors.pop_back(); }
                else if (tag.rfind("size=", 0) == 0 && std::atoi(tag.c_str() + 5) > 0) { flush(); sizes.push_back(std::atoi(tag.c_str() + 5)); }
                else if (tag == "/size" && sizes.size() > 1) { flush(); sizes.pop_back(); }
                else known = false;
                // For an unknown tag only the '<' is added as text and the scan goes on right
                // after it, so a valid tag that follows inside is still read.
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        run += markup[i++];
    }
    flush();
    return out;
}

void RichText::Awake() {
    if (auto* text = GetComponent<Text>()) text->SetEnabled(false);
}

void RichText::Build(const Text& text, float scale, float width) {
    // DrawScreen compares these three values to decide whether the lines still hold.
    builtFor_ = text.text();
    builtScale_ = scale;
    builtWidth_ = width;
    // Starts with one empty line, so lines_.back() is valid from the first piece on.
    lines_.assign(1, {});
    // A box with no room left after the outline turns wrapping off.
    const bool wrap = text.wrap() && width > 0;
    auto keyFor = [&](const Span& s) {
        return FontKey{text.fontPath(), text.fontFaceIndex(), std::max(1, static_cast<int>(std::lround(s.size * scale))), s.bold};
    };
    auto newLine = [&] { lines_.emplace_back(); };
    auto place = [&](const std::string& word, const Span& span, bool breakable) {
        FontKey key = keyFor(span);
        float w = static_cast<float>(FontCache::MeasureWidth(key, word));
        Line* line = &lines_.back();
        bool isSpace = word == " ";
        // With a width of 100, a line at 80 and a word of 30 make 110, so the word starts the next
        // line. A word wider than the box stays whole, as a line of zero width does not break.
        if (wrap && breakable && line->width > 0 && line->width + w > width) {
            newLine();
            line = &lines_.back();
            if (isSpace) return;  // a space at a break is dropped
        }
        // Neighbouring pieces of one style join into one run.
        if (!line->pieces.empty() && line->pieces.back().key == key && line->pieces.back().color == span.color) {
            Piece& p = line->pieces.back();
            p.text += word;
            // Measured again as a whole, since kerning can make joined text differ from the sum of
            // its parts.
            p.width = static_cast<float>(FontCache::MeasureWidth(key, p.text));
        } else {
            line->pieces.push_back({word, key, span.color, line->width, w});
        }
        line->width = line->pieces.back().x + line->pieces.back().width;
        line->height = std::max(line->height, FontCache::LineHeight(key) * text.lineSpacing());
        // DrawScreen uses the same 0.8 of the font height; the two must agree for baselines to
        // line up.
        line->ascent = std::max(line->ascent, FontCache::FontHeight(key) * 0.8f);
    };
    for (const Span& span : Parse(text.text(), text.color(), text.fontSize(), text.bold())) {
        std::string word;
        auto flushWord = [&] {
            if (!word.empty()) place(word, span, true);
            word.clear();
        };
        for (size_t i = 0; i < span.text.size();) {
            bool cjk = false;
            size_t n = CharLength(span.text, i, cjk);
            std::string ch = span.text.substr(i, n);
            i += n;
            if (ch == "\n") {
                flushWord();
                newLine();
            } else if (ch == " ") {
                flushWord();
                place(" ", span, true);
            } else if (cjk) {
                flushWord();
                place(ch, span, true);
            } else {
                word += ch;
            }
        }
        // A word also ends with its span, so one that changes style midway is placed in parts and
        // may break there.
        flushWord();
    }
    for (Line& line : lines_) {
        // Trailing spaces take no room in the alignment.
        while (!line.pieces.empty() && line.pieces.back().text == " ") line.pieces.pop_back();
        line.width = line.pieces.empty() ? 0 : line.pieces.back().x + line.pieces.back().width;
        // A line on which nothing was placed takes the base font's height, so blank lines keep
        // their room.
        if (line.height <= 0) line.height = FontCache::LineHeight(keyFor({"", text.color(), text.fontSize(), text.bold()}));
        if (line.ascent <= 0) line.ascent = line.height * 0.8f;
    }
}

void RichText::DrawScreen(const ScreenPass& pass, const RectTransform& rt) {
    auto* text = GetComponent<Text>();
    if (!text || text->text().empty()) return;
    Canvas* canvas = rt.canvas();
    float scale = (canvas ? canvas->scaleFactor() : 1.0f) * pass.scale();
    Rect box = pass.Map(rt.ScreenRect());
    int outline = text->hasOutline() ? std::max(1, static_cast<int>(std::lround(text->outlineWidth() * scale))) : 0;
    // The outline takes room on both sides: a box 200.6 wide with a 2 pixel outline wraps at 196.
    float width = std::floor(box.width) - 2 * outline;
    if (builtFor_ != text->text() || builtScale_ != scale || builtWidth_ != width) Build(*text, scale, width);
    float total = 0;
    for (const Line& l : lines_) total += l.height;
    // Alignment counts through a 3 by 3 grid, row by row from the top: 5 gives column 2 and row 1,
    // right and middle.
    int align = static_cast<int>(text->alignment());
    int column = align % 3, row = align / 3;
    // SDL pixels (y down) from here.
    float boxTop = Screen::height() - box.y - box.height;
    const Vector2 centre{box.x + box.width / 2, boxTop + box.height / 2};
    float y = row == 0 ? boxTop : row == 1 ? boxTop + (box.height - total) / 2 : boxTop + box.height - total;
    for (const Line& line : lines_) {
        float left = column == 0 ? box.x : column == 1 ? box.x + (box.width - line.width) / 2 : box.x + box.width - line.width;
        for (const Piece& p : line.pieces) {
            const TextRun* run = FontCache::Run(p.key, p.text, outline);
            if (!run) continue;
            // Puts the piece on the line's baseline: with an ascent of 32 and a font height of 20,
            // it starts 32 - 16 = 16 pixels below the line's top.
            float top = y + line.ascent - FontCache::FontHeight(p.key) * 0.8f;
            // The outline is drawn first so that the fill lies over it.
            if (run->outline) DrawRun(pass, run->outline, left + p.x - run->outlinePx, top - run->outlinePx, text->outlineColor(), centre);
            DrawRun(pass, run->fill, left + p.x, top, p.color, centre);
        }
        y += line.height;
    }
}

}  // namespace hamroll
