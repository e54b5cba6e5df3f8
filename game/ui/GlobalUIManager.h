#pragma once
// What every scene shares in the interface: the camera fitter, the fade and the scene
// transition, and on its own canvas (the part's scaler) the corner button and the loading
// indicator and the dialogue panel.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class CameraAutoResizer;
class Canvas;
class Fade;
class SceneTransition;
class UIGlobalUsedButtonPanel;
class UIDialoguePanel;
class UILoading;

class GlobalUIManager : public Component {
    HAMROLL_COMPONENT(GlobalUIManager)
public:
    CameraAutoResizer* Camera() const;
    hamroll::Fade* Fade() const;
    SceneTransition* Transition() const;
    void SetParts(CameraAutoResizer* cam, hamroll::Fade* f, SceneTransition* t);
    // The authored canvas ("Canvas", made at Awake when missing), the corner button
    // ("Canvas/GlobalButton") and the loading indicator ("Canvas/Loading"), both left hidden.
    hamroll::Canvas* Scaler() const;
    UIGlobalUsedButtonPanel* Button() const;
    UILoading* Loading() const;
    // The dialogue panel ("Canvas/Dialogue", left hidden), or null when none is authored.
    UIDialoguePanel* Dialogue() const;

    // Builds the camera fitter with its letterbox bars, the fade and the transition overlays
    // under this object (each on its own canvas, above everything else) when they have not been
    // authored. Also asks the camera fitter to refit.
    void Awake() override;

    // The parts of the interface root's global layer, or null outside it.
    static GlobalUIManager* Current();
    static hamroll::Fade* CurrentFade();
    static SceneTransition* CurrentTransition();
    static CameraAutoResizer* CurrentCamera();

    // Canvas sorting orders of the letterbox bars and the two overlays: over the game's own
    // interface (the bars hide what strays outside the room), the fade and transition on top.
    static constexpr int LetterBoxSortingOrder = 800;
    static constexpr int FadeSortingOrder = 900;
    static constexpr int TransitionSortingOrder = 1000;

private:
    Ref<CameraAutoResizer> Cam_;
    Ref<hamroll::Fade> fade_;
    Ref<SceneTransition> transition_;
    Ref<hamroll::Canvas> scaler_;
    Ref<UIGlobalUsedButtonPanel> globalButton_;
    Ref<UILoading> loading_;
    Ref<UIDialoguePanel> dialoguePanel_;
};

}  // namespace hamroll
