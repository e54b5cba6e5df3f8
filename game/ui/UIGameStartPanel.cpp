/*
 * Writes the stage banner's texts and runs its fade, keeping the status panel and pause button
 * away meanwhile. Show hides both and starts Banner, which gives them back at its end, so the
 * sequence has to run through for the player to get them again.
 */
#include "game/ui/UIGameStartPanel.h"

#include "engine/core/Json.h"
#include "engine/render/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameData.h"
#include "game/core/MapSelectResourceLibrary.h"
#include "game/core/MathExtension.h"
#include "game/data/StringLoader.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/UIGameControlPanel.h"
#include "game/ui/UIParts.h"
#include "game/ui/UIStatusPanel.h"

namespace hamroll {

void UIGameStartPanel::Load(JsonReader& in) {
    in.Read("stageText", stagePath_);
    in.Read("bonusText", bonusPath_);
}

std::string UIGameStartPanel::StageText() const { return stageText_ ? stageText_->text() : ""; }
std::string UIGameStartPanel::BonusText() const { return bonusText_ ? bonusText_->text() : ""; }

void UIGameStartPanel::Show(int world, int stage) {
    GameData* data = GameData::Instance();
    // The stage number doubles as a StageType value. Returning this early leaves the status panel
    // and pause button as they were.
    if (!data || data->IsTutorial || static_cast<StageType>(stage) == StageType::Boss) return;
    if (!stageText_) stageText_ = ui::FindPart<Text>(*this, stagePath_);
    if (!bonusText_) bonusText_ = ui::FindPart<Text>(*this, bonusPath_);
    if (auto* s = GameUIManager::CurrentStatus()) s->Hide();
    if (auto* c = GameUIManager::CurrentControl()) c->SetPauseButtonVisible(false);
    const std::string worldName =
        data->MapResourceLibrary ? StringLoader::GetString(data->MapResourceLibrary->GetWorldNameString(WorldType{world}))
                                 : std::to_string(world);
    if (static_cast<StageType>(stage) == StageType::Adventure) {
        if (Text* t = stageText_.Get()) t->SetText(worldName);
        if (Text* t = bonusText_.Get()) t->SetText(StringLoader::GetString("UI_MENU_27"));
    } else {
        if (Text* t = stageText_.Get()) t->SetText(worldName + " " + std::to_string(stage));
        if (Text* t = bonusText_.Get())
            t->SetText(StringLoader::GetString(starBonusText) + " / " +
                       MathExtension::SecondsToMinute(data->CurrentActTimeLimit));
    }
    // Banner fades up from the current alpha, so it has to start at 0 even when an earlier banner
    // was cut short.
    if (auto* g = GetComponent<CanvasGroup>()) g->alpha = 0;
    // Two banners running together would pull the alpha in opposite directions; the new one also
    // takes over showing the hidden parts again.
    if (banner_) StopSequence(banner_);
    banner_ = StartSequence(Banner());
}

Sequence UIGameStartPanel::Banner() {
    running_ = true;
    CanvasGroup* g = GetComponent<CanvasGroup>();
    if (g) {
        while (g->alpha < 1) {
            // The fades step per frame, not per second: about 10 frames in and, at 0.05 a step,
            // about 20 out. Clamping makes both loops end exactly on their limit.
            g->alpha = std::min(1.f, g->alpha + 0.1f);
            co_await WaitFrame();
        }
    }
    co_await WaitSeconds(1.5f);
    co_await WaitFrame();
    if (g) {
        while (g->alpha > 0) {
            g->alpha = std::max(0.f, g->alpha - 0.05f);
            co_await WaitFrame();
        }
    }
    if (auto* s = GameUIManager::CurrentStatus()) s->Show();
    if (auto* c = GameUIManager::CurrentControl()) c->SetPauseButtonVisible(true);
    running_ = false;
}

}  // namespace hamroll
