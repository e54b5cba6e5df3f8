#pragma once
// A game started the way the program starts it, for the benchmarks that time a running stage:
// the assets (HAMROLL_ASSETS, else ./assets), a throw-away data folder, the headless window of
// the given size (0: the default), the silent audio device, the start-up scene and the scene
// changer's move into the chosen stage. Drawing is off; a benchmark draws when it wants to.
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameStartup.h"
#include "game/stage/GameScene.h"
#include "game/stage/MapManager.h"

namespace hamroll::bench {

class StartedGame {
public:
    StartedGame(int world, int stage, int width, int height) {
        namespace fs = std::filesystem;
        const char* assets = std::getenv("HAMROLL_ASSETS");
        Resources::SetRoot(assets && *assets ? assets : "assets");
        data_ = fs::temp_directory_path() / ("hamroll-bench-" + std::to_string(std::random_device{}()));
        fs::create_directories(data_);
        Application::SetHeadless(true);
        Application::SetPersistentDataPath(data_);
        Random::Seed(1);
        RenderSystem::RegisterComponents();
        Animator::RegisterComponent();
        WindowOptions window;
        window.headless = true;
        if (width > 0) {
            window.width = width;
            window.height = height;
        }
        Window::Open(window);
        AudioDevice::Open(true);
        Input::Install();
        Runtime::Reset();
        RenderSystem::SetDrawEnabled(false);
        GameScene::RegisterComponents();
        GameScene::LoadTemplates();
        GameScene::RegisterScenes(GameScene::StartChoice{world, stage});
        SceneManager::LoadScene(GameStartup::SceneName);
        for (int i = 0; i < 600 && !ready(); ++i) Runtime::Step();
    }
    ~StartedGame() {
        Runtime::Reset();
        AudioDevice::Close();
        Window::Close();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    // The first map is built.
    bool ready() const {
        GameCtrl* ctrl = GameCtrl::Current();
        return ctrl && ctrl->GetMapManager() && ctrl->GetMapManager()->IsMapReady();
    }

private:
    std::filesystem::path data_;
};

}  // namespace hamroll::bench
