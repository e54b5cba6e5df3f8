#pragma once
// The --stage W:S option of the game and the tools: read and checked by GameScene::ParseStage,
// so every program takes and refuses the same stages.
#include <optional>
#include <string>

#include "engine/core/CommandLine.h"
#include "game/stage/GameScene.h"

namespace hamroll {

CLI::Option* AddStageOption(CLI::App& app, std::optional<GameScene::StartChoice>& into, const std::string& description);

// "W:S", as the option reads it.
std::string StageText(const GameScene::StartChoice& choice);

}  // namespace hamroll
