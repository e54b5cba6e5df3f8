#pragma once
// The boss gauge and the boss introduction of the in-game interface. Until their looks are
// authored the panel keeps only its state: the gauge's visibility and segment count, and an
// introduction that ends at once.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Math.h"

namespace hamroll {

class UIBossBattle : public Component {
    HAMROLL_COMPONENT(UIBossBattle)
public:
    // Name and detail are string keys; image is a sprite path; offset and size place the boss
    // picture in the introduction.
    void Setup(const std::string& nameKey, const std::string& detailKey, const std::string& image,
               Vector2 offset, Vector2 size) { nameKey_ = nameKey; (void)detailKey; (void)image; (void)offset; (void)size; }
    // Segments with index below n are shown.
    void SetGaugeCount(int n) { gaugeCount_ = n; }
    void GaugeFull() {}
    void PlayDamageAnimation(int segment) { (void)segment; }
    // Shows the gauge; with `full` every segment gets its undamaged look.
    void ShowGauge(bool full) { gaugeShown_ = true; if (full) GaugeFull(); }
    void HideGauge() { gaugeShown_ = false; }
    bool IsGaugeShown() const { return gaugeShown_; }
    int GaugeCount() const { return gaugeCount_; }
    // Plays the boss introduction.
    void PlayCutscene() {}
    // True while the introduction plays; once it has ended, hides it and shows the full gauge.
    bool CheckCutscene() { ShowGauge(true); return false; }

private:
    std::string nameKey_;
    int gaugeCount_ = 0;
    bool gaugeShown_ = false;
};

}  // namespace hamroll
