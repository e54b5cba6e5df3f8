/*
 * Builds a font set from JSON: a font file that exists on this machine, plus the materials listed
 * for the styles. Load fetches the text, FromText catches what Parse throws, and Parse settles the
 * face before it reads the presets. A set that can't be used is logged and answered with a
 * substitute face, so callers receive a FontData and not an error, while a bad preset entry is
 * dropped alone. File lookups share one ordered folder list, which SetFontSearchFolders replaces
 * for the whole process.
 */
#include "game/data/FontData.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace fs = std::filesystem;

namespace hamroll {
namespace {

// Created on first use, so it doesn't depend on the order in which statics are initialised. Empty
// means that no override is set.
std::vector<fs::path>& CustomFolders() {
    static std::vector<fs::path> folders;
    return folders;
}

bool IsFontFile(const fs::path& p) {
    std::string ext = p.extension().string();
    // The unsigned char parameter matters: tolower is undefined for negative char values. Lowering
    // the case lets ".TTF" match too.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// The error_code overload turns an absent or unreadable path into false where the other would
// throw.
bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Calls `visit` for every file below `folder` until it returns true.
template <class Visit> bool WalkFolder(const fs::path& folder, Visit visit) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    // A failed increment sets `ec` and ends the walk quietly. The result is true only when `visit`
    // asked to stop.
    for (; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && visit(it->path())) return true;
    return false;
}

// An absent member counts as success and leaves `out` alone, so the caller's default stands; false
// means that a problem was recorded.
bool ReadColor(JsonReader& in, const char* name, Color& out) {
    const Json* member = in.Get(name);
    if (!member) return true;
    if (!member->is_string() || !Color::FromHex(member->get<std::string>().c_str(), out)) {
        in.Fail(name, "is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return false;
    }
    return true;
}

// Unlike a colour, the style is required: an entry without one could never be looked up.
bool ReadStyle(JsonReader& in, FontLibrary::Style& out) {
    const Json* member = in.Get("style");
    if (!member) {
        in.Fail("style", "is missing");
        return false;
    }
    std::string name = member->is_string() ? member->get<std::string>()
                       : member->is_number_integer() ? std::to_string(member->get<int>())
                                                     : std::string();
    if (!FontLibrary::ParseStyle(name, out)) {
        in.Fail("style", "is not a style name such as \"OUTLINE_DEFAULT\"");
        return false;
    }
    return true;
}

// Returns a material even after a problem; ReadPreset checks the reader's Ok() afterwards and
// drops the entry.
FontMaterial ReadMaterial(JsonReader in) {
    FontMaterial m;
    Color color;
    // Read through a local because m.color is optional and must stay unset when the set gives no
    // colour; FontChanger then keeps the text's own.
    if (in.Has("color") && ReadColor(in, "color", color)) m.color = color;
    ReadColor(in, "outlineColor", m.outlineColor);
    in.Read("outlineWidth", m.outlineWidth);
    if (m.outlineWidth < 0) in.Fail("outlineWidth", "is negative");
    // Either member switches the shadow on, and the other one keeps its default.
    if (in.Has("shadowColor") || in.Has("shadowOffset")) {
        m.hasShadow = true;
        ReadColor(in, "shadowColor", m.shadowColor);
        JsonReader offset = in.Child("shadowOffset");
        offset.Read("x", m.shadowOffset.x);
        offset.Read("y", m.shadowOffset.y);
    }
    in.Read("bold", m.bold);
    return m;
}

// Reads the preset list: the array itself, or the resource path of a JSON file holding it.
void ReadPreset(const Json& preset, const std::string& where, std::vector<FontStyle>& out) {
    const Json* list = &preset;
    // Owns the parsed file that `list` may point into, so it has to outlive the loop below.
    std::optional<Json> loaded;
    std::string source = where;
    if (preset.is_string()) {
        source = preset.get<std::string>();
        auto text = Resources::LoadText(source);
        if (!text) return;  // logged by Resources
        std::string error;
        loaded = ParseJson(*text, &error);
        // A broken preset file costs only the materials; the face chosen earlier is kept.
        if (!loaded) {
            Log::Error(source, ": ", error, "; font set ", where, " has no styled materials");
            return;
        }
        list = &*loaded;
    }
    if (!list->is_array()) {
        Log::Error(source, preset.is_string() ? "" : " at /FontMaterialPreset", ": is not a list of styles");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        // The third entry is reported as "/FontMaterialPreset/2" inside the set, but as "/2" in a
        // preset file of its own.
        const std::string at = (preset.is_string() ? "/" : "/FontMaterialPreset/") + std::to_string(i);
        if (!item.is_object()) {
            Log::Error(source, " at ", at, ": is not an object; style skipped");
            continue;
        }
        JsonReader e(item, source, at);  // its own error slot: a bad entry is skipped alone
        FontStyle style;
        if (ReadStyle(e, style.style)) style.fontMaterial = ReadMaterial(e.Child("fontMaterial"));
        if (!e.Ok()) {
            Log::Error(e.Error(), "; style skipped");
            continue;
        }
        out.push_back(style);
    }
}

// The face used when a font set names no usable file: any font of the search folders. Logs
// the one line that reports the problem.
FontFace AnyFace(const std::string& where, const std::string& problem) {
    FontFace face;
    if (auto any = FontData::AnyFontFile()) {
        face.path = any->string();
        Log::Error(where, ": ", problem, "; using ", face.path);
    } else {
        Log::Error(where, ": ", problem, "; no font file in the font folders either, using the default face");
    }
    return face;
}

}  // namespace

// The first entry wins when a style is listed twice. The pointer leads into FontMaterialPreset, so
// it is good only while this set lives and its list is unchanged.
const FontMaterial* FontData::GetStyle(FontLibrary::Style style) const {
    for (const FontStyle& entry : FontMaterialPreset)
        if (entry.style == style) return &entry.fontMaterial;
    return nullptr;
}

FontData FontData::Load(const std::string& resource, StringLoader::LanguageSetting language) {
    auto text = Resources::TryLoadText(resource);
    if (!text) {
        FontData data;
        data.FontAsset = AnyFace(resource, "font set not found");
        return data;
    }
    return FromText(*text, resource, language);
}

FontData FontData::FromText(const std::string& text, const std::string& where, StringLoader::LanguageSetting language) {
    // Reading a member of the wrong type, such as a "version" written as text, throws. Everything
    // Parse had gathered by then is lost, materials included.
    try {
        return Parse(text, where, language);
    } catch (const std::exception& e) {
        // A member of an unexpected type; the set is unusable as written.
        FontData data;
        data.FontAsset = AnyFace(where, e.what());
        return data;
    }
}

FontData FontData::Parse(const std::string& text, const std::string& where, StringLoader::LanguageSetting language) {
    FontData data;
    std::string error;
    auto json = ParseJson(text, &error);
    if (!json || !json->is_object()) {
        data.FontAsset = AnyFace(where, json ? std::string("not a JSON object") : error);
        return data;
    }
    // A set without a version counts as 0 and is accepted; only a newer format is refused.
    if (int version = json->value("version", 0); version > kVersion) {
        data.FontAsset = AnyFace(where, "format version " + std::to_string(version) + " is newer than " +
                                            std::to_string(kVersion) + " (this game's)");
        return data;
    }

    // The face: the first listed file that exists on this machine.
    std::string wanted;
    bool found = false;
    const Json* faces = nullptr;
    if (auto asset = json->find("FontAsset"); asset != json->end() && asset->is_object())
        if (auto list = asset->find("faces"); list != asset->end() && list->is_array()) faces = &*list;
    if (faces) {
        for (const Json& entry : *faces) {
            // A malformed entry is passed over without a log line, and its file is missing from
            // the `wanted` list of the final message.
            if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) continue;
            std::string file = entry["file"].get<std::string>();
            wanted += (wanted.empty() ? "" : ", ") + file;
            auto path = FindFontFile(file);
            if (!path) continue;
            // The language's own face index takes precedence: an entry with "face" 1 whose
            // "languageFaces" lacks the current language stays at 1.
            int face = entry.value("face", 0);
            if (auto byLanguage = entry.find("languageFaces"); byLanguage != entry.end() && byLanguage->is_object())
                face = byLanguage->value(StringLoader::LanguageName(language), face);
            data.FontAsset.path = path->string();
            data.FontAsset.faceIndex = face;
            if (entry.contains("boldFile") && entry["boldFile"].is_string())
                if (auto bold = FindFontFile(entry["boldFile"].get<std::string>())) {
                    data.FontAsset.boldPath = bold->string();
                    // The bold file is opened at the same index, so a bold collection must order
                    // its faces like the regular one.
                    data.FontAsset.boldFaceIndex = face;
                }
            found = true;
            // List order is priority: later entries are not even looked up.
            break;
        }
    }
    if (!found)
        data.FontAsset = AnyFace(where, wanted.empty() ? std::string("no font files listed at /FontAsset/faces")
                                                       : "none of the fonts " + wanted + " found in the font folders");

    // Read even when the face is a substitute, so the styles still apply to it.
    if (auto preset = json->find("FontMaterialPreset"); preset != json->end()) ReadPreset(*preset, where, data.FontMaterialPreset);
    return data;
}

std::vector<fs::path> FontData::FontSearchFolders() {
    // Custom folders replace the whole default list, environment variable included.
    if (!CustomFolders().empty()) return CustomFolders();
    std::vector<fs::path> folders;
    // These folders come first and so win over the game's own. Empty parts are skipped: "/a::/b"
    // gives "/a" and "/b".
    if (const char* env = std::getenv("HAMROLL_FONT_PATH"); env && *env) {
        std::string list = env;
        size_t start = 0;
        for (;;) {
            size_t colon = list.find(':', start);
            std::string part = list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
            if (!part.empty()) folders.emplace_back(part);
            if (colon == std::string::npos) break;
            start = colon + 1;
        }
    }
    // Order decides which copy of a font is taken, so the game's folder precedes the system ones,
    // and the narrow system folders precede "/usr/share/fonts", which contains them.
    folders.push_back(Resources::Root() / "Fonts");
    folders.emplace_back("/usr/share/fonts/opentype/noto");
    folders.emplace_back("/usr/share/fonts/truetype/noto");
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    folders.emplace_back("/usr/share/fonts");
    folders.emplace_back("/usr/local/share/fonts");
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) folders.push_back(fs::path(xdg) / "fonts");
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.push_back(fs::path(home) / ".local/share/fonts");
        folders.push_back(fs::path(home) / ".fonts");
    }
    return folders;
}

// An empty list brings the default folders back.
void FontData::SetFontSearchFolders(std::vector<fs::path> folders) { CustomFolders() = std::move(folders); }

std::optional<fs::path> FontData::FindFontFile(const std::string& file) {
    if (file.empty()) return std::nullopt;
    fs::path asGiven(file);
    // An absolute path is taken or refused as it stands, with no search by name.
    if (asGiven.is_absolute()) return IsFile(asGiven) ? std::optional<fs::path>(asGiven) : std::nullopt;
    const auto folders = FontSearchFolders();
    // The cheap pass goes first: the path as given, directly under each folder. Only when all of
    // them fail are the trees walked.
    for (const fs::path& folder : folders)
        if (IsFile(folder / asGiven)) return folder / asGiven;
    // The walk compares the bare file name, so "noto/A.ttc" also matches an "A.ttc" in some other
    // subfolder. The comparison is exact, including case.
    const fs::path name = asGiven.filename();
    std::optional<fs::path> hit;
    for (const fs::path& folder : folders)
        if (WalkFolder(folder, [&](const fs::path& p) {
                if (p.filename() != name) return false;
                hit = p;
                return true;
            }))
            return hit;
    return std::nullopt;
}

std::optional<fs::path> FontData::AnyFontFile() {
    for (const fs::path& folder : FontSearchFolders()) {
        std::vector<fs::path> fonts;
        WalkFolder(folder, [&](const fs::path& p) {
            if (IsFontFile(p)) fonts.push_back(p);
            // Returning false keeps the walk going, so that all fonts of the folder are collected.
            return false;
        });
        // Directory order is unspecified; taking the smallest path gives the same font on each run
        // while the folder's contents stay the same. Later folders count only when this one holds
        // no font.
        if (!fonts.empty()) return *std::min_element(fonts.begin(), fonts.end());
    }
    return std::nullopt;
}

}  // namespace hamroll
