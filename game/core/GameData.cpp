#include "game/core/GameData.h"

#include "game/map/MapLibrary.h"
#include "game/save/SaveData.h"

namespace hamroll {
namespace {
Ref<GameData>& TheInstance() {
    static Ref<GameData> instance;
    return instance;
}
bool& TesterBuild() {
    static bool tester = false;
    return tester;
}
}  // namespace

GameData::GameData() = default;
GameData::~GameData() = default;

GameData* GameData::Instance() { return TheInstance().Get(); }

SaveDataParameter::MapFlag GameData::GetMapFlag(int world, int stage) {
    return static_cast<SaveDataParameter::MapFlag>(stage + world * 4 - 5);
}

int32_t GameData::CurrentHamsterIndex() const { return save_ ? save_->GetCurrentHamster() : 0; }
void GameData::SetCurrentHamsterIndex(int32_t index) {
    if (save_) save_->SetCurrentHamster(index);
}
int32_t GameData::CurrentBallIndex() const { return save_ ? save_->GetCurrentBall() : 0; }
void GameData::SetCurrentBallIndex(int32_t index) {
    if (save_) save_->SetCurrentBall(index);
}

void GameData::Awake() {
    if (Instance()) {
        GameObject::Destroy(&gameObject());
        return;
    }
    TheInstance() = this;
    if (TesterBuild()) IsDebug = true;  // before the files load: the tester build reads tester.sav
    mapLib_ = std::make_unique<MapLibrary>();
    save_ = std::make_unique<SaveData>();
    save_->SetBGMVolume(0.5f);
    save_->SetSEVolume(0.5f);
    save_->Load();
    save_->LoadOption();
    // The first hamster and ball are always owned, whatever the file says.
    save_->SetHamsterIndex(0, true);
    save_->SetBallIndex(0, true);
    GameObject::DontDestroyOnLoad(&gameObject());
}

void GameData::SetTesterBuild(bool on) { TesterBuild() = on; }

void GameData::OnDestroy() {
    if (Instance() == this) TheInstance().Reset();
}

void GameData::Load(JsonReader& in) { in.Read("IsDebug", IsDebug); }

}  // namespace hamroll
