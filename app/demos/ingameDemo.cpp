// --demo ingame: the in-game panels around a run, on a flat gallery room of world 1, in a timed
// tour (seconds after the room is built; the frame numbers are for --frames screenshots):
//   1.0  the boss introduction of world 1's boss                 (frame ~150: fully in)
//   4.5  the boss gauge, three segments; at 5.5 the last breaks  (frame ~400)
//   7.0  the stage-clear popup of a first clear, with the double-coin offer (frame ~580)
//  10.0  the offer taken: the screen fades, our own ad comes     (frames ~760 counting, ~900 closable)
//  15.0  the ad closed: the star coins paid twice                (frame ~1000)
//  17.0  a game over in adventure mode, with its results         (frame ~1120)
//  19.5  an adventure cleared by another hamster (the panda): score, gain and the doors used,
//        and the panda's dance                                 (frame ~1330)
//  23.0  the main menu's free-seeds offer                        (frame ~1480)
// The popups answer mouse, touch, keys and the pad as in the game; the tour goes on regardless.
#include <string>

#include "app/Demo.h"
#include "app/demos/GalleryStage.h"
#include "engine/core/Time.h"
#include "game/core/BossResourceLibrary.h"
#include "game/core/GameData.h"
#include "game/save/SaveData.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/MenuUIManager.h"
#include "game/ui/UIBossBattle.h"
#include "game/ui/UIGameControlPanel.h"
#include "game/ui/UIGameOverPopup.h"
#include "game/ui/UILocalAd.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIStageClearPopup.h"

namespace hamroll {
namespace {

// The second clear is won by another hamster, so both dances of the tour differ.
constexpr int PandaHamster = 100006;

MapData Room() {
    MapData map;
    gallery::Ground(map, 0, 17, 0);
    gallery::Ground(map, 0, 17, 1);
    return map;
}

class InGameTour : public Component {
    HAMROLL_COMPONENT(InGameTour)
public:
    void Update() override {
        auto* loader = GetComponent<gallery::GalleryLoader>();
        UIManager* ui = UIManager::Instance();
        if (!loader || !loader->IsLoaded() || !ui) return;
        const float before = time_;
        time_ += Time::unscaledDeltaTime();
        auto at = [&](float t) { return before < t && time_ >= t; };
        UIBossBattle* boss = GameUIManager::CurrentBoss();
        UIGameControlPanel* control = GameUIManager::CurrentControl();
        GameData* data = GameData::Instance();
        if (!boss || !control || !data || !data->Save()) return;
        if (at(1.0f)) {
            const auto world = static_cast<WorldType>(1);
            const BossResourceLibrary* lib = data->BossResourceLibrary;
            boss->Setup("S_BOSS_NAME_BIGSLIME", "S_BOSS_DESC_BIGSLIME", lib ? lib->GetBossImage(world) : "",
                        lib ? lib->GetBossOffset(world) : Vector2{}, lib ? lib->GetBossSize(world) : Vector2{9, 7});
            boss->SetGaugeCount(3);
            boss->PlayCutscene();
            introRunning_ = true;
        }
        // The fight asks each frame until the introduction is over, then no more.
        if (introRunning_ && time_ > 1.0f) introRunning_ = boss->CheckCutscene();
        if (at(5.5f)) boss->PlayDamageAnimation(2);
        if (at(7.0f)) {
            boss->HideGauge();
            control->StageClear();
        }
        UIStageClearPopup* clear = control->ClearPopup();
        if (at(10.0f) && clear) clear->OnAdClick();
        if (at(15.0f))
            if (UILocalAd* ad = ui->LocalAd()) ad->Close();
        if (at(17.0f)) {
            if (clear) clear->Hide();
            data->CurrentStage = StageType::Adventure;
            control->GameOver();
        }
        if (at(19.5f)) {
            if (UIGameOverPopup* over = control->GameOverPopup()) over->Hide();
            Time::SetTimeScale(1);
            if (GameCtrl* ctrl = GameCtrl::Current()) {
                GameCtrl::AdventureCheck& tally = ctrl->AdventureChecker;
                tally.earnCoin = 45;
                tally.heartDoor = 1;
                tally.timeDoor = 2;
                tally.coinDoor = 3;
            }
            data->Save()->SetCurrentHamster(PandaHamster);
            if (clear) clear->Show();
        }
        if (at(23.0f)) {
            if (clear) clear->Hide();
            data->Save()->SetSeed(12, SaveData::Operation::Overwrite);
            if (MenuUIManager* menu = ui->MainUI()) menu->ShowAdPopup();
        }
    }

private:
    float time_ = 0;
    bool introRunning_ = false;
};

void Setup(const Options&) {
    GameObject* loader = gallery::Start(Room);
    loader->AddComponent<InGameTour>();
}

HAMROLL_DEMO("ingame", Setup);

}  // namespace
}  // namespace hamroll
