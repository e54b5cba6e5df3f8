#pragma once
// The parts of a run as the run controller, the status object and the scene flow see them. The
// parts sit above core/ (the ball in player/, the boss fight in boss/, the panels in ui/) and
// implement or register these; core/ reaches them without knowing them.
#include "game/core/SceneChanger.h"

namespace hamroll {

// The ball (game/player/Player).
class IRunBall {
public:
    virtual ~IRunBall() = default;
    // Back to the start of a run: full state reset at the map's start point.
    virtual void Refresh() = 0;
    virtual void Dead() = 0;
    virtual void Resurrection() = 0;
    virtual void SetBoostBuff(int speed) = 0;
    virtual void SetInvincibleBuff(int seconds) = 0;
    virtual void AddKeyEffect() = 0;
    virtual void ClearKeyEffect() = 0;
    virtual void VisibleSweatEffect(bool value) = 0;
};

// The boss fight (game/boss/BossBattleManager).
class IBossFight {
public:
    virtual ~IBossFight() = default;
    virtual void StopBossAct() = 0;
    virtual bool IsBossBattle() const = 0;
};

// The tutorial guide (game/ui/TutorialGuide): what the placed guide triggers start.
class IRunGuide {
public:
    virtual ~IRunGuide() = default;
    virtual void ShowTutorial(int index) = 0;
};

// The interface's answers, registered by its root (game/ui/UIManager). Each does nothing (or
// answers false) while nobody registered it or while the interface lacks the panel.
class RunInterface {
public:
    struct Hooks {
        bool (*controlPaused)() = nullptr;          // the in-game pause popup is open
        void (*showBossGauge)() = nullptr;
        void (*hideBossGauge)() = nullptr;
        void (*refreshCamera)() = nullptr;          // refit the camera to the window
        void (*fadeOut)() = nullptr;                // the scene transition's colour fade
        void (*fadeIn)() = nullptr;
        void (*showPartOf)(SceneChanger::SceneFlow flow) = nullptr;
        void (*refreshStatus)() = nullptr;          // hearts and keys of the status panel
        void (*showBonusTime)(int seconds) = nullptr;
        void (*showElapsedTime)(int seconds) = nullptr;
    };
    static void Register(const Hooks& hooks);

    static bool ControlPaused();
    static void ShowBossGauge();
    static void HideBossGauge();
    static void RefreshCamera();
    static void FadeOut();
    static void FadeIn();
    static void ShowPartOf(SceneChanger::SceneFlow flow);
    static void RefreshStatus();
    static void ShowBonusTime(int seconds);
    static void ShowElapsedTime(int seconds);
};

}  // namespace hamroll
