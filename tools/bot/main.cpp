// hamroll-bot: plays a stage headless with the autopilot, from its first map to the clear.
//
//   hamroll-bot --stage W:S [--record FILE] [--seconds N] [--trace N] [--assets DIR]
//               [--data-dir DIR] [--seed N]
//
// Prints the frames each map took and exits 0 when the stage was cleared, 1 when not, 2 on a
// bad command line. --record writes the input of every frame so the run can be watched with
//   hamroll --stage W:S --replay FILE --data-dir <a fresh, empty folder>
// The start-up is the game's own (same order as the game's main), and without --data-dir the
// run uses a fresh temporary save folder, so the replay starts from the same state.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/stage/GameScene.h"
#include "tools/bot/StageRunner.h"

namespace fs = std::filesystem;
using namespace hamroll;

namespace {

int Usage(const char* problem) {
    if (problem) std::fprintf(stderr, "hamroll-bot: %s\n", problem);
    std::fprintf(problem ? stderr : stdout,
                 "usage: hamroll-bot --stage W:S [--record FILE] [--seconds N] [--trace N] [--assets DIR]\n"
                 "                   [--data-dir DIR] [--seed N]\n");
    return problem ? 2 : 0;
}

bool ParseInt(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return end && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string stage, record, assets, dataDir;
    long long seconds = 90, trace = 0, seed = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") return Usage(nullptr);
        else if (a == "--stage") { if (!value(stage)) return Usage("--stage needs W:S"); }
        else if (a == "--record") { if (!value(record)) return Usage("--record needs a file name"); }
        else if (a == "--assets") { if (!value(assets)) return Usage("--assets needs a folder"); }
        else if (a == "--data-dir") { if (!value(dataDir)) return Usage("--data-dir needs a folder"); }
        else if (a == "--seconds") {
            if (!value(v) || !ParseInt(v, seconds) || seconds < 1) return Usage("--seconds needs a whole number >= 1");
        } else if (a == "--trace") {
            if (!value(v) || !ParseInt(v, trace)) return Usage("--trace needs a whole number >= 0");
        } else if (a == "--seed") {
            if (!value(v) || !ParseInt(v, seed)) return Usage("--seed needs a whole number >= 0");
        } else return Usage(("unknown option " + a).c_str());
    }
    if (stage.empty()) return Usage("--stage W:S is required");
    GameScene::StartChoice choice;
    std::string error;
    if (!GameScene::ParseStage(stage, choice, &error)) return Usage(error.c_str());

    if (!assets.empty()) Resources::SetRoot(assets);
    fs::path tempData;
    if (dataDir.empty()) {
        std::random_device rd;
        tempData = fs::temp_directory_path() / ("hamroll-bot-" + std::to_string(rd()));
        fs::create_directories(tempData);
        dataDir = tempData.string();
    }
    Application::SetHeadless(true);
    Application::SetPersistentDataPath(dataDir);
    if (seed >= 0) Random::Seed(static_cast<uint64_t>(seed));
    RenderSystem::RegisterComponents();
    Animator::RegisterComponent();
    WindowOptions window;
    window.headless = true;
    if (!Window::Open(window)) return 1;
    AudioDevice::Open(true);
    Input::Install();
    if (!record.empty() && !Input::StartRecording(record)) return 1;
    Runtime::Reset();
    RenderSystem::SetDrawEnabled(false);

    StageRunner::Options options;
    options.secondsPerMap = static_cast<float>(seconds);
    options.traceEvery = static_cast<int>(trace);
    options.log = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    const StageRunner::Result result = StageRunner::Play(choice, options);

    Input::StopRecording();
    Runtime::Reset();
    AudioDevice::Close();
    Window::Close();
    SDL_Quit();
    if (!tempData.empty()) {
        std::error_code ec;
        fs::remove_all(tempData, ec);
    }
    if (!record.empty()) std::printf("recorded %d frames to %s\n", result.frames, record.c_str());
    return result.cleared ? 0 : 1;
}
