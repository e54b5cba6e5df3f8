#pragma once
// The shared popup window with three layouts, each a group shown at opacity 1 and hidden at 0:
// message (a detail text), shop (icon, item name, detail, "{buy} : {price}" question line) and
// wait (detail, an optional spinner with its text, no buttons). The message and shop layouts
// share a confirm and a cancel button. A seed-cost line ("current - cost", red when short) can
// be shown over the window. The last show operation's layout, texts and actions stay until
// the next one.
//
// Its back-key rule differs from the base: it answers whenever it is shown (on top or not,
// tutorial or not): with a cancel action stored or the cancel button shown it cancels,
// otherwise it confirms. So back on a one-button message confirms it, on a wait popup it
// just closes it.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/ui/UIPopupBase.h"

namespace hamroll {

class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;

class UIDefaultPopup : public UIPopupBase {
    HAMROLL_COMPONENT(UIDefaultPopup)
public:
    using Action = std::function<void()>;

    void ShowPopupMessage(const std::string& detail, const std::string& confirm, Action confirmCall,
                          const std::string& cancel, Action cancelCall);
    void ShowShopMessage(const std::string& icon, const std::string& name, const std::string& detail,
                         const std::string& price, const std::string& confirm, Action confirmCall,
                         const std::string& cancel, Action cancelCall);
    void ShowWaitPopup(const std::string& detail, bool showLoadingSpinner);
    void SetLoadingText(const std::string& detail);
    void ShowSeedView(bool value, int currentSeed, int minusSeed);

    void ConfirmButtonAction();
    void CancelButtonAction();
    void CheckBack() override;

    // What the window shows now, for tests and tools.
    enum class Layout { Message, Shop, Wait };
    Layout layout() const { return layout_; }
    bool IsCancelShown() const;
    bool IsConfirmShown() const;
    bool HasConfirmAction() const { return static_cast<bool>(confirmCallback_); }
    bool HasCancelAction() const { return static_cast<bool>(cancelCallback_); }
    bool IsSeedViewShown() const;
    std::string SeedText() const;
    Color SeedColor() const;
    std::string DetailText() const;

    // Authored values: child paths "messageLayout", "shopLayout", "waitLayout",
    // "selectMessageDetail", "shopIcon", "shopMessageName", "shopMessageDetail",
    // "shopMessageAsk", "waitMessageDetail", "loadingSpinner", "loadingText", "confirmButton",
    // "confirmText", "cancelButton", "cancelText", "seedViewer", "seedText", "window"; the window's
    // height per layout "messageHeight", "shopHeight", "waitHeight"; and those of the base.
    void Load(JsonReader& in) override;

private:
    struct Paths {
        std::string messageLayout = "Window/Message", shopLayout = "Window/Shop", waitLayout = "Window/Wait";
        std::string selectMessageDetail = "Window/Message/Detail";
        std::string shopIcon = "Window/Shop/Icon", shopMessageName = "Window/Shop/Name",
                    shopMessageDetail = "Window/Shop/Detail", shopMessageAsk = "Window/Shop/Ask";
        std::string waitMessageDetail = "Window/Wait/Detail", loadingSpinner = "Window/Wait/Spinner",
                    loadingText = "Window/Wait/Spinner/Text";
        std::string confirmButton = "Window/Buttons/Confirm", confirmText = "Window/Buttons/Confirm/Text";
        std::string cancelButton = "Window/Buttons/Cancel", cancelText = "Window/Buttons/Cancel/Text";
        std::string seedViewer = "Window/SeedViewer", seedText = "Window/SeedViewer/Text";
        std::string window = "Window";
    };
    void Resolve();
    void SetLayout(Layout layout);
    void SetCancel(const std::string& cancel, Action cancelCall);
    void PlaceButtons();

    Paths paths_;
    // The window's height in each layout (interface units; 0 keeps the authored size).
    float heights_[3] = {0, 0, 0};
    Ref<RectTransform> window_;
    bool resolved_ = false;
    Ref<CanvasGroup> messageLayout_, shopLayout_, waitLayout_;
    Ref<Text> selectMessageDetail_, shopMessageName_, shopMessageDetail_, shopMessageAsk_, waitMessageDetail_, loadingText_,
        confirmText_, cancelText_, seedText_;
    Ref<Image> shopIcon_;
    Ref<GameObject> loadingSpinner_, seedViewer_;
    Ref<Button> confirmButton_, cancelButton_;
    Action confirmCallback_, cancelCallback_;
    Layout layout_ = Layout::Message;
};

}  // namespace hamroll
