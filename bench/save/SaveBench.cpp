// Time of one Save and one Load of a full progress record (every array at its size, every
// counter non-zero), through the real files: encrypt, atomic write with backup, read, decrypt.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/core/Application.h"
#include "game/save/SaveData.h"

namespace {

using namespace hamroll;

std::filesystem::path BenchFolder() {
    // The random suffix keeps two runs on one machine from sharing, and deleting, each other's
    // folder.
    auto dir = std::filesystem::temp_directory_path() / ("hamroll-bench-save-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    return dir;
}

void Fill(SaveData& save) {
    SaveDataParameter& r = save.data;
    r.Coin = 987654;
    r.TutorialClear = 1;
    for (auto& stars : r.MapFlagData) stars = 3;
    for (auto& time : r.MapTimeData) time = 1234;
    for (auto& maps : r.AdventureClearData) maps = 21;
    for (auto& time : r.AdventureTimeData) time = 777;
    // Passing the current size overwrites every flag without changing the length, so the record
    // keeps its normal shape.
    r.HamsterData.assign(r.HamsterData.size(), true);
    r.BallData.assign(r.BallData.size(), true);
    r.IsViewCutscene.assign(r.IsViewCutscene.size(), true);
    for (auto& count : r.Items) count = 200;
    for (auto& count : r.AchievementCount) count = 100000;
}

// Gives one benchmark its own data folder and deletes it at scope end. The path member is
// initialised before the constructor body, so the directory exists by the time Application is
// given it.
struct Folder {
    std::filesystem::path path = BenchFolder();
    Folder() { Application::SetPersistentDataPath(path); }
    ~Folder() { std::filesystem::remove_all(path); }
};

void BM_Save(benchmark::State& state) {
    Folder folder;
    SaveData save;
    Fill(save);
    // An untimed first save, so that each timed one replaces an existing file.
    save.Save();
    for (auto _ : state) benchmark::DoNotOptimize(save.Save());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    Folder folder;
    SaveData save;
    Fill(save);
    save.Save();
    // The second save runs over the first, so Load reads the files a repeated save leaves behind.
    save.Save();
    for (auto _ : state) benchmark::DoNotOptimize(save.Load());
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
