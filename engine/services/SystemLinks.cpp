/*
 * Passes addresses to SDL and describes the machine through uname where the platform has it. Open
 * records the address before trying anything, so LastOpened also reports headless and refused
 * attempts.
 */
#include "engine/services/SystemLinks.h"

#include <SDL.h>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/utsname.h>
#endif

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace hamroll {

namespace {
std::string& Last() {
    static std::string last;
    return last;
}
}  // namespace

bool SystemLinks::Open(const std::string& address) {
    Last() = address;
    if (Application::isHeadless()) {
        Log::Info("links: would open ", address);
        return true;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Warning("links: could not open ", address, ": ", SDL_GetError());
        return false;
    }
    return true;
}

const std::string& SystemLinks::LastOpened() { return Last(); }

std::string SystemLinks::DeviceModel() {
#if defined(__unix__) || defined(__APPLE__)
    utsname u{};
    // machine is the hardware name, so an x86_64 computer gives "Desktop x86_64"; if the call
    // fails, the plain "Desktop" below is returned.
    if (uname(&u) == 0) return std::string("Desktop ") + u.machine;
#endif
    return "Desktop";
}

std::string SystemLinks::OperatingSystem() {
#if defined(__unix__) || defined(__APPLE__)
    utsname u{};
    if (uname(&u) == 0) return std::string(u.sysname) + " " + u.release;
#endif
    return SDL_GetPlatform();
}

}  // namespace hamroll
