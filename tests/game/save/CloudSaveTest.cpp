// The cloud copy through the local game-services account: popups in order, the round trip,
// failures, a damaged cloud copy, and the conflict rule of the saved games.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/ServiceCallbacks.h"
#include "game/data/StringLoader.h"
#include "game/save/SaveData.h"
#include "tests/game/save/SaveTestSupport.h"

namespace hamroll {
namespace {

using Op = SaveData::Operation;

// Records every popup; can press the confirm button of the last one.
class RecordingPopup : public ISavePopup {
public:
    // One popup request as the game made it, without the cancel button's text and callback. A wait
    // popup is stored with an empty confirmCall, so a test must check confirmCall before calling
    // it; calling an empty std::function throws.
    struct Shown { std::string detail, confirm; bool wait; std::function<void()> confirmCall; };
    explicit RecordingPopup(std::vector<Shown>& log) : log_(log) {}
    void ShowDefaultPopup(const std::string& detail, const std::string& confirm, std::function<void()> confirmCall,
                          const std::string&, std::function<void()>) override {
        // The callback is kept, not run, so nothing is confirmed until a test calls confirmCall
        // itself.
        log_.push_back({detail, confirm, false, std::move(confirmCall)});
    }
    void ShowWaitPopup(const std::string& detail, bool) override { log_.push_back({detail, "", true, nullptr}); }

private:
    std::vector<Shown>& log_;
};

// What the game shows for a key (the key itself while no string table is loaded).
std::string Text(const char* key) {
    // An empty lookup result falls back to the key, so the comparisons can tell one popup from
    // another with or without a string table.
    std::string text = StringLoader::GetString(key);
    return text.empty() ? key : text;
}

class CloudSaveTest : public test::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        // save_ takes ownership of the popup, but the popup only refers to popups_. Clearing
        // popups_ in the middle of a test therefore also clears what the popup appends to.
        save_.SetPopup(std::make_unique<RecordingPopup>(popups_));
    }
    void SignIn() {
        services_->AuthenticateLocalUser(nullptr);
        // Delivers the sign-in answer at once, without stepping a frame, so the request under test
        // starts from a settled state.
        ServiceCallbacks::RunPending();
    }
    // Frames until the service has answered every request.
    void Settle() {
        // Callbacks may queue further requests, so this loops until none is pending. The limit of
        // 10 frames keeps a request that never finishes from hanging the test; the popup checks
        // that follow would then fail instead.
        for (int i = 0; i < 10 && ServiceCallbacks::PendingCount() > 0; ++i) Runtime::Step();
    }
    std::vector<std::string> Details() const {
        std::vector<std::string> out;
        for (const auto& p : popups_) out.push_back(p.detail);
        return out;
    }

    // Declared before save_ and so destroyed after it: the popup owned by save_ holds a reference
    // to this vector.
    std::vector<RecordingPopup::Shown> popups_;
    SaveData save_;
};

TEST_F(CloudSaveTest, SaveThenLoadRestoresTheRecordAndQuits) {
    SignIn();
    save_.SetCoin(500, Op::Overwrite);
    save_.SaveCloud();
    // Checked before Settle, so the wait popup has to appear inside the SaveCloud call itself and
    // not in a later callback.
    ASSERT_EQ(Details(), std::vector<std::string>{Text("S_POPUP_28")});  // the wait popup comes first
    EXPECT_TRUE(popups_[0].wait);
    Settle();
    ASSERT_EQ(Details(), (std::vector<std::string>{Text("S_POPUP_28"), Text("S_POPUP_30")}));
    EXPECT_EQ(popups_[1].confirm, Text("UI_MENU_19"));
    EXPECT_FALSE(std::filesystem::exists(File("game.sav")));  // a cloud save writes no local file

    auto copies = services_->LocalSavedGames().Copies("game.sav");
    ASSERT_EQ(copies.size(), 1u);
    // The played time sent with a cloud save is the clock's time of day in seconds: 14:07:09 gives
    // 50400 + 420 + 9 = 50829.
    EXPECT_EQ(copies[0].TotalTimePlayed, std::chrono::seconds(14 * 3600 + 7 * 60 + 9));  // time of day
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the text open.
    EXPECT_EQ(copies[0].Description.rfind("Saved at : ", 0), 0u);

    popups_.clear();
    // Changes the value in memory, so the 500 read back below can only have come from the cloud
    // copy.
    save_.SetCoin(1, Op::Overwrite);
    save_.LoadCloud();
    Settle();
    ASSERT_EQ(Details(), (std::vector<std::string>{Text("S_POPUP_29"), Text("S_POPUP_31")}));
    EXPECT_EQ(save_.GetCoin(), 500);
    // A separate object has nothing but the disk to read from. No local file existed after the
    // cloud save, so a successful Load here shows that LoadCloud wrote one.
    SaveData local;
    ASSERT_TRUE(local.Load());  // the restored record was written to the local file
    EXPECT_EQ(local.GetCoin(), 500);

    // The quit request is global state: it is cleared first so that only confirmCall can set it,
    // and again afterwards so that it does not reach later tests.
    Application::ClearQuit();
    ASSERT_TRUE(popups_[1].confirmCall);
    popups_[1].confirmCall();
    EXPECT_TRUE(Application::quitRequested());
    Application::ClearQuit();
}

TEST_F(CloudSaveTest, FailuresShowTheStatusAndChangeNothing) {
    struct Case {
        const char* what;
        bool signedIn;
        std::optional<SavedGameRequestStatus> fail;
        const char* shown;
    };
    const Case cases[] = {
        {"not signed in", false, std::nullopt, "ERROR : AuthenticationError"},
        {"service timed out", true, SavedGameRequestStatus::TimeoutError, "ERROR : TimeoutError"},
    };
    for (const Case& c : cases) {
        for (bool loading : {false, true}) {
            // Each run gets a new client, so a sign-in or a cloud copy from an earlier run cannot
            // hide a failure. The raw pointer is taken before the move, because SetClient takes
            // over ownership.
            services_ = nullptr;
            auto client = std::make_unique<LocalGameServicesClient>();
            services_ = client.get();
            GameServices::SetClient(std::move(client));
            if (c.signedIn) SignIn();
            popups_.clear();
            save_.SetCoin(77, Op::Overwrite);
            // Armed after SignIn, so the failure is spent on the save or load under test.
            if (c.fail) services_->LocalSavedGames().FailNextRequest(*c.fail);
            loading ? save_.LoadCloud() : save_.SaveCloud();
            Settle();
            ASSERT_EQ(popups_.size(), 2u) << c.what;
            EXPECT_EQ(popups_[1].detail, c.shown) << c.what;
            EXPECT_EQ(popups_[1].confirm, Text("UI_MENU_19")) << c.what;
            // A failure popup has nothing to run on confirm, unlike the popup after a successful
            // load, whose confirm button quits the game.
            EXPECT_FALSE(popups_[1].confirmCall) << c.what;
            EXPECT_EQ(save_.GetCoin(), 77) << c.what;
            EXPECT_TRUE(services_->LocalSavedGames().Copies("game.sav").empty()) << c.what;
        }
    }
}

TEST_F(CloudSaveTest, AnUnreadableCloudCopyLeavesTheLocalRecord) {
    SignIn();
    save_.SetCoin(321, Op::Overwrite);
    ASSERT_TRUE(save_.Save());
    // The exact bytes are kept for comparison, so even rewriting the same record in the file would
    // count as a change if its bytes differed.
    const std::string localFile = *AtomicFile::Read(File("game.sav"));

    // First with no cloud copy at all, then with bytes that are not a record.
    for (const std::string& cloud : {std::string(), std::string("not a save at all")}) {
        if (!cloud.empty()) {
            auto& games = services_->SavedGame();
            // Commits through the service directly, going round SaveData, which would only upload
            // a proper record. The commit needs the metadata from the open, so it is made inside
            // that callback.
            games.OpenWithAutomaticConflictResolution(
                "game.sav", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
                [&](SavedGameRequestStatus, const SavedGameMetadata& meta) {
                    games.CommitUpdate(meta, {}, std::vector<uint8_t>(cloud.begin(), cloud.end()), nullptr);
                });
            // The callbacks use games and cloud by reference, so they must have run before this
            // block ends.
            Settle();
        }
        popups_.clear();
        LogCapture log;
        save_.LoadCloud();
        Settle();
        ASSERT_EQ(popups_.size(), 2u);
        // A missing copy and an unreadable one end in the same error, so both passes share these
        // checks.
        EXPECT_EQ(popups_[1].detail, std::string("ERROR : ") + SaveData::cloudDataErrorName);
        EXPECT_TRUE(log.Contains("cloud copy"));
        EXPECT_EQ(save_.GetCoin(), 321);
        EXPECT_EQ(*AtomicFile::Read(File("game.sav")), localFile);
    }
}

TEST_F(CloudSaveTest, ConflictingCopiesKeepTheLongestPlayedTime) {
    SignIn();
    SavedGameClient& games = services_->SavedGame();
    // The callback writes into the local variable opened, so the pending callbacks must run before
    // the lambda returns.
    auto open = [&] {
        SavedGameMetadata opened;
        games.OpenWithAutomaticConflictResolution("game.sav", DataSource::ReadCacheOrNetwork,
                                                  ConflictResolutionStrategy::UseLongestPlaytime,
                                                  [&](SavedGameRequestStatus, const SavedGameMetadata& m) { opened = m; });
        ServiceCallbacks::RunPending();
        return opened;
    };
    auto commit = [&](const SavedGameMetadata& on, int playedSeconds, const std::string& bytes) {
        SavedGameMetadataUpdate update;
        // This is the number the conflict rule compares, so each test commit sets it by hand.
        update.PlayedTime = std::chrono::seconds(playedSeconds);
        games.CommitUpdate(on, update, std::vector<uint8_t>(bytes.begin(), bytes.end()), nullptr);
        ServiceCallbacks::RunPending();
    };
    auto read = [&](const SavedGameMetadata& on) {
        std::string out;
        games.ReadBinaryData(on, [&](SavedGameRequestStatus, const std::vector<uint8_t>& b) { out.assign(b.begin(), b.end()); });
        ServiceCallbacks::RunPending();
        return out;
    };

    commit(open(), 100, "first");
    // Two devices open the same copy; both commit, the second from a stale open.
    SavedGameMetadata deviceA = open(), deviceB = open();
    // The first commit on the shared base succeeds as usual. The second comes from metadata that
    // is now out of date, so it is stored beside the first, which makes two copies.
    commit(deviceA, 500, "long");
    commit(deviceB, 200, "short");
    EXPECT_EQ(services_->LocalSavedGames().Copies("game.sav").size(), 2u);
    // The next open settles the conflict: 500 seconds beats 200, so "long" wins although "short"
    // was committed later, and the losing copy is gone.
    SavedGameMetadata settled = open();
    EXPECT_EQ(read(settled), "long");
    EXPECT_EQ(services_->LocalSavedGames().Copies("game.sav").size(), 1u);
    // A commit on the settled copy simply replaces it.
    commit(settled, 50, "next");
    EXPECT_EQ(read(open()), "next");
    EXPECT_EQ(services_->LocalSavedGames().Copies("game.sav").size(), 1u);
}

}  // namespace
}  // namespace hamroll
