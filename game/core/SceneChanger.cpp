/*
 * Runs scene changes and stage restarts as timed sequences. The public calls record the request in
 * the members and start ChangeScene or Restart, which then drive the fade, the loading and the
 * interface through RunInterface. The latest sequence is held in one handle.
 */
#include "game/core/SceneChanger.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/GameCtrl.h"
#include "game/core/RunParts.h"

namespace hamroll {

namespace {
SceneChanger* gInstance = nullptr;
}  // namespace

SceneChanger::~SceneChanger() {
    // Another instance may be the registered one, so only its own entry is cleared.
    if (gInstance == this) gInstance = nullptr;
}

SceneChanger* SceneChanger::Instance() {
    if (!gInstance) gInstance = GameObject::FindObjectOfType<SceneChanger>(true);
    return gInstance;
}

const std::array<std::string, 5>& SceneChanger::moveScene() {
    // The main menu and the title share a scene; ShowPartOf is what tells them apart after
    // loading.
    static const std::array<std::string, 5> names{"GameScene", "MenuScene", "MovieScene", "MenuScene", "LogoScene"};
    return names;
}

const std::string& SceneChanger::SceneName(SceneFlow flow) {
    int i = static_cast<int>(flow);
    // A value outside the enum falls back to the first name, so 7 gives "GameScene".
    return moveScene()[i >= 0 && i < 5 ? i : 0];
}

void SceneChanger::Awake() {
    if (!gInstance) gInstance = this;
}

void SceneChanger::OnDestroy() {
    if (gInstance == this) gInstance = nullptr;
}

void SceneChanger::Start() {
    isDuringMoveScene_ = true;
    currentFlow_ = startScene;
    task_ = StartSequence(ChangeScene(startScene, {}, false));
}

void SceneChanger::MoveScene(SceneFlow scene, std::function<void()> callback) {
    Log::Error("MOVESCENECALLED");
    // Set at the request, so CurrentScene already names the target while the old scene is still
    // fading out.
    currentFlow_ = scene;
    isDuringMoveScene_ = true;
    task_ = StartSequence(ChangeScene(scene, std::move(callback), true));
}

void SceneChanger::MoveSceneWithoutTransitionEffect(SceneFlow scene) {
    Log::Error("MOVESCENECALLED");
    currentFlow_ = scene;
    isDuringMoveScene_ = true;
    task_ = StartSequence(ChangeScene(scene, {}, false));
}

void SceneChanger::RestartStage() {
    isDuringMoveScene_ = true;
    StartRestartSequence();
}

void SceneChanger::StartRestartSequence() { task_ = StartSequence(Restart()); }

Sequence SceneChanger::ChangeScene(SceneFlow scene, std::function<void()> callback, bool withTransition) {
    Log::Error("MOVESCENEASYNC");
    if (withTransition) {
        Log::Error("TRANSITIONSTART");
        RunInterface::FadeOut();
        // Real time, so the wait also ends when the game is frozen at time scale 0.
        co_await WaitRealtime(1.0f);
        Log::Error("TEST0");
        SceneManager::LoadScene(BlankScene);
        co_await WaitRealtime(1.0f);
    }
    // With the transition, the blank scene has replaced the old one by now, so what only the old
    // one used can be released.
    Resources::ReleaseUnused();
    std::shared_ptr<AsyncOperation> loading = SceneManager::LoadSceneAsync(SceneName(scene));
    while (loading && !loading->isDone) co_await WaitEndOfFrame();
    // The change may have begun in a frozen stage; the new scene must run at normal speed.
    Time::SetTimeScale(1);
    // Cleared before the callback, so a change that the callback starts keeps its own flag set.
    isDuringMoveScene_ = false;
    RunInterface::RefreshCamera();
    RunInterface::ShowPartOf(scene);
    if (withTransition) {
        co_await WaitSeconds(0.3f);
        RunInterface::FadeIn();
    }
    if (callback) callback();
}

Sequence SceneChanger::Restart() {
    Time::SetTimeScale(0);
    RunInterface::FadeOut();
    co_await WaitRealtime(1.0f);
    // The time scale is 0 during both waits, which is why they count real time.
    co_await WaitRealtime(1.0f);
    Time::SetTimeScale(1);
    if (GameCtrl* ctrl = GameCtrl::Current()) ctrl->GameInitialize();
    RunInterface::ShowPartOf(SceneFlow::Game);
    RunInterface::FadeIn();
}

}  // namespace hamroll
