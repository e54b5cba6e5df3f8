/*
 * Builds the game scene and the start-up scene, and turns a requested stage into the state they
 * start from. A choice is checked by ParseStage and StageHasMaps, then parked by RegisterScenes in
 * a process-wide slot. The start-up scene reads that slot when it is built, and uses it to set
 * GameData and the scene changer's first flow. Component kinds and templates should be in place
 * before the game scene is built, or its ball falls back to a plain one. Build creates the parts
 * first and the controller that refers to them last.
 */
#include "game/stage/GameScene.h"

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ensure.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/Tilemap.h"
#include "game/boss/BossBattleManager.h"
#include "game/boss/BossKinds.h"
#include "game/core/GameCtrl.h"
#include "game/data/DataComponents.h"
#include "game/cutscene/CutsceneExecuter.h"
#include "game/cutscene/IntroScreens.h"
#include "game/core/GameData.h"
#include "game/core/MapTiles.h"
#include "game/core/MapSelectResourceLibrary.h"
#include "game/core/GameStartup.h"
#include "game/core/InitializeSettings.h"
#include "game/core/SceneChanger.h"
#include "game/core/StatusManager.h"
#include "game/core/StatusTimeChecker.h"
#include "game/map/MapLibrary.h"
#include "game/map/TilemapSaveManager.h"
#include "game/stage/MapManager.h"
#include "game/monsters/BulletPool.h"
#include "game/monsters/EffectManager.h"
#include "game/monsters/MonsterBase.h"
#include "game/monsters/MonsterComponents.h"
#include "game/objects/ObjectComponents.h"
#include "game/player/Player.h"
#include "game/sound/SoundManager.h"
#include "game/ui/TutorialGuide.h"
#include "game/ui/UIManager.h"

namespace hamroll {

namespace {

// The scene builders are registered as lambdas without captures, so the choice reaches them
// through this slot. Nothing empties it after use; the next RegisterScenes call overwrites it.
std::optional<GameScene::StartChoice>& PendingStart() {
    static std::optional<GameScene::StartChoice> start;
    return start;
}

// The ball from its template; a plain ball when the template is not there (logged).
Player* CreatePlayer() {
    if (Templates::Get("Player")) {
        if (GameObject* ball = Templates::Instantiate("Player"))
            if (Player* p = ball->GetComponent<Player>()) return p;
    }
    Log::Error("game scene: object template \"Player\" is missing or has no Player; using a plain ball");
    GameObject* ball = GameObject::Create("Player");
    ball->BeginConstruction();
    ball->SetTag("Player");
    ball->SetLayer(Layers::NameToLayer("Player"));
    auto* body = ball->AddComponent<Rigidbody2D>();
    // A kinematic body is not pushed around by gravity or forces; its movement is left to code.
    body->SetBodyType(Rigidbody2D::BodyType::Kinematic);
    ball->AddComponent<BoxCollider2D>()->SetSize({0.9f, 0.9f});
    ball->AddComponent<SpriteRenderer>()->SetSprite("Sprites/Demo/ball");
    Player* p = ball->AddComponent<Player>();
    ball->EndConstruction();
    return p;
}

// "InitializeScene": the persistent objects of start-up, then the scene changer, which moves to
// its start flow when it starts.
void BuildInitializeScene() {
    // Comes first because ChooseStage and the cutscene settings below write to GameData, which has
    // to exist by then.
    GameStartup::CreatePersistentObjects();
    SoundManager::CreatePersistent();
    // Building this scene again keeps the existing UIManager, so the title setting is decided only
    // the first time.
    if (!UIManager::Instance()) {
        GameObject* ui = GameObject::Create("UIManager");
        GameObject::DontDestroyOnLoad(ui);
        ui->BeginConstruction();
        ui->AddComponent<UIManager>()->titleAtStart = !PendingStart();
        ui->EndConstruction();
    }
    // The pending choice is applied only while a new scene changer is being made; when one exists
    // already, GameData is left alone.
    if (!SceneChanger::Instance()) {
        GameObject* object = GameObject::Create("SceneChanger");
        GameObject::DontDestroyOnLoad(object);
        auto* changer = object->AddComponent<SceneChanger>();
        // The variable stays in scope for the else branches. The cutscene is tested first because
        // such a choice also carries a stage, which would otherwise win.
        if (const auto& start = PendingStart(); start && start->cutscene > 0) {
            GameScene::ChooseStage(*start);
            if (GameData* data = GameData::Instance()) {
                data->CurrentCutsceneIndex = start->cutscene;
                data->IsGoToNextLevelAfterCutscene = false;
                // Every cutscene but the ending may be skipped when started this way.
                data->IsCutsceneSkippable = start->cutscene != CutsceneExecuter::EndingCutscene;
            }
            changer->startScene = SceneChanger::SceneFlow::Cutscene;
        } else if (start) {
            GameScene::ChooseStage(*start);
            changer->startScene = SceneChanger::SceneFlow::Game;
        } else {
            changer->startScene = SceneChanger::SceneFlow::Logo;
        }
    }
}

}  // namespace

// `out` is written only after every check has passed, so a failed parse leaves the caller's choice
// unchanged.
bool GameScene::ParseStage(const std::string& text, StartChoice& out, std::string* error) {
    // Lets each check report and return in one statement; the caller may pass a null error to get
    // just the verdict.
    auto fail = [&](const std::string& why) {
        if (error) *error = "--stage " + text + ": " + why;
        return false;
    };
    size_t colon = text.find(':');
    if (colon == std::string::npos) return fail("expected W:S, e.g. 1:1");
    int world = 0, stage = 0;
    try {
        size_t used = 0;
        world = std::stoi(text.substr(0, colon), &used);
        // stoi stops at the first character it cannot use and reports how many it took. For "1x:2"
        // it reads 1 and takes one character, but the colon is at index 2, so the text is refused
        // rather than read as world 1.
        if (used != colon) return fail("the world is not a number");
        std::string s = text.substr(colon + 1);
        stage = std::stoi(s, &used);
        if (used != s.size()) return fail("the stage is not a number");
    } catch (const std::exception&) {
        // stoi throws when there are no digits or the number does not fit an int, so ":3" and "1:"
        // both end here.
        return fail("expected two numbers W:S");
    }
    if (world < 1 || world > 10) return fail("the world must be 1..10");
    // The bonus arena's number lies outside 0..5 and is let in separately; 6 and 7 are refused.
    if ((stage < 0 || stage > 5) && stage != static_cast<int>(StageType::Bonus))
        return fail("the stage must be 0 (tutorial), 1..3 (acts), 4 (boss), 5 (adventure) or 8 (bonus arena)");
    // "2:0" passes both range checks and is refused only here.
    if (stage == 0 && world != 1) return fail("only world 1 has a tutorial");
    // Replaces the whole choice, so a cutscene set in it earlier goes back to 0.
    out = {world, stage};
    return true;
}

bool GameScene::StageHasMaps(const StartChoice& choice, std::string* error) {
    // The folders are only listed: loading the adventure would draw its map order from the
    // random source before the run starts.
    std::vector<int> stages{choice.stage};
    if (choice.stage == 5) stages = {1, 2, 3, 5};  // the adventure draws from the acts and the extra maps
    // One folder with content is enough. For 2:5 the folders of stages 1, 2, 3 and 5 of world 2
    // are tried in turn, and the first hit ends the search.
    for (int stage : stages)
        if (!Resources::ListFolder(MapLibrary::StageFolder(choice.world, stage)).empty()) return true;
    if (error)
        *error = "--stage " + std::to_string(choice.world) + ":" + std::to_string(choice.stage) + ": no map to play in " +
                 (Resources::Root() / MapLibrary::StageFolder(choice.world, stages.front())).string() +
                 (stages.size() > 1 ? " nor the other stage folders of the world" : "");
    return false;
}

void GameScene::ChooseStage(const StartChoice& choice) {
    GameData* data = GameData::Instance();
    if (!HAMROLL_ENSURE(data, "stage chosen before GameData is made")) return;
    data->CurrentWorld = static_cast<WorldType>(choice.world);
    // The tutorial is stored as act 1 with this flag set: stage 0 gives IsTutorial true and
    // CurrentStage 1. CurrentStage alone therefore cannot tell it from the first act.
    data->IsTutorial = choice.stage == 0;
    data->CurrentStage = static_cast<StageType>(choice.stage == 0 ? 1 : choice.stage);
    // The act menu's job: the world's star-bonus seconds (the tutorial clears it at the run's start).
    if (const MapSelectResourceLibrary* worlds = data->MapResourceLibrary)
        data->CurrentActTimeLimit = worlds->GetStarBonusTime(data->CurrentWorld);
}

// Lookups by name depend on this having run: the plain ball asks for "Player", and the stage
// builder tests for "Ground" to decide where a map object belongs.
void GameScene::DefineLayers() {
    // Named physics layers of the game; 0..7 belong to the engine.
    Layers::Define(8, "Player");
    Layers::Define(9, "Ground");
    Layers::Define(10, "Floor");
    Layers::Define(11, "Monster");
    Layers::Define(12, "Object");
}

// Has to run before a template or map that names one of these kinds is turned into objects.
void GameScene::RegisterComponents() {
    DefineLayers();
    RenderSystem::RegisterComponents();
    PhysicsComponents::Register();
    Animator::RegisterComponent();
    ObjectComponents::Register();
    Player::RegisterComponent();
    EffectManager::RegisterComponents();
    MonsterComponents::Register();
    ComponentRegistry::Register<MonsterBase>();  // the drones of the boss's hatches are plain monster bodies
    BossComponents::Register();
    ComponentRegistry::Register<StatusManager>();
    ComponentRegistry::Register<StatusTimeChecker>();
    // Kinds only authored data names: localised texts, fonts, start-up settings, map layers.
    RegisterDataComponents();
    ComponentRegistry::Register<InitializeSettings>();
    ComponentRegistry::Register<TilemapSaveManager>();
}

int GameScene::LoadTemplates() { return Templates::LoadFolder("Templates"); }

GameCtrl* GameScene::Build() {
    Camera::CreateMain();
    // Created without a picture; the stage builder gives it the world's backdrop when a stage
    // begins.
    SpriteRenderer* background = MapTiles::CreateRoomSprite("Background", nullptr, "Background", 0);

    GameObject* grid = GameObject::Create("Grid");
    Tilemap* back = MapTiles::CreateLayer("Background", &grid->transform(), "Background", 10, false);
    Tilemap* main = MapTiles::CreateLayer("Main", &grid->transform(), "Tilemap", 0, true);
    Tilemap* front = MapTiles::CreateLayer("Foreground", &grid->transform(), "Foreground", 0, false);
    SpriteRenderer* light = MapTiles::CreateRoomSprite("LightLayer", "Sprites/Objects/LightLayer", "Foreground", 100);
    // Invisible until the stage builder sets the world's tint, so nothing is washed over the map
    // before that.
    light->SetColor(Color::Clear());
    // The stage builder destroys this node's children at each map change, so nothing that should
    // outlive a map belongs under it.
    GameObject* objects = GameObject::Create("Objects");

    GameObject* status = GameObject::Create("Status");
    auto* checker = status->AddComponent<StatusTimeChecker>();
    auto* stat = status->AddComponent<StatusManager>();
    // The stage builder reaches the clock through the StatusManager, so without this link pausing
    // would stop only the bonus countdown.
    stat->SetTimeChecker(checker);

    Player* player = CreatePlayer();
    auto* effects = GameObject::Create("EffectManager")->AddComponent<EffectManager>();
    auto* bullets = GameObject::Create("BulletPool")->AddComponent<BulletPool>();
    auto* boss = GameObject::Create("BossBattleManager")->AddComponent<BossBattleManager>();
    auto* guide = GameObject::Create("TutorialGuide")->AddComponent<TutorialGuide>();

    GameObject* builder = GameObject::Create("MapManager");
    // The layers and references are set before EndConstruction, so the builder is complete by the
    // time its construction closes.
    builder->BeginConstruction();
    auto* map = builder->AddComponent<MapManager>();
    map->SetTilemapLayer(MapManager::LayerType::Background, back);
    map->SetTilemapLayer(MapManager::LayerType::Main, main);
    map->SetTilemapLayer(MapManager::LayerType::Foreground, front);
    map->SetBackground(background);
    map->SetLightLayer(light);
    map->SetObjectsNode(&objects->transform());
    map->SetPlayer(player);
    builder->EndConstruction();

    GameObject* ctrlObject = GameObject::Create("GameCtrl");
    // All references must be in place before EndConstruction, because HasRun is asked directly
    // after it and a run needs them.
    ctrlObject->BeginConstruction();
    auto* ctrl = ctrlObject->AddComponent<GameCtrl>();
    ctrl->SetStatusManager(stat);
    ctrl->SetPlayer(player);
    ctrl->SetMapManager(map);
    ctrl->SetEffectManager(effects);
    ctrl->SetBulletPool(bullets);
    ctrl->SetBossBattleManager(boss);
    ctrl->SetTutorialGuide(guide);
    ctrlObject->EndConstruction();
    // A run that did not start gives null, but the objects built above remain in the scene.
    return ctrl->HasRun() ? ctrl : nullptr;
}

const char* GameScene::FirstScene(const std::optional<StartChoice>& start) {
    return start ? GameStartup::SceneName : LoadingScreen::SceneName;
}

void GameScene::RegisterScenes(std::optional<StartChoice> start) {
    // Set before the builders are registered, so none can be built with an older choice. Passing
    // no choice clears an earlier one.
    PendingStart() = start;
    SceneManager::Register(GameStartup::SceneName, [] { BuildInitializeScene(); });
    // The lambda drops the controller that Build returns; other code gets it from
    // GameCtrl::Current.
    SceneManager::Register(SceneName, [] { Build(); });
    IntroScenes::Register();
}

}  // namespace hamroll
