/*
 * Holds the state that outlives a scene: the save, the map library, the resource catalogues and
 * the player's current choice. Load records the catalogue paths, then Awake registers the
 * instance, connects the save and sound code to it, loads the catalogues and finally reads the
 * save files. Save and sound code reach back through the context and the callback set in Awake,
 * and both look up Instance() on each use instead of keeping a pointer to the object.
 */
#include "game/core/GameData.h"

#include "game/core/AchievementCheckManager.h"
#include "game/core/BossResourceLibrary.h"
#include "game/core/HamsterResourceLibrary.h"
#include "game/core/IllustLibrary.h"
#include "game/core/MapSelectResourceLibrary.h"
#include "game/core/OrbcaseResourceLibrary.h"
#include "game/core/ResourceCatalogue.h"
#include "game/map/MapLibrary.h"
#include "game/save/SaveData.h"
#include "game/sound/SoundManager.h"

namespace hamroll {
namespace {
Ref<GameData>& TheInstance() {
    static Ref<GameData> instance;
    return instance;
}
// Kept outside the object so that SetTesterBuild can be called before a GameData exists; Awake
// then reads it. The effect loader below works the same way.
bool& TesterBuild() {
    static bool tester = false;
    return tester;
}
GameData::EffectCatalogueLoader& EffectLoader() {
    static GameData::EffectCatalogueLoader loader = nullptr;
    return loader;
}

// What the save managers read of the running game: its tester flag and catalogue sizes.
class RunningGame : public ISaveContext {
public:
    // Each answer checks Instance() first, so without a GameData the tester flag is false and the
    // catalogue counts are 0.
    bool IsTesterBuild() const override { return GameData::Instance() && GameData::Instance()->IsDebug; }
    int HamsterCatalogueCount() const override {
        const GameData* game = GameData::Instance();
        return game && game->HamsterLibrary ? game->HamsterLibrary->Count() : 0;
    }
    int BallCatalogueCount() const override {
        const GameData* game = GameData::Instance();
        return game && game->OrbcaseLibrary ? game->OrbcaseLibrary->Count() : 0;
    }
};
// Lives as long as the process, so the pointer given to SaveData::SetContext stays valid after a
// GameData is destroyed.
const RunningGame kRunningGame;
}  // namespace

// The catalogues GameData owns for the process, and where they are read from.
struct GameData::Catalogues {
    // These paths are starting values that Load may replace from the scene data.
    std::string hamsterPath = HamsterResourceLibrary::DefaultPath;
    std::string orbcasePath = OrbcaseResourceLibrary::DefaultPath;
    std::string mapSelectPath = MapSelectResourceLibrary::DefaultPath;
    std::string bossPath = hamroll::BossResourceLibrary::DefaultPath;
    std::string effectPath;  // empty: the effect catalogue's own default
    std::string illustPath = hamroll::IllustLibrary::DefaultPath;
    std::unique_ptr<HamsterResourceLibrary> hamster;
    std::unique_ptr<OrbcaseResourceLibrary> orbcase;
    std::unique_ptr<MapSelectResourceLibrary> mapSelect;
    std::unique_ptr<hamroll::BossResourceLibrary> boss;
    std::shared_ptr<const hamroll::EffectLibrary> effect;  // shared with the effect pools
    std::unique_ptr<hamroll::IllustLibrary> illust;
};

GameData::GameData() : catalogues_(std::make_unique<Catalogues>()) {}
GameData::~GameData() = default;

GameData* GameData::Instance() { return TheInstance().Get(); }

SaveDataParameter::MapFlag GameData::GetMapFlag(int world, int stage) {
    // A bonus arena has no slot of its own: past the table, so its clear touches no act's record.
    if (stage == static_cast<int>(StageType::Bonus))
        return static_cast<SaveDataParameter::MapFlag>(SaveDataParameter::MapFlagCount);
    // Four slots per world, counted from 0: world 1 stage 1 gives 1 + 4 - 5 = 0, its boss stage 4
    // gives 3, and world 2 stage 1 gives 4.
    return static_cast<SaveDataParameter::MapFlag>(stage + world * 4 - 5);
}

// Without a save the index falls back to 0, the first hamster, and the setter below does nothing.
int32_t GameData::CurrentHamsterIndex() const { return save_ ? save_->GetCurrentHamster() : 0; }
void GameData::SetCurrentHamsterIndex(int32_t index) {
    if (save_) save_->SetCurrentHamster(index);
}
int32_t GameData::CurrentBallIndex() const { return save_ ? save_->GetCurrentBall() : 0; }
void GameData::SetCurrentBallIndex(int32_t index) {
    if (save_) save_->SetCurrentBall(index);
}

void GameData::Awake() {
    // A second GameData removes itself before touching the save context or any file, so the first
    // one's state stays as it is.
    if (Instance()) {
        GameObject::Destroy(&gameObject());
        return;
    }
    TheInstance() = this;
    SaveData::SetContext(&kRunningGame);
    SoundManager::SetSaveSource([]() -> const SaveData* { return Instance() ? Instance()->Save() : nullptr; });
    if (TesterBuild()) IsDebug = true;  // before the files load: the tester build reads tester.sav
    mapLib_ = std::make_unique<MapLibrary>();
    LoadCatalogues();
    save_ = std::make_unique<SaveData>();
    save_->SetAchievementCheck([](int index) { CheckAchievement(index); });
    // Both volumes are set before the files are read, which makes them starting values; set later,
    // they would overwrite the player's stored options.
    save_->SetBGMVolume(0.5f);
    save_->SetSEVolume(0.5f);
    save_->Load();
    save_->LoadOption();
    // Has to follow LoadOption, so that the steering applied is the one just read.
    save_->optionData.ApplySteering();
    // The first hamster and ball are always owned, whatever the file says.
    save_->SetHamsterIndex(0, true);
    save_->SetBallIndex(0, true);
    GameObject::DontDestroyOnLoad(&gameObject());
}

void GameData::SetTesterBuild(bool on) { TesterBuild() = on; }
void GameData::SetEffectLoader(EffectCatalogueLoader loader) { EffectLoader() = loader; }

void GameData::OnDestroy() {
    // A duplicate destroyed in Awake must not unregister the first instance.
    if (Instance() == this) TheInstance().Reset();
}

void GameData::LoadCatalogues() {
    Catalogues& c = *catalogues_;
    c.hamster = ResourceCatalogue::Load<HamsterResourceLibrary>(c.hamsterPath);
    c.orbcase = ResourceCatalogue::Load<OrbcaseResourceLibrary>(c.orbcasePath);
    c.mapSelect = ResourceCatalogue::Load<MapSelectResourceLibrary>(c.mapSelectPath);
    c.boss = ResourceCatalogue::Load<hamroll::BossResourceLibrary>(c.bossPath);
    // The effect catalogue comes through a registered function instead of ResourceCatalogue; with
    // none registered there is no effect library.
    c.effect = EffectLoader() ? EffectLoader()(c.effectPath) : nullptr;
    c.illust = ResourceCatalogue::Load<hamroll::IllustLibrary>(c.illustPath);
    // The public pointers own nothing and point into catalogues_. They must be set again whenever
    // a catalogue there is replaced, or they would refer to a freed object. Readers check them for
    // null, as RunningGame does.
    HamsterLibrary = c.hamster.get();
    OrbcaseLibrary = c.orbcase.get();
    MapResourceLibrary = c.mapSelect.get();
    BossResourceLibrary = c.boss.get();
    EffectLibrary = c.effect.get();
    IllustLibrary = c.illust.get();
}

// Only records settings; the catalogues themselves are opened by LoadCatalogues in Awake, so a
// path read after that has no effect on what was loaded.
void GameData::Load(JsonReader& in) {
    in.Read("IsDebug", IsDebug);
    Catalogues& c = *catalogues_;
    in.Read("HamsterLibrary", c.hamsterPath);
    in.Read("OrbcaseLibrary", c.orbcasePath);
    in.Read("MapResourceLibrary", c.mapSelectPath);
    in.Read("BossResourceLibrary", c.bossPath);
    in.Read("EffectLibrary", c.effectPath);
    in.Read("IllustLibrary", c.illustPath);
}

}  // namespace hamroll
