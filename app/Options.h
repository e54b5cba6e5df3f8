#pragma once
// The command line of the hamroll executable. Every option is documented in --help and README.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hamroll {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    int64_t frames = -1;            // -1: run until quit
    std::optional<uint64_t> seed;
    std::string assetsDir;          // empty: found (next to the program, installed, source tree)
    std::string dataDir;            // empty: default
    std::string screenshot;         // PNG written after the last frame (with --frames)
    std::string demo;               // --demo NAME
    std::string stage;              // --stage W:S
    std::string lang;               // --lang ko|en|ja|zh-Hans|zh-Hant|es
    std::string record, replay;     // input recording
    bool fullscreen = false;
    bool vsync = true;              // --no-vsync turns it off
    int width = 540, height = 960;
    bool phone = false;             // --phone: touch controls (mouse emulates touches)
    bool mute = false;              // --mute: play silently
    std::map<std::string, std::string> extra;  // --key value pairs other modules read
};

// Parses argv; on a bad option returns nullopt and writes the reason into *error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);
std::string OptionsHelp();

}  // namespace hamroll
