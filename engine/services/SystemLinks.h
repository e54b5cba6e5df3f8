#pragma once
// Handing an address to the system: a web page opens in the browser, a "mailto:" address in
// the mail program (SDL_OpenURL; never through a shell). Headless runs open nothing and only
// remember the address, so tests and bots can read what would have opened.
#include <string>

namespace hamroll {

class SystemLinks {
public:
    // False (one log line) when the system could not open it; headless always true.
    static bool Open(const std::string& address);
    // The last address handed to Open in this process ("" for none).
    static const std::string& LastOpened();
    // What a support mail says about the machine: its model (the processor family on a
    // desktop) and the operating system with its release.
    static std::string DeviceModel();
    static std::string OperatingSystem();
};

}  // namespace hamroll
