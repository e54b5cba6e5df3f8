#pragma once
// The main menu's opt-in ad offer: watching one ad grants 5 seeds (never past 20), at most 5
// times a day (the record's tickets) and once every 15 minutes (the record's cooldown). One ad
// per opening; while the ad runs neither button nor the back key closes it. Made from the
// template "UIAdRewardPopup" (UI/Ads.json) on the popup layer.
#include "engine/core/Sequence.h"
#include "game/ui/UIPopupBase.h"

namespace hamroll {

class UIAdRewardPopup : public UIPopupBase {
    HAMROLL_COMPONENT(UIAdRewardPopup)
public:
    static constexpr const char* nameString = "UI_MENU_32";
    static constexpr const char* detailString = "UI_MENU_31";
    static constexpr const char* descriptionString = "UI_MENU_30";
    static constexpr int RewardSeeds = 5;

    void OnClickAdvertisementButton();
    void OnClickBackButton();
    bool IsProcessing() const { return isProcessing_; }
    // The ad button's text: sold out, "Watch Ad", or the cooldown left as mm:ss.
    std::string AdButtonText() const;

    void Awake() override;
    void OnShow() override;
    void OnHide() override;
    void CheckBack() override;

private:
    void SetLabels();
    void RefreshRemain();
    Sequence ButtonStateLoop();
    Sequence AdFlow();
    bool isClickPossible_ = true;
    bool isProcessing_ = false;
};

}  // namespace hamroll
