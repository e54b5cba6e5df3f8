#pragma once
// The popup layer: the stack of shown popups (oldest first, the last one on top; a popup
// stands in it at most once) and the shared default popup every part of the game uses for
// messages, yes/no questions, shop purchases, waits and the seed-cost line. The strings passed
// are texts already looked up in the string table; an empty cancel text means one button.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class UIDefaultPopup;
class UIPopupBase;

class PopupManager : public Component {
    HAMROLL_COMPONENT(PopupManager)
public:
    using Action = std::function<void()>;

    void ShowDefaultPopup(const std::string& detail, const std::string& confirm, Action confirmCall = nullptr,
                          const std::string& cancel = "", Action cancelCall = nullptr);
    void ShowShopPopup(const std::string& spr, const std::string& itemname, const std::string& detail,
                       const std::string& price, const std::string& confirm, Action confirmCall,
                       const std::string& cancel = "", Action cancelCall = nullptr);
    void ShowWaitPopup(const std::string& detail, bool showLoadingSpinner);
    void SetLoadingText(const std::string& detail);
    // The seed viewer on the default popup: call right after ShowDefaultPopup.
    void ShowSeedLeft(int current, int minus);
    void HidePopup();

    // The popup of a template under this layer: the one made before, else a new hidden one.
    // Null, with one log line, when there is no such template or it holds no T.
    template <class T> T* FindOrMake(const std::string& templateName) {
        GameObject* object = FindOrMakeObject(templateName);
        return object ? object->GetComponent<T>() : nullptr;
    }
    GameObject* FindOrMakeObject(const std::string& templateName);

    void Register(UIPopupBase* popup);
    void Release(UIPopupBase* popup);
    bool IsTop(const UIPopupBase* popup) const;
    bool IsPopupOpened() const;
    void CloseAll();

    UIDefaultPopup* defaultPopup() const { return defaultPopup_.Get(); }
    // The back key's press of this frame has been answered (one press, one answer).
    bool BackTaken() const;
    void TakeBack();
    // The stack, oldest first (popups destroyed meanwhile are skipped).
    std::vector<UIPopupBase*> popupStack() const;

    // Finds the default popup below this object (authored as "defaultPopup", a child path) and
    // leaves every popup window under it hidden.
    void Awake() override;
    // Authored values: "defaultPopup".
    void Load(JsonReader& in) override;

private:
    std::string defaultPath_ = "DefaultPopup";
    Ref<UIDefaultPopup> defaultPopup_;
    std::vector<Ref<UIPopupBase>> stack_;
    int64_t backTakenFrame_ = -1;
};

}  // namespace hamroll
