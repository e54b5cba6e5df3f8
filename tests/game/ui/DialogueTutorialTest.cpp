// The dialogue panel of the global layer on a real run (letters written out, the press rules,
// line breaks, system lines and the voice) and the tutorial guide that freezes play around its
// lines, with the control choice of the first guide by mouse, touch, keyboard and pad.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/core/StatusManager.h"
#include "game/data/StringLoader.h"
#include "game/data/TutorialGuideData.h"
#include "game/player/KeyChainController.h"
#include "game/player/KeyChainElement.h"
#include "game/player/Player.h"
#include "game/save/SaveData.h"
#include "engine/render/Text.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/TutorialGuide.h"
#include "game/ui/UIControlSelectPopup.h"
#include "game/ui/UIDialoguePanel.h"
#include "game/ui/UIGameControlPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIStatusPanel.h"
#include "game/ui/UITutorialGuide.h"
#include "tests/game/core/StageFixture.h"
#include "tests/support/InputSteps.h"
#include "tests/support/ShotWindow.h"

namespace hamroll::test {
namespace {

using MoveType = OptionDataParameter::MoveType;

class DialogueTutorialTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // Guide 0 has one line, 1 two, 2 none.
        assets_.Write("Tutorial/TutorialGuideData.json", R"({"version": 1, "guides": [
            {"texts": ["S_TUTORIAL_0_1"]}, {"texts": ["S_TUTORIAL_1_1", "S_TUTORIAL_1_2"]}, {"texts": []}]})");
        MapData map = GroundMap();
        map.Objects.push_back(Object("Key", {8.5f, 2.5f}));
        map.Objects.push_back(Object("Door", {15.5f, 2.5f}, "Door!-1"));
        WriteMap(1, 1, 1, map);
        map.Objects.push_back(Object("TutorialGuideTrigger", {0.5f, 30.5f}, "TutorialGuideTrigger!0"));
        WriteMap(1, 2, 1, map);
    }
    static UIDialoguePanel* Dialogue() {
        GlobalUIManager* g = GlobalUIManager::Current();
        return g ? g->Dialogue() : nullptr;
    }
    static TutorialGuide* Guide() { return Ctrl()->GetTutorialGuide(); }
    static std::string Line(const char* key) { return UIDialoguePanel::WithLineBreaks(StringLoader::GetString(key)); }
    // Presses Space until the line is written out, then once more.
    static void ReadLine() {
        for (int i = 0; i < 4 && !Dialogue()->IsWaitingNext(); ++i) PressKey(KeyCode::Space);
        ASSERT_TRUE(Dialogue()->IsWaitingNext());
        PressKey(KeyCode::Space);
    }
    static void ReadGuide() {
        for (int i = 0; i < 8 && Dialogue()->IsShow(); ++i) ReadLine();
        Runtime::Step();
    }
};

// The press rules: the first press of a fresh panel only marks isNext, the next completes the
// line, the one after runs the callback; from then on isNext carries over, so one press
// completes a line and one more goes on.
TEST_F(DialogueTutorialTest, PressesCompleteALineThenGoOn) {
    ASSERT_TRUE(Start(1, 1));
    UIDialoguePanel* d = Dialogue();
    ASSERT_NE(d, nullptr);
    int ended = 0;
    d->Display(100001, "S_TUTORIAL_1_1", [&] { ++ended; });
    Runtime::Step();
    EXPECT_TRUE(d->IsShow());
    EXPECT_FALSE(d->IsSystemText());
    ASSERT_FALSE(d->TextShown().empty());
    EXPECT_LT(d->TextShown().size(), 4u) << "written out letter by letter";
    PressKey(KeyCode::Space);
    EXPECT_NE(d->TextShown(), Line("S_TUTORIAL_1_1")) << "a first press does not complete the line";
    PressKey(KeyCode::Space);
    EXPECT_EQ(d->TextShown(), Line("S_TUTORIAL_1_1"));
    EXPECT_TRUE(d->IsWaitingNext());
    EXPECT_EQ(ended, 0);
    PressKey(KeyCode::Space);
    EXPECT_EQ(ended, 1);

    // isNext carried over: one press (a tap, a click or pad A) completes, the next goes on.
    const std::vector<std::pair<const char*, std::function<void()>>> presses = {
        {"tap", [] { TapAt({270, 300}); }},
        {"click", [] { ClickAt({270, 300}); }},
        {"pad A", [] { PressPad(SDL_CONTROLLER_BUTTON_A); }},
        {"Enter", [] { PressKey(KeyCode::Return); }},
    };
    for (const auto& [name, press] : presses) {
        ended = 0;
        d->Display(100001, "S_TUTORIAL_1_2", [&] { ++ended; });
        Runtime::Step();
        press();
        EXPECT_EQ(d->TextShown(), Line("S_TUTORIAL_1_2")) << name;
        EXPECT_EQ(ended, 0) << name;
        press();
        EXPECT_EQ(ended, 1) << name;
    }
}

// Held, the letters come every 0.01 s (one a frame); let go, every 0.2 s.
TEST_F(DialogueTutorialTest, HoldingWritesFaster) {
    ASSERT_TRUE(Start(1, 1));
    UIDialoguePanel* d = Dialogue();
    d->Display(100001, "S_TUTORIAL_2_2", nullptr);
    Runtime::Step();
    const size_t start = d->TextShown().size();
    Input::SimulateKey(KeyCode::Space, true);
    Runtime::Steps(12);
    EXPECT_FLOAT_EQ(d->CurrentTextDelay(), UIDialoguePanel::HeldTextDelay);
    const size_t held = d->TextShown().size();
    EXPECT_GE(held - start, 10u);
    Input::SimulateKey(KeyCode::Space, false);
    Runtime::Steps(12);
    EXPECT_FLOAT_EQ(d->CurrentTextDelay(), d->textDelay);
    EXPECT_LE(d->TextShown().size() - held, 4u) << "one letter in 0.2 s (up to 4 bytes)";
    EXPECT_FALSE(d->IsWaitingNext());
}

// "\n" in a text is a line break; a missing key writes nothing and waits at once; a system line
// shows only the system text and has no voice, a hamster's line speaks; Close ends a line from
// code.
TEST_F(DialogueTutorialTest, LineBreaksMissingKeysAndSystemLines) {
    EXPECT_EQ(UIDialoguePanel::WithLineBreaks("a\\nb\\"), "a\nb\\");
    ASSERT_TRUE(Start(1, 1));
    UIDialoguePanel* d = Dialogue();
    int ended = 0;
    d->Display(100001, "S_TUTORIAL_1_1", nullptr);
    Runtime::Step();
    PressKey(KeyCode::Space);
    PressKey(KeyCode::Space);
    ASSERT_TRUE(d->IsWaitingNext());
    EXPECT_NE(d->TextShown().find('\n'), std::string::npos);
    EXPECT_EQ(d->TextShown().find("\\n"), std::string::npos);

    d->Display(100001, "NO_SUCH_TEXT", nullptr);
    Runtime::Step();
    EXPECT_EQ(d->TextShown(), "");
    EXPECT_TRUE(d->IsWaitingNext());

    const int voices = Played("TALK_HAM_1");
    d->Display("S_TUTORIAL_GUIDE_0", nullptr);
    Runtime::Steps(3);
    EXPECT_TRUE(d->IsSystemText());
    EXPECT_TRUE(d->transform().Find("System")->gameObject().activeSelf());
    EXPECT_FALSE(d->transform().Find("Box")->gameObject().activeSelf());
    EXPECT_EQ(Played("TALK_HAM_1"), voices);
    d->Display(100001, "S_TUTORIAL_GUIDE_0", nullptr);
    Runtime::Steps(3);
    EXPECT_TRUE(d->transform().Find("Box")->gameObject().activeSelf());
    EXPECT_FALSE(d->transform().Find("System")->gameObject().activeSelf());
    EXPECT_GT(Played("TALK_HAM_1"), voices);
    d->Close();
    EXPECT_FALSE(d->IsShow()) << "closed from code without a callback: hidden";
    ended = 0;
    d->Display(100001, "S_TUTORIAL_1_2", [&] { ++ended; });
    Runtime::Step();
    d->Close();
    EXPECT_EQ(d->TextShown(), Line("S_TUTORIAL_1_2"));
    EXPECT_EQ(ended, 1);
}

// A guide freezes play for its lines: panels hidden, clocks stopped, the ball frozen; then the
// guide's picture shows and play goes on. A guide without lines goes straight to its picture.
TEST_F(DialogueTutorialTest, AGuideFreezesPlayForItsLines) {
    ASSERT_TRUE(Start(1, 1));
    Seconds(3.5f);
    const int elapsed = Stat()->ElapsedTime();
    Guide()->ShowTutorial(1);
    Seconds(3.0f);
    EXPECT_TRUE(Guide()->IsRunning());
    EXPECT_TRUE(Ball()->isFreeze());
    EXPECT_EQ(Stat()->ElapsedTime(), elapsed);
    EXPECT_FALSE(GameUIManager::CurrentStatus()->gameObject().activeInHierarchy() &&
                 GameUIManager::CurrentStatus()->GetComponent<CanvasGroup>()->alpha > 0);
    EXPECT_EQ(Dialogue()->NewText(), Line("S_TUTORIAL_1_1"));
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(GameUIManager::CurrentControl()->IsPause()) << "no pause popup under the lines";
    ReadLine();
    EXPECT_EQ(Dialogue()->NewText(), Line("S_TUTORIAL_1_2"));
    ReadLine();
    Runtime::Step();
    EXPECT_FALSE(Guide()->IsRunning());
    EXPECT_FALSE(Ball()->isFreeze());
    EXPECT_FALSE(Dialogue()->IsShow());
    UITutorialGuide* panel = UITutorialGuide::Current();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsShow());
    EXPECT_EQ(panel->ShownGuide(), 1);
    for (const UITutorialGuide::GuideGroup& g : panel->guides)
        if (g.Group) {
            EXPECT_EQ(g.Group->alpha, g.Index == 1 ? 1.0f : 0.0f) << g.Index;
        }
    EXPECT_FLOAT_EQ(panel->Opacity(), 1.0f);
    Seconds(UITutorialGuide::HoldSeconds + UITutorialGuide::FadeSeconds + 0.1f);
    EXPECT_GT(Stat()->ElapsedTime(), elapsed) << "the clocks run again";
    EXPECT_FLOAT_EQ(panel->Opacity(), UITutorialGuide::DimAlpha) << "the room shows through once it is read";

    Guide()->ShowTutorial(2);
    Runtime::Steps(2);
    EXPECT_FALSE(Dialogue()->IsShow());
    EXPECT_FALSE(Guide()->IsRunning());
    EXPECT_EQ(panel->ShownGuide(), 2);
}

// The trigger placed in a map starts guide 0, which ends on the control choice. Each way of
// choosing stores the scheme in the option file and shows that scheme's picture.
struct ControlCase {
    const char* how;
    MoveType before;
    std::function<void(UIControlSelectPopup&)> choose;
    MoveType stored;
    int picture;
};

const std::vector<ControlCase>& ControlCases() {
    static const std::vector<ControlCase> cases = {
        {"MouseOneHand", MoveType::Touch,
         [](UIControlSelectPopup& p) {
             ClickAt(ScreenCentreOf(p, "Window/OneHand"));
             ClickAt(ScreenCentreOf(p, "Window/Confirm"));
         },
         MoveType::Joystick, TutorialGuide::JoystickGuide},
        {"TouchTwoHands", MoveType::Joystick,
         [](UIControlSelectPopup& p) {
             TapAt(ScreenCentreOf(p, "Window/TwoHand"));
             TapAt(ScreenCentreOf(p, "Window/Confirm"));
         },
         MoveType::Touch, 0},
        {"KeyboardKeepsThePreselected", MoveType::Joystick, [](UIControlSelectPopup&) { PressKey(KeyCode::Return); },
         MoveType::Joystick, TutorialGuide::JoystickGuide},
        {"PadUpToOneHandDownToConfirm", MoveType::Touch,
         [](UIControlSelectPopup&) {
             for (int b : {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_A,
                           SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_A})
                 PressPad(b);
         },
         MoveType::Joystick, TutorialGuide::JoystickGuide},
    };
    return cases;
}

class ControlChoiceTest : public DialogueTutorialTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(ControlChoiceTest, TheFirstGuideAsksForTheControlScheme) {
    const ControlCase& c = ControlCases()[GetParam()];
    beforeRun_ = [&](GameData& data) { data.Save()->SetMoveType(c.before); };
    ASSERT_TRUE(Start(1, 2));
    Runtime::Steps(3);
    ASSERT_TRUE(Guide()->IsRunning());
    ReadGuide();
    UITutorialGuide* panel = UITutorialGuide::Current();
    ASSERT_TRUE(panel && panel->IsPopupShowing());
    UIControlSelectPopup* popup = panel->ControlPopup();
    EXPECT_EQ(popup->IsOneHandSelected(), c.before == MoveType::Joystick) << "the current scheme preselected";
    EXPECT_TRUE(Ball()->isFreeze());
    c.choose(*popup);
    Runtime::Step();
    EXPECT_FALSE(panel->IsPopupShowing());
    EXPECT_FALSE(Guide()->IsRunning());
    EXPECT_FALSE(Ball()->isFreeze());
    EXPECT_EQ(panel->ShownGuide(), c.picture);
    Save()->SetMoveType(c.stored == MoveType::Touch ? MoveType::Joystick : MoveType::Touch);
    ASSERT_TRUE(Save()->LoadOption());
    EXPECT_EQ(Save()->GetMoveType(), c.stored) << "saved in the option file";
}

INSTANTIATE_TEST_SUITE_P(Ways, ControlChoiceTest, ::testing::Range<size_t>(0, 4),
                         [](const ::testing::TestParamInfo<size_t>& p) { return std::string(ControlCases()[p.param].how); });

// A run that ends under the control choice (quit from it, a restart) leaves nothing of it
// behind: the next run's interface starts without the panel and the next guide shows no popup.
TEST_F(DialogueTutorialTest, AChoiceLeftOpenDoesNotComeBack) {
    ASSERT_TRUE(Start(1, 2));
    Runtime::Steps(3);
    ReadGuide();
    UITutorialGuide* panel = UITutorialGuide::Current();
    ASSERT_TRUE(panel && panel->IsPopupShowing());
    UIManager::Instance()->GameUI()->StartInitialize();
    EXPECT_FALSE(panel->IsShow());
    EXPECT_FALSE(panel->IsPopupShowing());
    Guide()->ShowTutorial(1);
    Runtime::Steps(2);
    ReadGuide();
    EXPECT_EQ(panel->ShownGuide(), 1);
    EXPECT_FALSE(panel->ControlPopup()->gameObject().activeSelf());
}

// The tutorial stage as it is authored, in two languages: the first line written out, the
// control choice, the chosen scheme's picture, and the key chain trailing the rolling ball.
// With HAMROLL_SHOTS set, each step is saved as a screenshot.
class TutorialStageTest : public DialogueTutorialTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        DialogueTutorialTest::SetUp();
        Resources::SetRoot(AssetsDir());  // the real maps, guides and art
        Application::SetSystemLanguage(GetParam());
        shots_.Open();
    }
    void TearDown() override {
        shots_.Close();
        Application::SetSystemLanguage("en");
        DialogueTutorialTest::TearDown();
    }
    void Shot(const std::string& name) const { shots_.Save(std::string(GetParam()) + "_tutorial_" + name + ".png"); }
    ShotWindow shots_;
};

TEST_P(TutorialStageTest, TheFirstMapTeachesSteering) {
    ASSERT_TRUE(Start(1, 0));
    Seconds(2.5f);
    ASSERT_TRUE(Dialogue()->IsShow());
    EXPECT_EQ(Dialogue()->NewText(), Line("S_TUTORIAL_0_1")) << "in the device language";
    Shot("1_line");
    PressKey(KeyCode::Space);
    PressKey(KeyCode::Space);
    ASSERT_TRUE(Dialogue()->IsWaitingNext());
    EXPECT_TRUE(Dialogue()->transform().Find("Next")->gameObject().activeSelf()) << "the next cursor";
    Shot("1_line_complete");
    ReadGuide();
    UITutorialGuide* panel = UITutorialGuide::Current();
    ASSERT_TRUE(panel && panel->IsPopupShowing());
    Seconds(0.5f);
    Shot("2_control_choice");
    PressPad(SDL_CONTROLLER_BUTTON_DPAD_UP);
    PressPad(SDL_CONTROLLER_BUTTON_DPAD_UP);
    PressPad(SDL_CONTROLLER_BUTTON_A);
    Shot("3_one_hand_chosen");
    PressPad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    PressPad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    PressPad(SDL_CONTROLLER_BUTTON_A);
    Runtime::Step();
    EXPECT_EQ(panel->ShownGuide(), TutorialGuide::JoystickGuide);
    EXPECT_EQ(panel->GuideText()->text(), StringLoader::GetString("S_TUTORIAL_GUIDE_6"));
    Seconds(0.5f);
    Shot("4_picture");
    Seconds(UITutorialGuide::HoldSeconds + UITutorialGuide::FadeSeconds);

    // Keys picked up trail the ball as it rolls.
    Stat()->GetKey(1);
    Stat()->GetKey(1);
    Input::SimulateKey(KeyCode::RightArrow, true);
    Seconds(0.6f);
    auto* chain = dynamic_cast<KeyChainController*>(Ball()->keyEffect());
    ASSERT_NE(chain, nullptr);
    EXPECT_GE(chain->AwakeKeys(), 2);
    EXPECT_LT(chain->Element(1)->transform().position().x, chain->Element(0)->transform().position().x);
    EXPECT_LT(chain->Element(0)->transform().position().x, Ball()->transform().position().x) << "behind the ball";
    Shot("5_key_chain");
    Input::SimulateKey(KeyCode::RightArrow, false);

    // A system line, as cutscenes and boss fights show them.
    Dialogue()->Display("S_TUTORIAL_GUIDE_1", nullptr);
    PressKey(KeyCode::Space);
    PressKey(KeyCode::Space);
    EXPECT_EQ(Dialogue()->TextShown(), Line("S_TUTORIAL_GUIDE_1"));
    EXPECT_TRUE(Dialogue()->transform().Find("Next")->gameObject().activeSelf()) << "the cursor for a system line too";
    Shot("6_system_line");
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialStageTest, ::testing::Values("en", "ko"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// The guide file: lines, pictures and end events; a bad guide keeps its place, a bad file is refused.
TEST(TutorialGuideDataTest, ReadsGuidesAndReportsBadMembers) {
    std::string error;
    auto data = TutorialGuideData::Parse(R"({"version": 1, "guides": [
        {"texts": ["A", "B"], "images": [{"picture": 2, "text": 1}], "endEvent": 3},
        {"texts": 7}, 5, {}]})", "test", &error);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->guides.size(), 4u) << "bad guides keep their place";
    EXPECT_EQ(data->guides[0].textIndex, (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(data->guides[0].guideImages.size(), 1u);
    EXPECT_EQ(data->guides[0].guideImages[0].guideImageIndex, 2);
    EXPECT_EQ(data->guides[0].guideImages[0].textIndex, 1);
    EXPECT_TRUE(data->guides[0].IsEndEventAvailable);
    EXPECT_EQ(data->guides[0].EndEventIndex, 3);
    EXPECT_TRUE(data->guides[1].textIndex.empty());
    EXPECT_FALSE(data->guides[3].IsEndEventAvailable);
    EXPECT_NE(error.find("/guides/1/texts"), std::string::npos) << error;
    EXPECT_EQ(data->Guide(4), nullptr);
    EXPECT_EQ(data->Guide(-1), nullptr);
    EXPECT_FALSE(TutorialGuideData::Parse(R"({"version": 2, "guides": []})", "test", &error));
    EXPECT_FALSE(TutorialGuideData::Parse("not json", "test", &error));
}

}  // namespace
}  // namespace hamroll::test
