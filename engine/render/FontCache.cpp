/*
 * Turns a font key and a line of text into cached white textures, and measures and wraps text with
 * the same fonts. A request goes through FontFor, which starts the font library, resolves the key
 * to a file and face that opens, and switches the shared face to the wanted size, style and
 * outline. Run renders from that face and keeps the result; EndFrame counts frames and drops what
 * has gone unused. All of it shares one State, and since a face is switched in place, a font
 * pointer must be used before the next request for that face.
 */
#include "engine/render/FontCache.h"

#include <SDL.h>
#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <climits>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/TtfLibrary.h"
#include "engine/render/Window.h"

namespace hamroll {
namespace {

// Ages are counted in EndFrame calls, not seconds. A run last used at frame 10 survives frame 130,
// at age 120, and goes at frame 131.
constexpr std::uint64_t kRunLifetimeFrames = 120;
constexpr std::uint64_t kFontLifetimeFrames = 600;

struct OpenFont {
    TTF_Font* font = nullptr;
    int size = 0;  // the pixel size, style and outline it is set to now
    bool bold = false;
    int outline = 0;
    std::uint64_t lastUsed = 0;
};

// (file, face) -> font; one opened face serves every size, style and outline, switched on
// demand (opening a large face, as the CJK collection is, costs far more than switching it).
using FontId = std::tuple<std::string, int>;

struct RunEntry {
    TextRun run;
    std::uint64_t lastUsed = 0;
};

// A font file mapped into memory once, shared by every size and style opened from it: opening
// a face then reads memory instead of making thousands of small reads and seeks on the file.
struct MappedFile {
    void* data = nullptr;
    size_t size = 0;
};

struct State {
    std::map<FontId, OpenFont> fonts;
    std::map<std::string, MappedFile> files;  // an empty entry: the file could not be mapped
    std::map<std::string, std::pair<std::string, int>> resolved;  // "path#face" -> file and face used
    // The outline width is part of the key, so the same line with and without a ring is two
    // entries.
    std::map<std::tuple<FontKey, std::string, int>, RunEntry> runs;
    std::set<std::string> reported;
    std::uint64_t frame = 0;
    bool startedTtf = false;  // our own reference on the font library, dropped by Clear
};
State& S() { static State s; return s; }

// Takes one reference on the font library at first use; startedTtf keeps later calls from taking
// another, so the single Quit in Clear balances it. After a failure the next call tries again, but
// the error is logged only once.
bool EnsureTtf() {
    if (S().startedTtf) return true;
    if (!TtfLibrary().Wait()) return false;  // reported once by the loader
    if (ttf().Init() != 0) {
        static bool reported = false;
        if (!reported) Log::Error("render: cannot start the font library: ", TTF_GetError());
        reported = true;
        return false;
    }
    S().startedTtf = true;
    return true;
}

std::string FileFor(const std::string& path) {
    namespace fs = std::filesystem;
    // With an error code, is_regular_file does not throw on a path it cannot query; the path just
    // counts as not found.
    std::error_code ec;
    fs::path p(path);
    if (p.is_absolute()) return path;
    fs::path underAssets = Resources::Root() / p;
    if (fs::is_regular_file(underAssets, ec)) return underAssets.string();
    return path;
}

// The result, good or bad, is remembered until Clear, and an empty entry makes OpenFace open the
// file by name instead. The returned reference stays valid while other files are added, because
// std::map does not move its elements.
const MappedFile& Mapped(const std::string& file) {
    State& s = S();
    if (auto it = s.files.find(file); it != s.files.end()) return it->second;
    MappedFile m;
#if defined(__unix__) || defined(__APPLE__)
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // mmap rejects a zero length, and SDL_RWFromConstMem takes its size as an int, hence both
    // limits.
    if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= INT_MAX) {
        void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) m = {p, static_cast<size_t>(st.st_size)};
    }
    // A mapping outlives its descriptor, so the file can be closed at once.
    if (fd >= 0) close(fd);
#endif
    return s.files[file] = m;
}

// Fonts opened from a mapping still read from that memory, so they must be closed before this
// runs.
void UnmapAll() {
#if defined(__unix__) || defined(__APPLE__)
    for (auto& [file, m] : S().files)
        if (m.data) munmap(m.data, m.size);
#endif
    S().files.clear();
}

TTF_Font* OpenFace(const std::string& file, int size, int face) {
    const MappedFile& m = Mapped(file);
    if (!m.data) return ttf().OpenFontIndex(file.c_str(), size, face);
    // SDL reads the mapped bytes in place without copying them. The 1 in the next call hands rw
    // over to the font library, which then frees it.
    SDL_RWops* rw = SDL_RWFromConstMem(m.data, static_cast<int>(m.size));
    return rw ? ttf().OpenFontIndexRW(rw, 1, size, face) : nullptr;
}

// The face set to size, style and outline; valid until the next call switches it.
TTF_Font* OpenExact(const std::string& file, int face, int size, bool bold, int outline) {
    FontId id{file, face};
    State& s = S();
    auto it = s.fonts.find(id);
    if (it == s.fonts.end()) {
        TTF_Font* font = OpenFace(file, size, face);
        if (!font) return nullptr;
        ttf().SetFontHinting(font, TTF_HINTING_LIGHT);
        // A newly opened face is plain and has no outline, as OpenFont's defaults say, so only
        // differences need setting below.
        it = s.fonts.emplace(id, OpenFont{font, size}).first;
    }
    OpenFont& open = it->second;
    // A failure here leaves open.size as it was, so the next request tries the switch again.
    if (open.size != size && ttf().SetFontSize(open.font, size) != 0) return nullptr;
    open.size = size;
    if (open.bold != bold) ttf().SetFontStyle(open.font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    open.bold = bold;
    if (open.outline != outline) ttf().SetFontOutline(open.font, outline);
    open.outline = outline;
    open.lastUsed = s.frame;
    return open.font;
}

// The file and face a key is drawn with: its own when it opens, else the first default that
// does; an empty file when none opens.
std::pair<std::string, int> Resolve(const FontKey& key) {
    State& s = S();
    // Size, boldness and outline are left out because one opened face serves them all.
    std::string cacheKey = key.path + "#" + std::to_string(key.faceIndex);
    if (auto it = s.resolved.find(cacheKey); it != s.resolved.end()) return it->second;
    std::pair<std::string, int> chosen;
    if (!key.path.empty()) {
        std::string file = FileFor(key.path);
        // The pointer is not kept: the call proves that the face opens and leaves it in the fonts
        // map, where FontFor's own OpenExact call finds it.
        if (OpenExact(file, key.faceIndex, key.pixelSize, false, 0)) chosen = {file, key.faceIndex};
        else if (s.reported.insert(cacheKey).second)
            Log::Error("render: font \"", key.path, "\" face ", key.faceIndex, " cannot be opened (", TTF_GetError(),
                       "); using a default face");
    }
    if (chosen.first.empty()) {
        for (const std::string& file : FontCache::DefaultFonts())
            if (OpenExact(file, 0, key.pixelSize, false, 0)) { chosen = {file, 0}; break; }
        if (chosen.first.empty() && s.reported.insert("#defaults").second)
            Log::Error("render: no default font can be opened (tried Noto Sans CJK and DejaVu Sans); text is not drawn");
    }
    // Stored even when a default stood in, so the search is not repeated for this path and face
    // until Clear.
    s.resolved[cacheKey] = chosen;
    return chosen;
}

TTF_Font* FontFor(const FontKey& key, int outline) {
    if (!EnsureTtf()) return nullptr;
    int size = key.pixelSize < 1 ? 1 : key.pixelSize;
    auto [file, face] = Resolve(key);
    if (file.empty()) return nullptr;
    return OpenExact(file, face, size, key.bold, outline);
}

// ---- UTF-8 and line breaking ----

// Decodes the code point at text[i] and advances i; a malformed byte reads as itself.
char32_t NextCodePoint(const std::string& text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    size_t extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
    // Plain ASCII, a stray continuation byte and a sequence cut off by the end of the text all
    // step one byte, so a caller looping on i always moves forward.
    if (extra == 0 || i + extra >= text.size()) { ++i; return c; }
    // The mask strips the length bits of the lead byte. For é, bytes C3 A9, extra is 1 and 0x3F >>
    // 1 keeps 3 from C3; then 3 << 6 | 0x29 gives 0xE9.
    char32_t cp = c & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) { ++i; return c; }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// A match stays on the piece before it, so a full stop or small kana does not begin a line unless
// Layout has to split an over-wide piece.
bool NoBreakBefore(char32_t c) {
    static const std::u32string closing = U"、。，．！？：；）」』】〕〉》・ーゝゞ々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ…‥,.!?:;)]}%";
    return closing.find(c) != std::u32string::npos;
}

// Atoms asks this about the previous character, so an opening bracket takes the next character
// with it.
bool NoBreakAfter(char32_t c) {
    static const std::u32string opening = U"（「『【〔〈《([{";
    return opening.find(c) != std::u32string::npos;
}

struct Atom {
    std::string text;
    bool space = false;
};

// Pieces of one paragraph between which a line may break: words, runs of spaces, single CJK
// characters (with closing punctuation kept on the piece before and opening punctuation on
// the piece after).
std::vector<Atom> Atoms(const std::string& paragraph) {
    // Joined together, the pieces give back the paragraph unchanged.
    std::vector<Atom> atoms;
    char32_t prev = 0;
    for (size_t i = 0; i < paragraph.size();) {
        size_t start = i;
        char32_t cp = NextCodePoint(paragraph, i);
        std::string piece = paragraph.substr(start, i - start);
        bool space = cp == U' ' || cp == U'\t' || cp == 0x3000;
        // Spaces and other text never share a piece; after that, the punctuation rules win over
        // the CJK rule. "Hi 日本。" gives "Hi", " ", "日" and "本。".
        bool startsNew;
        if (atoms.empty()) startsNew = true;
        else if (space || atoms.back().space) startsNew = space != atoms.back().space;
        else if (NoBreakAfter(prev) || NoBreakBefore(cp)) startsNew = false;
        else startsNew = IsCjk(cp) || IsCjk(prev);
        if (startsNew) atoms.push_back({piece, space});
        else atoms.back().text += piece;
        prev = cp;
    }
    return atoms;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    // U+3000, the ideographic space, takes three bytes in UTF-8 and has to go as a whole.
    if (s.size() >= 3 && s.compare(s.size() - 3, 3, "\xE3\x80\x80") == 0) s.resize(s.size() - 3);
    return s;
}

}  // namespace

const std::vector<std::string>& FontCache::DefaultFonts() {
    static const std::vector<std::string> fonts{
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    return fonts;
}

TTF_Font* FontCache::Font(const FontKey& key) { return FontFor(key, 0); }

// Zero is also the answer when there is no font, so Layout then finds that everything fits and
// does not wrap.
int FontCache::MeasureWidth(const FontKey& key, const std::string& line) {
    TTF_Font* font = Font(key);
    if (!font || line.empty()) return 0;
    int w = 0, h = 0;
    if (ttf().SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

int FontCache::LineHeight(const FontKey& key) {
    TTF_Font* font = Font(key);
    return font ? ttf().FontLineSkip(font) : 0;
}

int FontCache::FontHeight(const FontKey& key) {
    TTF_Font* font = Font(key);
    return font ? ttf().FontHeight(font) : 0;
}

std::vector<std::string> FontCache::Layout(const FontKey& key, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Runs once per paragraph, even an empty one, so blank lines are kept: "a\n" gives "a" and "",
    // and an empty text gives one empty line.
    while (true) {
        size_t nl = text.find('\n', start);
        std::string paragraph = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Drops the carriage return of a "\r\n" line ending, which would otherwise stay in the
        // measured text.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (maxWidth <= 0) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            // Trailing spaces are not counted, so a space may hang past the edge; it is trimmed
            // when the line is pushed.
            auto fits = [&](const std::string& s) { return MeasureWidth(key, TrimRight(s)) <= maxWidth; };
            for (const Atom& atom : Atoms(paragraph)) {
                // With 10-pixel characters and maxWidth 50, "abc def" takes "abc" and the space,
                // then "def" would make 70, so "abc" is pushed and "def" starts the next line.
                if (fits(line + atom.text)) { line += atom.text; continue; }
                if (!TrimRight(line).empty()) {
                    lines.push_back(TrimRight(line));
                    line.clear();
                }
                if (atom.space) continue;
                if (fits(atom.text)) { line = atom.text; continue; }
                // A piece wider than the whole line: split it between code points.
                for (size_t i = 0; i < atom.text.size();) {
                    size_t from = i;
                    NextCodePoint(atom.text, i);
                    std::string cp = atom.text.substr(from, i - from);
                    // An empty line takes the code point whatever its width, so text is still
                    // placed when maxWidth is less than one glyph. The last part stays in line,
                    // and the next piece may join it.
                    if (!line.empty() && !fits(line + cp)) {
                        lines.push_back(line);
                        line.clear();
                    }
                    line += cp;
                }
            }
            lines.push_back(TrimRight(line));
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// The result points into the cache and is good until its entry is dropped; adding other runs does
// not move it.
const TextRun* FontCache::Run(const FontKey& key, const std::string& line, int outlinePx) {
    if (line.empty() || !Window::sdlRenderer()) return nullptr;
    State& s = S();
    auto id = std::make_tuple(key, line, outlinePx);
    if (auto it = s.runs.find(id); it != s.runs.end()) {
        // An entry whose texture is gone is erased and rendered afresh below.
        if (it->second.run.fill && it->second.run.fill->sdl) {
            it->second.lastUsed = s.frame;
            return &it->second.run;
        }
        s.runs.erase(it);
    }
    TTF_Font* font = FontFor(key, 0);
    if (!font) return nullptr;
    auto render = [&](TTF_Font* f) -> TextureRef {
        SDL_Surface* surface = ttf().RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) return nullptr;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(Window::sdlRenderer(), surface);
        auto t = std::make_shared<Texture>();
        t->sdl = tex;
        t->width = surface->w;
        t->height = surface->h;
        SDL_FreeSurface(surface);
        if (!tex) return nullptr;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        return t;
    };
    RunEntry entry;
    // The fill must be rendered before the outlined font is requested: both requests return the
    // same TTF_Font, and the second switches it to the outline.
    entry.run.fill = render(font);
    if (!entry.run.fill) return nullptr;
    entry.run.width = entry.run.fill->width;
    entry.run.height = entry.run.fill->height;
    if (outlinePx > 0) {
        if (TTF_Font* outlined = FontFor(key, outlinePx)) {
            entry.run.outline = render(outlined);
            entry.run.outlinePx = outlinePx;
        }
    }
    entry.lastUsed = s.frame;
    auto [it, inserted] = s.runs.insert_or_assign(id, std::move(entry));
    return &it->second.run;
}

void FontCache::EndFrame() {
    State& s = S();
    ++s.frame;
    for (auto it = s.runs.begin(); it != s.runs.end();)
        it = s.frame - it->second.lastUsed > kRunLifetimeFrames ? s.runs.erase(it) : std::next(it);
    // A run served from the cache does not refresh its font, so a font may be closed while its
    // runs are still drawn. They are finished textures and no longer need it.
    for (auto it = s.fonts.begin(); it != s.fonts.end();) {
        if (s.frame - it->second.lastUsed > kFontLifetimeFrames) {
            ttf().CloseFont(it->second.font);
            it = s.fonts.erase(it);
        } else {
            ++it;
        }
    }
}

size_t FontCache::RunCount() { return S().runs.size(); }

// The order matters: fonts are closed before the memory they read is unmapped, and before the
// library is let go. Emptying resolved and reported makes later requests search, and log failures,
// anew.
void FontCache::Clear() {
    State& s = S();
    // Textures are shared, so the pointer inside is set to null for anyone still holding a
    // reference.
    for (auto& [id, entry] : s.runs) {
        for (TextureRef* t : {&entry.run.fill, &entry.run.outline})
            if (*t && (*t)->sdl) { SDL_DestroyTexture((*t)->sdl); (*t)->sdl = nullptr; }
    }
    s.runs.clear();
    for (auto& [id, f] : s.fonts) ttf().CloseFont(f.font);
    s.fonts.clear();
    UnmapAll();
    s.resolved.clear();
    s.reported.clear();
    if (s.startedTtf) ttf().Quit();
    s.startedTtf = false;
}

}  // namespace hamroll
