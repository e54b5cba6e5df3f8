#pragma once
// The screens that frame the game: the loading screen of the very first scene, the logo intro of
// "LogoScene" (a short timeline the player can fast-forward once), and the scenes that hold them
// and the cutscene player (CutsceneExecuter).
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace hamroll {

class CanvasGroup;
class Text;

class LoadingScreen : public Component {
    HAMROLL_COMPONENT(LoadingScreen)
public:
    static constexpr const char* SceneName = "LoadingScene";
    // Frame rate 60, "InitializeScene" 1 s later. One of the tips, chosen at random, in the
    // device's language (the string table is opened for it here, before start-up); the loading
    // picture instead when there are no tips or no table.
    void Start() override;
    bool IsTipShown() const;
    std::string TipShown() const;

    std::vector<std::string> tipTexts;  // string keys of the tips
    // Authored values: "tipTexts"; child paths "loadingText", "loadingImage", "doYouKnowText"
    // (the tip) and "titleText" (its heading).
    void Load(JsonReader& in) override;

private:
    Sequence LoadNext();
    std::string textPath_ = "Tip", imagePath_ = "Picture", doYouKnowPath_ = "Tip/Text", titlePath_ = "Tip/Title";
    Ref<GameObject> loadingText_, loadingImage_;
    Ref<Text> doYouKnowText_;
};

// The intro's timeline: a clock from 0 to `duration` (game time) and, per track, a child whose
// opacity rises over [in0, in1] and falls over [out0, out1].
class IntroTimeline : public Component {
    HAMROLL_COMPONENT(IntroTimeline)
public:
    struct Track {
        std::string target;
        float in0 = 0, in1 = 0, out0 = 1e9f, out1 = 1e9f;
        Ref<CanvasGroup> group;
    };
    double time = 0;
    double duration = 4;
    std::vector<Track> tracks;

    void Update() override;
    // Authored values: "duration", "tracks" ([{"target", "in": [a, b], "out": [c, d]}]).
    void Load(JsonReader& in) override;

private:
    void Apply();
    bool resolved_ = false;
};

class IntroController : public Component {
    HAMROLL_COMPONENT(IntroController)
public:
    // The point the intro jumps to on the player's touch (authored).
    float skipTime = 2;
    bool isEnd() const { return isEnd_; }
    bool IsTouchCheckRunning() const { return static_cast<bool>(touchCheck_); }
    IntroTimeline* director() const { return director_.Get(); }
    void Skip();

    // Reloads the option file when there is one and starts the touch check.
    void Start() override;
    // Half a second before the timeline's end, once: the title, without transition.
    void Update() override;
    // Authored values: "skipTime".
    void Load(JsonReader& in) override { in.Read("skipTime", skipTime); }

private:
    Sequence TouchCheck();
    Ref<IntroTimeline> director_;
    bool isEnd_ = false;
    SequenceHandle touchCheck_;
};

namespace IntroScenes {
// Registers "LoadingScene", "LogoScene", "MenuScene", "MovieScene" and "BlankScene".
void Register();
}  // namespace IntroScenes

}  // namespace hamroll
