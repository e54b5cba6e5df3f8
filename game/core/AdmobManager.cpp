/*
 * Keeps one full-screen ad in hand for the next request and ties it to the music volume. Control
 * runs in a circle: enabling loads an ad, showing it mutes the music, and the closed event
 * restores the volume and loads again.
 */
#include "game/core/AdmobManager.h"

#include "engine/core/Log.h"
#include "engine/services/AdService.h"
#include "game/sound/SoundManager.h"

namespace hamroll {

void AdmobManager::OnEnable() {
    if (started_) return;
    started_ = true;
    AdService& ads = AdServices::Service();
    ads.Initialize({});
    ads.SetTestDeviceIds({testDeviceId});
    // The handler captures this, so OnDestroy has to clear it before the component goes away.
    ads.SetClosedHandler([this] { HandleOnAdClosed(); });
    LoadAd();
}

void AdmobManager::OnDestroy() {
    if (started_) AdServices::Service().SetClosedHandler({});
}

void AdmobManager::LoadAd() {
    AdService& ads = AdServices::Service();
    if (ads.IsLoaded()) ads.Destroy();
    // A failed load leaves no ad; offers answer "not available" until the next start.
    ads.Load(adUnitId, [](bool loaded) {
        if (!loaded) Log::Info("ads: no ad could be loaded");
    });
}

bool AdmobManager::AdsShow() {
    AdService& ads = AdServices::Service();
    if (!ads.IsLoaded()) return false;
    if (!ads.CanShow()) {
        // The loaded ad cannot be shown now, so LoadAd destroys it and requests another; the
        // caller still gets false.
        LoadAd();
        return false;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->SetBGMVolume(0);
    isShow_ = true;
    ads.Show();
    return true;
}

void AdmobManager::HandleOnAdClosed() {
    isShow_ = false;
    if (SoundManager* sound = SoundManager::Instance()) sound->SetBGMVolume(SoundManager::OptionBGMVolume());
    Log::Info("HandleAdClosed event received");
    LoadAd();
}

}  // namespace hamroll
