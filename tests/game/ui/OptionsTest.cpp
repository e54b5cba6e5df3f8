// The options on the real interface: the main menu's popup (volumes snapped to tenths and
// applied at once, the language change that asks for a restart, deleting all data, the cloud
// and link buttons, the developer popup), the in-game options from the pause popup and the
// key bindings, whose keys then steer the ball. Driven by mouse, touch, keyboard and pad;
// with HAMROLL_SHOTS set, every screen is written in English and Japanese.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/Text.h"
#include "engine/services/GameServices.h"
#include "engine/services/SystemLinks.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/core/GameStartup.h"
#include "game/core/SceneChanger.h"
#include "game/data/StringLoader.h"
#include "game/player/JoystickInput.h"
#include "game/player/Player.h"
#include "game/save/SaveData.h"
#include "game/sound/SoundManager.h"
#include "game/ui/Fade.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/MenuUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UIDebugMode.h"
#include "game/ui/UIDefaultPopup.h"
#include "game/ui/UIGameControlPanel.h"
#include "game/ui/UIKeyBindingPopup.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIOptionPopup.h"
#include "game/ui/UIPausePopup.h"
#include "game/ui/UISimplifiedOption.h"
#include "tests/game/ui/MenuScreenTest.h"
#include "tests/support/InputSteps.h"

namespace hamroll::test {
namespace {

using Flow = SceneChanger::SceneFlow;
using Language = StringLoader::LanguageSetting;

class OptionPopupTest : public MenuScreenTest {
protected:
    void Shot(const std::string& name) { MenuScreenTest::Shot("options_" + name); }
    static SaveData* Save() { return GameData::Instance()->Save(); }
    static PopupManager* Layer() { return UIManager::Instance()->Popup(); }
    static UIDefaultPopup* Message() { return Layer()->defaultPopup(); }
    template <class T> static T* Popup() { return Layer()->FindOrMake<T>(T::TemplateName); }
    static UIOptionPopup* Options() { return Popup<UIOptionPopup>(); }
    template <class T> static Vector2 At(const std::string& path) { return ScreenCentreOf(*Popup<T>(), path); }
    static bool Showing(const char* key) { return Message()->IsShow() && Message()->DetailText() == StringLoader::GetString(key); }

    // A returning player in the main menu.
    void ToMenu() {
        SceneManager::LoadScene(GameScene::FirstScene(std::nullopt));
        Seconds(5.2f);
        ASSERT_EQ(SceneChanger::Instance()->CurrentScene(), Flow::Title);
        Save()->SetTutorialStageClear(1);
        Save()->SetTutorialGuideProgress(4);
        Save()->SetCutsceneView(1, true);
        Seconds(0.7f);
        PressKey(KeyCode::Return);
        Seconds(5.1f);
        ASSERT_EQ(SceneChanger::Instance()->CurrentScene(), Flow::MainMenu);
    }
    // The options by a click on the top bar's gear.
    void OpenOptions() {
        ClickAt(ScreenCentreOf(*UIManager::Instance()->MainUI(), "Frame/TopMenu/Option"));
        Seconds(0.4f);
        ASSERT_TRUE(Options()->IsShow());
    }
    // Act 1 of world 1 from the real maps (from the menu when it is up), past its banner.
    void Play() {
        const GameScene::StartChoice act1{1, 1};
        if (SceneChanger* changer = SceneChanger::Instance()) {
            GameScene::ChooseStage(act1);
            changer->MoveScene(Flow::Game);
        } else {
            GameScene::RegisterScenes(act1);
            SceneManager::LoadScene(GameStartup::SceneName);
        }
        for (int i = 0; i < 10 * 60 && !GameCtrl::Current(); ++i) Runtime::Step();
        ASSERT_NE(GameCtrl::Current(), nullptr);
        Seconds(4);  // the stage banner
        ASSERT_TRUE(GameUIManager::CurrentControl()->IsPauseButtonVisible());
    }
};

TEST_F(OptionPopupTest, VolumesSnapToTenthsApplyAtOnceAndAreStoredOnClose) {
    struct Case { float in, out; };
    for (Case c : {Case{0.46f, 0.5f}, Case{0.25f, 0.2f}, Case{0.75f, 0.8f}, Case{0.04f, 0}, Case{1, 1}})
        EXPECT_FLOAT_EQ(options::RoundVolume(c.in), c.out) << c.in;
    EXPECT_EQ(options::VolumeLabel(0.3f), "30");

    // An option file from an earlier session: its switch and binding apply from start-up.
    {
        StringLoader::SetLanguage(Language::English);  // the device's, as the font library picks it
        SaveData earlier;
        earlier.SetBGMVolume(0.8f);
        earlier.SetSEVolume(0.5f);
        earlier.optionData.reducedFlashing = true;
        earlier.optionData.keyRight = "L";
        ASSERT_TRUE(earlier.SaveOption());
    }
    ToMenu();
    EXPECT_TRUE(GlobalUIManager::CurrentFade()->IsReducedFlashing());
    const std::vector<std::string> right = Input::GetButtonSources("Right");
    EXPECT_NE(std::find(right.begin(), right.end(), "L"), right.end());
    Shot("0_menu");
    OpenOptions();
    Slider* music = Options()->BGMScroll();
    EXPECT_FLOAT_EQ(music->value(), 0.8f);
    // The flashing switch by a click acts at once.
    ClickAt(At<UIOptionPopup>("Window/Flashing"));
    EXPECT_FALSE(GlobalUIManager::CurrentFade()->IsReducedFlashing());
    EXPECT_TRUE(Options()->IsTouchChecked());
    EXPECT_FALSE(Options()->IsSwipeChecked());
    Shot("1_popup");
    // A press 46 % along the music track.
    const Rect track = music->GetComponent<RectTransform>()->ScreenRect();
    ClickAt({track.x + track.width * 0.46f, track.y + track.height * 0.5f});
    EXPECT_FLOAT_EQ(music->value(), 0.5f);
    EXPECT_EQ(Options()->BGMText()->text(), "50");
    EXPECT_FLOAT_EQ(SoundManager::Instance()->bgmSource->volume(), 0.5f) << "heard at once";
    EXPECT_FLOAT_EQ(Save()->GetBGMVolume(), 0.8f) << "stored only on close";
    // The pad: left steps the focused music slider down a tenth.
    PressPad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_FLOAT_EQ(music->value(), 0.4f);
    ClickAt(At<UIOptionPopup>("Window/Swipe"));
    EXPECT_TRUE(Options()->IsSwipeChecked());
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(Options()->IsShow());
    EXPECT_FALSE(Message()->IsShow()) << "the same language: no restart question";
    SaveData fresh;
    ASSERT_TRUE(fresh.LoadOption());
    EXPECT_FLOAT_EQ(fresh.GetBGMVolume(), 0.4f);
    EXPECT_EQ(fresh.GetMoveType(), OptionDataParameter::MoveType::Joystick);
    EXPECT_FALSE(fresh.optionData.reducedFlashing);
}

TEST_F(OptionPopupTest, ALanguageChangeAsksForTheRestartAndTheCreditsCloseFirst) {
    ToMenu();
    OpenOptions();
    // Credits by touch; back closes only them.
    TapAt(At<UIOptionPopup>("Window/CreditsButton"));
    ASSERT_TRUE(Options()->IsCreditsShown());
    Shot("2_credits");
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(Options()->IsCreditsShown());
    EXPECT_TRUE(Options()->IsShow());
    // Another language from the list.
    const Language other = StringLoader::Language() == Language::Japanese ? Language::English : Language::Japanese;
    auto* list = Options()->GetComponentInChildren<Dropdown>();
    list->SetValue(static_cast<int>(other));
    EXPECT_EQ(Options()->SelectedLanguage(), other);
    EXPECT_NE(StringLoader::Language(), other) << "nothing changes before leaving";
    const std::string restart = StringLoader::GetString("S_POPUP_31");
    ClickAt(At<UIOptionPopup>("Window/Back"));
    EXPECT_FALSE(Options()->IsShow());
    ASSERT_TRUE(Message()->IsShow());
    EXPECT_EQ(Message()->DetailText(), restart);
    SaveData fresh;
    ASSERT_TRUE(fresh.LoadOption());
    EXPECT_EQ(fresh.GetCurrentLanguage(), other) << "the next start speaks it";
    EXPECT_FALSE(Application::quitRequested());
    PressKey(KeyCode::Return);
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(OptionPopupTest, DeletingDataAsksThenQuitsWithTheFilesGone) {
    ToMenu();
    ASSERT_TRUE(Save()->Save());
    ASSERT_TRUE(Save()->SaveOption());
    OpenOptions();
    TapAt(At<UIOptionPopup>("Window/Delete"));
    ASSERT_TRUE(Showing("S_POPUP_6"));
    Message()->CancelButtonAction();
    EXPECT_TRUE(std::filesystem::exists(Save()->SaveFilePath())) << "cancel keeps everything";
    TapAt(At<UIOptionPopup>("Window/Delete"));
    Message()->ConfirmButtonAction();
    EXPECT_FALSE(std::filesystem::exists(Save()->SaveFilePath()));
    EXPECT_FALSE(std::filesystem::exists(Save()->OptionFilePath()));
    Runtime::Steps(2);
    ASSERT_TRUE(Showing("S_POPUP_7"));
    // Closing the options and the seed timer's saves write nothing back before the quit.
    Options()->Hide();
    Save()->Save();
    EXPECT_FALSE(std::filesystem::exists(Save()->SaveFilePath()));
    EXPECT_FALSE(std::filesystem::exists(Save()->OptionFilePath()));
    Message()->ConfirmButtonAction();
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(OptionPopupTest, CloudNeedsSignInAndLinksGoToTheSystem) {
    ToMenu();
    OpenOptions();
    ClickAt(At<UIOptionPopup>("Window/CloudSave"));
    EXPECT_NE(Message()->DetailText().find(StringLoader::GetString("S_MISC_2")), std::string::npos) << "the sign-in question";
    Message()->ConfirmButtonAction();  // signs in
    Seconds(0.5f);
    ASSERT_TRUE(GameServices::Client().IsLocalUserAuthenticated());
    ClickAt(At<UIOptionPopup>("Window/CloudLoad"));
    EXPECT_TRUE(Showing("S_POPUP_8"));
    Message()->CancelButtonAction();
    GameData::Instance()->IsDebug = true;
    ClickAt(At<UIOptionPopup>("Window/CloudSave"));
    EXPECT_TRUE(Showing("S_FORTEST"));
    Message()->ConfirmButtonAction();
    GameData::Instance()->IsDebug = false;

    EXPECT_EQ(options::SupportMail("help@x.example", "Desktop x86_64", "Linux 6.1"),
              "mailto:help@x.example?subject=&body=________%0ADevice%20%3A%20Desktop%20x86_64%0A%0AOS%20%3A%20Linux%206.1");
    ClickAt(At<UIOptionPopup>("Window/Contact"));
    EXPECT_EQ(SystemLinks::LastOpened().rfind("mailto:" + Options()->supportAddress + "?subject=&body=________%0ADevice%20%3A%20", 0), 0u)
        << SystemLinks::LastOpened();
    ClickAt(At<UIOptionPopup>("Window/Facebook"));
    EXPECT_EQ(SystemLinks::LastOpened(), Options()->facebookPage);
    ClickAt(At<UIOptionPopup>("Window/Twitter"));
    EXPECT_EQ(SystemLinks::LastOpened(), Options()->twitterPage);
}

TEST_F(OptionPopupTest, TheDeveloperPopupOpensOnlyInTesterBuilds) {
    ToMenu();
    OpenOptions();
    ClickAt(At<UIOptionPopup>("Window/Version"));
    EXPECT_FALSE(Popup<UIDebugMode>()->IsShow());
    ASSERT_TRUE(Message()->IsShow());
    EXPECT_EQ(Message()->DetailText(), "ERROR");
    Popup<UIDebugMode>()->Coin10000();
    EXPECT_NE(Save()->GetCoin(), 10000) << "nothing without the flag";
    PressPad(SDL_CONTROLLER_BUTTON_A);
    GameData::Instance()->IsDebug = true;
    Save()->SetMapClear(SaveData::MapFlag::STAGE1ACT2, 3);
    ClickAt(At<UIOptionPopup>("Window/Version"));
    Seconds(0.4f);
    ASSERT_TRUE(Popup<UIDebugMode>()->IsShow());
    Shot("5_debug");
    PressPad(SDL_CONTROLLER_BUTTON_A);  // the focus starts on opening every map
    EXPECT_EQ(Save()->GetMapClear(SaveData::MapFlag::STAGE1ACT1), 1);
    EXPECT_EQ(Save()->GetMapClear(SaveData::MapFlag::STAGE1ACT2), 3) << "won stars stay";
    EXPECT_EQ(Save()->GetMapClear(SaveData::MapFlag::STAGE10ACT3), 1);
    EXPECT_EQ(Save()->GetMapClear(SaveData::MapFlag::STAGE10BOSS), 0);
    PressPad(SDL_CONTROLLER_BUTTON_A);  // the message
    PressPad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    PressPad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Save()->GetCoin(), 10000);
}

TEST_F(OptionPopupTest, InGameOptionsAndRemappedKeysSteerTheBall) {
    Play();
    Player* ball = GameCtrl::Current()->GetPlayer();
    // The pad: B pauses, down to the options, A opens them.
    PressPad(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(GameUIManager::CurrentControl()->IsPause());
    PressPad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    PressPad(SDL_CONTROLLER_BUTTON_A);
    Seconds(0.4f);
    ASSERT_TRUE(Popup<UISimplifiedOption>()->IsShow());
    Shot("3_ingame");
    // Touch: the swipe scheme, then the key bindings.
    TapAt(At<UISimplifiedOption>("Window/Swipe"));
    TapAt(At<UISimplifiedOption>("Window/Bindings"));
    Seconds(0.4f);
    UIKeyBindingPopup* bindings = Popup<UIKeyBindingPopup>();
    ASSERT_TRUE(bindings->IsShow());
    // Keyboard: the focus starts on the left key; Enter waits, Q binds it.
    PressKey(KeyCode::Return);
    ASSERT_TRUE(bindings->IsListening());
    Shot("4_bindings_wait");
    PressKey(KeyCode::Q);
    EXPECT_FALSE(bindings->IsListening());
    EXPECT_EQ(Save()->optionData.keyLeft, "Q");
    // A key the game keeps, or one that always steers the other way, is refused; the other
    // side's key swaps the two; Escape while waiting only stops the wait.
    EXPECT_FALSE(bindings->Bind(UIKeyBindingPopup::Slot::KeyRight, "F3"));
    EXPECT_FALSE(bindings->Bind(UIKeyBindingPopup::Slot::KeyRight, "LeftArrow"));
    EXPECT_FALSE(bindings->Bind(UIKeyBindingPopup::Slot::PadLeft, "Pad_dpright"));
    ASSERT_TRUE(bindings->Bind(UIKeyBindingPopup::Slot::KeyRight, "Q"));
    EXPECT_EQ(Save()->optionData.keyLeft, "D");
    ASSERT_TRUE(bindings->Bind(UIKeyBindingPopup::Slot::KeyLeft, "Q"));
    EXPECT_EQ(Save()->optionData.keyRight, "D");
    bindings->Listen(UIKeyBindingPopup::Slot::PadRight);
    Runtime::Step();
    PressPad(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(Save()->optionData.padRight, "Pad_y");
    bindings->Listen(UIKeyBindingPopup::Slot::KeyRight);
    Runtime::Step();
    PressKey(KeyCode::Escape);
    EXPECT_TRUE(bindings->IsShow());
    EXPECT_EQ(Save()->optionData.keyRight, "D");
    Shot("4_bindings");
    // Back out: bindings, in-game options, pause.
    for (int i = 0; i < 3; ++i) PressKey(KeyCode::Escape);
    EXPECT_FALSE(GameUIManager::CurrentControl()->IsPause());
    SaveData fresh;
    ASSERT_TRUE(fresh.LoadOption());
    EXPECT_EQ(fresh.optionData.keyLeft, "Q");
    EXPECT_EQ(fresh.GetMoveType(), OptionDataParameter::MoveType::Joystick);

    // Q rolls the ball left now, A no longer does; the arrows always do; Y on the pad rolls right.
    struct Case { const char* what; std::function<void(bool)> hold; int direction; };
    const Case cases[] = {
        {"Q", [](bool d) { Input::SimulateKey(KeyCode::Q, d); }, -1},
        {"A", [](bool d) { Input::SimulateKey(KeyCode::A, d); }, 0},
        {"LeftArrow", [](bool d) { Input::SimulateKey(KeyCode::LeftArrow, d); }, -1},
        {"Pad Y", [](bool d) { Input::SimulateControllerButton(SDL_CONTROLLER_BUTTON_Y, d); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seconds(1);  // at rest
        const float before = ball->transform().position().x;
        c.hold(true);
        Seconds(0.5f);
        c.hold(false);
        float moved = ball->transform().position().x - before;
        if (moved > 9) moved -= 18;  // across the room's edge
        if (moved < -9) moved += 18;
        if (c.direction == 0) EXPECT_NEAR(moved, 0, 0.05f);
        else EXPECT_GT(moved * static_cast<float>(c.direction), 0.3f);
    }
}

class OptionPopupJapaneseTest : public OptionPopupTest {
protected:
    std::string Lang() const override { return "ja"; }
};

// The same screens in Japanese, by the same hands.
TEST_F(OptionPopupJapaneseTest, TheScreensSpeakTheDeviceLanguage) {
    ToMenu();
    OpenOptions();
    EXPECT_EQ(Options()->GetComponentInChildren<Dropdown>()->value(), static_cast<int>(Language::Japanese));
    Shot("1_popup");
    TapAt(At<UIOptionPopup>("Window/CreditsButton"));
    Shot("2_credits");
    PressKey(KeyCode::Escape);
    GameData::Instance()->IsDebug = true;
    ClickAt(At<UIOptionPopup>("Window/Version"));
    Seconds(0.4f);
    ASSERT_TRUE(Popup<UIDebugMode>()->IsShow());
    Shot("5_debug");
    PressPad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(Popup<UIDebugMode>()->IsShow());
    PressKey(KeyCode::Escape);
    Play();
    PressKey(KeyCode::Escape);
    ClickAt(ScreenCentreOf(*GameUIManager::CurrentControl()->PausePopup(), "Window/Options"));
    Seconds(0.4f);
    ASSERT_TRUE(Popup<UISimplifiedOption>()->IsShow());
    Shot("3_ingame");
    ClickAt(At<UISimplifiedOption>("Window/Bindings"));
    Seconds(0.4f);
    Shot("4_bindings");
}

}  // namespace
}  // namespace hamroll::test
