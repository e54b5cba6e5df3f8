#pragma once
// The game scene and the scenes around it.
//
// Build() lays out "GameScene": the main camera, the world's backdrop, the three tile layers
// (Background, Main with the combined collider, Foreground), the light layer, the objects node,
// the status object (StatusManager + StatusTimeChecker), the ball, the effect manager, the
// bullet pool, the boss battle manager, the tutorial guide, the stage builder and, last, the
// stage controller GameCtrl with its seven references, which starts the run at once from
// GameData's choice.
//
// RegisterScenes() registers it with the scenes around it (loading, logo, menu, cutscene and
// blank, from game/cutscene) and the start-up scene that creates the persistent objects and
// the scene changer.
#include <optional>
#include <string>

namespace hamroll {

class GameCtrl;

class GameScene {
public:
    static constexpr const char* SceneName = "GameScene";

    // The stage to start in when the start-up flow skips the menus (--stage W:S).
    struct StartChoice {
        int world = 1;
        int stage = 1;  // 0 the tutorial (world 1), 1..3 acts, 4 boss, 5 adventure
        int cutscene = 0;  // 1..11: play that cutscene (then the main menu) instead of the stage
    };
    // Reads "W:S". False with *error set when it is not a stage of the game.
    static bool ParseStage(const std::string& text, StartChoice& out, std::string* error);
    // False with *error (one line naming the stage and its folder) when the stage has no map
    // to play; reads the map library from the assets folder.
    static bool StageHasMaps(const StartChoice& choice, std::string* error);

    // Component kinds, templates ("Templates/"), physics layers: once per process (repeating is
    // harmless).
    static void RegisterComponents();
    static void DefineLayers();
    static int LoadTemplates();

    // Builds the game scene's objects into the active scene and returns its controller (null
    // when the run could not start, e.g. a missing hamster row).
    static GameCtrl* Build();

    // Registers "LoadingScene", "InitializeScene", "LogoScene", "MenuScene", "GameScene",
    // "MovieScene" and "BlankScene". With a choice the scene changer starts straight in that
    // stage.
    static void RegisterScenes(std::optional<StartChoice> start = std::nullopt);
    // The scene to load first: the loading screen, or with a stage chosen "InitializeScene".
    static const char* FirstScene(const std::optional<StartChoice>& start);
    // Sets GameData's current choice to a stage (world, stage type, tutorial flag).
    static void ChooseStage(const StartChoice& choice);
};

}  // namespace hamroll
