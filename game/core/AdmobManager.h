#pragma once
// The wrapper of the ad service's full-screen ad (engine/services/AdService.h): loads one ahead
// when first enabled, shows it on request with the music silenced, and loads the next once the
// player has closed it. Lives on the persistent "TimeCheckManager" object.
#include "engine/core/Object.h"

namespace hamroll {

class AdmobManager : public Component {
    HAMROLL_COMPONENT(AdmobManager)
public:
    // The identifiers the service issued for this game (the local service ignores them).
    static constexpr const char* adUnitId = "hamroll-interstitial-1";
    static constexpr const char* testDeviceId = "hamroll-desktop-test";

    // A full-screen ad is on screen.
    bool IsShow() const { return isShow_; }
    // Shows the loaded ad: false when none is loaded (no new load starts) or when it cannot be
    // shown now (a new load starts). Otherwise music volume 0, IsShow, true.
    bool AdsShow();
    // The ad's closed event: the music volume back from the options, the next ad loading.
    void HandleOnAdClosed();

    void OnEnable() override;
    void OnDestroy() override;

private:
    void LoadAd();
    bool started_ = false;
    bool isShow_ = false;
};

}  // namespace hamroll
