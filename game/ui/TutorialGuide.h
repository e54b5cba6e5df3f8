#pragma once
// The tutorial guide of the game scene (GameCtrl::GetTutorialGuide). A guide trigger placed in a
// map starts a numbered guide when its map is built (ShowTutorial): play freezes (control and
// status panels hidden, stage time paused, ball frozen), the guide's lines run through the
// dialogue panel one after another, then the guide panel shows the guide's picture; guide 0
// first asks for the control scheme and then shows the picture of the scheme chosen (6 for the
// one-hand joystick, 0 for two-hand touch). Then play resumes.
//
// It also keeps the tutorial key webs of the current map (registered by the stage builder,
// forgotten when a map is cleared) and frees their keys on ReleaseTutorialKey.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/core/RunParts.h"
#include "game/data/TutorialGuideData.h"

namespace hamroll {

class TutorialKeyWeb;

class TutorialGuide : public Component, public IRunGuide {
    HAMROLL_COMPONENT(TutorialGuide)
public:
    // The guide whose lines show the picture of guide 0 when the joystick scheme is chosen.
    static constexpr int JoystickGuide = 6;

    TutorialGuideData data;

    void Flush();
    void ShowTutorial(int index) override;
    void RegistrateTutorialKey(TutorialKeyWeb* web);
    // Frees the key of every registered web, then forgets them.
    void ReleaseTutorialKey();
    int RegisteredKeyCount() const;
    // A guide sequence is running (play is frozen by it).
    bool IsRunning() const { return running_; }

    // Reads "Tutorial/TutorialGuideData" unless guides were set before.
    void Awake() override;

private:
    Sequence Guide(int index);

    std::vector<Ref<TutorialKeyWeb>> keyweb_;
    bool running_ = false;
    SequenceHandle task_;
};

}  // namespace hamroll
