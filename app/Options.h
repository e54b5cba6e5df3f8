#pragma once
// The command line of the hamroll executable. The options are declared once, in
// DeclareOptions (Options.cpp); --help is generated from those declarations, and the README's
// table lists the same options.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/stage/GameScene.h"

namespace CLI {
class App;
}

namespace hamroll {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    int64_t frames = -1;            // -1: run until quit (or, headless, until the replay ends)
    std::optional<uint64_t> seed;
    std::string assetsDir;          // empty: found (next to the program, installed, source tree)
    std::string dataDir;            // empty: default
    std::string screenshot;         // PNG written after the last frame (with --frames)
    std::string demo;               // --demo NAME
    std::optional<GameScene::StartChoice> stage;  // --stage W:S, checked by GameScene::ParseStage
    int cutscene = 0;               // --cutscene N: 1..11
    std::string lang;               // --lang ko|en|ja|zh-Hans|zh-Hant|es
    std::string record, replay;     // input recording
    bool fullscreen = false;
    bool vsync = true;              // --no-vsync turns it off
    int width = 540, height = 960;
    bool phone = false;             // --phone: touch controls (mouse emulates touches)
    bool mute = false;              // --mute: play silently
    bool tester = false;            // --tester: the tester build ("tester.sav", forced clears)
};

// Declares every option of the game on `app`, writing into `o`.
void DeclareOptions(CLI::App& app, Options& o);

// Parses the arguments (without the program name); on a bad command line returns nullopt and
// writes the reason into *error. --help sets `help` rather than printing.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);
std::string OptionsHelp();

}  // namespace hamroll
