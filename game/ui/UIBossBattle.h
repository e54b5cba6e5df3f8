#pragma once
// The boss gauge and the boss introduction of the in-game interface (layout in UI/Game.json,
// under "Frame/Boss"). The gauge layer ("Gauge", a CanvasGroup) holds the boss's name on one line
// and one animated segment per point of the boss's gauge ("Gauge/Segments/Segment0".., their
// controller Animations/UI/BossGauge with the triggers "idle" and "damaged"). The introduction
// layer ("Cutscene", a CanvasGroup with UIBossAppearCutscene) shows the boss's picture, name and
// line; its "appear" animation ends by calling CheckCutsceneEnd.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class Animator;
class CanvasGroup;
class Image;
class Text;

class UIBossAppearCutscene : public Component {
    HAMROLL_COMPONENT(UIBossAppearCutscene)
public:
    // Picture (a sprite path), both name texts, the picture's place (pixels from the centre of
    // its frame) and size, and the line under the name.
    void Setup(const std::string& name, const std::string& detail, const std::string& image, Vector2 offset, Vector2 size);
    // Freezes the ball and plays "appear".
    void Play();
    // Called by the end of the "appear" animation.
    void CheckCutsceneEnd();
    // Stops the introduction at once ("hide").
    void ForceQuit();
    bool IsPlaying() const { return isPlaying_; }

    std::string NameText() const;
    std::string DetailText() const;

    void Awake() override;

private:
    void Resolve();
    // The name is drawn twice, one layer over the other: both take the one size at which each
    // fits its box on one line, so a long name neither wraps nor splits into two sizes.
    void FitName();
    Ref<Animator> cutsceneAnim_;
    Ref<Image> cutsceneCharacterImage_;
    Ref<Text> cutsceneCharacterName_, cutsceneCharacterNameInner_, detailText_;
    int nameSize_ = 0;
    bool resolved_ = false;
    bool isPlaying_ = false;
};

class UIBossBattle : public Component {
    HAMROLL_COMPONENT(UIBossBattle)
public:
    // Authored at construction and not used: the gauge keeps its authored width.
    float gaugeSize = 200;
    // World units to introduction pixels, for the boss catalogue's picture offset and size.
    static constexpr float PixelsPerUnit = 60;

    // Name and detail are string keys; image is a sprite path; offset and size (world units)
    // place the boss picture in the introduction.
    void Setup(const std::string& nameKey, const std::string& detailKey, const std::string& image,
               Vector2 offset, Vector2 size);
    // Segments with index below n are shown.
    void SetGaugeCount(int n);
    // Every segment gets its undamaged look ("idle").
    void GaugeFull();
    // Segment `segment` breaks ("damaged"); an index without a segment is ignored.
    void PlayDamageAnimation(int segment);
    // Shows the gauge; with `full` every segment gets its undamaged look.
    void ShowGauge(bool full);
    void HideGauge();
    bool IsGaugeShown() const { return gaugeShown_; }
    int GaugeCount() const { return gaugeCount_; }
    // Plays the boss introduction.
    void PlayCutscene();
    // True while the introduction plays; once it has ended, hides it and shows the full gauge.
    bool CheckCutscene();

    // The name as the gauge shows it (line breaks made spaces).
    std::string BossName() const;
    UIBossAppearCutscene* Cutscene() const;
    // The segments' animators, in order (all of them, shown or not).
    std::vector<Animator*> Segments() const;

    void Awake() override;

private:
    void Resolve() const;
    mutable bool resolved_ = false;
    mutable std::vector<Ref<Animator>> segments_;
    mutable Ref<CanvasGroup> statusCanvasGroup_, cutsceneCanvasGroup_;
    mutable Ref<Text> bossText_;
    mutable Ref<UIBossAppearCutscene> cutscene_;
    int gaugeCount_ = 0;
    bool gaugeShown_ = false;
};

}  // namespace hamroll
