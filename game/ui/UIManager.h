#pragma once
// The root of the whole interface, created once at start-up and kept across scene changes. It
// holds the global layer (camera fitter, fade, transition) and the in-game part; the title, the
// main-menu part and the popup manager join later. When the scene flow has entered a scene,
// ToggleActive shows the part that belongs to it.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/SceneChanger.h"

namespace hamroll {

class GameUIManager;
class GlobalUIManager;

class UIManager : public Component {
    HAMROLL_COMPONENT(UIManager)
public:
    ~UIManager() override;

    // The single instance; null before the first UIManager wakes and after it is gone.
    static UIManager* Instance();

    GameUIManager* GameUI() const;
    GlobalUIManager* Global() const;

    // Shows the interface of the flow just entered: the in-game part for Game (initialised
    // again, also after a restart), nothing of it for the others.
    void ToggleActive(SceneChanger::SceneFlow flow);

    // A second UIManager does nothing. The first becomes Instance and builds its parts as
    // children (global layer first, then the in-game part, left inactive).
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<GameUIManager> gameUI;
    Ref<GlobalUIManager> global;
};

}  // namespace hamroll
