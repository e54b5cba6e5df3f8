#pragma once
// The ad service: full-screen ads the player opts into (rewards), loaded ahead and shown on
// request. Every answer (initialised, loaded or failed, closed) arrives through its callback
// on a later frame (ServiceCallbacks), as a networked service answers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hamroll {

class AdService {
public:
    virtual ~AdService() = default;

    // Starts the service; `done` runs once it is ready (may be empty).
    virtual void Initialize(std::function<void()> done) = 0;
    // Devices that get test ads instead of real ones.
    virtual void SetTestDeviceIds(std::vector<std::string> ids) = 0;
    // Loads a full-screen ad for the unit, dropping any ad held; `done` gets whether one is
    // now held. The closed handler belongs to the loaded ad and is kept across loads.
    virtual void Load(const std::string& adUnitId, std::function<void(bool loaded)> done) = 0;
    virtual bool IsLoaded() const = 0;
    // A held ad that may be shown now.
    virtual bool CanShow() const = 0;
    // Shows the held ad full-screen; the closed handler runs when the player has closed it.
    virtual void Show() = 0;
    virtual void SetClosedHandler(std::function<void()> closed) = 0;
    // Drops the held ad.
    virtual void Destroy() = 0;
};

// The one ad service of the process: the local one (LocalAdService) until another is installed.
class AdServices {
public:
    static AdService& Service();
    // Installs a service; nullptr goes back to a fresh local one.
    static void SetService(std::unique_ptr<AdService> service);
};

}  // namespace hamroll
