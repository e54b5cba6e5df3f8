#pragma once
// The one corner button every scene shares (the cutscene player's Skip). Setup picks the
// picture of a button type and stores a one-shot action: the first press runs and spends it,
// Hide drops it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class Image;

class UIGlobalUsedButtonPanel : public Component {
    HAMROLL_COMPONENT(UIGlobalUsedButtonPanel)
public:
    enum class ButtonType : int { Skip = 0, Pause = 1, Close = 2 };
    struct ButtonPreset {
        std::string buttonText;
        ButtonType buttonType = ButtonType::Skip;
        std::string buttonSprite;
    };
    std::vector<ButtonPreset> buttonPreset;

    // Picture of the first preset of `type` (a type without one keeps the picture) and the
    // action; the panel is not shown by it.
    void Setup(ButtonType type, std::function<void()> cb);
    void Show();
    void Hide();
    void OnClick();
    bool HasAction() const { return static_cast<bool>(buttonCallback_); }
    const std::string& sprite() const;

    void Awake() override;
    // Authored values: "buttonImage" (a child path to the Image, default "Button"),
    // "buttonPreset": [{"buttonText", "buttonType" ("Skip", "Pause", "Close"), "buttonSprite"}].
    void Load(JsonReader& in) override;

private:
    std::string imagePath_ = "Button";
    Ref<Image> buttonImage_;
    std::function<void()> buttonCallback_;
};

}  // namespace hamroll
