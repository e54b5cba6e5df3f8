#include "game/ui/UIManager.h"

#include "game/ui/GameUIManager.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/UIBossBattle.h"
#include "game/ui/UIGameControlPanel.h"
#include "game/ui/UIStatusPanel.h"

namespace hamroll {

namespace {
UIManager* gInstance = nullptr;
}

UIManager::~UIManager() {
    if (gInstance == this) gInstance = nullptr;
}

UIManager* UIManager::Instance() { return gInstance; }
GameUIManager* UIManager::GameUI() const { return gameUI.Get(); }
GlobalUIManager* UIManager::Global() const { return global.Get(); }

void UIManager::Awake() {
    if (gInstance) return;
    gInstance = this;
    if (!global) global = GameObject::Create("Global", &transform())->AddComponent<GlobalUIManager>();
    if (!gameUI) {
        GameObject* part = GameObject::Create("GameUI", &transform());
        auto* game = part->AddComponent<GameUIManager>();
        game->SetParts(GameObject::Create("Status", &part->transform())->AddComponent<UIStatusPanel>(),
                       GameObject::Create("Control", &part->transform())->AddComponent<UIGameControlPanel>(),
                       GameObject::Create("Boss", &part->transform())->AddComponent<UIBossBattle>());
        gameUI = game;
        part->SetActive(false);
    }
}

void UIManager::OnDestroy() {
    if (gInstance == this) gInstance = nullptr;
}

void UIManager::ToggleActive(SceneChanger::SceneFlow flow) {
    GameUIManager* game = GameUI();
    switch (flow) {
        case SceneChanger::SceneFlow::Game:
            if (game) {
                game->SetActive(true);
                game->StartInitialize();
            }
            break;
        case SceneChanger::SceneFlow::MainMenu:
        case SceneChanger::SceneFlow::Title:
        case SceneChanger::SceneFlow::Cutscene:
        case SceneChanger::SceneFlow::Logo:
            if (game) game->SetActive(false);
            break;
    }
}

}  // namespace hamroll
