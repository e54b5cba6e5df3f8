#pragma once
// The ending entry of world 10's act selection: "EX", the ending's name and a lock cover until
// the last boss has been beaten; a click runs the callback the act-select popup gave it.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class CanvasGroup;
class Text;
class UIPopupBase;

class UIEndingButton : public Component {
    HAMROLL_COMPONENT(UIEndingButton)
public:
    static constexpr const char* SunflowerIndex = "UI_MENU_36";
    static constexpr const char* LockClearTextIndex = "UI_MENU_05";
    static constexpr const char* BossText = "UI_MENU_16";

    void SetButtonInfo(std::function<void()> callback) { clickCallback_ = std::move(callback); }
    void SetSelected(bool value);
    void SetLock(bool value);
    bool IsLock() const { return isLock_; }
    // The click: ignored while locked, during a scene change or while the act-select popup is
    // not the top popup; otherwise the click sound and the callback.
    void ActStart();

    // The act-select popup it sits on (found among its parents when not set).
    UIPopupBase* buttonParent = nullptr;

    void Awake() override;
    // Authored child paths: "stageNameText", "stageThumbnailText", "LockText", "selectedFrame",
    // "LockFrame".
    void Load(JsonReader& in) override;

private:
    std::string namePath_ = "Name", thumbPath_ = "Thumbnail", lockTextPath_ = "Lock/Text", framePath_ = "Selected",
                lockPath_ = "Lock";
    Ref<Text> stageNameText_, stageThumbnailText_, LockText_;
    Ref<GameObject> selectedFrame_;
    Ref<CanvasGroup> LockFrame_;
    bool isLock_ = false;
    std::function<void()> clickCallback_;
};

}  // namespace hamroll
