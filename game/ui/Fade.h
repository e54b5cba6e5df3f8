#pragma once
// A full-screen coloured overlay of the global interface layer that fades the picture in or out
// (black or white) or flashes for an instant (white or red). At most one fade runs: a new one
// stops the running one where it is.
//
// FadeAmount is both the start delay in seconds and the opacity step per frame, so with the
// default 0.1 a fade takes 0.1 s plus ten frames. A fade-in leaves the overlay drawn at opacity
// 0; a fade-out leaves the screen covered until the next fade-in; a flash stops drawing the
// overlay after 0.03 s of real time, whatever its opacity.
//
// With reduced flashing on (the option, read at start-up and set again when it changes) every
// flash is softened in this one place: it rises to a third of full opacity over 0.1 s and
// fades out over 0.4 s (real time), and a flash coming less than half a second after the last
// one began does not rise again but carries on fading from where it is, so rapid hits never
// strobe.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace hamroll {

class Image;

class Fade : public Component {
    HAMROLL_COMPONENT(Fade)
public:
    enum class FadeType : int { BLACK_IN = 0, BLACK_OUT = 1, WHITE_IN = 2, WHITE_OUT = 3, FLASH = 4, FLASH_RED = 5 };

    // Starts a fade of that type; a type outside 0..5 does nothing (a running fade goes on).
    void StartFade(FadeType type);
    void StartFade(int type) { StartFade(static_cast<FadeType>(type)); }
    // Opacity 0 at once.
    void DeleteFadeImmediately();

    float FadeAmount = 0.1f;

    static constexpr float softFlashPeak = 0.33f;
    static constexpr float softFlashRise = 0.1f;
    static constexpr float softFlashFall = 0.4f;
    static constexpr float softFlashGap = 0.5f;
    void SetReducedFlashing(bool on) { reducedFlashing_ = on; }
    bool IsReducedFlashing() const { return reducedFlashing_; }

    // The overlay image; the Image on this object when not set.
    void SetFadeImage(Image* image);
    Image* GetFadeImage() const;
    // The overlay's opacity (0..1) and whether it is drawn.
    float Opacity() const { return fadeImageGroup_; }
    bool IsDrawn() const;
    Color OverlayColor() const { return color_; }
    bool IsFading() const { return static_cast<bool>(task_); }

    // Takes the reduced-flashing option from the save manager when there is one.
    void Awake() override;
    // Authored values: "FadeAmount".
    void Load(JsonReader& in) override;

private:
    Sequence FadeIn(Color color);
    Sequence FadeOut(Color color);
    Sequence Flash(Color color);
    Sequence SoftFlash(Color color);
    void Draw(Color color, float opacity);
    void SetOpacity(float opacity);
    void SetDrawn(bool drawn);

    Ref<Image> fadeImage_;
    float fadeImageGroup_ = 0;
    Color color_ = Color::Black();
    SequenceHandle task_;
    bool reducedFlashing_ = false;
    bool softFlashing_ = false;        // the running sequence is a softened flash
    double lastSoftFlash_ = -1e9;     // real time the last softened flash began rising
};

}  // namespace hamroll
