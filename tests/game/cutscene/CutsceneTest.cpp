// The cutscene player on the real assets: each cutscene plays to its end with its lines held
// until read, the skip button (mouse, touch) and the back key (keyboard, pad) leave once, a
// hiding clip does not hold the clock, and a missing or broken cutscene file is one error line
// after which the game goes on.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Timeline.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/tilemap/Tilemap.h"
#include "game/core/GameData.h"
#include "game/core/SceneChanger.h"
#include "game/cutscene/CutsceneExecuter.h"
#include "game/data/StringLoader.h"
#include "game/save/SaveData.h"
#include "game/stage/GameScene.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/UIDialoguePanel.h"
#include "game/ui/UIGlobalUsedButtonPanel.h"
#include "game/ui/UIManager.h"
#include "tests/game/ui/MenuScreenTest.h"
#include "tests/support/InputSteps.h"

namespace hamroll::test {
namespace {

using Flow = SceneChanger::SceneFlow;

// Boots the real start-up path into a cutscene and reads it through the dialogue panel. The
// helpers look up the scene, changer, panel and button afresh on each call, because tests call
// Runtime::Reset between cases and start again; a pointer kept from an earlier case must not be
// used.
class CutsceneTest : public MenuScreenTest {
protected:
    static std::string ActiveScene() { return SceneManager::ActiveScene()->name(); }
    static SceneChanger* Changer() { return SceneChanger::Instance(); }
    static UIDialoguePanel* Panel() { return GlobalUIManager::Current()->Dialogue(); }
    static UIGlobalUsedButtonPanel* SkipButton() { return GlobalUIManager::Current()->Button(); }
    static Vector2 SkipButtonCentre() { return ScreenCentreOf(*GlobalUIManager::Current(), "Canvas/GlobalButton/Button"); }

    // Start-up straight into cutscene n, as --cutscene does (the main menu follows it).
    static CutsceneExecuter* Start(int n) {
        // The first number is held at 10 while the last keeps the cutscene asked for, so Start(12)
        // passes 10, 1, 12. That lets a test ask for a cutscene number beyond the worlds.
        const GameScene::StartChoice start{std::min(n, 10), 1, n};
        GameScene::RegisterScenes(start);
        SceneManager::LoadScene(GameScene::FirstScene(start));
        // Being in MovieScene is not enough: the scene change must be over as well. The wait gives
        // up after 300 frames (5 s), and the check below then reports it instead of the test
        // hanging.
        for (int i = 0; i < 300 && (ActiveScene() != "MovieScene" || Changer()->IsDuringMoveScene()); ++i) Runtime::Step();
        EXPECT_EQ(ActiveScene(), "MovieScene");
        // Null when the scene has no player, so callers check the result before using it.
        return GameObject::FindObjectOfType<CutsceneExecuter>();
    }
    // Steps until the line being written stands whole ("\n" pairs made line breaks) and waits
    // for a press; its text.
    static std::string WholeLine() {
        // The target text is taken once, up front, so call this only when the line has already
        // been handed to the panel. Waiting for the press state too means that a press made
        // afterwards counts as reading the line. After 30 s it returns whatever is shown, and the
        // caller's comparison fails.
        UIDialoguePanel* panel = Panel();
        const std::string whole = UIDialoguePanel::WithLineBreaks(panel->NewText());
        for (int wait = 0; wait < 60 * 30 && (panel->TextShown() != whole || !panel->IsWaitingNext()); ++wait) Runtime::Step();
        return panel->TextShown();
    }
    // The texts of the cutscene's lines, in playing order.
    static std::vector<std::string> Lines(const TimelineData& data) {
        std::vector<std::pair<double, std::string>> lines;
        // Hiding clips sit on the same Dialogue tracks but carry no line to read, so they are left
        // out.
        for (const TimelineTrack& t : data.timeline.tracks)
            if (t.type == "Dialogue")
                for (const TimelineClip& c : t.clips)
                    if (!c.data.value("isHideCutscene", false))
                        lines.emplace_back(c.start, StringLoader::GetString(c.data.value("talkStringIndex", std::string())));
        // Clips were gathered track by track, so they are put in order of start time. Only the
        // start is compared and the sort is stable: two lines starting together keep their order
        // in the file, where comparing whole pairs would order them by text.
        std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> texts;
        for (auto& l : lines) texts.push_back(l.second);
        return texts;
    }
};

// Plays each cutscene like a player who reads every line: wait until a line holds the timeline,
// check that it really holds, press, and go on until the scene changes. The texts gathered on the
// way are then compared with those in the timeline data.
TEST_F(CutsceneTest, EveryCutscenePlaysItsLinesInOrderEachHoldingTheTimelineUntilRead) {
    for (int n = 1; n <= CutsceneExecuter::EndingCutscene; ++n) {
        SCOPED_TRACE("cutscene " + std::to_string(n));
        Runtime::Reset();
        Application::SetSystemLanguage(Lang());
        CutsceneExecuter* player = Start(n);
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(player->TimelineDataLoaded());
        const TimelineData& data = *player->TimelineDataLoaded();
        TimelineDirector* director = player->Director();
        // Each entry in contents ties a track, by its index, to a named actor; a null binding
        // means that the actor was not found in the scene.
        for (const BindingContent& b : data.contents) EXPECT_NE(director->Binding(b.trackIndex), nullptr) << b.sourceName;
        EXPECT_FALSE(player->BackdropMap().tiles.empty());
        EXPECT_EQ(SkipButton()->gameObject().activeSelf(), n != CutsceneExecuter::EndingCutscene)
            << "the ending after the last boss cannot be skipped";

        std::vector<std::string> shown;
        // The bound of 5400 counts passes, not frames: a pass that reads a line steps many frames
        // inside WholeLine and the half second after it. It is only there to end a cutscene that
        // never leaves.
        for (int frame = 0; frame < 60 * 90 && Changer()->CurrentScene() == Flow::Cutscene; ++frame) {
            UIDialoguePanel* panel = Panel();
            // A line needs reading only while the panel is shown and the director stands at speed
            // 0. A line already read stays on screen while the timeline runs on, so the panel
            // alone would have the same line gathered twice.
            if (!panel->IsShow() || director->speed() != 0) {
                Runtime::Step();
                continue;
            }
            // The line is written out letter by letter; it is read once it stands whole.
            shown.push_back(WholeLine());
            // The time is compared exactly, which works because a held director adds nothing to it
            // over those 30 frames.
            const double held = director->time();
            Seconds(0.5f);
            EXPECT_EQ(director->time(), held) << "held on: " << shown.back();
            if (shown.size() == 3) Shot("cutscene_" + std::to_string(n));
            // The line has already been added, so the count starts at 1: the first line is tapped,
            // the second read with Return, the third with the pad, the fourth with a click, and
            // then round again.
            switch (shown.size() % 4) {  // read by each kind of input in turn
                case 0: ClickAt({270, 480}); break;
                case 1: TapAt({270, 480}); break;
                case 2: PressKey(KeyCode::Return); break;
                default: PressPad(SDL_CONTROLLER_BUTTON_A); break;
            }
        }
        EXPECT_EQ(shown, Lines(data));
        // The cutscene's sounds play at half volume while there is no option file yet.
        ASSERT_FALSE(GameData::Instance()->Save()->IsOptionExists());
        // Counted so that the volume check cannot pass merely because nothing was played.
        int sounds = 0;
        for (const AudioEvent& e : AudioDevice::History())
            if (e.source == "Sound" && e.kind == AudioEventKind::Play) {
                ++sounds;
                EXPECT_FLOAT_EQ(e.volume, 0.5f) << e.clip;
            }
        EXPECT_GT(sounds, 0);
        // This also tells a real ending from a loop that ran out of passes.
        EXPECT_EQ(Changer()->CurrentScene(), Flow::MainMenu) << "the last step leaves for the main menu";
        EXPECT_FALSE(Panel()->IsShow());
        EXPECT_FALSE(SkipButton()->gameObject().activeSelf());
    }
}

// Skips in the middle of a line with each input, pressing twice, and checks that exactly one scene
// change follows, that the cutscene counts as seen and that its panel and button are gone.
TEST_F(CutsceneTest, TheSkipButtonAndTheBackKeyLeaveOnceIntoTheStageTheOpeningLeadsTo) {
    struct Case {
        const char* how;
        // A plain function pointer is enough since the lambdas capture nothing. The button's
        // centre is worked out at the moment of the press, when the canvas exists, and not while
        // the table is being built.
        void (*press)();
    };
    const Case cases[] = {
        {"mouse", [] { ClickAt(SkipButtonCentre()); }},
        {"touch", [] { TapAt(SkipButtonCentre()); }},
        {"keyboard", [] { PressKey(KeyCode::Escape); }},
        {"pad", [] { PressPad(SDL_CONTROLLER_BUTTON_B); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Runtime::Reset();
        CutsceneExecuter* player = Start(1);
        ASSERT_NE(player, nullptr);
        // As the title sets it up for a new player: the opening leads into the tutorial.
        GameData* data = GameData::Instance();
        // Set after Start, because GameData exists only once start-up has run, and before the
        // press, because leaving is what reads it. Without these flags a cutscene leaves for the
        // main menu, as in the test above.
        data->IsGoToNextLevelAfterCutscene = true;
        data->IsTutorial = true;
        // Cleared first, so that finding it true below proves that skipping marks the cutscene as
        // seen.
        data->Save()->SetCutsceneView(1, false);
        Seconds(1.0f);
        ASSERT_TRUE(Panel()->IsShow()) << "skipped in the middle of a line";
        int changes = 0;
        // Adds 1 for each line that is exactly this text and 0 for others. The sink refers to the
        // local counter, so it is taken off again before the counter goes out of scope.
        Log::SetSink([&](LogLevel, const std::string& line) { changes += line == "MOVESCENECALLED"; });
        c.press();
        c.press();
        Seconds(0.5f);
        Log::SetSink(nullptr);
        EXPECT_EQ(changes, 1);
        EXPECT_TRUE(player->HasLeft());
        EXPECT_FALSE(player->Director()->isPlaying());
        // The changer names its goal as soon as the move begins; the active scene follows later,
        // which is why its name is checked only after three more seconds.
        EXPECT_EQ(Changer()->CurrentScene(), Flow::Game);
        EXPECT_TRUE(data->Save()->GetCutsceneView(1));
        EXPECT_FALSE(Panel()->IsShow());
        EXPECT_FALSE(SkipButton()->gameObject().activeSelf());
        Seconds(3.0f);
        EXPECT_EQ(ActiveScene(), GameScene::SceneName);
        Shot(std::string("skipped_by_") + c.how);
    }
}

TEST_F(CutsceneTest, AMissingCutsceneFileIsOneErrorLineAndTheSceneGoesOn) {
    std::vector<std::string> errors;
    // Installed before Start, since the file is looked for during start-up. The search is
    // case-sensitive, so the path's capital "Cutscene" alone would not match: the message needs
    // the word in lower case as well.
    Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error && line.find("cutscene") != std::string::npos) errors.push_back(line);
    });
    CutsceneExecuter* player = Start(12);
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->TimelineDataLoaded());
    Seconds(2.0f);
    Log::SetSink(nullptr);
    // A hard stop here, because errors[0] is read next and must exist.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Cutscene/TimelineData_12"), std::string::npos) << errors[0];
    EXPECT_EQ(Changer()->CurrentScene(), Flow::MainMenu);
}

TEST_F(CutsceneTest, AHidingClipOnlyHidesTheLineAndAnActorNotThereIsPassedOver) {
    // The real assets, with one cutscene of the test's own beside them.
    TempDir root;
    // Everything but Cutscene is linked. That folder has to be a real one of the test's own, or
    // the file written below would go through the link into the real assets.
    for (const auto& entry : std::filesystem::directory_iterator(AssetsDir()))
        if (entry.path().filename() != "Cutscene") std::filesystem::create_directory_symlink(entry.path(), root / entry.path().filename().string());
    // The line runs from 0.5 to 2.5 and the hiding clip starts inside it, at 1.5, so the panel
    // must close a second before the line's own end. Track 1 is bound to an actor that does not
    // exist, and the step at 3 leaves the scene.
    root.Write("Cutscene/TimelineData_20.json", R"({"version": 1, "worldType": 1, "mapIndex": 1,
      "timeline": {"duration": 4, "tracks": [
        {"type": "Dialogue", "clips": [
          {"start": 0.5, "duration": 2, "characterUniqueIndex": 100001, "talkStringIndex": "S_CUTSCENE_1_2"},
          {"start": 1.5, "duration": 0.5, "isHideCutscene": true}]},
        {"type": "Move", "keys": [{"time": 0, "x": 1, "y": 1}]},
        {"type": "NextLevel", "clips": [{"start": 3, "duration": 0.5}]}]},
      "contents": [{"trackIndex": 1, "sourceName": "Nobody"}]})");
    Resources::SetRoot(root.path());
    CutsceneExecuter* player = Start(20);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->TimelineDataLoaded());
    TimelineDirector* director = player->Director();
    EXPECT_EQ(director->Binding(1), nullptr);
    Seconds(1.0f);
    ASSERT_TRUE(Panel()->IsShow());
    // However many frames have gone by, the clock stands at 0.5, the start of the line, until the
    // press below.
    EXPECT_DOUBLE_EQ(director->time(), 0.5);
    WholeLine();
    ClickAt({270, 480});
    EXPECT_TRUE(Panel()->IsShow()) << "read, the line stays until its clip ends or is hidden";
    while (director->time() < 1.5) Runtime::Step();
    EXPECT_FALSE(Panel()->IsShow()) << "hidden by the hiding clip";
    const double hiddenAt = director->time();
    Seconds(0.5f);
    // The tolerance is a little over one frame (1/60 s, about 0.017). A hiding clip that held the
    // clock like a line would leave it at hiddenAt.
    EXPECT_NEAR(director->time(), hiddenAt + 0.5, 0.02) << "and the clock runs on";
    // From about 2.0 this brings the clock to about 3.5, past the step at 3 that leaves for the
    // main menu.
    Seconds(1.5f);
    EXPECT_EQ(Changer()->CurrentScene(), Flow::MainMenu);
}

// Parsing needs no running game, so this is a plain test without the fixture.
TEST(CutsceneFileTest, ABrokenFileIsRefusedWithItsPlace) {
    // An unfinished piece that stops inside the tracks array. Each case adds its own track, or
    // none, and then closes the brackets, so the only thing wrong is the value under test.
    const std::string good = R"("worldType": 2, "mapIndex": 1, "timeline": {"duration": 1, "tracks": [)";
    struct Case {
        std::string text;
        const char* place;
    };
    // Unreadable JSON is reported by byte; a bad value by its path, with indices from 0, so
    // /timeline/tracks/0/clips/0/clip is the first clip of the first track. Types are not
    // converted: the text "0" is no track index, and 1.5 is no character index. Missing required
    // fields are named by the path they should have had.
    const Case cases[] = {
        {"{", "byte"},
        {R"({"worldType": 1})", "version"},
        {R"({"version": 2, "worldType": 1})", "version"},
        {R"({"version": 1, "worldType": 11, "timeline": {}})", "/worldType"},
        {R"({"version": 1, "mapIndex": 0, "timeline": {}})", "/mapIndex"},
        {R"({"version": 1})", "/timeline"},
        {R"({"version": 1, "timeline": {"duration": -3}})", "/timeline/duration"},
        {R"({"version": 1, )" + good + R"({"type": "Dialogue", "clips": [{"start": 0, "talkStringIndex": 5}]}]}})",
         "/timeline/tracks/0/clips/0/talkStringIndex"},
        {R"({"version": 1, )" + good + R"({"type": "Dialogue", "clips": [{"start": 0, "characterUniqueIndex": 1.5, "talkStringIndex": "K"}]}]}})",
         "/timeline/tracks/0/clips/0/characterUniqueIndex"},
        {R"({"version": 1, )" + good + R"({"type": "Dialogue", "clips": [{"start": 0}]}]}})",
         "/timeline/tracks/0/clips/0/talkStringIndex"},
        {R"({"version": 1, )" + good + R"({"type": "Audio", "clips": [{"start": 0}]}]}})", "/timeline/tracks/0/clips/0/clip"},
        {R"({"version": 1, )" + good + R"(]}, "contents": [{"trackIndex": "0"}]})", "/contents/0/trackIndex"},
        {R"({"version": 1, )" + good + R"(]}, "additionalObjects": [{"template": "CutsceneBall"}]})", "/additionalObjects/0/name"},
        {R"({"version": 1, )" + good + R"(]}, "additionalObjects": [{"name": "A", "animationSets": {"": 3}}]})",
         "/additionalObjects/0/animationSets"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(TimelineData::Parse(c.text, "Cutscene/TimelineData_5", &error)) << c.text;
        EXPECT_NE(error.find(c.place), std::string::npos) << c.text << " -> " << error;
        EXPECT_NE(error.find("Cutscene/TimelineData_5"), std::string::npos) << error;
        // A line break in the message would split it in the log, where a failed cutscene has to be
        // a single line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // The counter-check: the shared piece, closed with no tracks at all, parses. The refusals
    // above therefore come from what each case added.
    std::string error;
    EXPECT_TRUE(TimelineData::Parse(R"({"version": 1, )" + good + "]}}", "x", &error)) << error;
}

class CutsceneSpanishTest : public CutsceneTest {
protected:
    // Replaces the base fixture's language, so the inherited helpers run unchanged on a Spanish
    // start-up.
    std::string Lang() const override { return "es"; }
};

TEST_F(CutsceneSpanishTest, TheOpeningsAndTheEndingSpeakTheChosenLanguage) {
    for (int n : {1, 7, CutsceneExecuter::EndingCutscene}) {
        SCOPED_TRACE(n);
        Runtime::Reset();
        CutsceneExecuter* player = Start(n);
        ASSERT_NE(player, nullptr);
        // Waits up to 30 s for the first line that holds the timeline. The same wait after the
        // click needs the director to have moved on from the heading; otherwise it would stop at
        // once on the old line and the text check would fail.
        for (int i = 0; i < 60 * 30 && !(Panel()->IsShow() && player->Director()->speed() == 0); ++i) Runtime::Step();
        WholeLine();
        ClickAt({270, 480});  // past the heading to the first spoken line
        for (int i = 0; i < 60 * 30 && !(Panel()->IsShow() && player->Director()->speed() == 0); ++i) Runtime::Step();
        // The expected text is looked up by key, S_CUTSCENE_7_1 for cutscene 7, and its written
        // line breaks are converted just as the panel shows them.
        EXPECT_EQ(WholeLine(), UIDialoguePanel::WithLineBreaks(StringLoader::GetString("S_CUTSCENE_" + std::to_string(n) + "_1")));
        Seconds(0.3f);
        Shot("cutscene_" + std::to_string(n));
    }
}

}  // namespace
}  // namespace hamroll::test
