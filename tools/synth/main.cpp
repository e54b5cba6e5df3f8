// synth: renders the game's sound descriptions (assets/Sound/Source/*.json) to audio files.
//
//   synth render <source.json> <out.ogg|out.wav>   one description
//   synth all <source folder> <output folder> [--wav]
//                                                  every description of a folder, each to
//                                                  <output folder>/<its "output">.ogg (.wav)
// Prints one line per sound (frames, seconds, peak). Exit status 1 when anything failed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/CommandLine.h"
#include "tools/synth/AudioFile.h"
#include "tools/synth/Synth.h"

namespace fs = std::filesystem;
using namespace hamroll::synth;

namespace {

// 32-bit FNV-1a: XOR in each byte, then multiply, with unsigned overflow wrapping by definition.
// The loop variable is unsigned char so that bytes above 127 are not sign-extended into the upper
// bits. The result depends on the name alone, so rendering a description again passes WriteOgg the
// same serial.
uint32_t Serial(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

// Reads, parses, renders and writes one description. Each failure prints one message to stderr and
// returns false; both reading and parsing come before the writers, so a bad description never
// reaches out.
bool RenderFile(const fs::path& source, const fs::path& out) {
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "synth: %s: cannot read\n", source.string().c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto song = ParseSong(text.str(), source.string(), &error);
    if (!song) {
        std::fprintf(stderr, "synth: %s\n", error.c_str());
        return false;
    }
    Rendered rendered = Render(*song);
    // The comparison is exact: ".OGG", another extension or none at all selects WAV.
    const bool ogg = out.extension() == ".ogg";
    bool ok = ogg ? WriteOgg(out, rendered.samples, song->quality, Serial(song->name), &error)
                  : WriteWav(out, rendered.samples, &error);
    if (!ok) {
        std::fprintf(stderr, "synth: %s\n", error.c_str());
        return false;
    }
    // The linear peak becomes decibels, so 0.5 prints as -6.0. Silence has no finite logarithm and
    // prints as -99.0 instead.
    std::printf("%-28s %8lld frames %6.2f s  peak %5.1f dBFS%s  -> %s\n", song->name.c_str(),
                static_cast<long long>(rendered.frames), static_cast<double>(rendered.frames) / kSampleRate,
                rendered.peak > 0 ? 20 * std::log10(rendered.peak) : -99.0, song->loop ? "  loop" : "",
                out.string().c_str());
    return true;
}

// The "output" member of a description (its name when absent).
std::string OutputOf(const fs::path& source) {
    std::ifstream in(source, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto song = ParseSong(text.str(), source.string(), &error);
    // An empty result means the parse failed. The message is dropped here because main gets it
    // printed through RenderFile.
    if (!song) return {};
    // The fallback is the source file's stem, not song->name: "click.json" gives "click".
    return song->output.empty() ? source.stem().string() : song->output;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Renders sound descriptions into audio files.", "synth");
    app.set_help_flag("-h,--help", "list the options and exit");
    app.require_subcommand(1);
    std::string source, output, folder, outFolder;
    bool wav = false;
    CLI::App* render = app.add_subcommand("render", "render one description");
    render->add_option("source", source, "the description")->type_name("source.json")->required();
    render->add_option("output", output, "the audio file")->type_name("out.ogg|out.wav")->required();
    CLI::App* all = app.add_subcommand("all", "render every description of a folder, each to its \"output\" name");
    all->add_option("sources", folder, "the folder of descriptions")->required();
    all->add_option("outputs", outFolder, "the folder for the audio files")->required();
    all->add_flag("--wav", wav, "write WAV rather than OGG");
    if (auto exit = hamroll::ParseCommandLine(app, argc, argv)) return *exit;

    // Exactly one subcommand is required, so getting past this line means "all" was chosen.
    if (*render) return RenderFile(source, output) ? 0 : 1;
    std::vector<fs::path> sources;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty range instead of an exception.
    // Subfolders are not searched.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") sources.push_back(entry.path());
    if (ec || sources.empty()) {
        std::fprintf(stderr, "synth: %s: no descriptions found\n", folder.c_str());
        return 1;
    }
    // Directory order is unspecified; sorting keeps the report in the same order between runs.
    std::sort(sources.begin(), sources.end());
    int failed = 0;
    for (const fs::path& path : sources) {
        const std::string name = OutputOf(path);
        if (name.empty()) {
            // The empty output path is not used, since RenderFile returns at the same parse error
            // first.
            RenderFile(path, "");  // reports the parse error
            ++failed;
            continue;
        }
        // The extension is appended, not replaced, so a name such as "SE/hit.2" becomes
        // "SE/hit.2.ogg". It also picks the writer in RenderFile. A failure is counted and the
        // loop goes on.
        if (!RenderFile(path, fs::path(outFolder) / (name + (wav ? ".wav" : ".ogg")))) ++failed;
    }
    if (failed) std::fprintf(stderr, "synth: %d of %zu failed\n", failed, sources.size());
    return failed ? 1 : 0;
}
