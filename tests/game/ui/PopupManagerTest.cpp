// The popup layer on the real interface root and its authored templates: the stack, the
// default popup's layouts, seed line and back-key rule, ToggleActive, and driving popups by
// pointer, keyboard and gamepad.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/FontCache.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/data/TableManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/MenuUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/SceneTransition.h"
#include "game/ui/TitleScreen.h"
#include "game/ui/UIDefaultPopup.h"
#include "game/ui/UIGlobalUsedButtonPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMessagePopup.h"
#include "tests/support/InputSteps.h"
#include "tests/support/TestSupport.h"

namespace hamroll::test {
namespace {

// A popup that counts its OnShow calls.
class CountingPopup : public UIPopupBase {
    HAMROLL_COMPONENT(CountingPopup)
public:
    // Tells a Show that was accepted from one that was ignored: the count rises with each accepted
    // Show, also when the popup is already open.
    void OnShow() override { ++shows; }
    int shows = 0;
};

// Builds the popup layer from code, without loading a scene: SetUp makes the objects the interface
// needs and keeps pointers to the UIManager, its popup layer and the default popup. Tests then
// show popups, send input through the press and click helpers, and read back the stack, the popup
// state and the audio history.
class PopupManagerTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // 540 / 960 is 0.5625, the same shape as 1080 x 1920, so the scalers start out matching
        // the height.
        Screen::SetSize(540, 960);
        Input::Clear();
        AudioDevice::Open(true);
        RenderSystem::RegisterComponents();
        Animator::RegisterComponent();
        GameObject::Create("TableManager")->AddComponent<TableManager>();
        SoundManager::CreatePersistent();
        GameObject::Create("UIManager")->AddComponent<UIManager>();
        ui_ = UIManager::Instance();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests may use the three
        // pointers without checking them again. TearDown still runs.
        ASSERT_NE(ui_, nullptr);
        popups_ = ui_->Popup();
        ASSERT_NE(popups_, nullptr);
        def_ = popups_->defaultPopup();
        ASSERT_NE(def_, nullptr);
        Runtime::Steps(6);  // the transition's resting state plays out
        // Drops whatever was played during the build-up, so Played counts only what the test
        // itself causes.
        AudioDevice::ClearHistory();
    }
    void TearDown() override {
        Input::Clear();
        // The runtime goes down while the audio device is still open; only then is the device
        // closed.
        RuntimeTest::TearDown();
        AudioDevice::Close();
        FontCache::Clear();  // button labels measured their text
    }

    // One more popup window under the popup layer.
    template <class T = UIMessagePopup> T* AddPopup(const std::string& name) {
        GameObject* o = GameObject::Create(name, &popups_->transform());
        o->AddComponent<RectTransform>();
        T* p = o->AddComponent<T>();
        // Starts inactive and off the stack; a test brings it in with Show.
        o->SetActive(false);
        return p;
    }
    static void Press(KeyCode key) { PressKey(key); }
    static void PadPress(int button) { PressPad(button); }
    static void Click(Vector2 at) { ClickAt(at); }
    static Vector2 CentreOf(const std::string& path, const Component& root) { return ScreenCentreOf(root, path); }
    // Counts one-shot sounds whose clip name contains the text. A shared prefix therefore covers
    // several sounds: "MENU_BUTTON" finds both the OK and the cancel sound, so a count of 0 for it
    // rules out both. Other kinds of audio event are left out.
    static int Played(const std::string& se) {
        int n = 0;
        for (const AudioEvent& e : AudioDevice::History())
            if (e.kind == AudioEventKind::OneShot && e.clip.find(se) != std::string::npos) ++n;
        return n;
    }

    // Borrowed pointers, set in SetUp and not deleted here; they are of no use once TearDown has
    // brought the runtime down.
    UIManager* ui_ = nullptr;
    PopupManager* popups_ = nullptr;
    UIDefaultPopup* def_ = nullptr;
};

TEST(UIManagerScale, LayersMatchTheWidthOnNarrowerScreensAndTheHeightOtherwise) {
    struct Case { int w, h; float match; };
    // The limit is width / height against 0.5625, and equality counts as wide enough. 1080 / 1920
    // is exactly 0.5625 and gives 1, while 1079 / 1920 is about 0.562 and gives 0. The exact
    // comparison below works because the result is either 0 or 1.
    for (const Case& c : {Case{1080, 1920, 1}, Case{1080, 2400, 0}, Case{540, 960, 1}, Case{1920, 1080, 1}, Case{1079, 1920, 0}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(UIManager::MatchFor(c.w, c.h, 0.5625f), c.match);
    }
}

TEST_F(PopupManagerTest, EveryPartsScalerFollowsTheScreenShape) {
    ASSERT_EQ(ui_->scaleApply().size(), 6u);  // five parts and our own full-screen ad
    // SetUp leaves the match at 1, so the narrow screen comes first to force a change to 0, and
    // the second shape must bring it back to 1. Each resize is followed by one frame, within which
    // all the scalers must have caught up.
    for (auto [w, h, match] : {std::tuple{1080, 2400, 0.0f}, std::tuple{1080, 1920, 1.0f}}) {
        Screen::SetSize(w, h);
        Runtime::Step();
        for (const auto& c : ui_->scaleApply()) {
            ASSERT_TRUE(c);
            EXPECT_EQ(c->matchWidthOrHeight(), match) << w << "x" << h;
        }
    }
}

// The first UIManager stays the instance. A later one has no popup layer and no child objects, so
// it cannot put a second interface over the first.
TEST_F(PopupManagerTest, ASecondUIManagerBuildsNothing) {
    GameObject* second = GameObject::Create("UIManager2");
    auto* other = second->AddComponent<UIManager>();
    EXPECT_EQ(UIManager::Instance(), ui_);
    EXPECT_EQ(other->Popup(), nullptr);
    EXPECT_TRUE(second->transform().children().empty());
    GameObject::Destroy(second);
    // The destruction gets a frame to run through before the instance is checked, since the second
    // manager's end must not clear the pointer to the first.
    Runtime::Step();
    EXPECT_EQ(UIManager::Instance(), ui_) << "its end leaves the first in place";
}

TEST_F(PopupManagerTest, SeedLineIsRedOnlyWhenTheSeedsFallShort) {
    struct Case { int current, minus; const char* text; Color color; };
    // Red needs current < minus: 2 - 3 is red, while 3 - 3 leaves nothing over but still covers
    // the price and stays white.
    for (const Case& c : {Case{5, 3, "5 - 3", Color::White()}, Case{2, 3, "2 - 3", Color::Red()}, Case{3, 3, "3 - 3", Color::White()}}) {
        SCOPED_TRACE(c.text);
        // The popup is not closed between rounds, so from the second round on the seed line is
        // still visible here and this show has to hide it. For the same reason ShowSeedLeft must
        // come after ShowDefaultPopup.
        popups_->ShowDefaultPopup("Retry?", "Yes", [] {}, "No");
        EXPECT_FALSE(def_->IsSeedViewShown()) << "every show hides the seed line";
        popups_->ShowSeedLeft(c.current, c.minus);
        EXPECT_TRUE(def_->IsSeedViewShown());
        EXPECT_EQ(def_->SeedText(), c.text);
        EXPECT_EQ(def_->SeedColor(), c.color);
    }
}

TEST_F(PopupManagerTest, BackKeyOnTheDefaultPopupConfirmsOrCancels) {
    struct Case {
        const char* name;
        std::string cancel;
        bool confirmAction, cancelAction;
        int confirmRuns, cancelRuns;
        const char* sound;
    };
    // Back answers with the action on the safest side: cancel when there is a cancel button,
    // confirm only when there is a single button. In the third case the confirm action exists but
    // must not run, because the question was not answered with yes. A null sound means that
    // neither button sound may play.
    const Case cases[] = {
        {"one button with an action: confirms and plays OK", "", true, false, 1, 0, "MENU_BUTTON_OK"},
        {"one button without an action: only closes", "", false, false, 0, 0, nullptr},
        {"question without a cancel action: only closes", "No", true, false, 0, 0, nullptr},
        {"question with a cancel action: cancels", "No", true, true, 0, 1, "MENU_BUTTON_CANCEL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioDevice::ClearHistory();
        int confirms = 0, cancels = 0;
        // An empty Action stands for a button that was given nothing to do.
        PopupManager::Action confirm = c.confirmAction ? PopupManager::Action([&] { ++confirms; }) : nullptr;
        PopupManager::Action cancel = c.cancelAction ? PopupManager::Action([&] { ++cancels; }) : nullptr;
        popups_->ShowDefaultPopup("Message", "OK", confirm, c.cancel, cancel);
        EXPECT_EQ(def_->IsCancelShown(), !c.cancel.empty());
        Runtime::Step();
        Press(KeyCode::Escape);
        EXPECT_FALSE(def_->IsShow());
        EXPECT_FALSE(popups_->IsPopupOpened());
        EXPECT_EQ(confirms, c.confirmRuns);
        EXPECT_EQ(cancels, c.cancelRuns);
        // Both sounds are checked in every case, so playing the wrong one fails as surely as
        // playing none, or the right one twice.
        EXPECT_EQ(Played("MENU_BUTTON_OK"), c.sound && std::string(c.sound) == "MENU_BUTTON_OK" ? 1 : 0);
        EXPECT_EQ(Played("MENU_BUTTON_CANCEL"), c.sound && std::string(c.sound) == "MENU_BUTTON_CANCEL" ? 1 : 0);
    }
}

TEST_F(PopupManagerTest, CancelButtonOfAQuestionWithoutCancelActionOnlyCloses) {
    int confirms = 0;
    popups_->ShowDefaultPopup("Question", "Yes", [&] { ++confirms; }, "No");
    def_->CancelButtonAction();
    EXPECT_FALSE(def_->IsShow());
    EXPECT_EQ(confirms, 0);
    EXPECT_EQ(Played("MENU_BUTTON"), 0);
}

TEST_F(PopupManagerTest, BackKeyOnAWaitPopupClosesItWithoutAnEarlierAction) {
    int confirms = 0;
    popups_->ShowDefaultPopup("Question", "Yes", [&] { ++confirms; });
    // The wait message uses the same popup object as the question before it, so the question's
    // confirm action must be dropped here. Otherwise the back key would run it, although no
    // confirm button is visible any more.
    popups_->ShowWaitPopup("Saving...", true);
    EXPECT_EQ(def_->layout(), UIDefaultPopup::Layout::Wait);
    EXPECT_FALSE(def_->IsConfirmShown());
    EXPECT_FALSE(def_->IsCancelShown());
    Runtime::Step();
    Press(KeyCode::Escape);
    EXPECT_FALSE(def_->IsShow());
    EXPECT_EQ(confirms, 0);
    EXPECT_EQ(Played("MENU_BUTTON"), 0);
}

TEST_F(PopupManagerTest, ConfirmActionMayShowTheDefaultPopupAgain) {
    // The action runs inside the popup's own confirm handling and shows that same popup again. If
    // closing came after the action, it would hide "Second"; if the old action were cleared too
    // late or kept, the state of the new message would be wrong. "Second" has no action of its
    // own, hence the last check.
    popups_->ShowDefaultPopup("First", "OK", [this] { popups_->ShowDefaultPopup("Second", "OK"); });
    def_->ConfirmButtonAction();
    EXPECT_TRUE(def_->IsShow());
    EXPECT_EQ(def_->DetailText(), "Second");
    EXPECT_FALSE(def_->HasConfirmAction());
}

TEST_F(PopupManagerTest, CloseAllHidesThreeShownPopups) {
    UIMessagePopup* a = AddPopup("A");
    UIMessagePopup* b = AddPopup("B");
    a->Show();
    b->Show();
    popups_->ShowDefaultPopup("Message", "OK");
    ASSERT_EQ(popups_->popupStack().size(), 3u);
    // The default popup was shown last, so it lies above A and B.
    EXPECT_TRUE(popups_->IsTop(def_));
    popups_->CloseAll();
    EXPECT_FALSE(a->IsShow());
    EXPECT_FALSE(b->IsShow());
    EXPECT_FALSE(def_->IsShow());
    EXPECT_FALSE(popups_->IsPopupOpened());
    EXPECT_TRUE(popups_->popupStack().empty());
}

TEST_F(PopupManagerTest, ShowingTwiceStandsOnceInTheStack) {
    auto* p = AddPopup<CountingPopup>("Counting");
    EXPECT_FALSE(p->IsTop()) << "an empty stack has no top";
    p->Show();
    // The second Show must not push the popup again: with two entries, one Hide could leave a
    // stale one behind and the layer would still count as open.
    p->Show();
    EXPECT_EQ(p->shows, 2) << "a second show runs OnShow again";
    EXPECT_EQ(popups_->popupStack().size(), 1u);
    EXPECT_TRUE(p->IsTop());
    p->Hide();
    EXPECT_FALSE(p->IsShow());
    EXPECT_FALSE(popups_->IsPopupOpened());
    popups_->Release(p);  // not on the stack: nothing happens
    EXPECT_TRUE(popups_->popupStack().empty());
}

TEST_F(PopupManagerTest, ToggleActiveToTitleClosesPopupsAndShowsOnlyTheTitle) {
    // The game interface is switched on first, so that finding it inactive after the change to the
    // title proves something.
    ui_->ToggleActive(SceneChanger::SceneFlow::Game);
    EXPECT_TRUE(ui_->GameUI()->gameObject().activeSelf());
    AddPopup("A")->Show();
    popups_->ShowDefaultPopup("Message", "OK");
    ui_->ToggleActive(SceneChanger::SceneFlow::Title);
    EXPECT_FALSE(popups_->IsPopupOpened());
    EXPECT_FALSE(def_->IsShow());
    EXPECT_FALSE(ui_->GameUI()->gameObject().activeSelf());
    EXPECT_FALSE(ui_->MainUI()->gameObject().activeSelf());
    EXPECT_TRUE(ui_->Title()->gameObject().activeSelf());
}

TEST_F(PopupManagerTest, OneBackPressClosesOnlyTheTopPopup) {
    UIMessagePopup* below = AddPopup("Below");
    UIMessagePopup* top = AddPopup("Top");
    below->Show();
    top->Show();
    Runtime::Step();
    Press(KeyCode::Escape);
    EXPECT_FALSE(top->IsShow());
    EXPECT_TRUE(below->IsShow());
    // With Top gone, Below is the one that receives the next back press, and only this flag keeps
    // it open.
    below->isBackButtonEnabled = false;
    Press(KeyCode::Escape);
    EXPECT_TRUE(below->IsShow()) << "a popup with the back key disabled stays";
}

TEST_F(PopupManagerTest, MenuTutorialBlocksTheBaseBackHandlingButNotTheDefaultPopup) {
    // An active tutorial object is enough to stop the back handling that ordinary popups inherit.
    // The default popup handles the key itself, so it still confirms, and the message under it
    // stays open throughout.
    ui_->MainUI()->Tutorial()->gameObject().SetActive(true);
    UIMessagePopup* message = AddPopup("Message");
    message->Show();
    Runtime::Step();
    Press(KeyCode::Escape);
    EXPECT_TRUE(message->IsShow());
    int confirms = 0;
    popups_->ShowDefaultPopup("Message", "OK", [&] { ++confirms; });
    Runtime::Step();
    Press(KeyCode::Escape);
    EXPECT_FALSE(def_->IsShow());
    EXPECT_EQ(confirms, 1);
    EXPECT_TRUE(message->IsShow());
}

TEST_F(PopupManagerTest, ShowDuringASceneTransitionIsIgnored) {
    SceneTransition* t = GlobalUIManager::CurrentTransition();
    ASSERT_NE(t, nullptr);
    t->SetTransitionAnimator(SceneTransition::TransitionEvent::COLOR_FADE_OUT);
    // The test means something only while the transition is running. A Show in that time is turned
    // away before OnShow and before the stack, so the count stays at 0.
    ASSERT_FALSE(t->IsDone());
    auto* p = AddPopup<CountingPopup>("Counting");
    p->Show();
    popups_->ShowDefaultPopup("Message", "OK");
    EXPECT_FALSE(p->IsShow());
    EXPECT_EQ(p->shows, 0);
    EXPECT_FALSE(def_->IsShow());
    EXPECT_FALSE(popups_->IsPopupOpened());
}

TEST_F(PopupManagerTest, GlobalButtonActionIsOneShot) {
    UIGlobalUsedButtonPanel* button = ui_->Global()->Button();
    ASSERT_NE(button, nullptr);
    int presses = 0;
    button->Setup(UIGlobalUsedButtonPanel::ButtonType::Pause, [&] { ++presses; });
    EXPECT_EQ(button->sprite(), "Sprites/UI/IconPause");
    EXPECT_FALSE(button->gameObject().activeSelf()) << "Setup does not show the panel";
    button->Show();
    button->OnClick();
    // The first click used up the action, so this one finds nothing to run and the count stays at
    // 1.
    button->OnClick();
    EXPECT_EQ(presses, 1);
    // 7 is a value without a preset. Setup still takes the new action, which gives the Hide below
    // something to drop: had it survived, the last click would raise the count to 2.
    button->Setup(static_cast<UIGlobalUsedButtonPanel::ButtonType>(7), [&] { ++presses; });
    EXPECT_EQ(button->sprite(), "Sprites/UI/IconPause") << "a type without a preset keeps the picture";
    button->Hide();
    button->OnClick();
    EXPECT_EQ(presses, 1) << "Hide drops the action";
}

// The same question answered by each input device: the pointer on the buttons, the keys
// (focus starts on confirm; Tab or the arrows reach cancel) and the pad (d-pad, A).
TEST_F(PopupManagerTest, QuestionIsDrivenByPointerKeysAndPad) {
    enum class Way { ClickConfirm, ClickCancel, EnterOnDefault, TabThenSpace, TabTwiceWraps, ArrowThenEnter, PadLeftThenA, PadA };
    struct Case { Way way; int confirms; };
    for (const Case c : {Case{Way::ClickConfirm, 1}, Case{Way::ClickCancel, 0}, Case{Way::EnterOnDefault, 1},
                         Case{Way::TabThenSpace, 0}, Case{Way::TabTwiceWraps, 1}, Case{Way::ArrowThenEnter, 0}, Case{Way::PadLeftThenA, 0},
                         Case{Way::PadA, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.way));
        int confirms = 0;
        popups_->ShowDefaultPopup("Question", "Yes", [&] { ++confirms; }, "No");
        // The click cases read the buttons' screen position right after this, so the window should
        // have stopped moving.
        Runtime::Steps(20);  // the window's open tween
        switch (c.way) {
            case Way::ClickConfirm: Click(CentreOf("Window/Buttons/Confirm", *def_)); break;
            case Way::ClickCancel: Click(CentreOf("Window/Buttons/Cancel", *def_)); break;
            case Way::EnterOnDefault: Press(KeyCode::Return); break;
            case Way::TabThenSpace: Press(KeyCode::Tab); Press(KeyCode::Space); break;
            // Confirm to cancel and back to confirm: the focus stays within the popup's two
            // buttons, so Space confirms.
            case Way::TabTwiceWraps: Press(KeyCode::Tab); Press(KeyCode::Tab); Press(KeyCode::Space); break;
            case Way::ArrowThenEnter: Press(KeyCode::LeftArrow); Press(KeyCode::Return); break;
            case Way::PadLeftThenA:
                PadPress(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
                PadPress(SDL_CONTROLLER_BUTTON_A);
                break;
            case Way::PadA: PadPress(SDL_CONTROLLER_BUTTON_A); break;
        }
        EXPECT_FALSE(def_->IsShow());
        EXPECT_EQ(confirms, c.confirms);
        Runtime::Steps(2);
    }
}

TEST_F(PopupManagerTest, PadBIsTheBackKey) {
    int confirms = 0;
    popups_->ShowDefaultPopup("Message", "OK", [&] { ++confirms; });
    Runtime::Step();
    // Same result as Escape on a message with one button and an action: it closes and confirms
    // once.
    PadPress(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(def_->IsShow());
    EXPECT_EQ(confirms, 1);
}

TEST_F(PopupManagerTest, BackdropShieldsTheWidgetsBelowAPopup) {
    // A button on a screen canvas under the popup layer.
    GameObject* screen = GameObject::Create("Screen");
    screen->AddComponent<Canvas>();
    GameObject* o = GameObject::Create("Button", &screen->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({0.5f, 0.9f});
    rt->SetSizeDelta({400, 150});
    int presses = 0;
    o->AddComponent<Button>()->onClick = [&] { ++presses; };
    Runtime::Step();
    Vector2 at = rt->ScreenRect().center();
    // The click before the popup opens shows that the button works and that the point hits it.
    // Without this, the unchanged count later could just mean a miss.
    Click(at);
    EXPECT_EQ(presses, 1);
    popups_->ShowDefaultPopup("Message", "OK");
    Runtime::Step();
    Click(at);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(def_->IsShow()) << "a press on the backdrop does not close the popup";
}

}  // namespace
}  // namespace hamroll::test
