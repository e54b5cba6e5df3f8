#pragma once
// The base of the interface tests on the real assets: a 540 x 960 screen, the game's components,
// templates and scenes, the device language of Lang(). With HAMROLL_SHOTS set to a folder, Shot
// writes the screen there as "<lang>_<name>.png".
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/FontCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "game/core/GameData.h"
#include "game/core/SceneChanger.h"
#include "game/save/SaveData.h"
#include "game/stage/GameScene.h"
#include "tests/support/InputSteps.h"
#include "tests/support/TestSupport.h"

namespace hamroll::test {

class MenuScreenTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Screen::SetSize(540, 960);
        Input::Clear();
        AudioDevice::Open(true);
        Application::SetSystemLanguage(Lang());
        if (const char* dir = std::getenv("HAMROLL_SHOTS")) {
            shots_ = dir;
            WindowOptions options;
            options.width = 540;
            options.height = 960;
            options.headless = true;
            Window::Open(options);
            RenderSystem::SetDrawEnabled(false);
        }
        GameScene::RegisterComponents();
        GameScene::LoadTemplates();
        GameScene::RegisterScenes();
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        RuntimeTest::TearDown();
        if (!shots_.empty()) Window::Close();
        FontCache::Clear();
        Application::SetSystemLanguage("en");
    }
    virtual std::string Lang() const { return "en"; }

    void Shot(const std::string& name) {
        if (shots_.empty()) return;
        RenderSystem::SaveScreenshot(std::filesystem::path(shots_) / (Lang() + "_" + name + ".png"));
    }
    static void Seconds(float s) { Runtime::Steps(static_cast<int>(s * 60 + 0.5f)); }

    // From start-up through the title into the main menu as a returning player (tutorial stage
    // and world 1's opening seen), with `prepare` shaping the save before the title is left.
    static void ToMainMenu(const std::function<void(SaveData&)>& prepare = {}) {
        SceneManager::LoadScene(GameScene::FirstScene(std::nullopt));
        Seconds(5.2f);
        ASSERT_EQ(SceneChanger::Instance()->CurrentScene(), SceneChanger::SceneFlow::Title);
        SaveData& save = *GameData::Instance()->Save();
        save.SetTutorialStageClear(1);
        save.SetTutorialGuideProgress(4);
        save.SetCutsceneView(1, true);
        if (prepare) prepare(save);
        Seconds(0.7f);
        PressKey(KeyCode::Return);
        Seconds(5.1f);
        ASSERT_EQ(SceneChanger::Instance()->CurrentScene(), SceneChanger::SceneFlow::MainMenu);
        ASSERT_FALSE(SceneChanger::Instance()->IsDuringMoveScene());
    }

    std::string shots_;
};

}  // namespace hamroll::test
