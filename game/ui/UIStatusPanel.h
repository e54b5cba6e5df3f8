#pragma once
// The in-game status panel: HP hearts, key counter, the act's bonus countdown, the elapsed
// time, the best time and the map progress. The clocks and the status manager push their
// values here; Refresh reads keys, hearts and progress again.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/ui/GameResults.h"

namespace hamroll {

class CanvasGroup;
class Image;
class Text;

class UIStatusPanel : public Component {
    HAMROLL_COMPONENT(UIStatusPanel)
public:
    enum class DisplayType : int { Discover = 0, Adventure = 1 };

    void StartInitialize();
    void Show();
    void Hide();
    void Refresh();
    // Seconds shown on the bonus countdown and the elapsed-time text.
    void SetBonusTime(int seconds);
    void SetElapsedTime(int seconds);

    bool IsVisible() const { return visible_; }
    int BonusTime() const { return bonusTime_; }
    int ElapsedTimeShown() const { return elapsedTime_; }
    int RefreshCount() const { return refreshCount_; }
    // What the panel shows, for tests and the debug overlay.
    const std::vector<GaugeMode>& Hearts() const { return hearts_; }
    std::string KeyText() const;
    // No key can be held in a boss stage, so its key counter is not shown there.
    bool IsKeyCounterShown() const;
    std::string StageName() const;
    std::string BestTimeText() const;
    std::string TimerText() const;

    // The stage's name on the progress viewer: "3-2", "3-BOSS", "3-A" or "TUTORIAL".
    static std::string StageNameFor(int world, int stage, bool tutorial);

    // Authored values: child paths "hearts" (a group of heart images), "keys" (the key
    // counter's group), "keyText", "timerText",
    // "elapsedTimeText", "bestTimeText", "stageName", "mapIndex", "markers" (a group).
    void Load(JsonReader& in) override;

private:
    void Resolve();
    void SetVisible(bool on);

    std::string heartsPath_, keysPath_, keyPath_, timerPath_, elapsedPath_, bestPath_, stagePath_, mapIndexPath_, markersPath_;
    bool resolved_ = false;
    std::vector<Ref<Image>> heartImages_;
    std::vector<Ref<Image>> markerImages_;
    Ref<Text> keyText_, timerText_, elapsedText_, bestText_, stageText_, mapIndexText_;
    Ref<GameObject> markersGroup_, keysGroup_;
    DisplayType display_ = DisplayType::Discover;
    std::vector<GaugeMode> hearts_;
    bool visible_ = true;
    int bonusTime_ = 0;
    int elapsedTime_ = 0;
    int refreshCount_ = 0;
};

}  // namespace hamroll
