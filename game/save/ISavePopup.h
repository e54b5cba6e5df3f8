#pragma once
// Where the save manager's messages go (cloud copy progress, results and errors). The UI
// installs an implementation that opens its popups; until then LogSavePopup writes each
// message to the console and leaves its buttons unpressed. The arguments are those of the
// popup manager's default and wait popups: texts already looked up in the string table, and
// an empty cancel text for a one-button message.
#include <functional>
#include <string>

namespace hamroll {

class ISavePopup {
public:
    virtual ~ISavePopup() = default;
    virtual void ShowDefaultPopup(const std::string& detail, const std::string& confirm,
                                  std::function<void()> confirmCall, const std::string& cancel = "",
                                  std::function<void()> cancelCall = nullptr) = 0;
    virtual void ShowWaitPopup(const std::string& detail, bool showLoadingSpinner) = 0;
};

class LogSavePopup : public ISavePopup {
public:
    void ShowDefaultPopup(const std::string& detail, const std::string& confirm, std::function<void()> confirmCall,
                          const std::string& cancel, std::function<void()> cancelCall) override;
    void ShowWaitPopup(const std::string& detail, bool showLoadingSpinner) override;
};

}  // namespace hamroll
