#pragma once
// Shrinks its object's Text, when needed, so a one-line label (a button's) fits its
// rectangle's width: from the authored font size down to `minSize`, in steps of 2. Grows back
// when the text gets shorter. Checked when the text or the width changes.
#include <string>

#include "engine/core/Object.h"

namespace hamroll {

class TextFit : public Component {
    HAMROLL_COMPONENT(TextFit)
public:
    int minSize = 24;

    void Start() override;
    void LateUpdate() override;
    // Authored values: "minSize".
    void Load(JsonReader& in) override;

private:
    int baseSize_ = 0;
    std::string fittedText_;
    float fittedWidth_ = -1;
};

}  // namespace hamroll
