// Start-up as the player meets it, each run a separate process timed from spawn to exit, next
// to a bare SDL program doing the least the same job needs, in the same run:
//   first stage frame  `hamroll --headless --stage 1:1 --frames 5 --screenshot`  vs  a bare
//                      offscreen window drawing one frame and writing it as a PNG; with the
//                      art cache warm (every start after the first) and cold (an empty cache)
//   title              `hamroll --headless --frames 1` with the dummy audio driver  vs  a bare
//                      program opening the window and the audio device for one frame
// HAMROLL_BENCH_GAME names another build of the game to time (to compare two builds).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string self;

fs::path TempDir(const char* what) {
    fs::path p = fs::temp_directory_path() / (std::string("hamroll-bench-") + what + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(p);
    return p;
}

// Runs a program to its end with the drivers of a headless run and the given cache folder.
bool Run(const std::vector<std::string>& args, const fs::path& cache) {
    std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "XDG_CACHE_HOME=" + cache.string()};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) && std::strncmp(*e, "SDL_AUDIODRIVER=", 16) && std::strncmp(*e, "XDG_CACHE_HOME=", 15))
            env.push_back(*e);
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    return started && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> Game(std::vector<std::string> more, const fs::path& data) {
    const char* other = std::getenv("HAMROLL_BENCH_GAME");
    std::vector<std::string> args{other && *other ? other : HAMROLL_EXE, "--headless", "--assets", HAMROLL_ASSETS_DIR, "--data-dir", data.string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args, bool coldCache) {
    const fs::path cache = TempDir("cache");
    if (!coldCache) Run(args, cache);  // fills the cache
    for (auto _ : state) {
        if (coldCache) {
            state.PauseTiming();
            fs::remove_all(cache);
            fs::create_directories(cache);
            state.ResumeTiming();
        }
        if (!Run(args, cache)) { state.SkipWithError("the program failed"); break; }
    }
    fs::remove_all(cache);
}

void BM_FirstStageFrame(benchmark::State& state) {
    const fs::path data = TempDir("data");
    Measure(state, Game({"--stage", "1:1", "--frames", "5", "--screenshot", (data / "shot.png").string()}, data), state.range(0) == 0);
    fs::remove_all(data);
}
BENCHMARK(BM_FirstStageFrame)->ArgName("warmcache")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FirstStageFrame_Floor_BareProgram(benchmark::State& state) {
    const fs::path data = TempDir("data");
    Measure(state, {self, "--bare-frame", (data / "shot.png").string()}, false);
    fs::remove_all(data);
}
BENCHMARK(BM_FirstStageFrame_Floor_BareProgram)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_TitleFrame(benchmark::State& state) {
    const fs::path data = TempDir("data");
    Measure(state, Game({"--frames", "1"}, data), false);
    fs::remove_all(data);
}
BENCHMARK(BM_TitleFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_TitleFrame_Floor_BareProgram(benchmark::State& state) {
    Measure(state, {self, "--bare-start"}, false);
}
BENCHMARK(BM_TitleFrame_Floor_BareProgram)->UseRealTime()->Unit(benchmark::kMillisecond);

// The bare programs: a window, one frame, and a PNG or the audio device.
int Bare(bool withAudio, const char* png) {
    if (SDL_Init(SDL_INIT_VIDEO | (withAudio ? SDL_INIT_AUDIO : 0)) != 0) return 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 540, 960, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) return 1;
    SDL_AudioDeviceID audio = 0;
    if (withAudio) {
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 128;  // as the game asks of the dummy driver
        audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        SDL_PauseAudioDevice(audio, 0);
    }
    SDL_SetRenderDrawColor(renderer, 40, 120, 200, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    int status = 0;
    if (png) {
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
        status = IMG_SavePNG(shot, png) == 0 ? 0 : 1;
        SDL_FreeSurface(shot);
    }
    if (audio) SDL_CloseAudioDevice(audio);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    self = fs::canonical("/proc/self/exe").string();
    if (argc >= 3 && std::strcmp(argv[1], "--bare-frame") == 0) return Bare(false, argv[2]);
    if (argc >= 2 && std::strcmp(argv[1], "--bare-start") == 0) return Bare(true, nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
