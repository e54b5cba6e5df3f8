#include "game/ui/Fade.h"

#include "engine/render/Image.h"

namespace hamroll {

namespace {
// The opacity steps add up in floats; a remainder below this counts as reached.
constexpr float kOpacityEpsilon = 1e-4f;
}  // namespace

void Fade::SetFadeImage(Image* image) { fadeImage = image; }
Image* Fade::GetFadeImage() const { return fadeImage.Get(); }

void Fade::Awake() {
    if (!fadeImage) fadeImage = GetComponent<Image>();
    SetOpacity(0);
}

void Fade::Load(JsonReader& in) {
    in.Read("FadeAmount", FadeAmount);
    if (!(FadeAmount > 0)) {
        in.Fail("FadeAmount", "must be above 0");
        FadeAmount = 0.1f;
    }
}

bool Fade::IsDrawn() const { return fadeImage && fadeImage->enabled(); }

void Fade::StartFade(FadeType type) {
    Sequence next;
    switch (type) {
        case FadeType::BLACK_IN: next = FadeIn(Color::Black()); break;
        case FadeType::WHITE_IN: next = FadeIn(Color::White()); break;
        case FadeType::BLACK_OUT: next = FadeOut(Color::Black()); break;
        case FadeType::WHITE_OUT: next = FadeOut(Color::White()); break;
        case FadeType::FLASH: next = Flash(Color::White()); break;
        case FadeType::FLASH_RED: next = Flash(Color::Red()); break;
        default: return;
    }
    if (task_) StopSequence(task_);
    task_ = StartSequence(std::move(next));
}

void Fade::DeleteFadeImmediately() { SetOpacity(0); }

void Fade::SetOpacity(float opacity) {
    fadeImageGroup = Mathf::Clamp01(opacity);
    if (fadeImage) fadeImage->SetColor(color_.WithAlpha(color_.a * fadeImageGroup));
}

void Fade::SetDrawn(bool drawn) {
    if (fadeImage) fadeImage->SetEnabled(drawn);
}

void Fade::Draw(Color color, float opacity) {
    color_ = color;
    SetDrawn(true);
    SetOpacity(opacity);
}

Sequence Fade::FadeIn(Color color) {
    Draw(color, 1);
    co_await WaitSeconds(FadeAmount);
    while (fadeImageGroup > kOpacityEpsilon) {
        co_await WaitEndOfFrame();
        SetOpacity(fadeImageGroup - FadeAmount <= kOpacityEpsilon ? 0 : fadeImageGroup - FadeAmount);
    }
    task_ = {};
}

Sequence Fade::FadeOut(Color color) {
    Draw(color, 0);
    co_await WaitSeconds(FadeAmount);
    while (fadeImageGroup < 1 - kOpacityEpsilon) {
        co_await WaitEndOfFrame();
        SetOpacity(fadeImageGroup + FadeAmount >= 1 - kOpacityEpsilon ? 1 : fadeImageGroup + FadeAmount);
    }
    co_await WaitSeconds(0.2f);
    task_ = {};
}

Sequence Fade::Flash(Color color) {
    Draw(color, 1);
    co_await WaitRealtime(0.03f);
    SetDrawn(false);
    task_ = {};
}

}  // namespace hamroll
