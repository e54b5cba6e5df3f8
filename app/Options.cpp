/*
 * Turns command-line arguments into an Options value and produces the help text. MakeApp ties a
 * parser to one Options object through DeclareOptions, and both ParseOptions and OptionsHelp go
 * through it, so parsing and help share the same declarations. Values land in that object while
 * parsing runs; the check that needs two options at once comes afterwards, in ParseOptions.
 */
#include "app/Options.h"

#include <charconv>
#include <filesystem>

#include "engine/core/CommandLine.h"
#include "game/stage/StageOption.h"

namespace hamroll {
namespace {

// Succeeds only if the whole text is one number: "540px" stops at 'p' and fails, though out
// already holds 540. Empty text, a leading '+' and overflow fail too, leaving out unchanged.
template <class T> bool ParseNumber(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

bool SameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // equivalent compares the files themselves, so two links to one file match, but it needs files
    // that exist. A recording not yet written is compared by path instead.
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

std::unique_ptr<CLI::App> MakeApp(Options& o) {
    auto app = std::make_unique<CLI::App>("Hamroll: steer a hamster in a ball through one-screen maps.", "hamroll");
    // The declarations keep references into o, so o must outlive the app and stay where it is.
    DeclareOptions(*app, o);
    app->footer(
        "Keys in the window: F11 fullscreen on/off, F12 screenshot into the data folder, F3 debug overlay;\n"
        "with the overlay shown: F5 one damage, F6 kill switch, F7 switch the phone control scheme.");
    return app;
}

}  // namespace

void DeclareOptions(CLI::App& app, Options& o) {
    app.get_formatter()->column_width(22);
    app.set_help_flag("-h,--help", "list the options and exit");
    // A non-empty result is the error message. Only a leading '-' is tested: "-5" stops here,
    // while "abc" passes and is left to the number conversion. The signed frames field could
    // otherwise take -1, its own mark for no limit.
    const CLI::Validator wholeNumber(
        [](std::string& text) { return text.rfind('-', 0) == 0 ? "needs a whole number >= 0, not " + text : ""; }, "",
        "N >= 0");
    app.add_flag("--version", o.version, "print the version and exit");
    app.add_flag("--headless", o.headless,
                 "no window and no audio device (tests, bots, benchmarks); renders offscreen; with --replay the "
                 "run ends when the recording does");
    app.add_option("--frames", o.frames, "stop after N simulation steps (60 per second)")
        ->type_name("N")
        ->check(wholeNumber);
    app.add_option("--seed", o.seed, "seed of the game's random source (default: fixed, so runs replay)")
        ->type_name("N")
        ->check(wholeNumber);
    app.add_option("--assets", o.assetsDir, "the assets folder (default: found by itself, see Installing)")->type_name("DIR");
    app.add_option("--data-dir", o.dataDir,
                   "the persistent data folder (default $XDG_DATA_HOME/hamroll, else ~/.local/share/hamroll)")
        ->type_name("DIR");
    app.add_option("--screenshot", o.screenshot, "write the last frame as a PNG (with --frames N)")->type_name("FILE");
    // Splits at the first 'x', so "540x960" gives 540 and 960, while "540x" and "540x960x2" fail
    // on the height. A failed height may leave the width already written, but the throw ends the
    // parse.
    app.add_option_function<std::string>(
           "--size",
           [&o](const std::string& text) {
               const size_t x = text.find('x');
               if (x == std::string::npos || !ParseNumber(text.substr(0, x), o.width) ||
                   !ParseNumber(text.substr(x + 1), o.height) || o.width < 90 || o.height < 160)
                   throw CLI::ValidationError("--size", "needs WxH, at least 90x160, not \"" + text + "\"");
           },
           "window size in pixels (default 540x960)")
        ->type_name("WxH");
    app.add_flag_callback("--fullscreen", [&o] { o.fullscreen = true; }, "start fullscreen");
    app.add_flag_callback("--windowed", [&o] { o.fullscreen = false; }, "start in a window (default)");
    app.add_flag_callback("--no-vsync", [&o] { o.vsync = false; }, "do not wait for the display's refresh");
    AddStageOption(app, o.stage,
                   "start straight in world W (1-10), stage S (0 tutorial, 1-3 acts, 4 boss, 5 adventure, 8 bonus arena)");
    // excludes looks up --stage by name and throws if it is not declared yet, so AddStageOption
    // has to run first. The range refuses 0, the field's value when no cutscene is asked for.
    app.add_option("--cutscene", o.cutscene,
                   "play cutscene N (1-10 a world's opening, 11 the ending), then go to the main menu")
        ->type_name("N")
        ->check(CLI::Range(1, 11))
        ->excludes("--stage");
    app.add_option("--demo", o.demo, "run a demo scene: render, physics, text, sound, effects")->type_name("NAME");
    app.add_option("--lang", o.lang, "language: ko, en, ja, zh-Hans, zh-Hant, es (default: from the system locale)")
        ->type_name("CODE");
    app.add_flag("--phone", o.phone,
                 "phone controls (two-hand touch or one-hand joystick, as the options say) instead of the keyboard "
                 "and gamepad; the mouse emulates touches");
    app.add_flag("--mute", o.mute, "no sound (everything still plays, silently)");
    app.add_flag("--tester", o.tester,
                 "the tester build: progress in tester.sav, clears may be forced and lowered");
    app.add_option("--record", o.record, "write every step's input to FILE (through a temporary file)")
        ->type_name("FILE");
    app.add_option("--replay", o.replay,
                   "feed input recorded with --record back, with the recording's seed, stage and options, so a run "
                   "replays exactly")
        ->type_name("FILE");
}

std::string OptionsHelp() {
    // Only gives the declarations something to bind to; nothing is parsed into it.
    Options o;
    return MakeApp(o)->help();
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
    Options o;
    auto app = MakeApp(o);
    switch (ParseArguments(*app, args, error)) {
        // Help counts as success and returns before the file check below.
        case CommandLineParse::Help: o.help = true; return o;
        case CommandLineParse::Bad: return std::nullopt;
        case CommandLineParse::Go: break;
    }
    // Waits until parsing is done because the two options may come in either order.
    if (!o.record.empty() && !o.replay.empty() && SameFile(o.record, o.replay)) {
        if (error) *error = "--record and --replay name the same file; the recording would overwrite its own input";
        return std::nullopt;
    }
    return o;
}

}  // namespace hamroll
