/*
 * Runs one rewarded ad as a sequence, between a fade to black and a fade back in.
 */
#include "game/ui/AdWatch.h"

#include "engine/core/Ref.h"
#include "game/core/TimeCheckManager.h"
#include "game/ui/Fade.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/UILoading.h"
#include "game/ui/UIManager.h"

namespace hamroll {

namespace {
constexpr float LoadingSeconds = 1.5f;

void ShowLoading(bool on) {
    UIManager* ui = UIManager::Instance();
    if (UILoading* l = ui && ui->Global() ? ui->Global()->Loading() : nullptr) on ? l->Show() : l->Hide();
}
void StartFade(Fade::FadeType type) {
    if (Fade* f = GlobalUIManager::CurrentFade()) f->StartFade(type);
}
}  // namespace

// `shown` is written after a wait, so the caller's bool must outlive the sequence.
Sequence WatchRewardAd(bool& shown) {
    StartFade(Fade::FadeType::BLACK_OUT);
    ShowLoading(true);
    co_await WaitRealtime(LoadingSeconds);
    // Held as a Ref because the manager may go away during the wait; the `!clock` test then ends
    // it.
    Ref<TimeCheckManager> clock(TimeCheckManager::Instance());
    shown = clock && clock->ShowAdNow();
    if (shown) co_await WaitUntil([&clock] { return !clock || clock->IsAdOver(); });
    EndRewardAd();
}

void EndRewardAd() {
    StartFade(Fade::FadeType::BLACK_IN);
    ShowLoading(false);
}

}  // namespace hamroll
