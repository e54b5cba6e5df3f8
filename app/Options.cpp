#include "app/Options.h"

#include <charconv>

namespace hamroll {
namespace {
template <class T> bool ParseNumber(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

std::string OptionsHelp() {
    return R"(usage: hamroll [options]
  --help                 show this help and exit
  --version              print the version and exit
  --headless             no window and no audio device; renders offscreen
  --frames N             stop after N simulation steps (60 per second)
  --seed N               seed of the random source
  --assets DIR           assets folder (default: found next to the program, installed or in the source tree)
  --data-dir DIR         persistent data folder (default $XDG_DATA_HOME/hamroll)
  --screenshot FILE      write the last frame as a PNG (use with --frames)
  --size WxH             window size in pixels (default 540x960)
  --fullscreen           start fullscreen
  --windowed             start in a window (default)
  --no-vsync             do not wait for the display's refresh when presenting
  --stage W:S            start straight in world W, stage S (S: 0 tutorial, 1-3 acts, 4 boss)
  --demo NAME            run a demo scene (render, physics, text, sound, ...)
  --lang CODE            language: ko, en, ja, zh-Hans, zh-Hant, es
  --phone                phone controls: touch joystick (the mouse emulates touches)
  --mute                 no sound (the game still runs its sounds, silently)
  --record FILE          write every step's input to FILE
  --replay FILE          play back input recorded with --record
keys in the window:
  F11 fullscreen on/off, F12 screenshot into the data folder, F3 debug overlay
)";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
    Options o;
    auto fail = [&](const std::string& why) -> std::optional<Options> {
        if (error) *error = why;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--windowed") o.fullscreen = false;
        else if (a == "--no-vsync") o.vsync = false;
        else if (a == "--phone") o.phone = true;
        else if (a == "--mute") o.mute = true;
        else if (a == "--frames") {
            if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0) return fail("--frames needs a whole number >= 0");
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!value(v) || !ParseNumber(v, s)) return fail("--seed needs a whole number >= 0");
            o.seed = s;
        } else if (a == "--size") {
            auto x = (value(v) ? v.find('x') : std::string::npos);
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) || !ParseNumber(v.substr(x + 1), o.height) ||
                o.width < 90 || o.height < 160)
                return fail("--size needs WxH, at least 90x160");
        } else if (a == "--assets") { if (!value(o.assetsDir)) return fail("--assets needs a folder"); }
        else if (a == "--data-dir") { if (!value(o.dataDir)) return fail("--data-dir needs a folder"); }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return fail("--screenshot needs a file name"); }
        else if (a == "--demo") { if (!value(o.demo)) return fail("--demo needs a name"); }
        else if (a == "--stage") {
            int w = 0, s = 0;
            auto colon = value(o.stage) ? o.stage.find(':') : std::string::npos;
            if (colon == std::string::npos || !ParseNumber(o.stage.substr(0, colon), w) ||
                !ParseNumber(o.stage.substr(colon + 1), s) || w < 1 || w > 10 || s < 0 || s > 5)
                return fail("--stage needs W:S with W 1-10 and S 0-5");
        } else if (a == "--lang") { if (!value(o.lang)) return fail("--lang needs a language code"); }
        else if (a == "--record") { if (!value(o.record)) return fail("--record needs a file name"); }
        else if (a == "--replay") { if (!value(o.replay)) return fail("--replay needs a file name"); }
        else if (a.rfind("--", 0) == 0 && a.size() > 2) {
            return fail("unknown option " + a + " (see --help)");
        } else {
            return fail("unexpected argument " + a + " (see --help)");
        }
    }
    return o;
}

}  // namespace hamroll
