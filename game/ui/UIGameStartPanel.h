#pragma once
// The stage banner: the world's name and stage number with the act's time limit (in adventure
// mode the world's name alone), faded in, held 1.5 s and faded out; the status panel and the
// pause button wait for it.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace hamroll {

class CanvasGroup;
class Text;

class UIGameStartPanel : public Component {
    HAMROLL_COMPONENT(UIGameStartPanel)
public:
    static constexpr const char* starBonusText = "UI_CLEAR_BONUS2";
    // Nothing in the tutorial or a boss stage.
    void Show(int world, int stage);
    bool IsRunning() const { return running_; }
    std::string StageText() const;
    std::string BonusText() const;

    // Authored values: child paths "stageText", "bonusText".
    void Load(JsonReader& in) override;

private:
    Sequence Banner();
    std::string stagePath_, bonusPath_;
    Ref<Text> stageText_, bonusText_;
    SequenceHandle banner_;
    bool running_ = false;
};

}  // namespace hamroll
