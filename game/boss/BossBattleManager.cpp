/*
 * Runs a boss fight as three sequences: the opening, the cannon salvo and the death. BossStart
 * resets the fight and starts the opening, which fills the gauge, shows the talk lines and sets
 * the boss attacking. CheckValueSwitch starts the salvo, and GetDamage lowers the gauge and starts
 * the death, which ends in the stage clear. Each sequence has a handle, so a new start stops the
 * earlier run, and an empty handle means it is over. The boss, switches and cannons are held as
 * Refs and looked up again after waits, because they may vanish while a sequence sleeps.
 */
#include "game/boss/BossBattleManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/boss/BossMonsterBase.h"
#include "game/boss/BossValueSwitch.h"
#include "game/boss/BossWaterCannon.h"
#include "game/core/BossResourceLibrary.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/core/StatusManager.h"
#include "game/monsters/BulletPool.h"
#include "game/monsters/EffectManager.h"
#include "game/player/Player.h"
#include "game/sound/SoundManager.h"
#include "game/ui/Fade.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/UIBossBattle.h"
#include "game/ui/UIDialoguePanel.h"
#include "game/ui/UIGameControlPanel.h"
#include "game/ui/UIStatusPanel.h"

namespace hamroll {

namespace {

// Without game data the fight counts as world 1, so the rules of FinalWorld do not apply.
int World() {
    GameData* data = GameData::Instance();
    return data ? static_cast<int>(data->CurrentWorld) : 1;
}

StageType Stage() {
    GameData* data = GameData::Instance();
    return data ? data->CurrentStage : StageType::Boss;
}

// The part both speakers' keys share. Only a bonus stage adds its number; any other stage gets the
// world alone, as in S_BOSS_TALK_3.
std::string TalkStem(int world, StageType stage) {
    std::string stem = std::string(BossBattleManager::talkString) + std::to_string(world);
    if (stage == StageType::Bonus) stem += "_" + std::to_string(static_cast<int>(stage));
    return stem;
}

void PlaySE(SoundLibrary::SE se) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundLibrary::GROUP::SFX, se);
}

Player* Ball() {
    GameCtrl* ctrl = GameCtrl::Current();
    return ctrl ? ctrl->GetPlayer() : nullptr;
}

// Skips the Refs whose object is gone and keeps the order of registration. The result holds plain
// pointers, so use it at once and ask again after a wait.
template <class T> std::vector<T*> Live(const std::vector<Ref<T>>& list) {
    std::vector<T*> out;
    for (const Ref<T>& r : list)
        if (T* t = r.Get()) out.push_back(t);
    return out;
}

}  // namespace

BossBattleManager* BossBattleManager::Current() {
    GameCtrl* ctrl = GameCtrl::Current();
    return ctrl ? ctrl->GetBossBattleManager() : nullptr;
}

void BossBattleManager::Flash() {
    if (Fade* fade = GlobalUIManager::CurrentFade()) fade->StartFade(Fade::FadeType::FLASH);
}

void BossBattleManager::Effect(EffectLibrary::EffectType type, Vector3 at) {
    GameCtrl* ctrl = GameCtrl::Current();
    if (EffectManager* effects = ctrl ? ctrl->GetEffectManager() : nullptr) effects->GetEffect(type, at);
}

std::string BossBattleManager::BossTalkKey(int world, StageType stage) {
    return TalkStem(world, stage) + talkBossString;
}

std::string BossBattleManager::HamsterTalkKey(int world, int hamsterIndex, StageType stage) {
    return TalkStem(world, stage) + talkHamsterString + std::to_string(hamsterIndex);
}

std::vector<BossValueSwitch*> BossBattleManager::ValueSwitches() const { return Live(valueSwitch_); }
std::vector<BossWaterCannon*> BossBattleManager::Cannons() const { return Live(cannon_); }

void BossBattleManager::RegisterBoss(BossMonsterBase* newBoss) { boss_ = newBoss; }

// A null or a switch already listed is ignored, so registering twice does no harm.
void BossBattleManager::RegisterValueSwitch(BossValueSwitch* swit) {
    if (swit && std::find(valueSwitch_.begin(), valueSwitch_.end(), swit) == valueSwitch_.end()) valueSwitch_.emplace_back(swit);
}

void BossBattleManager::RegisterWaterCannon(BossWaterCannon* can) {
    if (!can || std::find(cannon_.begin(), cannon_.end(), can) != cannon_.end()) return;
    // Must be worked out before the cannon joins the list, or no cannon would ever count as the
    // first. Only living cannons count, so one registered after the others are gone is first
    // again.
    const bool first = Cannons().empty();
    can->SetNeedToLaunch(first && World() == FinalWorld);
    cannon_.emplace_back(can);
}

// ---- opening ----

void BossBattleManager::BossStart(const std::string& bossName, const std::string& detail) {
    isBossBattle_ = true;
    GameUIManager::SetCurrentJoystickActive(false);
    // Emptied so that switches and cannons of an earlier fight can't hold up or join this one's
    // salvo. Anything registered before this call is dropped too.
    valueSwitch_.clear();
    cannon_.clear();
    const WorldType world = static_cast<WorldType>(World());
    if (UIBossBattle* panel = GameUIManager::CurrentBoss()) {
        const GameData* data = GameData::Instance();
        const BossResourceLibrary* library = data ? data->BossResourceLibrary : nullptr;
        const StageType stage = Stage();
        // Without a library the panel gets an empty image name and zero offset and size, but still
        // the name and detail.
        panel->Setup(bossName, detail, library ? library->GetBossImage(world, stage) : "",
                     library ? library->GetBossOffset(world, stage) : Vector2{},
                     library ? library->GetBossSize(world, stage) : Vector2{});
    }
    if (openingTask_) StopSequence(openingTask_);
    openingTask_ = StartSequence(Opening(bossName, detail));
}

// Each part is skipped when it is absent. The joystick is not handled here: BossStart turns it off
// and the end of Opening turns it on. DeadSequence pauses the clock and freezes the ball itself,
// so the panels stay up while the boss dies.
void BossBattleManager::SetPlayPaused(bool paused) {
    GameCtrl* ctrl = GameCtrl::Current();
    if (UIGameControlPanel* control = GameUIManager::CurrentControl()) paused ? control->Hide() : control->Show();
    if (UIStatusPanel* status = GameUIManager::CurrentStatus()) paused ? status->Hide() : status->Show();
    if (StatusManager* stat = ctrl ? ctrl->GetStatusManager() : nullptr) paused ? stat->PauseTime() : stat->ResumeTime();
    if (Player* ball = Ball()) ball->SetFreeze(paused);
}

Sequence BossBattleManager::Opening(std::string bossName, std::string detail) {
    (void)bossName;
    (void)detail;
    SoundManager* sound = SoundManager::Instance();
    if (sound) sound->StopBGM(false);
    PlaySE(SoundLibrary::SE::GAME_BOSS_APPEAR);
    SetPlayPaused(true);
    co_await WaitSeconds(0.5f);

    const int world = World();
    // The gauge is filled only here, half a second into the opening; until then BossHp and
    // MaxGauge give the values from before.
    currentMaxGauge_ = currentBossGauge_ = GaugeOf(world);
    if (UIBossBattle* panel = GameUIManager::CurrentBoss()) panel->SetGaugeCount(currentMaxGauge_);
    if (BossMonsterBase* b = boss_.Get()) b->PlayAppearMotion();
    co_await WaitSeconds(1.5f);

    // The two lines: the boss's as a system line (no hamster's name or portrait on it), then the
    // hamster's. Without a panel a line counts as read.
    GameData* data = GameData::Instance();
    const int hamster = data ? data->CurrentHamsterIndex() : 0;
    const StageType stage = Stage();
    const std::string keys[2] = {BossTalkKey(world, stage), HamsterTalkKey(world, hamster, stage)};
    for (const std::string& key : keys) {
        // Looked up for each line, since the panel may have gone while the previous line was being
        // read.
        UIDialoguePanel* panel = GlobalUIManager::Current() ? GlobalUIManager::Current()->Dialogue() : nullptr;
        if (!panel) continue;
        // Finds the panel again when it is called instead of capturing the pointer, which might be
        // stale by then.
        auto hide = [] {
            if (GlobalUIManager* ui = GlobalUIManager::Current())
                if (UIDialoguePanel* p = ui->Dialogue()) p->Hide();
        };
        // Compares addresses, not text: the first entry is the boss's line, whatever the keys
        // contain.
        if (&key == &keys[0]) panel->Display(key, hide);
        else panel->Display(hamster, key, hide);
        // Polls once a frame until the line is closed. The panel is fetched again after each wait,
        // and its loss ends the wait instead of leaving the opening stuck.
        while (panel->IsShow()) {
            co_await WaitFrame();
            panel = GlobalUIManager::Current() ? GlobalUIManager::Current()->Dialogue() : nullptr;
            if (!panel) break;
        }
    }

    if ((sound = SoundManager::Instance())) sound->PlayBGM(SoundLibrary::GROUP::BGM, SoundLibrary::BGM::BGM_BOSS, false);
    // The attack pattern starts only once the cutscene has ended; with no boss panel there is
    // nothing to wait for.
    UIBossBattle* panel = GameUIManager::CurrentBoss();
    if (panel) panel->PlayCutscene();
    while ((panel = GameUIManager::CurrentBoss()) && panel->CheckCutscene()) co_await WaitFrame();

    if (BossMonsterBase* b = boss_.Get()) b->StartAttackPattern();
    SetPlayPaused(false);
    GameUIManager::SetCurrentJoystickActive(true);
    openingTask_ = {};
}

// ---- switches and cannons ----

void BossBattleManager::CheckValueSwitch() {
    const std::vector<BossValueSwitch*> switches = ValueSwitches();
    // Without this an arena with no switches would pass the loop below and fire the cannons.
    if (switches.empty()) return;
    for (const BossValueSwitch* s : switches)
        if (!s->IsPushed()) return;
    // A salvo still counting down is dropped and begins anew, so two countdowns never run side by
    // side.
    if (cannonTask_) StopSequence(cannonTask_);
    cannonTask_ = StartSequence(CannonSequence());
}

// Ten rounds of sparkles, 0.1 seconds apart, put about one second between the last switch and the
// shot. Switches and cannons are listed afresh at each use, so one destroyed meanwhile is left
// out.
Sequence BossBattleManager::CannonSequence() {
    PlaySE(SoundLibrary::SE::GAME_HAMSTER_KEY_IN);
    for (int n = 0; n < 10; ++n) {
        for (BossValueSwitch* s : ValueSwitches()) {
            const Vector3 at = s->transform().position();
            Effect(EffectLibrary::EffectType::TWINKLE_BIG,
                   {at.x + static_cast<float>(Random::Range(-1, 1)), at.y + static_cast<float>(Random::Range(-1, 1)), at.z});
        }
        co_await WaitSeconds(0.1f);
    }
    for (BossWaterCannon* c : Cannons()) c->Fire();
    cannonTask_ = {};
}

void BossBattleManager::RestoreAllValveSwitch() {
    for (BossValueSwitch* s : ValueSwitches()) s->Restore();
}

// The first living cannon is meant, here and in IsCannonLanched: if the first one registered is
// gone, the next takes its place.
void BossBattleManager::ShowCannonLaunchNotice() {
    const std::vector<BossWaterCannon*> cannons = Cannons();
    if (!cannons.empty()) cannons.front()->SetShowArrow(true);
}

bool BossBattleManager::IsCannonLanched() const {
    const std::vector<BossWaterCannon*> cannons = Cannons();
    return !cannons.empty() && cannons.front()->IsLaunched();
}

// ---- damage and death ----

void BossBattleManager::GetDamage(int value) {
    BossMonsterBase* b = boss_.Get();
    if (!b) return;
    const int before = currentBossGauge_;
    currentBossGauge_ = before - value;
    // The argument is the zero-based number of the last point lost, counted from a full gauge.
    // With a gauge of 3 and hits of 1, it is 1 + 3 - 3 - 1 = 0 for the first hit, then 1, then 2.
    // It needs the gauge from before the hit, hence the saved value.
    if (UIBossBattle* panel = GameUIManager::CurrentBoss()) panel->PlayDamageAnimation(value + currentMaxGauge_ - before - 1);
    // The boss reacts to the last hit as well, before its death sequence starts.
    b->Hit();
    if (currentBossGauge_ > 0) return;
    if (deadTask_) StopSequence(deadTask_);
    deadTask_ = StartSequence(DeadSequence());
}

Sequence BossBattleManager::DeadSequence() {
    // This pointer is used only before the first wait; later steps look up what they need again.
    GameCtrl* ctrl = GameCtrl::Current();
    if (StatusManager* stat = ctrl ? ctrl->GetStatusManager() : nullptr) stat->PauseTime();
    if (SoundManager* sound = SoundManager::Instance()) sound->StopBGM(false);
    if (BossMonsterBase* b = boss_.Get()) b->DeadAct();
    if (BulletPool* pool = ctrl ? ctrl->GetBulletPool() : nullptr) pool->BulletClear();
    if (Player* ball = Ball()) ball->SetFreeze(true);

    // Ten flashes with dust and sound, about one second in all; in world 10 the boss stays one
    // second longer before Dead. The dust is scattered around the boss's current position, and a
    // boss that has vanished only loses its dust.
    for (int n = 0; n < 10; ++n) {
        Flash();
        if (BossMonsterBase* b = boss_.Get()) {
            const Vector3 at = b->transform().position();
            Effect(EffectLibrary::EffectType::DUST_BIG,
                   {at.x + static_cast<float>(Random::Range(-2, 2)), at.y + static_cast<float>(Random::Range(-2, 2)), 0});
        }
        PlaySE(SoundLibrary::SE::GAME_ENEMY_DAMAGED);
        co_await WaitSeconds(0.1f);
    }
    if (World() == FinalWorld) co_await WaitSeconds(1);
    if (BossMonsterBase* b = boss_.Get()) b->Dead();
    PlaySE(SoundLibrary::SE::GAME_BOSS_DESTROY);

    // A ball that died meanwhile gets its resurrection first.
    while (Ball() && Ball()->IsDead()) co_await WaitSeconds(0.5f);
    if (UIGameControlPanel* control = GameUIManager::CurrentControl()) control->StageClear();
    deadTask_ = {};
}

void BossBattleManager::StopBossAct() {
    // Clearing the handles as well makes IsDying and IsCannonFiring report that nothing is
    // running.
    if (deadTask_) StopSequence(deadTask_);
    if (cannonTask_) StopSequence(cannonTask_);
    deadTask_ = cannonTask_ = {};
}

}  // namespace hamroll
