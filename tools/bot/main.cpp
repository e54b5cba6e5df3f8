// hamroll-bot: plays a stage headless with the autopilot, from its first map to the clear.
//
//   hamroll-bot --stage W:S [--until-break | --until-boss] [--door heart|time|coin] [--record FILE]
//               [--seconds N] [--trace N] [--assets DIR] [--data-dir DIR] [--seed N]
//               (--help lists the options)
//
// Prints the frames each map took and exits 0 when the stage was cleared, 1 when not, 2 on a
// bad command line. With --until-break an adventure run (W:5) is played up to its first break
// map and ends, cleared, when the ball leaves the break through one of its doors (--door picks
// which); with --until-boss it is played up to its last map, the boss, and ends, cleared, once
// that map is ready. --record writes the input of every frame, with the stage and seed, so the run can be
// watched with
//   hamroll --replay FILE --data-dir <a fresh, empty folder>
// The start-up is the game's own (same order as the game's main), and without --data-dir the
// run uses a fresh temporary save folder, so the replay starts from the same state.
#include <SDL.h>

#include <cstdio>
#include <map>
#include <optional>
#include <filesystem>
#include <random>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/map/MapTypes.h"
#include "game/stage/StageOption.h"
#include "game/stage/GameScene.h"
#include "tools/bot/StageRunner.h"

namespace fs = std::filesystem;
using namespace hamroll;

int main(int argc, char** argv) {
    std::string record, assets, dataDir;
    std::optional<GameScene::StartChoice> choice;
    int seconds = 90, trace = 0;
    bool untilBreak = false, untilBoss = false;
    std::string door;
    std::optional<uint64_t> seed;
    CLI::App app("Plays a stage headless with the autopilot, from its first map to the clear; exits 0 when the "
                 "stage was cleared, 1 when not, 2 on a bad command line.",
                 "hamroll-bot");
    app.set_help_flag("-h,--help", "list the options and exit");
    AddStageOption(app, choice, "the stage to play (as the game's --stage)")->required();
    app.add_flag("--until-break", untilBreak,
                 "in an adventure run (W:5), stop once the first break map is left through its door");
    app.add_flag("--until-boss", untilBoss, "in an adventure run (W:5), stop once its boss map is ready, unfought")
        ->excludes("--until-break");
    app.add_option("--door", door, "leave a break map by this door (default: the nearest open one)")
        ->check(CLI::IsMember({"heart", "time", "coin"}));
    app.add_option("--record", record, "write the input of every frame, for hamroll --replay FILE")->type_name("FILE");
    app.add_option("--seconds", seconds, "give up on a map after N seconds of play")->type_name("N")->check(CLI::PositiveNumber);
    app.add_option("--trace", trace, "print the ball's state every N frames (0: never)")->type_name("N")->check(CLI::NonNegativeNumber);
    app.add_option("--assets", assets, "the assets folder")->type_name("DIR");
    app.add_option("--data-dir", dataDir, "the persistent data folder (default: a fresh temporary one)")->type_name("DIR");
    app.add_option("--seed", seed, "seed of the game's random source")->type_name("N");
    if (auto exit = ParseCommandLine(app, argc, argv)) return *exit;
    if ((untilBreak || untilBoss) && choice->stage != static_cast<int>(StageType::Adventure)) {
        std::fprintf(stderr, "%s: only an adventure run (--stage W:5) has break maps and a boss at its end\n",
                     untilBreak ? "--until-break" : "--until-boss");
        return 2;
    }

    if (!assets.empty()) Resources::SetRoot(assets);
    fs::path tempData;
    if (dataDir.empty()) {
        std::random_device rd;
        tempData = fs::temp_directory_path() / ("hamroll-bot-" + std::to_string(rd()));
        fs::create_directories(tempData);
        dataDir = tempData.string();
    }
    Application::SetHeadless(true);
    Application::SetPersistentDataPath(dataDir);
    if (seed) Random::Seed(*seed);
    RenderSystem::RegisterComponents();
    Animator::RegisterComponent();
    WindowOptions window;
    window.headless = true;
    if (!Window::Open(window)) return 1;
    AudioDevice::Open(true);
    Input::Install();
    const std::map<std::string, std::string> facts{{"seed", std::to_string(Random::CurrentSeed())},
                                                   {"stage", StageText(*choice)},
                                                   {"phone", "0"},
                                                   {"tester", "0"}};
    if (!record.empty() && !Input::StartRecording(record, facts)) return 1;
    Runtime::Reset();
    RenderSystem::SetDrawEnabled(false);

    StageRunner::Options options;
    options.secondsPerMap = static_cast<float>(seconds);
    options.traceEvery = static_cast<int>(trace);
    options.stopAfterBreak = untilBreak;
    options.stopAtBoss = untilBoss;
    if (!door.empty())
        options.exitDoor = door == "heart" ? Door::DoorType::LifeUp : door == "time" ? Door::DoorType::TimeUp : Door::DoorType::Coin;
    options.log = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    const StageRunner::Result result = StageRunner::Play(*choice, options);

    Input::StopRecording();
    Runtime::Reset();
    AudioDevice::Close();
    Window::Close();
    SDL_Quit();
    if (!tempData.empty()) {
        std::error_code ec;
        fs::remove_all(tempData, ec);
    }
    if (!record.empty()) std::printf("recorded %d frames to %s\n", result.frames, record.c_str());
    if (untilBreak && result.cleared && (result.maps.empty() || !result.maps.back().isBreak)) {
        std::printf("stage %s: the run ended without a break map\n", StageText(*choice).c_str());
        return 1;
    }
    return result.cleared ? 0 : 1;
}
