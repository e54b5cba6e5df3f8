#pragma once
// The desktop build's own full-screen ad (the local ad service's presenter): a board for the
// pet shop over everything, even the fade, that the player may close once `closeAfter` seconds
// of real time have passed, by the close button (mouse, touch, Enter / Space or the pad's A on
// the focused button) or the back key. Closing tells the ad service, which sends the ad's
// closed event. Template "UILocalAd" (UI/Ads.json), made by the interface root.
#include "engine/core/Object.h"

namespace hamroll {

class UILocalAd : public Component {
    HAMROLL_COMPONENT(UILocalAd)
public:
    static constexpr int SortingOrder = 950;  // over the fade (900), under the scene transition
    float closeAfter = 3;

    void Open();
    void Close();
    bool IsOpen() const { return gameObject().activeSelf(); }
    bool CanClose() const { return shownFor_ >= closeAfter; }

    void Awake() override;
    void Update() override;
    // Authored values: "closeAfter" (seconds).
    void Load(JsonReader& in) override;

private:
    void RefreshCloseButton();
    float shownFor_ = 0;
    bool focused_ = false;
};

}  // namespace hamroll
