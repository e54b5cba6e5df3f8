#pragma once
// Command lines of the game and the tools go through CLI11: each program declares its options
// once, and --help is generated from those declarations.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace hamroll {

enum class CommandLineParse { Go, Help, Bad };

// Parses `args` (without the program name) with `app`: Help after --help, Bad (with the problem
// in *error) after a bad command line, else Go.
inline CommandLineParse ParseArguments(CLI::App& app, std::vector<std::string> args, std::string* error) {
    std::reverse(args.begin(), args.end());  // CLI11 takes the arguments last first
    try {
        app.parse(args);
    } catch (const CLI::CallForHelp&) {
        return CommandLineParse::Help;
    } catch (const CLI::ParseError& e) {
        if (error) *error = std::string(e.what()) + " (see --help)";
        return CommandLineParse::Bad;
    }
    return CommandLineParse::Go;
}

// For a program's main: returns the exit code when the program should stop at once, 0 after
// --help (printed to stdout), 2 after a bad command line (one line on stderr naming the program
// and the problem); nullopt to go on.
inline std::optional<int> ParseCommandLine(CLI::App& app, std::vector<std::string> args) {
    std::string error;
    switch (ParseArguments(app, std::move(args), &error)) {
        case CommandLineParse::Help: std::fputs(app.help().c_str(), stdout); return 0;
        case CommandLineParse::Bad: std::fprintf(stderr, "%s: %s\n", app.get_name().c_str(), error.c_str()); return 2;
        case CommandLineParse::Go: break;
    }
    return std::nullopt;
}

inline std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv) {
    return ParseCommandLine(app, std::vector<std::string>(argv + 1, argv + argc));
}

}  // namespace hamroll
