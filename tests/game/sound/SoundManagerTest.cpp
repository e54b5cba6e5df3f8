// The sound manager on the headless audio device: music starts, fades and stops as the device's
// history records them; effects overlap or cut each other off; lookups that fail play nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/WallClock.h"
#include "game/core/GameData.h"
#include "game/save/SaveData.h"
#include "game/sound/SoundManager.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

using GROUP = SoundLibrary::GROUP;
using SE = SoundLibrary::SE;
using BGM = SoundLibrary::BGM;

// The manager gets small catalogues of its own, naming some of the shipped clips.
class SoundManagerTest : public test::RuntimeTest {
protected:
    // The base fixture comes up first because the manager is a component on a game object. The
    // manager's own libraries are then replaced, so the tests depend on five known clips, and the
    // history is cleared last so that events from this setup never count in a test.
    void SetUp() override {
        RuntimeTest::SetUp();
        WallClock::SetFixed({2024, 3, 5, 12, 0, 0});
        AudioDevice::Open(true);
        manager = SoundManager::Create();
        manager->libraries.clear();
        manager->libraries.push_back(Library(GROUP::BGM, {}, {{BGM::BGM_1, "Sound/BGM/BGM_1"}, {BGM::BGM_2, "Sound/BGM/BGM_2"}}));
        manager->libraries.push_back(Library(GROUP::SFX,
                                             {{SE::MENU_BUTTON_CLICK, "Sound/SE/MENU_BUTTON_CLICK"},
                                              {SE::GAME_RESULT_CLEAR, "Sound/SE/GAME_RESULT_CLEAR"}},
                                             {}));
        // This catalogue is third in the list; LookupFailuresPlayNothingAndAreReportedOnce removes
        // it by that position.
        manager->libraries.push_back(Library(GROUP::TALK,
                                             {{SE::TALK_HAM_1, "Sound/SE/TALK_HAM_1"}, {SE::TALK_HAM_2, "Sound/SE/TALK_HAM_2"}},
                                             {}));
        AudioDevice::ClearHistory();
    }
    // The base fixture is torn down while the audio device is still open; closing the device first
    // would take it away from sources that may still exist.
    void TearDown() override {
        RuntimeTest::TearDown();
        AudioDevice::Close();
        WallClock::SetSource(nullptr);
    }

    // Builds a catalogue in memory, without the JSON parser. Each entry's display name is derived
    // from its identifier, so the two cannot disagree.
    static SoundLibrary Library(GROUP group, std::vector<std::pair<SE, std::string>> se,
                                std::vector<std::pair<BGM, std::string>> bgm) {
        SoundLibrary library;
        library.soundGroup = group;
        library.path = "test";
        for (auto& [id, clip] : se) library.SEData.push_back({SoundLibrary::Name(id), id, clip});
        for (auto& [id, clip] : bgm) library.BGMData.push_back({SoundLibrary::Name(id), id, clip});
        return library;
    }

    // The option record, through a real GameData and save manager.
    static void SetOptions(float bgm, float se) {
        GameData* data = GameData::Instance();
        // GameData is created on the first call and reused afterwards. A test that never calls
        // SetOptions therefore runs without an option record.
        if (!data) data = GameObject::Create("GameData")->AddComponent<GameData>();
        data->Save()->SetBGMVolume(bgm);
        data->Save()->SetSEVolume(se);
    }

    // Filters the device's history by source name ("BGM", "SE" or "LoopSE") and, when given, by
    // kind. The events are copied, so a result outlives a later ClearHistory.
    static std::vector<AudioEvent> Events(const std::string& source, std::optional<AudioEventKind> kind = {}) {
        std::vector<AudioEvent> out;
        for (const AudioEvent& e : AudioDevice::History())
            if (e.source == source && (!kind || e.kind == *kind)) out.push_back(e);
        return out;
    }

    AudioSource& Music() const { return *manager->bgmSource; }

    // Not owned: its game object can be destroyed through the runtime, as OneManagerAtATime does,
    // and the pointer must not be used after that.
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, FadeInEndsOnTheFirstStepAtOrAboveTheOption) {
    struct Case {
        float option;
        float endVolume;
        int steps;
    };
    for (const Case& c : {Case{0.72f, 0.75f, 15}, Case{0.0f, 0.05f, 1}, Case{0.5f, 0.5f, 10}, Case{1.0f, 1.0f, 20}}) {
        SCOPED_TRACE(c.option);
        // The music of the previous case has to stop first. The same piece still playing would not
        // be started again, and the Play event read at the end of the loop would not exist.
        manager->StopBGM(false);
        SetOptions(c.option, 0.5f);
        AudioDevice::ClearHistory();
        manager->PlayBGM(GROUP::BGM, BGM::BGM_1, true);
        // The longest case needs 20 steps, so the remaining frames also show that no volume change
        // follows the last one.
        Runtime::Steps(40);
        std::vector<AudioEvent> rising;
        for (const AudioEvent& e : Events("BGM", AudioEventKind::Volume))
            if (e.volume > 0) rising.push_back(e);
        // Volume events at zero were left out above, so a reset to silence before the fade is not
        // counted as a step.
        ASSERT_EQ(static_cast<int>(rising.size()), c.steps);
        EXPECT_NEAR(rising.back().volume, c.endVolume, 1e-5);
        EXPECT_NEAR(Music().volume(), c.endVolume, 1e-5);
        // One step per frame, the first at once.
        for (size_t i = 1; i < rising.size(); ++i) EXPECT_EQ(rising[i].frame, rising[i - 1].frame + 1);
        EXPECT_EQ(rising.front().frame, Events("BGM", AudioEventKind::Play).front().frame);
    }
}

TEST_F(SoundManagerTest, UnfadedStartUsesTheOptionExactly) {
    // Without an option record the volume falls back to 0.5.
    manager->PlayBGM(GROUP::BGM, BGM::BGM_1, false);
    EXPECT_FLOAT_EQ(Music().volume(), 0.5f);

    manager->StopBGM(false);
    SetOptions(0.72f, 0.3f);
    manager->PlayBGM(GROUP::BGM, BGM::BGM_2, false);
    // An unfaded start does not round to a step: 0.72 stays 0.72, where a fade would end on 0.75.
    EXPECT_FLOAT_EQ(Music().volume(), 0.72f);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_TRUE(Music().loop());
    EXPECT_EQ(manager->CurrentPlayedBGM(), BGM::BGM_2);
}

TEST_F(SoundManagerTest, ThePiecePlayingIsNotRestarted) {
    SetOptions(0.6f, 0.5f);
    manager->PlayBGM(GROUP::BGM, BGM::BGM_1, false);
    // Moves the playback position away from zero, so that a restart would show up as a changed
    // time.
    Runtime::Steps(30);
    const float position = Music().time();
    SetOptions(0.3f, 0.5f);
    manager->PlayBGM(GROUP::BGM, BGM::BGM_1, false);  // only the volume changes
    EXPECT_EQ(Events("BGM", AudioEventKind::Play).size(), 1u);
    EXPECT_FLOAT_EQ(Music().volume(), 0.3f);
    EXPECT_FLOAT_EQ(Music().time(), position);

    // A fade on the same piece keeps it going but dips its volume to 0.05 and back up.
    manager->PlayBGM(GROUP::BGM, BGM::BGM_1, true);
    EXPECT_EQ(Events("BGM", AudioEventKind::Play).size(), 1u);
    EXPECT_FLOAT_EQ(Music().volume(), 0.05f);
    // Five more steps lead from 0.05 to 0.3; the other frames must leave the volume there.
    Runtime::Steps(10);
    EXPECT_NEAR(Music().volume(), 0.3f, 1e-5);

    // Another piece, or the same one once stopped, starts from the beginning.
    manager->PlayBGM(GROUP::BGM, BGM::BGM_2, false);
    manager->StopBGM(false);
    // Stopping does not clear CurrentPlayedBGM, so it still names BGM_2 and can be used to start
    // the piece again.
    manager->PlayBGM(GROUP::BGM, manager->CurrentPlayedBGM(), false);
    // The history was not cleared during this test, so the three starts are BGM_1, BGM_2 and BGM_2
    // again.
    std::vector<AudioEvent> plays = Events("BGM", AudioEventKind::Play);
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_NE(plays[1].clip, plays[0].clip);
    EXPECT_EQ(plays[2].clip, plays[1].clip);
    EXPECT_TRUE(Music().isPlaying());
}

// StopBGM takes the first step itself, so a fade of n steps ends n - 1 frames after the call. From
// 0.5 the call leaves 0.45, eight frames later it is 0.05, and the ninth frame reaches 0 and stops
// the source. From 0.72 the fifteenth step has only 0.02 left to take and still lands on exactly
// 0.
TEST_F(SoundManagerTest, FadeOutTakesAStepPerFrameAndThenStops) {
    struct Case {
        float option;
        int frames;
    };
    for (const Case& c : {Case{0.5f, 10}, Case{1.0f, 20}, Case{0.72f, 15}}) {
        SCOPED_TRACE(c.option);
        SetOptions(c.option, 0.5f);
        manager->PlayBGM(GROUP::BGM, BGM::BGM_1, false);
        // Cleared after the start, so that the volume set by PlayBGM is not counted among the
        // fade's steps.
        AudioDevice::ClearHistory();
        manager->StopBGM(true);
        Runtime::Steps(c.frames - 2);
        EXPECT_TRUE(Music().isPlaying());
        Runtime::Steps(1);  // the frame of the last step
        EXPECT_FALSE(Music().isPlaying());
        std::vector<AudioEvent> volumes = Events("BGM", AudioEventKind::Volume);
        ASSERT_EQ(static_cast<int>(volumes.size()), c.frames);
        EXPECT_EQ(volumes.back().volume, 0.0f);
        EXPECT_EQ(Events("BGM", AudioEventKind::Stop).size(), 1u);
    }
}

TEST_F(SoundManagerTest, NewMusicOutlivesAFadeOutBegunJustBefore) {
    SetOptions(0.5f, 0.5f);
    manager->PlayBGM(GROUP::BGM, BGM::BGM_1, false);
    manager->StopBGM(true);
    // Leaves the fade-out half done, so that it is still running when the next piece starts.
    Runtime::Steps(1);
    manager->PlayBGM(GROUP::BGM, BGM::BGM_2, true);
    // Longer than what is left of the old fade plus the ten steps of the new one. A fade-out that
    // was still alive would have lowered the volume or stopped the source by then.
    Runtime::Steps(40);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_NEAR(Music().volume(), 0.5f, 1e-5);
    EXPECT_TRUE(Events("BGM", AudioEventKind::Stop).size() <= 1u);  // only the switch of clips
}

TEST_F(SoundManagerTest, EffectsOverlapWhileTheOverrideVoiceCutsItselfOff) {
    // The two volumes differ, so an effect played at the music's volume would be noticed.
    SetOptions(0.5f, 0.4f);
    manager->PlaySE(GROUP::SFX, SE::GAME_RESULT_CLEAR);
    manager->PlaySE(GROUP::SFX, SE::MENU_BUTTON_CLICK);
    std::vector<AudioEvent> shots = Events("SE", AudioEventKind::OneShot);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_FLOAT_EQ(shots[0].volume, 0.4f);
    // No music plays in this test, so the device's voice count covers the effects alone.
    EXPECT_EQ(AudioDevice::ActiveVoiceCount(), 2);

    manager->StopSE();
    EXPECT_EQ(AudioDevice::ActiveVoiceCount(), 0);

    // The override voice uses Play on the same "SE" source instead of OneShot. Three calls, the
    // last repeating its clip, give three Play events but leave one voice.
    manager->PlaySEOverride(GROUP::TALK, SE::TALK_HAM_1);
    manager->PlaySEOverride(GROUP::TALK, SE::TALK_HAM_2);
    manager->PlaySEOverride(GROUP::TALK, SE::TALK_HAM_2);
    EXPECT_EQ(AudioDevice::ActiveVoiceCount(), 1);
    EXPECT_EQ(Events("SE", AudioEventKind::Play).size(), 3u);

    manager->PlayLoopSE(GROUP::SFX, SE::MENU_BUTTON_CLICK);
    std::vector<AudioEvent> loop = Events("LoopSE", AudioEventKind::Play);
    ASSERT_EQ(loop.size(), 1u);
    EXPECT_TRUE(loop[0].loop);
    EXPECT_FLOAT_EQ(loop[0].volume, 0.4f);
    Runtime::Steps(60);  // far past the click's length: it loops
    EXPECT_TRUE(manager->loopSeSource->isPlaying());
    manager->StopLoopSE();
    EXPECT_FALSE(manager->loopSeSource->isPlaying());
}

TEST_F(SoundManagerTest, LookupFailuresPlayNothingAndAreReportedOnce) {
    // Music is already playing so that the end of the test can show that failed lookups leave it
    // alone.
    manager->PlayBGM(GROUP::BGM, BGM::BGM_1, false);
    AudioDevice::ClearHistory();
    LogCapture log;
    struct Case {
        const char* what;
        std::function<void()> play;
    };
    // Three of the identifiers are in none of the small catalogues. TALK_HAM_1 exists, but under
    // TALK, which shows that a lookup stays within the group it was given.
    const std::vector<Case> cases = {
        {"BGM_BOSS", [&] { manager->PlayBGM(GROUP::BGM, BGM::BGM_BOSS, false); }},
        {"GAME_BOSS_WATER", [&] { manager->PlaySE(GROUP::SFX, SE::GAME_BOSS_WATER); }},
        {"TALK_HAM_1", [&] { manager->PlaySE(GROUP::SFX, SE::TALK_HAM_1); }},  // a voice asked of the wrong group
        {"TALK_HAM_3", [&] { manager->PlaySEOverride(GROUP::TALK, SE::TALK_HAM_3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        // Played twice for one expected error: a repeated failure is not logged again.
        c.play();
        c.play();
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.what));
    }
    manager->libraries.erase(manager->libraries.begin() + 2);
    log.Clear();
    manager->PlaySEOverride(GROUP::TALK, SE::TALK_HAM_1);
    EXPECT_TRUE(log.Contains("no catalogue for group TALK"));

    // Not a single event since the clear: the failed requests neither stopped the music nor
    // touched its volume.
    EXPECT_TRUE(AudioDevice::History().empty());
    EXPECT_EQ(manager->CurrentPlayedBGM(), BGM::BGM_1);
    EXPECT_TRUE(Music().isPlaying());
}

TEST_F(SoundManagerTest, OneManagerAtATime) {
    EXPECT_EQ(SoundManager::Instance(), manager);
    SoundManager* second = SoundManager::Create("Second");
    // The duplicate is only marked here and goes with the next step, so second may be read now but
    // not after it. Its removal must not clear the instance held by the first manager.
    EXPECT_TRUE(second->gameObject().IsDestroyPending());
    Runtime::Step();
    EXPECT_EQ(SoundManager::Instance(), manager);

    GameObject::Destroy(&manager->gameObject());
    Runtime::Step();
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    // With the first manager gone, the place is free and a new one can take it.
    SoundManager* third = SoundManager::Create("Third");
    EXPECT_EQ(SoundManager::Instance(), third);
    EXPECT_FALSE(third->gameObject().IsDestroyPending());
}

// The shipped catalogues: every identifier of both tables in its group, each with a clip of
// its own that loads.
TEST_F(SoundManagerTest, ShippedCataloguesHoldEveryIdentifier) {
    std::vector<SoundLibrary> libraries;
    for (const char* path : {SoundLibrary::BGMPath, SoundLibrary::SFXPath, SoundLibrary::TALKPath}) {
        auto library = SoundLibrary::Load(path);
        ASSERT_TRUE(library) << path;
        libraries.push_back(std::move(*library));
    }
    auto group = [&](GROUP g) -> const SoundLibrary& {
        return *std::find_if(libraries.begin(), libraries.end(), [&](const SoundLibrary& l) { return l.Group() == g; });
    };
    std::set<std::string> clips;
    // Walks the identifiers by number, so they must run from 0 without gaps. A newly added one is
    // covered at once and fails until it has an entry and a clip.
    for (int i = 0; i < SoundLibrary::SECount; ++i) {
        const SE se = static_cast<SE>(i);
        // Relies on the ten voices standing next to each other in the enumeration.
        const bool voice = se >= SE::TALK_HAM_1 && se <= SE::TALK_HAM_10;
        SCOPED_TRACE(SoundLibrary::Name(se));
        const SoundLibrary& library = group(voice ? GROUP::TALK : GROUP::SFX);
        ASSERT_TRUE(library.FindSE(se));
        auto clip = library.GetClip(se);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LT(clip->length(), voice ? 0.15f : 3.0f);  // a voice sounds once per typed letter
        clips.insert(library.FindSE(se)->Clip);
    }
    for (int i = 0; i < SoundLibrary::BGMCount; ++i) {
        const BGM bgm = static_cast<BGM>(i);
        SCOPED_TRACE(SoundLibrary::Name(bgm));
        ASSERT_TRUE(group(GROUP::BGM).FindBGM(bgm));
        auto clip = group(GROUP::BGM).GetClip(bgm);
        ASSERT_TRUE(clip);
        EXPECT_GE(clip->length(), 8.0f);
        EXPECT_LE(clip->length(), 20.5f);
        clips.insert(group(GROUP::BGM).FindBGM(bgm)->Clip);
    }
    // The set drops duplicates, so two identifiers sharing a clip, even across effects and music,
    // make the count fall short.
    EXPECT_EQ(clips.size(), static_cast<size_t>(SoundLibrary::SECount + SoundLibrary::BGMCount));
}

TEST(SoundLibraryTest, BrokenCataloguesAreRejectedWithThePlace) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each text gets past the check that stops the one before it: syntax, a missing version, a
    // version above 1, an unknown group, and a list of the wrong type.
    const Case cases[] = {
        {"{", "not JSON"},
        {R"({"soundGroup": "SFX"})", "/version"},
        {R"({"version": 2, "soundGroup": "SFX"})", "newer"},
        {R"({"version": 1, "soundGroup": "MUSIC"})", "/soundGroup"},
        {R"({"version": 1, "soundGroup": "SFX", "SEData": {}})", "/SEData"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(SoundLibrary::Parse(c.text, "Cat", &error));
        EXPECT_NE(error.find("Cat"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    // A bad entry is skipped; the rest of the catalogue stands.
    LogCapture log;
    // The first entry names an unknown identifier, the second has no Clip, and the third is valid.
    auto library = SoundLibrary::Parse(R"({"version": 1, "soundGroup": "SFX", "SEData": [
        {"soundName": "a", "SE": "NO_SUCH", "Clip": "x"}, {"soundName": "b", "SE": "MENU_BUTTON_OK"},
        {"soundName": "c", "SE": "MENU_BUTTON_OK", "Clip": "Sound/SE/MENU_BUTTON_OK"}]})", "Cat", nullptr);
    ASSERT_TRUE(library);
    ASSERT_EQ(library->SEData.size(), 1u);
    EXPECT_EQ(library->SEData[0].soundName, "c");
    // The reported places count entries in the text, not in the result: the surviving entry is
    // number 2 there but SEData[0] here.
    EXPECT_TRUE(log.Contains("Cat at /SEData/0"));
    EXPECT_TRUE(log.Contains("Cat at /SEData/1"));
}

}  // namespace
}  // namespace hamroll
