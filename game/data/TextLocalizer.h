#pragma once
// Puts the text of a string key into its object's Text element when the object is created,
// in the language of the process. Texts already on screen are not redrawn later.
#include <string>

#include "engine/core/Object.h"

namespace hamroll {

class TextLocalizer : public Component {
    HAMROLL_COMPONENT(TextLocalizer)
public:
    std::string textIndex;  // the string key, e.g. "UI_MENU_19"

    // Sets the Text element's text to StringLoader::GetString(textIndex); without a Text
    // element on the object, nothing.
    void Awake() override;

    // Authored values: "textIndex".
    void Load(JsonReader& in) override;
};

}  // namespace hamroll
