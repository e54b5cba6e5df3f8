/*
 * Turns catalogue JSON into lists of sound entries and finds audio clips by identifier. Names and
 * enumerators are tied by position in three tables, which serve both directions. Parse checks the
 * version and the group, then one template fills the effect and music lists. A fault in the
 * document's structure rejects the catalogue, while a bad entry costs only itself. Audio is not
 * loaded while parsing but when GetClip is called.
 */
#include "game/sound/SoundLibrary.h"

#include <array>
#include <type_traits>

#include "engine/audio/AudioClip.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace hamroll {
namespace {

constexpr std::array<const char*, 3> kGroupNames = {"BGM", "SFX", "TALK"};

// A string's position is its enumerator's number: index 4 is TALK_HAM_1, which is 4. A new effect
// needs the enumerator, SECount and a string here. Too many strings do not compile, but too few
// leave null pointers at the end, which the lookups below cannot handle.
constexpr std::array<const char*, SoundLibrary::SECount> kSENames = {
    "MENU_BUTTON_CLICK", "MENU_BUTTON_OK", "MENU_BUTTON_CANCEL", "MENU_BUTTON_DENIED",
    "TALK_HAM_1", "TALK_HAM_2", "TALK_HAM_3", "TALK_HAM_4", "TALK_HAM_5",
    "TALK_HAM_6", "TALK_HAM_7", "TALK_HAM_8", "TALK_HAM_9", "TALK_HAM_10",
    "GAME_HAMSTER_JUMP", "GAME_HAMSTER_DAMAGED", "GAME_HAMSTER_KEY_GET", "GAME_HAMSTER_KEY_IN",
    "GAME_HAMSTER_KEY_DOOR", "GAME_ENEMY_DAMAGED", "GAME_SWITCH_TOGGLE", "GAME_BOSS_APPEAR",
    "GAME_BOSS_VALVE_TOGGLE", "GAME_BOSS_WATER", "GAME_BOSS_DESTROY", "GAME_RESULT_STAR_GET",
    "GAME_RESULT_STAR_BONUS", "GAME_RESULT_CLEAR", "GAME_RESULT_GAMEOVER", "PETSHOP_ITEM_BUY",
    "PETSHOP_GACHA_SLIDE", "PETSHOP_GACHA_APPEAR"};

// The number in a name is one more than its index, so BGM_10 sits at 9 and BGM_BOSS follows at 10.
constexpr std::array<const char*, SoundLibrary::BGMCount> kBGMNames = {
    "BGM_1", "BGM_2", "BGM_3", "BGM_4", "BGM_5", "BGM_6", "BGM_7",
    "BGM_8", "BGM_9", "BGM_10", "BGM_BOSS", "BGM_MENU", "BGM_CUTSCENE", "BGM_TITLE"};

// The sign is tested before the cast, because -1 as size_t would be a huge index. For the effects
// table, 31 is the last valid value and 32 gives "?".
template <size_t N> const char* NameOf(const std::array<const char*, N>& names, int value) {
    return value >= 0 && value < static_cast<int>(N) ? names[static_cast<size_t>(value)] : "?";
}

// The match is exact, including case: "sfx" finds nothing. Casting the index to E is right only
// while the enumerators run from 0 without gaps.
template <class E, size_t N> std::optional<E> Parse(const std::array<const char*, N>& names, const std::string& name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<E>(i);
    return std::nullopt;
}

// Reads one list of entries; `idField` is "SE" or "BGM". Bad entries are logged and skipped.
template <class Entry, class Id, class ParseId>
bool ReadEntries(JsonReader& in, const std::string& where, const char* listName, const char* idField,
                 ParseId parseId, std::vector<Entry>& out) {
    const Json* list = in.Get(listName);
    // A list may be left out, so a catalogue can hold effects only or music only.
    if (!list) return true;
    if (!list->is_array()) {
        // The problem is recorded in the caller's reader, where Parse picks it up for its error
        // text.
        in.Fail(listName, "must be a list");
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        // Gives messages the entry's place, counted from 0: the third effect is "/SEData/2".
        const std::string pointer = std::string("/") + listName + "/" + std::to_string(i);
        // Each entry has its own reader, so a bad entry does not mark the whole catalogue as
        // failed.
        JsonReader entry((*list)[i], where, pointer);
        Entry e;
        std::string idName;
        entry.Read("soundName", e.soundName);
        entry.Read(idField, idName);
        entry.Read("Clip", e.Clip);
        std::optional<Id> id = parseId(idName);
        // Read problems are reported first, since an identifier that could not be read would
        // otherwise show up as an unknown one.
        if (!entry.Ok()) {
            Log::Error(entry.Error(), "; entry skipped");
            continue;
        }
        if (!id || e.Clip.empty()) {
            Log::Error(where, " at ", pointer, ": ",
                       !id ? "unknown " + std::string(idField) + " identifier \"" + idName + "\"" : std::string("has no Clip"),
                       "; entry skipped");
            continue;
        }
        // The branch not taken is dropped at compile time. An ordinary if would not compile,
        // because each entry type has only one of the two members.
        if constexpr (std::is_same_v<Id, SoundLibrary::SE>) e.SE = *id;
        else e.BGM = *id;
        out.push_back(std::move(e));
    }
    return true;
}

}  // namespace

const char* SoundLibrary::Name(GROUP group) { return NameOf(kGroupNames, static_cast<int>(group)); }
const char* SoundLibrary::Name(SoundLibrary::SE se) { return NameOf(kSENames, static_cast<int>(se)); }
const char* SoundLibrary::Name(SoundLibrary::BGM bgm) { return NameOf(kBGMNames, static_cast<int>(bgm)); }
std::optional<SoundLibrary::GROUP> SoundLibrary::ParseGroup(const std::string& name) {
    // The qualification is needed: inside the class, plain Parse would find the static member that
    // reads a whole catalogue and hide the template.
    return hamroll::Parse<GROUP>(kGroupNames, name);
}
std::optional<SoundLibrary::SE> SoundLibrary::ParseSE(const std::string& name) {
    return hamroll::Parse<SoundLibrary::SE>(kSENames, name);
}
std::optional<SoundLibrary::BGM> SoundLibrary::ParseBGM(const std::string& name) {
    return hamroll::Parse<SoundLibrary::BGM>(kBGMNames, name);
}

// ReadEntries keeps duplicates, so the earlier entry in the file wins. The pointer leads into
// SEData and is good only until that list changes or the library is destroyed.
const SoundLibrary::SEEntry* SoundLibrary::FindSE(SoundLibrary::SE se) const {
    for (const auto& e : SEData)
        if (e.SE == se) return &e;
    return nullptr;
}

const SoundLibrary::BGMEntry* SoundLibrary::FindBGM(SoundLibrary::BGM bgm) const {
    for (const auto& e : BGMData)
        if (e.BGM == bgm) return &e;
    return nullptr;
}

std::shared_ptr<AudioClip> SoundLibrary::GetClip(SoundLibrary::SE se) const {
    const SEEntry* e = FindSE(se);
    // An identifier without an entry gives null with no message from here, so callers must test
    // the result.
    return e ? AudioClip::Load(e->Clip) : nullptr;
}

std::shared_ptr<AudioClip> SoundLibrary::GetClip(SoundLibrary::BGM bgm) const {
    const BGMEntry* e = FindBGM(bgm);
    return e ? AudioClip::Load(e->Clip) : nullptr;
}

std::optional<SoundLibrary> SoundLibrary::Parse(const std::string& text, const std::string& where,
                                                std::string* error) {
    std::optional<Json> doc = ParseVersionedJson(text, where, FormatVersion, error);
    if (!doc) return std::nullopt;
    JsonReader in(*doc, where);
    // Takes the message from the reader at the moment of the call, so the problem must be recorded
    // before this runs, as in.Fail does for an unknown group.
    auto failed = [&]() -> std::optional<SoundLibrary> {
        if (error) *error = in.Error();
        return std::nullopt;
    };
    SoundLibrary library;
    library.path = where;
    std::string group;
    if (!in.Read("soundGroup", group)) return failed();
    std::optional<GROUP> parsed = ParseGroup(group);
    if (!parsed) {
        in.Fail("soundGroup", "must be \"BGM\", \"SFX\" or \"TALK\"");
        return failed();
    }
    library.soundGroup = *parsed;
    // Both lists are read whatever the group is. If the first is not a list, the second is not
    // looked at.
    if (!ReadEntries<SEEntry, SoundLibrary::SE>(in, where, "SEData", "SE", ParseSE, library.SEData) ||
        !ReadEntries<BGMEntry, SoundLibrary::BGM>(in, where, "BGMData", "BGM", ParseBGM, library.BGMData))
        return failed();
    return library;
}

// Parse hands document errors back instead of logging them, so they are logged here. When there is
// no text, this returns without adding a message.
std::optional<SoundLibrary> SoundLibrary::Load(const std::string& resourcePath) {
    std::optional<std::string> text = Resources::LoadText(resourcePath);
    if (!text) return std::nullopt;
    std::string error;
    auto library = Parse(*text, resourcePath, &error);
    if (!library) Log::Error(error);
    return library;
}

}  // namespace hamroll
