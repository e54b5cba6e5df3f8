/*
 * Feeds the in-game panel from two directions. StartInitialize sets it up for a stage: it finds
 * the child widgets once, picks the adventure or discover layout, writes the stage name and best
 * time, then runs Refresh. Refresh pulls hearts, keys and map progress from the status manager and
 * map library, while the two clocks are pushed in through their setters. Widgets are optional, so
 * each write checks its reference first and a layout may leave parts out.
 */
#include "game/ui/UIStatusPanel.h"

#include "engine/core/Json.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/core/MathExtension.h"
#include "game/core/StatusManager.h"
#include "game/data/StringLoader.h"
#include "game/map/MapLibrary.h"
#include "game/save/SaveData.h"
#include "game/ui/UIParts.h"

namespace hamroll {

namespace {
// Adventure runs are this many maps long.
constexpr int AdventureMaps = 21;

const char* HeartSprite(GaugeMode mode) {
    switch (mode) {
        case GaugeMode::Special: return "Sprites/UI/HeartSpecial";
        case GaugeMode::Empty: return "Sprites/UI/HeartEmpty";
        default: return "Sprites/UI/HeartOn";
    }
}

void SetText(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.Get()) text->SetText(s);
}

// Times at or above NoRecordTime mean no record yet and show as "-"; anything below is formatted
// as minutes and seconds.
std::string TimeOrDash(int seconds) {
    return seconds >= SaveDataParameter::NoRecordTime ? std::string("-") : MathExtension::SecondsToMinute(seconds);
}

// Null while no game controller is current, which callers must allow for.
StatusManager* Stat() {
    GameCtrl* ctrl = GameCtrl::Current();
    return ctrl ? ctrl->GetStatusManager() : nullptr;
}
}  // namespace

void UIStatusPanel::Load(JsonReader& in) {
    in.Read("hearts", heartsPath_);
    in.Read("keys", keysPath_);
    in.Read("keyText", keyPath_);
    in.Read("timerText", timerPath_);
    in.Read("elapsedTimeText", elapsedPath_);
    in.Read("bestTimeText", bestPath_);
    in.Read("stageName", stagePath_);
    in.Read("mapIndex", mapIndexPath_);
    in.Read("markers", markersPath_);
}

// Looks the children up once, on first use. The flag is set before the lookups, so paths loaded
// after the first call have no effect.
void UIStatusPanel::Resolve() {
    if (resolved_) return;
    resolved_ = true;
    if (heartsPath_.empty()) return;  // a bare panel (no layout) keeps only its values
    auto images = [this](const std::string& path, std::vector<Ref<Image>>& into) {
        GameObject* group = ui::FindObjectPart(*this, path);
        if (!group) return group;
        // Children without an Image are skipped, so positions in the list count images, not
        // children.
        for (int i = 0; i < group->transform().childCount(); ++i)
            if (auto* img = group->transform().GetChild(i)->gameObject().GetComponent<Image>()) into.emplace_back(img);
        return group;
    };
    images(heartsPath_, heartImages_);
    markersGroup_ = images(markersPath_, markerImages_);
    keysGroup_ = ui::FindObjectPart(*this, keysPath_);
    keyText_ = ui::FindPart<Text>(*this, keyPath_);
    timerText_ = ui::FindPart<Text>(*this, timerPath_);
    elapsedText_ = ui::FindPart<Text>(*this, elapsedPath_);
    bestText_ = ui::FindPart<Text>(*this, bestPath_);
    stageText_ = ui::FindPart<Text>(*this, stagePath_);
    mapIndexText_ = ui::FindPart<Text>(*this, mapIndexPath_);
}

// Adventure and boss are tested before the tutorial flag, so a boss stage with that flag set still
// reads "3-BOSS". Otherwise world 3, stage 2 gives "3-2".
std::string UIStatusPanel::StageNameFor(int world, int stage, bool tutorial) {
    const auto type = static_cast<StageType>(stage);
    if (type == StageType::Adventure) return std::to_string(world) + "-A";
    if (type == StageType::Boss) return std::to_string(world) + "-BOSS";
    if (tutorial) return "TUTORIAL";
    return std::to_string(world) + "-" + std::to_string(stage);
}

void UIStatusPanel::StartInitialize() {
    Resolve();
    Show();
    GameData* data = GameData::Instance();
    const bool adventure = data && data->CurrentStage == StageType::Adventure;
    // Must be set before the Refresh below, which uses it to choose between the map counter and
    // the markers.
    display_ = adventure ? DisplayType::Adventure : DisplayType::Discover;
    if (data) {
        SetText(stageText_, StageNameFor(static_cast<int>(data->CurrentWorld), static_cast<int>(data->CurrentStage),
                                         data->IsTutorial));
        if (SaveData* save = data->Save())
            SetText(bestText_, StringLoader::GetString("UI_MENU_15") + " " + TimeOrDash(adventure ? save->GetAdventureTime(static_cast<int>(data->CurrentWorld))
                                                    : save->GetMapTime(data->CurrentMapFlag())));
    }
    if (GameObject* g = markersGroup_.Get()) g->SetActive(!adventure);
    // Without game data the key counter stays on, as in a normal act.
    if (GameObject* g = keysGroup_.Get()) g->SetActive(!(data && data->CurrentStage == StageType::Boss));
    if (Text* t = mapIndexText_.Get()) t->gameObject().SetActive(adventure);
    Refresh();
}

// Hiding only drops the alpha; the object stays active and its values keep updating. The flag is
// kept even when there is no CanvasGroup.
void UIStatusPanel::SetVisible(bool on) {
    visible_ = on;
    if (auto* g = GetComponent<CanvasGroup>()) g->alpha = on ? 1.f : 0.f;
}
void UIStatusPanel::Show() { SetVisible(true); }
void UIStatusPanel::Hide() { SetVisible(false); }

void UIStatusPanel::Refresh() {
    ++refreshCount_;
    Resolve();
    StatusManager* stat = Stat();
    // With no status manager the last hearts and key text stay as they are.
    if (stat) {
        hearts_ = HeartLooks(stat->OriginHam().m_MaxHP, stat->OriginBall().m_HPUp, stat->CurrentHP());
        SetText(keyText_, std::to_string(stat->CurrentHoldKeys()) + "/" + std::to_string(stat->KeyCapacity()));
        if (Text* t = keyText_.Get())
            t->SetColor(stat->IsKeyFull() ? Color{1.f, 0.84f, 0.31f, 1.f} : Color::White());
    }
    // The images are a fixed pool: with five images and three entries in hearts_, images 0 to 2
    // get sprites and 3 and 4 are switched off. Entries beyond the pool are not drawn.
    for (size_t i = 0; i < heartImages_.size(); ++i)
        if (Image* img = heartImages_[i].Get()) {
            img->gameObject().SetActive(i < hearts_.size());
            if (i < hearts_.size()) img->SetSprite(HeartSprite(hearts_[i]));
        }
    MapLibrary* lib = GameData::Instance() ? GameData::Instance()->MapLib() : nullptr;
    if (!lib) return;
    if (display_ == DisplayType::Adventure) {
        SetText(mapIndexText_, std::to_string(lib->CurrentLevelIndex()) + " / " + std::to_string(AdventureMaps));
        return;
    }
    for (size_t i = 0; i < markerImages_.size(); ++i)
        if (Image* img = markerImages_[i].Get()) {
            img->gameObject().SetActive(static_cast<int>(i) < lib->MapCount());
            // The level index counts from 1 and the markers from 0, so level 1 highlights marker
            // 0.
            const bool current = static_cast<int>(i) == lib->CurrentLevelIndex() - 1;
            img->SetColor(current ? Color{1.f, 0.84f, 0.31f, 1.f} : Color{1.f, 1.f, 1.f, 0.55f});
        }
}

// The number is stored even when there is no text to write to, so BonusTime() works on a bare
// panel.
void UIStatusPanel::SetBonusTime(int seconds) {
    bonusTime_ = seconds;
    SetText(timerText_, MathExtension::SecondsToMinute(seconds));
}

void UIStatusPanel::SetElapsedTime(int seconds) {
    elapsedTime_ = seconds;
    SetText(elapsedText_, MathExtension::SecondsToMinute(seconds));
}

std::string UIStatusPanel::KeyText() const { return keyText_ ? keyText_->text() : ""; }
bool UIStatusPanel::IsKeyCounterShown() const {
    const GameObject* g = keysGroup_.Get();
    // Without a key group, the counter counts as shown whenever its text exists.
    return g ? g->activeSelf() : static_cast<bool>(keyText_);
}
std::string UIStatusPanel::StageName() const { return stageText_ ? stageText_->text() : ""; }
std::string UIStatusPanel::BestTimeText() const { return bestText_ ? bestText_->text() : ""; }
std::string UIStatusPanel::TimerText() const { return timerText_ ? timerText_->text() : ""; }

}  // namespace hamroll
