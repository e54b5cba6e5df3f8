/*
 * Shows the ad board, counts its time and reports its closing to the local ad service. Open resets
 * the timer, Update advances it and redraws the close button and countdown, and both the button
 * and the back key end in Close.
 */
#include "game/ui/UILocalAd.h"

#include <cmath>

#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Text.h"
#include "engine/services/AdService.h"
#include "engine/services/LocalAdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/UIParts.h"
#include "game/ui/UISound.h"

namespace hamroll {

void UILocalAd::Awake() {
    ui::OnClick<Button>(*this, "Frame/Close", [this] { Close(); });
}

void UILocalAd::Load(JsonReader& in) { in.Read("closeAfter", closeAfter); }

void UILocalAd::Open() {
    // The same object serves every ad, so time and focus start afresh.
    shownFor_ = 0;
    focused_ = false;
    gameObject().SetActive(true);
    RefreshCloseButton();
}

void UILocalAd::Close() {
    // Ignores calls that come too early or after the board is already closed, so the service hears
    // of each closing once.
    if (!IsOpen() || !CanClose()) return;
    PlayUISE(SoundLibrary::SE::MENU_BUTTON_CANCEL);
    gameObject().SetActive(false);
    if (auto* local = dynamic_cast<LocalAdService*>(&AdServices::Service())) local->Close();
}

void UILocalAd::RefreshCloseButton() {
    const bool closable = CanClose();
    if (Transform* t = transform().Find("Frame/Close")) {
        t->gameObject().SetActive(closable);
        if (closable && !focused_) {
            focused_ = true;  // once, so keys and the pad reach it without a click first
            if (auto* b = t->gameObject().GetComponent<Button>()) EventSystem::SetFocus(b);
        }
    }
    if (Transform* t = transform().Find("Frame/Countdown")) {
        t->gameObject().SetActive(!closable);
        // Rounded up: after 0.4 of 3 seconds, 2.6 are left and it reads 3.
        if (auto* text = t->gameObject().GetComponent<Text>())
            text->SetText(std::to_string(static_cast<int>(std::ceil(closeAfter - shownFor_))));
    }
}

void UILocalAd::Update() {
    // Unscaled, so the countdown runs on while game time is stopped.
    shownFor_ += Time::unscaledDeltaTime();
    RefreshCloseButton();
    // The back key closes it as well, once it may be closed.
    if (CanClose() && Input::GetKeyDown(KeyCode::Escape)) Close();
}

}  // namespace hamroll
