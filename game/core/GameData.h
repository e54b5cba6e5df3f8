#pragma once
// The game's process-wide state, reached from every scene as GameData::Instance(): the map
// library, the save manager, the resource catalogues and the current choice that the menus
// write and the game scene reads. It lives on a persistent object made in "InitializeScene"
// (GameStartup); a second GameData destroys its own object at creation and does nothing else.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/map/MapTypes.h"
#include "game/save/SaveDataParameter.h"

namespace hamroll {

class MapLibrary;
class SaveData;
class HamsterResourceLibrary;
class OrbcaseResourceLibrary;
class MapSelectResourceLibrary;
class BossResourceLibrary;
class BulletLibrary;
class EffectLibrary;
class IllustLibrary;

class GameData : public Component {
    HAMROLL_COMPONENT(GameData)
public:
    GameData();
    ~GameData() override;

    // The single instance; null until the first GameData wakes and after it is destroyed.
    static GameData* Instance();

    // Owned for the whole process; null on a duplicate that destroyed itself.
    MapLibrary* MapLib() const { return mapLib_.get(); }
    SaveData* Save() const { return save_.get(); }

    // Resource catalogues, loaded at start-up (before the progress file, whose ownership
    // arrays follow the hamster and ball counts) from the authored paths; null when a file is
    // missing or broken. Tests may point them elsewhere. No bullet catalogue exists yet.
    const hamroll::HamsterResourceLibrary* HamsterLibrary = nullptr;
    const hamroll::OrbcaseResourceLibrary* OrbcaseLibrary = nullptr;
    const hamroll::MapSelectResourceLibrary* MapResourceLibrary = nullptr;
    const hamroll::BossResourceLibrary* BossResourceLibrary = nullptr;
    const hamroll::BulletLibrary* BulletLibrary = nullptr;
    const hamroll::EffectLibrary* EffectLibrary = nullptr;
    const hamroll::IllustLibrary* IllustLibrary = nullptr;

    // The current choice; never saved.
    int32_t CurrentCutsceneIndex = 1;           // 1..10 a world's opening, 11 the ending
    WorldType CurrentWorld = WorldType{0};
    StageType CurrentStage = StageType{0};
    int32_t CurrentItemIndex = -1;              // Constant::ItemType for the next run, -1 none
    int32_t CurrentActTimeLimit = 90;           // star-bonus seconds of the chosen act
    bool IsTutorial = false;
    bool IsGoToNextLevelAfterCutscene = false;
    bool IsCutsceneSkippable = false;
    bool IsNewPopupAfterBoss = false;
    bool IsDebug = false;                       // tester build: "tester.sav", debug menu, forced clears
    std::string UserName;                       // from the game-services sign-in, or "LOGIN FAILED"

    // The chosen hamster and ball (table unique indexes) live in the save record.
    int32_t CurrentHamsterIndex() const;
    void SetCurrentHamsterIndex(int32_t index);
    int32_t CurrentBallIndex() const;
    void SetCurrentBallIndex(int32_t index);

    // stage + world * 4 - 5; meaningful for acts 1..3 and the boss stage.
    static SaveDataParameter::MapFlag GetMapFlag(int world, int stage);
    static SaveDataParameter::MapFlag GetMapFlag(WorldType world, StageType stage) {
        return GetMapFlag(static_cast<int>(world), static_cast<int>(stage));
    }
    SaveDataParameter::MapFlag CurrentMapFlag() const { return GetMapFlag(CurrentWorld, CurrentStage); }

    // Start-up: becomes Instance, creates the map library and the save manager, loads the
    // progress and option files, grants hamster slot 0 and ball slot 0, and survives scene
    // changes. A duplicate destroys its object instead.
    void Awake() override;
    void OnDestroy() override;
    // The tester build (the --tester option): every GameData awoken afterwards has IsDebug set.
    static void SetTesterBuild(bool on);
    // Reads the effect catalogue (its class lives with the effects, above core/, which registers
    // this); an empty path means its default. Without a loader EffectLibrary stays null.
    using EffectCatalogueLoader = std::shared_ptr<const hamroll::EffectLibrary> (*)(const std::string& path);
    static void SetEffectLoader(EffectCatalogueLoader loader);
    // Authored values: "IsDebug"; the catalogues' resource paths "HamsterLibrary",
    // "OrbcaseLibrary", "MapResourceLibrary", "BossResourceLibrary", "EffectLibrary",
    // "IllustLibrary" (defaults under Catalogues/ and Effects/).
    void Load(JsonReader& in) override;

private:
    void LoadCatalogues();

    struct Catalogues;
    std::unique_ptr<Catalogues> catalogues_;
    std::unique_ptr<MapLibrary> mapLib_;
    std::unique_ptr<SaveData> save_;
};

}  // namespace hamroll
