#pragma once
// The desktop build's ad service: the ads are our own. A load always succeeds (unless a test
// says otherwise) and Show hands the ad to the presenter, the screen that draws it and calls
// Close when the player dismisses it. Without a presenter (tests, tools) the ad stays "on
// screen" until Close is called.
#include <functional>
#include <memory>

#include "engine/services/AdService.h"

namespace hamroll {

class LocalAdService : public AdService {
public:
    using Presenter = std::function<void()>;

    void Initialize(std::function<void()> done) override;
    void SetTestDeviceIds(std::vector<std::string> ids) override { testDevices_ = std::move(ids); }
    void Load(const std::string& adUnitId, std::function<void(bool)> done) override;
    bool IsLoaded() const override { return loaded_; }
    bool CanShow() const override { return loaded_ && showable_ && !showing_; }
    void Show() override;
    void SetClosedHandler(std::function<void()> closed) override { closed_ = std::move(closed); }
    void Destroy() override { loaded_ = false; }

    // The player closed the ad on screen: the closed event is sent (on the next frame) and
    // the ad is used up.
    void Close();
    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

    bool IsShowing() const { return showing_; }
    bool IsInitialized() const { return initialized_; }
    int LoadCount() const { return loads_; }
    const std::vector<std::string>& TestDeviceIds() const { return testDevices_; }
    // Simulated answers: whether loads succeed, whether a loaded ad may be shown.
    void SetLoadSucceeds(bool succeeds) { loadSucceeds_ = succeeds; }
    void SetShowable(bool showable) { showable_ = showable; }

private:
    std::vector<std::string> testDevices_;
    std::function<void()> closed_;
    Presenter presenter_;
    bool initialized_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    bool loadSucceeds_ = true;
    bool showable_ = true;
    int loads_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // answers after destruction are dropped
};

}  // namespace hamroll
