#pragma once
// Moves the game between its scenes. Every change is one timed sequence: cover the screen with
// the colour fade, pass through "BlankScene" so the old scene's resources can be released, load
// the new scene in the background, switch the interface to the new flow and uncover the screen.
// It also restarts the current stage in place, without loading a scene. One persistent object
// made at start-up; it runs the change to its start flow when it starts.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace hamroll {

class SceneChanger : public Component {
    HAMROLL_COMPONENT(SceneChanger)
public:
    enum class SceneFlow : int { Game = 0, MainMenu = 1, Cutscene = 2, Title = 3, Logo = 4 };
    static constexpr const char* BlankScene = "BlankScene";

    ~SceneChanger() override;

    // The single instance; when not yet known, the first SceneChanger among the loaded objects.
    static SceneChanger* Instance();

    // The scene loaded for each flow, in SceneFlow order.
    static const std::array<std::string, 5>& moveScene();
    static const std::string& SceneName(SceneFlow flow);

    SceneFlow CurrentScene() const { return currentFlow_; }
    // A change or restart is under way. Menu buttons ignore clicks while it is true; the
    // changer itself does not refuse a second request.
    bool IsDuringMoveScene() const { return isDuringMoveScene_; }

    // Changes to `scene` behind the colour fade; `callback` (may be empty) runs once the new
    // scene is shown, 0.3 s after it has loaded.
    void MoveScene(SceneFlow scene, std::function<void()> callback = {});
    // The same without the fade and without a callback.
    void MoveSceneWithoutTransitionEffect(SceneFlow scene);
    // Rebuilds the current stage in place: freeze, fade out, 2 s of real time, GameInitialize,
    // fade in.
    void RestartStage();
    // The stage controller's restart starts the same sequence after setting the flag itself.
    void SetDuringMoveScene(bool value) { isDuringMoveScene_ = value; }
    void StartRestartSequence();

    // The first flow after start-up (authored; Logo shows the intro before the title).
    SceneFlow startScene = SceneFlow::Logo;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Sequence ChangeScene(SceneFlow scene, std::function<void()> callback, bool withTransition);
    Sequence Restart();

    SceneFlow currentFlow_ = SceneFlow::Logo;
    bool isDuringMoveScene_ = false;
    SequenceHandle task_;
};

}  // namespace hamroll
