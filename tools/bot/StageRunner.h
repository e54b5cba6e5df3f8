#pragma once
// Plays one stage from its first map to the stage clear (or an adventure run to the end of its
// break map, or up to its boss) under the Autopilot, through the game's own start-up path (start-up scene, scene
// changer, game scene) at the fixed 60 Hz step, and reports how long each map took. Only the
// arrow keys are touched.
//
//   StageRunner::Result r = StageRunner::Play({1, 1});
//   if (!r.cleared) puts(r.problem.c_str());
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/objects/Door.h"
#include "game/stage/GameScene.h"

namespace hamroll {

class StageRunner {
public:
    struct Options {
        // Game time a map may take before the run is given up.
        float secondsPerMap = 90;
        // Frames stepped after the clear, so a recording shows it up to the clear popup's coins.
        int framesAfterClear = 240;
        // One line per map left, and the reason a run stopped; null for silence.
        std::function<void(const std::string&)> log;
        // Every this many frames, one log line with the ball's place, speed and the bot's goal
        // (0: none).
        int traceEvery = 0;
        // Maps (1 = first) the harness leaves through their door for the ball as soon as they
        // are ready, for maps known not to be clearable yet, so the maps after them are still
        // played, or to bring an adventure run to its break map. Not an input: a recording of
        // such a run does not replay.
        std::vector<int> passMaps;
        // In an adventure run (stage 5): end the run, as a clear, once its first break map has
        // been left through its door, so the break is played the way the game reaches it, after
        // the run's first maps.
        bool stopAfterBreak = false;
        // In an adventure run: end the run, as a clear, once its last map, the boss arena, is
        // ready, so its act and extra maps and its breaks are played without the fight.
        bool stopAtBoss = false;
        // The kind of heart, time or coin door the bot leaves by (none: the nearest open one).
        std::optional<Door::DoorType> exitDoor;
        // Called with the map's number (1 = first) once it is ready, before the bot first looks
        // at it or the harness passes it.
        std::function<void(int)> onMapReady;
    };
    struct MapRun {
        int index = 0;   // 1 for the first map of the stage
        int frames = 0;  // from the map being ready to the next map (or the clear)
        std::string name;      // the map's file name, "W1_S2M3"
        bool isBreak = false;  // the adventure's break map
    };
    struct Result {
        bool cleared = false;
        int mapCount = 0;         // maps in the stage
        std::vector<MapRun> maps;  // maps left through their door, in order
        std::vector<int> passed;   // maps of passMaps the harness left for the ball
        std::string problem;       // why the run stopped short
        int frames = 0;            // all frames stepped
    };

    // The runtime must be fresh (Runtime::Reset) with the resources root set; component kinds
    // and templates are registered here.
    static Result Play(GameScene::StartChoice choice, const Options& options);
    static Result Play(GameScene::StartChoice choice) { return Play(choice, Options{}); }
};

}  // namespace hamroll
