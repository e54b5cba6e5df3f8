#include "game/core/GameStartup.h"

#include "engine/core/Scene.h"
#include "game/core/AchievementCheckManager.h"
#include "game/core/AnalyticsChecker.h"
#include "game/core/DontDestroy.h"
#include "game/core/GameData.h"
#include "game/core/GameInitializer.h"
#include "game/core/TimeCheckManager.h"
#include "game/data/FontLibrary.h"
#include "game/data/TableManager.h"
#include "game/save/SaveData.h"

namespace hamroll {

void GameStartup::CreatePersistentObjects() {
    GameObject::Create("TableManager")->AddComponent<TableManager>();
    GameObject::Create("GameData")->AddComponent<GameData>();
    GameObject::Create("GameInitializer")->AddComponent<GameInitializer>();
    GameObject::Create("AchievementCheckManager")->AddComponent<AchievementCheckManager>();
    GameObject::Create("AnalyticsChecker")->AddComponent<AnalyticsChecker>();
    // The seed and ad clocks catch up with the time the game was away, then tick.
    TimeCheckManager::CreatePersistent();

    // The font library asks the option file for the player's language (absent: device language).
    FontLibrary::SetOptionLanguageSource([]() -> std::optional<StringLoader::LanguageSetting> {
        GameData* data = GameData::Instance();
        if (!data || !data->Save() || !data->Save()->IsOptionExists()) return std::nullopt;
        return data->Save()->GetCurrentLanguage();
    });
    GameObject* root = GameObject::Create("DontDestroy");
    root->AddComponent<DontDestroy>();
    if (!root->IsDestroyPending()) GameObject::Create("FontLibrary", &root->transform())->AddComponent<FontLibrary>();
}

void GameStartup::RegisterInitializeScene() { SceneManager::Register(SceneName, [] { CreatePersistentObjects(); }); }

}  // namespace hamroll
