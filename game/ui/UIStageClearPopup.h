#pragma once
// The stage-clear popup: scores a won run, pays its coins, writes the results and saves, then
// shows the stars one by one. Three kinds of result: an act or boss stage (stars, coins for new
// stars, best time), the tutorial (a one-time coin gift) and adventure mode (best total time,
// a one-time completion gift, the adventure score and the doors used). Its menu button leads to
// the main menu, or after the first win over the last world's boss to the ending; when new stars
// paid coins, its ad button offers to pay them once more for watching an ad.
#include <string>
#include <vector>

#include "engine/core/Sequence.h"
#include "game/ui/GameResults.h"
#include "game/ui/UIPopupBase.h"

namespace hamroll {

class UIStageClearPopup : public UIPopupBase {
    HAMROLL_COMPONENT(UIStageClearPopup)
public:
    static constexpr int coinPerStar = CoinPerStar;

    void Quit();
    // The double-coin offer: an ad through TimeCheckManager, then the star coins paid again.
    void OnAdClick();
    bool IsAdButtonAvailable() const { return isAdButtonAvailable_; }
    bool IsAdRunning() const { return adRunning_; }
    // Scores, rewards, saves and starts the result animation.
    void StageClear();
    // The score is recomputed, then the achievements a clear of this kind can unlock are checked.
    void AchievementCheck();

    int StarCount() const { return starCount_; }
    int CalculatedCoinCount() const { return calculatedCoinCount_; }
    int CoinsPaid() const { return coinsPaid_; }
    bool IsBossEndCutscenePlayed() const { return isBossEndCutscenePlayed_; }

    void Awake() override;
    void OnShow() override;
    void OnHide() override;

private:
    Sequence ResultAnimation(bool coinPanel);
    Sequence AdSequence();
    void InitializeAdButton();
    // The ad button offered (enabled look, the double-coin badge) or spent (grey, a check).
    void SetAdButtonLook(bool offered);
    void MovieEnd(bool adAvailable);
    void AdventureResults(int world, int beforeScore);
    void SetText(const char* path, const std::string& s);
    void SetActive(const char* path, bool on);

    int calculatedCoinCount_ = 0;
    int coinsPaid_ = 0;
    int starCount_ = 0;
    bool isButtonPressed_ = false;
    bool isAdButtonAvailable_ = false;
    bool adRunning_ = false;
    bool isBossEndCutscenePlayed_ = false;
    std::vector<int> animatedChecker_;
};

}  // namespace hamroll
