#pragma once
// A sound catalogue: the clips of one group (music, effects or dialogue voices) by identifier.
// Game code names a sound only by group and identifier (SoundLibrary::SE, SoundLibrary::BGM);
// the catalogues map those to audio clips, so sounds can be replaced in data.
//
// Catalogue file (SoundLibrary/SoundLibrary_SFX.json), format version 1:
//   { "version": 1, "soundGroup": "SFX",
//     "SEData":  [ {"soundName": "Button click", "SE": "MENU_BUTTON_CLICK", "Clip": "Sound/SE/MENU_BUTTON_CLICK"} ],
//     "BGMData": [ {"soundName": "Odd worlds", "BGM": "BGM_1", "Clip": "Sound/BGM/BGM_1"} ] }
// "Clip" is an audio resource path (an .ogg or .wav under the assets folder), loaded on first
// play. An entry with an unknown identifier or without a clip is skipped with one log line.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hamroll {

class AudioClip;

class SoundLibrary {
public:
    enum class GROUP : int { BGM = 0, SFX = 1, TALK = 2 };

    enum class SE : int {
        MENU_BUTTON_CLICK = 0,
        MENU_BUTTON_OK = 1,
        MENU_BUTTON_CANCEL = 2,
        MENU_BUTTON_DENIED = 3,
        TALK_HAM_1 = 4,
        TALK_HAM_2 = 5,
        TALK_HAM_3 = 6,
        TALK_HAM_4 = 7,
        TALK_HAM_5 = 8,
        TALK_HAM_6 = 9,
        TALK_HAM_7 = 10,
        TALK_HAM_8 = 11,
        TALK_HAM_9 = 12,
        TALK_HAM_10 = 13,
        GAME_HAMSTER_JUMP = 14,
        GAME_HAMSTER_DAMAGED = 15,
        GAME_HAMSTER_KEY_GET = 16,
        GAME_HAMSTER_KEY_IN = 17,
        GAME_HAMSTER_KEY_DOOR = 18,
        GAME_ENEMY_DAMAGED = 19,
        GAME_SWITCH_TOGGLE = 20,
        GAME_BOSS_APPEAR = 21,
        GAME_BOSS_VALVE_TOGGLE = 22,
        GAME_BOSS_WATER = 23,
        GAME_BOSS_DESTROY = 24,
        GAME_RESULT_STAR_GET = 25,
        GAME_RESULT_STAR_BONUS = 26,
        GAME_RESULT_CLEAR = 27,
        GAME_RESULT_GAMEOVER = 28,
        PETSHOP_ITEM_BUY = 29,
        PETSHOP_GACHA_SLIDE = 30,
        PETSHOP_GACHA_APPEAR = 31,
    };
    static constexpr int SECount = 32;

    enum class BGM : int {
        BGM_1 = 0,
        BGM_2 = 1,
        BGM_3 = 2,
        BGM_4 = 3,
        BGM_5 = 4,
        BGM_6 = 5,
        BGM_7 = 6,
        BGM_8 = 7,
        BGM_9 = 8,
        BGM_10 = 9,
        BGM_BOSS = 10,
        BGM_MENU = 11,
        BGM_CUTSCENE = 12,
        BGM_TITLE = 13,
    };
    static constexpr int BGMCount = 14;

    struct SEEntry {
        std::string soundName;
        SoundLibrary::SE SE = SoundLibrary::SE::MENU_BUTTON_CLICK;
        std::string Clip;  // audio resource path
    };
    struct BGMEntry {
        std::string soundName;
        SoundLibrary::BGM BGM = SoundLibrary::BGM::BGM_1;
        std::string Clip;
    };

    static constexpr int FormatVersion = 1;
    // The three catalogues the game ships, one per group.
    static constexpr const char* BGMPath = "SoundLibrary/SoundLibrary_BGM";
    static constexpr const char* SFXPath = "SoundLibrary/SoundLibrary_SFX";
    static constexpr const char* TALKPath = "SoundLibrary/SoundLibrary_TALK";

    GROUP soundGroup = GROUP::BGM;
    std::vector<SEEntry> SEData;
    std::vector<BGMEntry> BGMData;
    std::string path;  // where it was read from, for log lines

    GROUP Group() const { return soundGroup; }

    // The first entry with that identifier, or nullptr.
    const SEEntry* FindSE(SoundLibrary::SE se) const;
    const BGMEntry* FindBGM(SoundLibrary::BGM bgm) const;
    // The entry's clip (loaded and cached by the audio module), or nullptr when the identifier
    // is not catalogued or its file cannot be loaded (logged by the loader).
    std::shared_ptr<AudioClip> GetClip(SoundLibrary::SE se) const;
    std::shared_ptr<AudioClip> GetClip(SoundLibrary::BGM bgm) const;

    // Enumerator names as data spells them ("MENU_BUTTON_OK"); "?" out of range.
    static const char* Name(GROUP group);
    static const char* Name(SoundLibrary::SE se);
    static const char* Name(SoundLibrary::BGM bgm);
    static std::optional<GROUP> ParseGroup(const std::string& name);
    static std::optional<SoundLibrary::SE> ParseSE(const std::string& name);
    static std::optional<SoundLibrary::BGM> ParseBGM(const std::string& name);

    // Reads a catalogue text. A broken document yields nullopt with *error set to
    // "<where> at <JSON pointer>: <problem>"; bad entries are skipped and logged.
    static std::optional<SoundLibrary> Parse(const std::string& text, const std::string& where, std::string* error);
    // From a resource path; nullopt with one log line when missing or broken.
    static std::optional<SoundLibrary> Load(const std::string& resourcePath);
};

}  // namespace hamroll
