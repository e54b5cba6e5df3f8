#pragma once
// Keeps the seeds, the ad cooldown and the daily ad tickets of the save record in step with the
// wall clock (engine/services/WallClock.h): a catch-up from the record's time stamp when it is
// created and whenever the game comes back from the background, and a live tick once per
// real-time second in the foreground. One seed grows every 720 s while below 20; a clock moved
// back grants nothing. The live tick changes memory only; the catch-up saves.
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/services/WallClock.h"

namespace hamroll {

class AdmobManager;
class SaveData;

class TimeCheckManager : public Component {
    HAMROLL_COMPONENT(TimeCheckManager)
public:
    enum class AdType : int { MainMenu = 0 };

    // The single instance; null before the first wakes and after it is gone.
    static TimeCheckManager* Instance();
    // Start-up: the persistent object with the ad wrapper and this manager.
    static TimeCheckManager* CreatePersistent();

    // Asks the ad service to show its ad now; true when it is showing.
    bool ShowAdNow();
    // No ad on screen.
    bool IsAdOver() const;
    // The daily ticket rule on the current record.
    void CheckSeedAdRemain();
    bool IsFocusOut() const { return isFocusOut_; }
    AdmobManager* Admob() const;

    // ---- the rules, on a record (also used without a manager) ----
    // Whole seconds from the stamp to `now`, negative when the clock was set back; nothing when
    // the stamp cannot be read.
    static std::optional<int> ElapsedSeconds(const std::string& stamp, const LocalDateTime& now);
    // The catch-up over `elapsed` seconds: the ad cooldown shortened (lengthened by a negative
    // span, at most to a whole cooldown), and, for a span that is not negative, the seeds grown
    // and the countdown moved on.
    static void CatchUp(SaveData& save, int elapsed);
    // One second in the foreground: the cooldown and the seed countdown count down; a seed
    // grows on the tick after the countdown reached 0.
    static void Tick(SaveData& save);

    // The catch-up from the record's stamp, the ticket rule, and a save.
    void CalculateTimes();

    void Awake() override;
    void OnDestroy() override;
    // Going to the background stamps the record's time (memory only); coming back catches up.
    void OnApplicationPause(bool paused) override;

private:
    Sequence LiveTick();
    bool isFocusOut_ = false;
};

}  // namespace hamroll
