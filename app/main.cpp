// hamroll: parses the command line, opens the window, sets up the runtime and runs the
// fixed-step frame loop.
//
// The simulation always advances in fixed 1/60 s steps (Runtime::Step). With a window, real
// time is collected in an accumulator and as many steps run as have come due, at most
// kMaxStepsPerFrame per drawn frame (a long stall drops time rather than spiralling); only the
// last of them draws. Headless runs step as fast as they can and draw only for a screenshot.
#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/Demo.h"
#include "app/Options.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/RasterDiskCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/TtfLibrary.h"
#include "engine/render/Window.h"
#include "engine/core/Scene.h"
#include "game/core/GameData.h"
#include "game/stage/GameScene.h"
#include "game/core/GameStartup.h"
#include "game/stage/StageOption.h"
#include "game/player/PlayerDebugKeys.h"
#if __has_include("engine/input/Input.h")
#include "engine/input/Input.h"
#define HAMROLL_HAS_INPUT 1
#endif

using namespace hamroll;

namespace {

constexpr int kMaxStepsPerFrame = 4;

// F12: a PNG in the data folder, named by the wall-clock time (only a file name, never timing).
void ScreenshotToDataFolder() {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    auto folder = Application::persistentDataPath() / "screenshots";
    auto file = folder / ("hamroll-" + std::string(stamp) + ".png");
    for (int n = 2; std::filesystem::exists(file); ++n)
        file = folder / ("hamroll-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    if (RenderSystem::SaveScreenshot(file)) Log::Info("screenshot written: ", file.string());
}

void SyncScreenSize() {
#ifdef HAMROLL_HAS_INPUT
    Input::SetScreenSize(Screen::width(), Screen::height());
    Input::SetPointScale(Screen::pointScaleX(), Screen::pointScaleY());
#endif
}

// Handles one polled event; the platform keys here, everything else goes to the input module.
void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            Window::HandleEvent(event);
            SyncScreenSize();
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_F11) { Window::ToggleFullscreen(); SyncScreenSize(); }
            if (event.key.keysym.sym == SDLK_F12) ScreenshotToDataFolder();
            break;
        default:
            break;
    }
#ifdef HAMROLL_HAS_INPUT
    Input::HandleEvent(event);
#endif
}

void PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

// A folder the game cannot run from: one line saying why, or empty.
std::string AssetsProblem(const std::filesystem::path& root) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) return root.string() + " is not a folder";
    for (const char* needed : {"Tables", "Templates", "Fonts"})
        if (!std::filesystem::is_directory(root / needed, ec))
            return root.string() + " is not an assets folder (it has no " + needed + "/)";
    return {};
}

// What a recording needs besides its input to replay the run; the options that change play.
std::map<std::string, std::string> RunFacts(const Options& o) {
    std::map<std::string, std::string> facts;
    facts["seed"] = std::to_string(Random::CurrentSeed());
    if (o.stage) facts["stage"] = StageText(*o.stage);
    if (!o.demo.empty()) facts["demo"] = o.demo;
    if (!o.lang.empty()) facts["lang"] = o.lang;
    facts["phone"] = o.phone ? "1" : "0";
    facts["tester"] = o.tester ? "1" : "0";
    return facts;
}

// A replay runs as it was recorded: the recording's facts replace the command line's (a warning
// names each one that differed). False with *error on a fact that does not read.
bool ApplyRunFacts(const std::map<std::string, std::string>& facts, Options& o, std::string* error) {
    if (facts.empty()) return true;  // an older recording without facts: the command line decides
    Options from = o;
    for (const auto& [key, value] : facts) {
        if (key == "seed") {
            uint64_t seed = 0;
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (ec != std::errc() || ptr != value.data() + value.size()) { *error = "seed=" + value + " is not a number"; return false; }
            o.seed = seed;
        } else if (key == "stage") {
            GameScene::StartChoice choice;
            if (!GameScene::ParseStage(value, choice, error)) return false;
            o.stage = choice;
        } else if (key == "demo") o.demo = value;
        else if (key == "lang") o.lang = value;
        else if (key == "phone") o.phone = value == "1";
        else if (key == "tester") o.tester = value == "1";
    }
    if (!facts.count("stage")) o.stage.reset();
    if (!facts.count("demo")) o.demo.clear();
    auto differs = [&](const char* name, bool changed) {
        if (changed) Log::Warning("replay: ", name, " taken from the recording, not from the command line");
    };
    differs("--seed", from.seed && from.seed != o.seed);
    differs("--stage", from.stage.has_value() != o.stage.has_value() ||
                           (from.stage && (from.stage->world != o.stage->world || from.stage->stage != o.stage->stage)));
    differs("--demo", !from.demo.empty() && from.demo != o.demo);
    differs("--lang", !from.lang.empty() && from.lang != o.lang);
    differs("--phone", from.phone != o.phone);
    differs("--tester", from.tester != o.tester);
    return true;
}

int Refuse(const std::string& why) {
    std::fprintf(stderr, "hamroll: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Surfaces, textures and decoded sounds are large blocks, made and dropped all through the
    // start. By default glibc maps the first ones afresh and unmaps them when freed, grows the
    // heap a little at a time and hands freed memory back at once, so each costs system calls
    // and page faults. Blocks up to 32 MiB now come from the heap, which grows 16 MiB ahead and
    // keeps up to 64 MiB of freed memory for reuse (the peak footprint stays the same).
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
#endif
    std::string error;
    auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::fprintf(stderr, "hamroll: %s\n", error.c_str());
        return 2;
    }
    if (options->help) { std::fputs(OptionsHelp().c_str(), stdout); return 0; }
    if (options->version) { std::printf("hamroll %s\n", Application::version().c_str()); return 0; }

    if (!options->assetsDir.empty()) {
        Resources::SetRoot(options->assetsDir);
    } else {
        // Without --assets: next to the program, installed (../share/hamroll) or the source tree.
        const auto candidates = Application::AssetFolderCandidates(Application::executableFolder());
        const auto found = Application::FindAssetFolder(candidates, "Templates");
        if (!found) {
            std::string tried;
            for (const auto& c : candidates) tried += (tried.empty() ? "" : ", ") + c.string();
            return Refuse("no assets folder found (looked in " + tried + "); pass --assets DIR");
        }
        Resources::SetRoot(*found);
    }
    if (std::string problem = AssetsProblem(Resources::Root()); !problem.empty())
        return Refuse(problem + "; pass the assets folder with --assets DIR");
#ifdef HAMROLL_HAS_INPUT
    // A replay first: its facts decide the seed, the stage and the options.
    if (!options->replay.empty()) {
        if (!Input::StartReplay(options->replay)) return 1;  // the one line is logged
        if (!ApplyRunFacts(Input::replayFacts(), *options, &error))
            return Refuse(options->replay + ": " + error);
    }
#endif
    Application::SetHeadless(options->headless);
    if (!options->dataDir.empty()) Application::SetPersistentDataPath(options->dataDir);
    if (options->seed) Random::Seed(*options->seed);
    if (!options->lang.empty()) Application::SetSystemLanguage(options->lang);
    GameData::SetTesterBuild(options->tester);
    if (options->demo.empty() && options->stage && !GameScene::StageHasMaps(*options->stage, &error)) return Refuse(error);
    RenderSystem::RegisterComponents();
    Animator::RegisterComponent();

    WindowOptions window;
    window.width = options->width;
    window.height = options->height;
    window.fullscreen = options->fullscreen;
    window.headless = options->headless;
    window.vsync = options->vsync;
    if (!Window::Open(window)) return 1;
    RasterDiskCache::SetFolder(RasterDiskCache::DefaultFolder());
    const bool offscreen = Window::isOffscreen();
    SyncScreenSize();
#ifdef HAMROLL_HAS_INPUT
    Input::Install();
    PlayerDebugKeys::InstallOverlayKey();
    if (options->phone) Input::SetTouchEmulation(true);
    if (!options->record.empty() && !Input::StartRecording(options->record, RunFacts(*options))) return 1;
    const bool endWithReplay = options->headless && Input::isReplaying();
#endif
    // SDL_mixer, then SDL_ttf, load on a worker while the templates are read and the first
    // scene is built; their first users wait for them. Only once SDL and the input are up: while
    // a library loads, the loader's lock holds up every thread that opens a library, looks up a
    // function or starts a thread, as SDL does when it starts.
    if (AudioDevice::UsesMixer(options->headless)) LateLibrary::Start({&MixerLibrary(), &TtfLibrary()});
    else TtfLibrary().Start();
    AudioDevice::SetMuted(options->mute);

    Runtime::Reset();
    if (options->demo.empty()) {
        // The game: start-up scene, then the scene changer's start flow (or straight into --stage).
        GameScene::RegisterComponents();
        GameScene::LoadTemplates();
        if (options->phone) {
            // The phone path: the in-game interface adds the touch controls, the mouse acting as a finger.
            Application::SetPlatform(RuntimePlatform::Android);
        }
        std::optional<GameScene::StartChoice> start = options->stage;
        if (options->cutscene > 0) start = GameScene::StartChoice{std::min(options->cutscene, 10), 1, options->cutscene};
        GameScene::RegisterScenes(start);
        // The sound device opens with the sound manager, in "InitializeScene" (nothing plays
        // before it), which leaves the mixer the longest to load.
        SceneManager::LoadScene(GameScene::FirstScene(start));
    } else {
        AudioDevice::Open(options->headless);
        if (!DemoRegistry::Run(options->demo, *options)) {
            std::fprintf(stderr, "hamroll: unknown demo \"%s\"; demos:", options->demo.c_str());
            for (const auto& name : DemoRegistry::Names()) std::fprintf(stderr, " %s", name.c_str());
            std::fprintf(stderr, "\n");
            Runtime::Reset();
            Window::Close();
            return 2;
        }
    }

    using Clock = std::chrono::steady_clock;
    const auto step = std::chrono::duration<double>(Time::FixedStep);
    std::chrono::duration<double> accumulator{0};
    auto last = Clock::now();
    int64_t frame = 0;
    // Headless replays end with their recording (a run nobody watches would go on forever).
    auto more = [&] {
        if (Application::quitRequested() || (options->frames >= 0 && frame >= options->frames)) return false;
#ifdef HAMROLL_HAS_INPUT
        if (endWithReplay && frame > 0 && !Input::isReplaying()) return false;
#endif
        return true;
    };
    while (more()) {
        PollEvents();
        if (offscreen) {
            // Nobody watches: step as fast as possible and draw only on demand.
            RenderSystem::SetDrawEnabled(false);
            Runtime::Step();
            ++frame;
            continue;
        }
        auto now = Clock::now();
        accumulator += now - last;
        last = now;
        int due = 0;
        while (accumulator >= step && due < kMaxStepsPerFrame) { accumulator -= step; ++due; }
        if (due == kMaxStepsPerFrame && accumulator >= step) accumulator = std::chrono::duration<double>(0);
        if (due == 0) { SDL_Delay(1); continue; }
        for (int i = 0; i < due && more(); ++i) {
            RenderSystem::SetDrawEnabled(i == due - 1);
            Runtime::Step();
            ++frame;
        }
    }

    // Nothing plays any more: the sound device finishes closing while the last frame is saved.
    AudioDevice::CloseInBackground();
    int status = 0;
    if (!options->screenshot.empty() && !RenderSystem::SaveScreenshot(options->screenshot)) status = 1;
#ifdef HAMROLL_HAS_INPUT
    Input::StopRecording();
    Input::StopReplay();
#endif
    Runtime::Reset();
    AudioDevice::Close();
    Window::Close();
    SDL_Quit();
    return status;
}
