// A save killed at any moment leaves a loadable file holding a whole record: a child process
// saves in a loop and is killed at a random moment, many times over.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include <gtest/gtest.h>

#include "game/save/SaveData.h"
#include "tests/game/save/SaveTestSupport.h"

namespace hamroll {
namespace {

using test::SaveTest;

// Coins encode (round, write number) so the parent can tell which record survived.
constexpr int kPerRound = 100000;

[[noreturn]] void SaveForever(int round) {
    SaveData save;
    save.data.HamsterData.assign(40, true);  // a larger record: more bytes in flight
    for (int i = 1;; ++i) {
        save.data.Coin = round * kPerRound + i;
        save.Save();
    }
}

TEST_F(SaveTest, KilledSavesLeaveTheOldOrTheNewRecord) {
    {
        SaveData first;
        ASSERT_TRUE(first.Save());
    }
    std::mt19937 rng(20240305);
    std::uniform_int_distribution<int> delayMicros(0, 15000);
    int lastCoin = 0;
    int killedMidWrite = 0;
    for (int round = 1; round <= 60; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(round);
        usleep(static_cast<useconds_t>(delayMicros(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // The file itself (not only its backup) holds a whole record, as new as before or newer.
        std::string text = Decoded(File("game.sav"));
        auto record = SaveDataParameter::FromText(text, "game.sav");
        ASSERT_TRUE(record) << "round " << round;
        EXPECT_GE(record->Coin, lastCoin) << "round " << round;
        EXPECT_TRUE(record->Coin == lastCoin || record->Coin / kPerRound == round) << record->Coin;
        lastCoin = record->Coin;
        if (!FilesWith(".tmp-").empty()) ++killedMidWrite;

        SaveData load;
        ASSERT_TRUE(load.Load());
        EXPECT_EQ(load.GetCoin(), lastCoin);
    }
    EXPECT_TRUE(FilesWith("corrupt").empty());
    // Informational: how often the kill landed while a temporary file was being written.
    std::printf("killed during a write in %d of 60 rounds\n", killedMidWrite);
}

}  // namespace
}  // namespace hamroll
