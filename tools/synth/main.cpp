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

#include "tools/synth/AudioFile.h"
#include "tools/synth/Synth.h"

namespace fs = std::filesystem;
using namespace hamroll::synth;

namespace {

uint32_t Serial(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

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
    const bool ogg = out.extension() == ".ogg";
    bool ok = ogg ? WriteOgg(out, rendered.samples, song->quality, Serial(song->name), &error)
                  : WriteWav(out, rendered.samples, &error);
    if (!ok) {
        std::fprintf(stderr, "synth: %s\n", error.c_str());
        return false;
    }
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
    if (!song) return {};
    return song->output.empty() ? source.stem().string() : song->output;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: synth render <source.json> <out.ogg|out.wav>\n"
                 "       synth all <source folder> <output folder> [--wav]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "render") return RenderFile(args[1], args[2]) ? 0 : 1;
    if ((args.size() == 3 || (args.size() == 4 && args[3] == "--wav")) && args[0] == "all") {
        const bool wav = args.size() == 4;
        std::vector<fs::path> sources;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(args[1], ec))
            if (entry.path().extension() == ".json") sources.push_back(entry.path());
        if (ec || sources.empty()) {
            std::fprintf(stderr, "synth: %s: no descriptions found\n", args[1].c_str());
            return 1;
        }
        std::sort(sources.begin(), sources.end());
        int failed = 0;
        for (const fs::path& source : sources) {
            const std::string output = OutputOf(source);
            if (output.empty()) {
                RenderFile(source, "");  // reports the parse error
                ++failed;
                continue;
            }
            if (!RenderFile(source, fs::path(args[2]) / (output + (wav ? ".wav" : ".ogg")))) ++failed;
        }
        if (failed) std::fprintf(stderr, "synth: %d of %zu failed\n", failed, sources.size());
        return failed ? 1 : 0;
    }
    return Usage();
}
