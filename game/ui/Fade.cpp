/*
 * Runs the screen fades and flashes as sequences that recolour one overlay image. StartFade picks
 * the sequence, stops the running one and keeps the handle in task_, which a sequence clears when
 * it reaches its end. All of them share the current opacity and colour, so a new sequence can take
 * over from the opacity where the last one stopped.
 */
#include "game/ui/Fade.h"

#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "game/core/GameData.h"
#include "game/save/SaveData.h"

namespace hamroll {

namespace {
// The opacity steps add up in floats; a remainder below this counts as reached.
constexpr float kOpacityEpsilon = 1e-4f;
}  // namespace

void Fade::SetFadeImage(Image* image) { fadeImage_ = image; }
Image* Fade::GetFadeImage() const { return fadeImage_.Get(); }

void Fade::Awake() {
    if (!fadeImage_) fadeImage_ = GetComponent<Image>();
    if (GameData* data = GameData::Instance(); data && data->Save()) reducedFlashing_ = data->Save()->optionData.reducedFlashing;
    SetOpacity(0);
}

void Fade::Load(JsonReader& in) {
    in.Read("FadeAmount", FadeAmount);
    // Written as a negated test so that NaN is refused too. A step of 0 would keep the fade loops
    // from ever reaching their end.
    if (!(FadeAmount > 0)) {
        in.Fail("FadeAmount", "must be above 0");
        FadeAmount = 0.1f;
    }
}

bool Fade::IsDrawn() const { return fadeImage_ && fadeImage_->enabled(); }

void Fade::StartFade(FadeType type) {
    Sequence next;
    switch (type) {
        case FadeType::BLACK_IN: next = FadeIn(Color::Black()); break;
        case FadeType::WHITE_IN: next = FadeIn(Color::White()); break;
        case FadeType::BLACK_OUT: next = FadeOut(Color::Black()); break;
        case FadeType::WHITE_OUT: next = FadeOut(Color::White()); break;
        case FadeType::FLASH: next = reducedFlashing_ ? SoftFlash(Color::White()) : Flash(Color::White()); break;
        case FadeType::FLASH_RED: next = reducedFlashing_ ? SoftFlash(Color::Red()) : Flash(Color::Red()); break;
        // Returns before the running sequence is stopped, so an unknown type leaves it untouched.
        default: return;
    }
    if (task_) StopSequence(task_);
    // A softened flash that follows another goes on from the other's opacity.
    const bool continuing = softFlashing_;
    // A stopped soft flash never reaches its own reset, so the flag is still true here when one
    // was cut short. It has to be read before this line clears it.
    softFlashing_ = false;
    // A soft flash that does not follow another starts from 0; otherwise it would begin at
    // whatever a fade left, such as the full cover of a fade-out.
    if (!continuing && reducedFlashing_ && (type == FadeType::FLASH || type == FadeType::FLASH_RED)) SetOpacity(0);
    task_ = StartSequence(std::move(next));
}

void Fade::DeleteFadeImmediately() { SetOpacity(0); }

void Fade::SetOpacity(float opacity) {
    fadeImageGroup_ = Mathf::Clamp01(opacity);
    if (fadeImage_) fadeImage_->SetColor(color_.WithAlpha(color_.a * fadeImageGroup_));
}

void Fade::SetDrawn(bool drawn) {
    if (fadeImage_) fadeImage_->SetEnabled(drawn);
}

void Fade::Draw(Color color, float opacity) {
    color_ = color;
    SetDrawn(true);
    SetOpacity(opacity);
}

Sequence Fade::FadeIn(Color color) {
    Draw(color, 1);
    co_await WaitSeconds(FadeAmount);
    while (fadeImageGroup_ > kOpacityEpsilon) {
        co_await WaitEndOfFrame();
        // Repeated steps of 0.1 do not add up exactly in floats, so a remainder within the epsilon
        // is snapped to 0 instead of costing another frame.
        SetOpacity(fadeImageGroup_ - FadeAmount <= kOpacityEpsilon ? 0 : fadeImageGroup_ - FadeAmount);
    }
    task_ = {};
}

Sequence Fade::FadeOut(Color color) {
    Draw(color, 0);
    co_await WaitSeconds(FadeAmount);
    while (fadeImageGroup_ < 1 - kOpacityEpsilon) {
        co_await WaitEndOfFrame();
        SetOpacity(fadeImageGroup_ + FadeAmount >= 1 - kOpacityEpsilon ? 1 : fadeImageGroup_ + FadeAmount);
    }
    // The full cover is held a little longer before task_ is cleared, so IsFading stays true for
    // that time.
    co_await WaitSeconds(0.2f);
    task_ = {};
}

Sequence Fade::SoftFlash(Color color) {
    softFlashing_ = true;
    color_ = color;
    SetDrawn(true);
    SetOpacity(fadeImageGroup_);
    const double now = Time::unscaledTime();
    // The gap counts from the start of the last rise: a flash 0.2 s after it skips the rise and
    // only fades.
    if (now - lastSoftFlash_ >= softFlashGap) {
        lastSoftFlash_ = now;
        const float from = fadeImageGroup_;
        for (float t = 0; t < softFlashRise;) {
            co_await WaitEndOfFrame();
            t += Time::unscaledDeltaTime();
            SetOpacity(from + (softFlashPeak - from) * Mathf::Clamp01(t / softFlashRise));
        }
    }
    // Down from wherever it is at the rate that takes a full peak to 0 in softFlashFall.
    while (fadeImageGroup_ > kOpacityEpsilon) {
        co_await WaitEndOfFrame();
        // The rate is 0.33 / 0.4, about 0.83 per second, so a flash taken over at half the peak is
        // gone in 0.2 s.
        SetOpacity(fadeImageGroup_ - softFlashPeak * Time::unscaledDeltaTime() / softFlashFall);
    }
    SetDrawn(false);
    softFlashing_ = false;
    task_ = {};
}

Sequence Fade::Flash(Color color) {
    Draw(color, 1);
    co_await WaitRealtime(0.03f);
    SetDrawn(false);
    task_ = {};
}

}  // namespace hamroll
