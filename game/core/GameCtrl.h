#pragma once
// The controller of one visit to the game scene, reached as GameCtrl::Current(). It holds the
// pieces of the run (status, ball, stage builder, effects, bullets, boss fight, tutorial guide),
// starts a run from the choice in GameData, spends the chosen item, and carries out the three
// early ends of a run: restart, resurrection and quit. It also keeps the adventure tally of
// special doors that the stage-clear popup reports.
//
// Creation (Awake): an older controller's object is destroyed and this one becomes Current; the
// adventure tally is cleared; GameInitialize runs; collisions Player/Monster and Monster/Monster
// are switched off. Set the seven references before the object wakes (the game scene builds it
// under BeginConstruction / EndConstruction).
#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class StatusManager;
class Player;
class MapManager;
class IStageFlow;
class EffectManager;
class BulletPool;
class BossBattleManager;
class TutorialGuide;
class IRunBall;
class IBossFight;
class IRunGuide;

class GameCtrl : public Component {
    HAMROLL_COMPONENT(GameCtrl)
public:
    // Adventure-mode door tally; cleared only when the controller is created, so a coin door
    // that has paid stays closed across restarts.
    struct AdventureCheck {
        static constexpr int CoinDoorCount = 5;
        int CoinDoorBonus = 0;  // coins of each coin door in this world
        int earnCoin = 0;
        int heartDoor = 0;
        int timeDoor = 0;
        int coinDoor = 0;
        std::array<bool, CoinDoorCount> IsCoinDoorClosed{};

        // Counters to 0, doors open, CoinDoorBonus = clamp(15 + 3 * (world - 1), 15, 30).
        void Flush(int world);
        static int CoinDoorBonusOf(int world);
        // Whether coin door `index` has paid; false for an index outside 0..4.
        bool IsClosed(int index) const;
    };

    ~GameCtrl() override;

    // The live controller of the game scene; null when there is none.
    static GameCtrl* Current();

    // The seven references, set by the game scene.
    // The parts above core/ are written out where they are known (the ball and the boss fight
    // also as the seams core/ reaches them through, game/core/RunParts.h).
    void SetStatusManager(StatusManager* s);
    template <class P> void SetPlayer(P* p) {
        player_ = p;
        ball_ = p;
    }
    // The stage builder (an IStageFlow; it sits above core/, so this is written out where it is
    // known).
    template <class M> void SetMapManager(M* m) {
        mapManager_ = m;
        stageFlow_ = m;
    }
    template <class E> void SetEffectManager(E* e) { effectManager_ = e; }
    template <class B> void SetBulletPool(B* b) { bulletPool_ = b; }
    template <class B> void SetBossBattleManager(B* b) {
        boss_ = b;
        bossFight_ = b;
    }
    template <class G> void SetTutorialGuide(G* g) {
        guide_ = g;
        guideApi_ = g;
    }

    StatusManager* Stat() const { return GetStatusManager(); }
    StatusManager* GetStatusManager() const;
    Player* GetPlayer() const;
    IRunBall* GetBall() const;  // the same object as the ball
    MapManager* GetMapManager() const;
    // The stage builder as the objects see it (game/core/StageFlow.h).
    IStageFlow* GetStageFlow() const;
    EffectManager* GetEffectManager() const;
    BulletPool* GetBulletPool() const;
    BossBattleManager* GetBossBattleManager() const;
    IBossFight* GetBossFight() const;  // the same object as the boss fight
    TutorialGuide* GetTutorialGuide() const;
    // Starts tutorial guide `index` (the placed guide triggers call it); nothing without a guide.
    void ShowTutorial(int index);

    // Starts or restarts a run from GameData's choice. A missing hamster row logs one error line
    // and sets nothing up (HasRun() stays false).
    void GameInitialize();
    // Saves, then restarts the same stage in place through the scene changer's restart sequence.
    void Restart();
    // Brings the ball back once per run: clocks resumed, music restarted, +180 s, boss gauge back.
    void Resurrection();
    // Saves and moves to the main menu; the time scale returns to 1 when the move is complete.
    void Quit();

    // The pause popup is open, or a restart or quit is under way.
    bool IsPause() const;
    bool IsQuitOrRestart() const { return IsQuitOrRestart_; }
    bool IsCanResurrection() const { return IsCanResurrection_; }
    bool IsMasterKeyGet() const { return IsMasterKeyGet_; }
    // The last GameInitialize set up a run (false after a missing hamster row).
    bool HasRun() const { return hasRun_; }

    // No damage taken in this run; the ball's damage handling clears it.
    bool IsNoMiss = true;
    AdventureCheck AdventureChecker;

    void Awake() override;
    void OnDestroy() override;

private:
    void UseItem();
    static void OnTransitionEnd();
    void HideBossGauge();
    void AddDebugLines();

    Ref<StatusManager> Stat_;
    Ref<Player> player_;
    IRunBall* ball_ = nullptr;  // the same object, valid while player_ is
    Ref<MapManager> mapManager_;
    IStageFlow* stageFlow_ = nullptr;  // the same object, valid while mapManager_ is
    Ref<EffectManager> effectManager_;
    Ref<BulletPool> bulletPool_;
    Ref<BossBattleManager> boss_;
    IBossFight* bossFight_ = nullptr;  // the same object, valid while boss_ is
    IRunGuide* guideApi_ = nullptr;    // the same object, valid while guide_ is
    Ref<TutorialGuide> guide_;
    bool isPause_ = false;
    bool IsQuitOrRestart_ = false;
    bool IsCanResurrection_ = true;
    bool IsMasterKeyGet_ = false;
    bool hasRun_ = false;
    std::vector<int> debugLines_;
};

}  // namespace hamroll
