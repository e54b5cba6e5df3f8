// hamroll: parses the command line, opens the window, sets up the runtime and runs the
// fixed-step frame loop.
//
// The simulation always advances in fixed 1/60 s steps (Runtime::Step). With a window, real
// time is collected in an accumulator and as many steps run as have come due, at most
// kMaxStepsPerFrame per drawn frame (a long stall drops time rather than spiralling); only the
// last of them draws. Headless runs step as fast as they can and draw only for a screenshot.
#include <SDL.h>

#include <chrono>
#include <optional>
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
#include "engine/render/DebugOverlay.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/core/Scene.h"
#include "game/stage/GameScene.h"
#include "game/core/GameStartup.h"
#include "game/player/JoystickInput.h"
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
            if (event.key.keysym.sym == SDLK_F3) DebugOverlay::Toggle();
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

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::fprintf(stderr, "hamroll: %s\n", error.c_str());
        return 2;
    }
    if (options->help) { std::fputs(OptionsHelp().c_str(), stdout); return 0; }
    if (options->version) { std::printf("hamroll %s\n", Application::version().c_str()); return 0; }

    Application::SetHeadless(options->headless);
    if (!options->assetsDir.empty()) {
        Resources::SetRoot(options->assetsDir);
    } else {
        // Without --assets: next to the program, installed (../share/hamroll) or the source tree.
        const auto candidates = Application::AssetFolderCandidates(Application::executableFolder());
        const auto found = Application::FindAssetFolder(candidates, "Templates");
        if (!found) {
            std::string tried;
            for (const auto& c : candidates) tried += (tried.empty() ? "" : ", ") + c.string();
            std::fprintf(stderr, "hamroll: no assets folder found (looked in %s); pass --assets DIR\n", tried.c_str());
            return 1;
        }
        Resources::SetRoot(*found);
    }
    if (!options->dataDir.empty()) Application::SetPersistentDataPath(options->dataDir);
    if (options->seed) Random::Seed(*options->seed);
    if (!options->lang.empty()) Application::SetSystemLanguage(options->lang);
    RenderSystem::RegisterComponents();
    Animator::RegisterComponent();

    WindowOptions window;
    window.width = options->width;
    window.height = options->height;
    window.fullscreen = options->fullscreen;
    window.headless = options->headless;
    window.vsync = options->vsync;
    if (!Window::Open(window)) return 1;
    const bool offscreen = Window::isOffscreen();
    AudioDevice::Open(options->headless);
    AudioDevice::SetMuted(options->mute);
    SyncScreenSize();
#ifdef HAMROLL_HAS_INPUT
    Input::Install();
    if (options->phone) Input::SetTouchEmulation(true);
    if (!options->record.empty() && !Input::StartRecording(options->record)) return 1;
    if (!options->replay.empty() && !Input::StartReplay(options->replay)) return 1;
#endif

    Runtime::Reset();
    if (options->demo.empty()) {
        // The game: start-up scene, then the scene changer's start flow (or straight into --stage).
        std::optional<GameScene::StartChoice> start;
        if (!options->stage.empty()) {
            GameScene::StartChoice choice;
            if (!GameScene::ParseStage(options->stage, choice, &error)) {
                std::fprintf(stderr, "hamroll: %s\n", error.c_str());
                Window::Close();
                return 2;
            }
            start = choice;
        }
        GameScene::RegisterComponents();
        GameScene::LoadTemplates();
        if (options->phone) {
            // The phone path: the ball is steered by the touch controls, the mouse acting as a finger.
            Application::SetPlatform(RuntimePlatform::Android);
            JoystickInput::CreatePersistentControls();
        }
        GameScene::RegisterScenes(start);
        SceneManager::LoadScene(GameScene::FirstScene(start));
    } else if (!DemoRegistry::Run(options->demo, *options)) {
        std::fprintf(stderr, "hamroll: unknown demo \"%s\"; demos:", options->demo.c_str());
        for (const auto& name : DemoRegistry::Names()) std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        Runtime::Reset();
        Window::Close();
        return 2;
    }

    using Clock = std::chrono::steady_clock;
    const auto step = std::chrono::duration<double>(Time::FixedStep);
    std::chrono::duration<double> accumulator{0};
    auto last = Clock::now();
    int64_t frame = 0;
    auto more = [&] { return !Application::quitRequested() && (options->frames < 0 || frame < options->frames); };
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
