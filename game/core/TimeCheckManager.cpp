/*
 * Applies elapsed real time to the save record in two ways: as one lump worked out from the stored
 * stamp, and in steps of one second. Awake applies the lump and then starts the steps. Going to
 * the background writes the stamp and raises a flag that holds the steps back, so the lump on
 * return covers that span without counting it twice. The rules themselves are static and work on
 * whatever record they are given.
 */
#include "game/core/TimeCheckManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/core/AdmobManager.h"
#include "game/core/Constant.h"
#include "game/core/GameData.h"
#include "game/save/SaveData.h"

namespace hamroll {

namespace {
Ref<TimeCheckManager>& TheInstance() {
    static Ref<TimeCheckManager> instance;
    return instance;
}

constexpr int MainMenu = static_cast<int>(TimeCheckManager::AdType::MainMenu);

SaveData* Save() {
    GameData* data = GameData::Instance();
    return data ? data->Save() : nullptr;
}
}  // namespace

TimeCheckManager* TimeCheckManager::Instance() { return TheInstance().Get(); }

TimeCheckManager* TimeCheckManager::CreatePersistent() {
    GameObject* object = GameObject::Create("TimeCheckManager");
    object->AddComponent<AdmobManager>();
    return object->AddComponent<TimeCheckManager>();
}

AdmobManager* TimeCheckManager::Admob() const { return GetComponent<AdmobManager>(); }

bool TimeCheckManager::ShowAdNow() {
    AdmobManager* admob = Admob();
    return admob && admob->AdsShow();
}

// With no ad wrapper this answers true, so code waiting for an ad to end is not held up.
bool TimeCheckManager::IsAdOver() const {
    AdmobManager* admob = Admob();
    return !admob || !admob->IsShow();
}

void TimeCheckManager::CheckSeedAdRemain() {
    if (SaveData* save = Save()) save->CheckSeedAdRemain();
}

std::optional<int> TimeCheckManager::ElapsedSeconds(const std::string& stamp, const LocalDateTime& now) {
    auto then = SaveData::ParseTime(stamp);
    if (!then) return std::nullopt;
    // Subtracted in 64 bits and clamped before the cast: a stamp more than about 68 years away
    // gives the int limit instead of wrapping round.
    const int64_t seconds = now.TotalSeconds() - then->TotalSeconds();
    return static_cast<int>(std::clamp<int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void TimeCheckManager::CatchUp(SaveData& save, int elapsed) {
    // A clock set back lengthens the cooldown, though never past a whole one.
    const int64_t cooldown = static_cast<int64_t>(save.GetAdLeft(MainMenu)) - elapsed;
    save.SetAdLeft(MainMenu, static_cast<int>(std::clamp<int64_t>(cooldown, 0, Constant::AdTime)),
                   SaveData::Operation::Overwrite);
    if (elapsed < 0) return;  // no seeds for a span the clock went back over
    const int left = save.GetSeedTime();
    const int seeds = save.GetSeed();
    using Op = SaveData::Operation;
    if (elapsed < left) {
        // Too short a span for a seed, so 300 left and 100 elapsed store 200. A full stock keeps a
        // whole countdown, so growth starts with a full period once a seed is spent.
        save.SetSeedTime(seeds < Constant::MaxSeed ? left - elapsed : Constant::SeedCounter, Op::Overwrite);
        return;
    }
    if (seeds >= Constant::MaxSeed) {
        save.SetSeedTime(Constant::SeedCounter, Op::Overwrite);
        return;
    }
    // The first seed uses up what was left of the countdown, each further one a whole period. With
    // a period of 720, 100 left and 1000 elapsed: past is 900, gained is 2, and the new countdown
    // is 720 - 180 = 540.
    const int64_t past = static_cast<int64_t>(elapsed) - std::max(left, 0);
    const int64_t gained = 1 + past / Constant::SeedCounter;
    if (seeds + gained >= Constant::MaxSeed) {
        save.SetSeed(Constant::MaxSeed, Op::Overwrite);
        save.SetSeedTime(Constant::SeedCounter, Op::Overwrite);
    } else {
        // The floor of 0 covers a record with a negative count: -5 and 2 gained store 0.
        save.SetSeed(static_cast<int>(std::max<int64_t>(seeds + gained, 0)), Op::Overwrite);
        save.SetSeedTime(static_cast<int>(Constant::SeedCounter - past % Constant::SeedCounter), Op::Overwrite);
    }
}

void TimeCheckManager::Tick(SaveData& save) {
    using Op = SaveData::Operation;
    if (save.GetAdLeft(MainMenu) > 0) save.SetAdLeft(MainMenu, 1, Op::Sub);
    if (save.GetSeed() < Constant::MaxSeed) {
        if (save.GetSeedTime() > 0) {
            save.SetSeedTime(1, Op::Sub);
        } else {
            // A negative count is brought to 0 here, not raised by one.
            save.SetSeed(save.GetSeed() < 0 ? 0 : save.GetSeed() + 1, Op::Overwrite);
            save.SetSeedTime(Constant::SeedCounter, Op::Overwrite);
        }
    }
    save.CheckSeedAdRemain();
}

void TimeCheckManager::CalculateTimes() {
    SaveData* save = Save();
    if (!save) return;
    if (auto elapsed = ElapsedSeconds(save->ReadLastTime(), WallClock::Now())) {
        CatchUp(*save, *elapsed);
    } else {
        Log::Warning("seeds: last save time \"", save->ReadLastTime(), "\" is not yyyy:MM:dd:HH:mm:ss; no catch-up");
    }
    save->CheckSeedAdRemain();
    save->Save();
}

void TimeCheckManager::Awake() {
    // A second manager removes its whole object before it touches the record or starts a tick.
    if (Instance()) {
        GameObject::Destroy(&gameObject());
        return;
    }
    TheInstance() = this;
    GameObject::DontDestroyOnLoad(&gameObject());
    CalculateTimes();
    StartSequence(LiveTick());
}

void TimeCheckManager::OnDestroy() {
    // A duplicate is destroyed too, and must not clear the reference to the manager that stays.
    if (Instance() == this) TheInstance().Reset();
}

void TimeCheckManager::OnApplicationPause(bool paused) {
    if (Instance() != this) return;
    isFocusOut_ = paused;
    if (paused) {
        if (SaveData* save = Save()) save->WriteCurrentTime();
    } else {
        CalculateTimes();
    }
}

Sequence TimeCheckManager::LiveTick() {
    // Real time: the clocks run on while the game's time is stopped (pause, game over).
    for (;;) {
        // The loop keeps running in the background and skips its work, so nothing has to be
        // restarted on return.
        if (!isFocusOut_)
            if (SaveData* save = Save()) Tick(*save);
        co_await WaitRealtime(1.0f);
    }
}

}  // namespace hamroll
