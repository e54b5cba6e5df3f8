/*
 * Plays one tween at a time by writing alpha and scale to the CanvasGroup. Play sets the kind and
 * restarts the clock, Update moves it on and ends it once t reaches 1, and a new Play replaces the
 * tween that runs.
 */
#include "engine/ui/UITween.h"

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace hamroll {

CanvasGroup& UITween::Group() {
    auto* g = GetComponent<CanvasGroup>();
    return g ? *g : *gameObject().AddComponent<CanvasGroup>();
}

void UITween::Play(Kind kind) {
    kind_ = kind;
    elapsed_ = 0;
    // Puts the first look on at once, so an opening panel need not wait for the next Update to
    // turn transparent.
    Apply(0);
}

void UITween::Open() { Play(Kind::Open); }
void UITween::Pop() { Play(Kind::Pop); }
void UITween::Close(std::function<void()> done) {
    done_ = std::move(done);
    Play(Kind::Close);
}

void UITween::Apply(float t) {
    CanvasGroup& g = Group();
    switch (kind_) {
        case Kind::Open:
            g.alpha = Easing::Apply(Ease::OutQuad, t);
            g.scale = 0.85f + 0.15f * Easing::Apply(Ease::OutBack, t);
            break;
        case Kind::Close:
            g.alpha = 1 - Easing::Apply(Ease::InQuad, t);
            g.scale = 1 - 0.08f * Easing::Apply(Ease::InQuad, t);
            break;
        case Kind::Pop:
            // Both halves meet at 1.12 when t is 0.4.
            g.scale = t < 0.4f ? 1 + 0.12f * Easing::Apply(Ease::OutQuad, t / 0.4f)
                               : 1.12f - 0.12f * Easing::Apply(Ease::InOutSine, (t - 0.4f) / 0.6f);
            break;
        case Kind::None: break;
    }
}

void UITween::Update() {
    if (kind_ == Kind::None) return;
    elapsed_ += Time::unscaledDeltaTime();
    float length = kind_ == Kind::Open ? openSeconds : kind_ == Kind::Close ? closeSeconds : popSeconds;
    // A length of 0 or less ends the tween on its first Update.
    float t = length > 0 ? elapsed_ / length : 1;
    Apply(t);
    if (t < 1) return;
    Kind finished = kind_;
    // The state is cleared before `done` runs, so the callback can start another tween, or a Close
    // with its own callback, without it being wiped.
    kind_ = Kind::None;
    if (finished == Kind::Close) {
        auto done = std::move(done_);
        done_ = nullptr;
        if (done) done();
    }
}

void UITween::OnDisable() {
    if (kind_ == Kind::None) return;
    kind_ = Kind::None;
    // The callback of a Close cut short is dropped, not run.
    done_ = nullptr;
    CanvasGroup& g = Group();
    g.alpha = 1;
    g.scale = 1;
}

void UITween::Load(JsonReader& in) {
    in.Read("openSeconds", openSeconds);
    in.Read("closeSeconds", closeSeconds);
    in.Read("popSeconds", popSeconds);
}

}  // namespace hamroll
