/*
 * Adds the --stage option to a command line and writes a stage choice back as W:S text.
 */
#include "game/stage/StageOption.h"

namespace hamroll {

CLI::Option* AddStageOption(CLI::App& app, std::optional<GameScene::StartChoice>& into, const std::string& description) {
    // The callback keeps a reference to `into`, so that optional must outlive the parsing of
    // `app`.
    return app
        .add_option_function<std::string>(
            "--stage",
            [&into](const std::string& text) {
                GameScene::StartChoice choice;
                std::string why;
                if (!GameScene::ParseStage(text, choice, &why)) throw CLI::ValidationError(why);
                into = choice;
            },
            description)
        ->type_name("W:S");
}

std::string StageText(const GameScene::StartChoice& choice) {
    return std::to_string(choice.world) + ":" + std::to_string(choice.stage);
}

}  // namespace hamroll
