/*
 * Steps the game frame by frame: the bot sets the arrow keys, the runtime advances, and the loop
 * in Play then reads the game's state to see what changed. A changed build count means another map
 * has replaced the current one, which is recorded before the bookkeeping moves on to the new map.
 * After each step a closed scene is tested first, then a clear, a new map, a stuck ball, a dead
 * ball and an overrun budget. Failures return at once with their reason in the result, while the
 * successful ends share the closing log line and the extra frames after it.
 */
#include "tools/bot/StageRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameStartup.h"
#include "game/core/StatusManager.h"
#include "game/stage/MapManager.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/UIGameControlPanel.h"
#include "game/player/Player.h"
#include "tools/bot/Autopilot.h"

namespace hamroll {

namespace {

// Start-up (logo skipped, scene change, first map) takes well under this.
constexpr int kStartFrames = 600;
// A ball that does not move at all for this long while a key is held is wedged.
constexpr int kStuckFrames = 600;

std::string StageName(GameScene::StartChoice c) { return std::to_string(c.world) + ":" + std::to_string(c.stage); }

// Has the same form as the last part of the resource names MapCompiler writes: world 1, stage 2,
// map 3 gives "W1_S2M3".
std::string MapName(const MapData& d) {
    return "W" + std::to_string(d.WorldIndex) + "_S" + std::to_string(d.StageIndex) + "M" + std::to_string(d.MapIndex);
}

}  // namespace

StageRunner::Result StageRunner::Play(GameScene::StartChoice choice, const Options& options) {
    Result result;
    Autopilot bot;
    bot.TakeDoor(options.exitDoor);
    auto log = [&](const std::string& line) {
        if (options.log) options.log(line);
    };
    // Every failed run ends through here, so the keys are let go and the reason reaches both the
    // log and the result. Maps already left stay listed in the result.
    auto stop = [&](const std::string& problem) {
        result.problem = problem;
        log(problem);
        bot.Release();
        return result;
    };

    GameScene::RegisterComponents();
    GameScene::LoadTemplates();
    GameScene::RegisterScenes(choice);
    SceneManager::LoadScene(GameStartup::SceneName);

    // Looked up afresh on each call, since a step can close the game scene; null then means there
    // is no map to read.
    auto map = [] {
        GameCtrl* ctrl = GameCtrl::Current();
        return ctrl ? ctrl->GetMapManager() : nullptr;
    };
    // The bot has to set its keys before the frame that reads them. Every frame is counted, those
    // of the start-up and after the clear included.
    auto step = [&] {
        bot.Tick();
        Runtime::Step();
        ++result.frames;
    };

    while (!(map() && map()->IsMapReady())) {
        if (result.frames >= kStartFrames) return stop("stage " + StageName(choice) + ": no map was built");
        step();
    }
    result.mapCount = map()->MapCount();

    // At the 60 Hz step the default 90 seconds make about 5400 frames.
    const int budget = static_cast<int>(options.secondsPerMap / Time::FixedStep);
    int builds = map()->BuildCount();
    int mapFrames = 0;
    int index = 1;
    int stuckFrames = 0;
    // The map being played, as it is counted when it is left.
    MapRun current{index, 0, MapName(map()->Data()), map()->IsAdventureBreak()};
    auto where = [&] { return "stage " + StageName(choice) + " map " + std::to_string(index) + " (" + current.name + ")"; };
    // Must run while index, current and mapFrames still describe the map being left.
    auto leave = [&] {
        current.frames = mapFrames;
        result.maps.push_back(current);
        log("map " + std::to_string(index) + " (" + current.name + (current.isBreak ? ", break" : "") +
            "): " + std::to_string(mapFrames) + " frames");
    };
    if (options.onMapReady) options.onMapReady(index);
    for (;;) {
        // index only grows, so a look at the last passed entry is enough to send the ball through
        // the door once per map.
        if (std::find(options.passMaps.begin(), options.passMaps.end(), index) != options.passMaps.end() &&
            (result.passed.empty() || result.passed.back() != index)) {
            result.passed.push_back(index);
            log("map " + std::to_string(index) + ": passed by the harness");
            map()->DoorIn(map()->GetDoor());
        }
        step();
        ++mapFrames;
        MapManager* m = map();
        if (!m) return stop(where() + ": the game scene closed");
        // A map's last door, or a boss's death sequence, opens the clear popup.
        UIGameControlPanel* control = GameUIManager::CurrentControl();
        if (m->IsStageCleared() || (control && control->IsStageClearShown())) {
            leave();
            result.cleared = true;
            break;
        }
        if (m->BuildCount() != builds) {
            leave();
            // current still describes the map just left, so this ends the run on leaving a break,
            // not on reaching one.
            if (options.stopAfterBreak && current.isBreak) {
                result.cleared = true;
                break;
            }
            builds = m->BuildCount();
            mapFrames = 0;
            ++index;
            current = {index, 0, MapName(m->Data()), m->IsAdventureBreak()};
            // index counts the breaks as well, so the boss is found by the level index instead.
            // Its map is not added to result.maps, since leave is not called for it.
            if (options.stopAtBoss && !current.isBreak && m->CurrentLevelIndex() == result.mapCount) {
                log("map " + std::to_string(index) + " (" + current.name + "): the boss, not fought");
                result.cleared = true;
                break;
            }
            if (options.onMapReady) options.onMapReady(index);
            continue;
        }
        Player* ball = GameCtrl::Current()->GetPlayer();
        if (ball && options.traceEvery > 0 && mapFrames % options.traceEvery == 0) {
            const Vector3 p = ball->transform().position();
            StatusManager* stat = GameCtrl::Current()->GetStatusManager();
            char line[200];
            std::snprintf(line, sizeof line, "  frame %d: ball (%.2f, %.2f) v (%.1f, %.1f)%s, %s, holding %d, hp %d, keys %d of %d",
                          mapFrames, p.x, p.y, ball->velocity().x, ball->velocity().y, ball->IsGrounded() ? " grounded" : "",
                          bot.Goal().c_str(), bot.Held(), stat ? stat->CurrentHP() : -1, stat ? stat->CurrentHoldKeys() : -1,
                          m->KeyCount());
            log(line);
        }
        // Pushed against nothing it can leave for seconds on end: wedged, not merely slow.
        const bool stuck = ball && bot.Held() != 0 && std::fabs(ball->velocity().x) < 0.01f &&
                           std::fabs(ball->velocity().y) < 0.01f;
        // A single frame with movement or with no key held starts the count again, so only an
        // unbroken stretch of more than 600 frames, about ten seconds, ends the run.
        stuckFrames = stuck ? stuckFrames + 1 : 0;
        if (stuckFrames > kStuckFrames) {
            const Vector3 p = ball->transform().position();
            char at[64];
            std::snprintf(at, sizeof at, "(%.2f, %.2f)", p.x, p.y);
            return stop(where() + ": the ball is stuck at " + at +
                        " and does not move with either key held (heading for " + bot.Goal() + ")");
        }
        if (ball && ball->IsDead())
            return stop(where() + ": the ball died");
        if (mapFrames > budget)
            return stop(where() + ": not cleared within " +
                        std::to_string(static_cast<int>(options.secondsPerMap)) + " s (heading for " + bot.Goal() + ")");
    }
    log((options.stopAfterBreak ? "stage " + StageName(choice) + " break left after "
         : options.stopAtBoss     ? "stage " + StageName(choice) + " boss reached after "
                                  : "stage " + StageName(choice) + " cleared in ") +
        std::to_string(result.frames) + " frames");
    // These frames add to result.frames but not to the total logged above, and the bot goes on
    // playing through them.
    for (int i = 0; i < options.framesAfterClear; ++i) step();
    bot.Release();
    return result;
}

}  // namespace hamroll
