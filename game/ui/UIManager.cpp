/*
 * Owns the root of the interface: makes the title, global, game and popup parts from templates,
 * switches between them and keeps their canvases scaled to the screen. Awake registers the
 * component types, then builds the parts and connects the save's messages and the local ads to
 * them; OnDestroy undoes those connections. The menu is made later, by the first MainUI call. Code
 * elsewhere reaches the parts through Instance, and the run's controllers through the hooks
 * registered at the end, so both have to cope with a root or part that is not there.
 */
#include "game/ui/UIManager.h"


#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIComponents.h"
#include "game/core/GameData.h"
#include "game/core/RunParts.h"
#include "game/data/DataComponents.h"
#include "game/player/CameraAutoResizer.h"
#include "game/save/ISavePopup.h"
#include "game/save/SaveData.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/MenuUIManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/TitleScreen.h"
#include "game/ui/UIAdRewardPopup.h"
#include "game/ui/UIBossBattle.h"
#include "game/ui/UILocalAd.h"
#include "engine/services/LocalAdService.h"
#include "game/ui/UIDefaultPopup.h"
#include "game/ui/UIControlSelectPopup.h"
#include "game/ui/UIDialoguePanel.h"
#include "game/ui/UITutorialGuide.h"
#include "game/ui/UIEndingButton.h"
#include "game/ui/RegenerationCounter.h"
#include "game/ui/UIStageSelect.h"
#include "game/ui/UIGameControlPanel.h"
#include "game/ui/UIGameOverPopup.h"
#include "game/ui/UIGameStartPanel.h"
#include "game/ui/UIPausePopup.h"
#include "game/ui/UIStageClearDance.h"
#include "game/ui/UIStageClearPopup.h"
#include "game/ui/UIGlobalUsedButtonPanel.h"
#include "game/ui/UIHamsterPanel.h"
#include "game/ui/UILoading.h"
#include "game/ui/UINewHamsterPanel.h"
#include "game/ui/UIScoreCalculatorPanel.h"
#include "game/ui/UIServiceBoardPopup.h"
#include "game/ui/UIMessagePopup.h"
#include "game/ui/SceneTransition.h"
#include "game/ui/UIStatusPanel.h"
#include "game/ui/UIDebugMode.h"
#include "game/ui/UIKeyBindingPopup.h"
#include "game/ui/UIOptionPopup.h"
#include "game/ui/UISimplifiedOption.h"

namespace hamroll {

namespace {
// Set by the first root to wake and cleared by that same root.
UIManager* gInstance = nullptr;

// The save manager's messages, shown by the popup layer.
class PopupLayerSavePopup : public ISavePopup {
public:
    void ShowDefaultPopup(const std::string& detail, const std::string& confirm, std::function<void()> confirmCall,
                          const std::string& cancel, std::function<void()> cancelCall) override {
        // Just one branch runs, so the callbacks are moved a single time.
        if (PopupManager* p = Layer()) p->ShowDefaultPopup(detail, confirm, std::move(confirmCall), cancel, std::move(cancelCall));
        else fallback_.ShowDefaultPopup(detail, confirm, std::move(confirmCall), cancel, std::move(cancelCall));
    }
    void ShowWaitPopup(const std::string& detail, bool showLoadingSpinner) override {
        if (PopupManager* p = Layer()) p->ShowWaitPopup(detail, showLoadingSpinner);
        else fallback_.ShowWaitPopup(detail, showLoadingSpinner);
    }

private:
    // Looked up for each message instead of stored, so a message that comes when the root is gone
    // goes to the fallback and not to a dead layer.
    static PopupManager* Layer() {
        UIManager* ui = UIManager::Instance();
        return ui ? ui->Popup() : nullptr;
    }
    LogSavePopup fallback_;
};

// One part from its template, or (with one log line) a bare object carrying the part's
// component when the template is missing. A part made asleep wakes when first switched on.
template <class T> T* MakePart(const char* templateName, Transform* parent, int sortingOrder, bool asleep = false) {
    GameObject* object = nullptr;
    if (const ObjectTemplate* t = Templates::Get(templateName)) {
        if (!asleep) {
            object = Templates::Instantiate(*t, parent);
        } else {
            // Works on a copy, because changing the stored template would make every later object
            // from it start switched off as well.
            ObjectTemplate inactive = *t;
            inactive.data["active"] = false;
            object = Templates::Instantiate(inactive, parent);
        }
    }
    // The sorting order passed in is used only here; a part made from its template keeps the one
    // authored there.
    if (!object) {
        Log::Error("ui: template \"", templateName, "\" not found; that part of the interface is left empty");
        object = GameObject::Create(templateName, parent);
        object->BeginConstruction();
        object->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
        object->AddComponent<T>();
        object->EndConstruction();
    }
    // A template whose root object lacks the component gets one added, so callers receive a part
    // in every case.
    T* part = object->GetComponent<T>();
    if (!part) part = object->AddComponent<T>();
    return part;
}

// Finds the canvas whose scaling ApplyScale controls. The global part names its own; for the
// others the part's own object comes before its children. Null is accepted, so parts not made yet
// can be passed in.
Canvas* ScalerOf(Component* part) {
    if (!part) return nullptr;
    if (auto* g = dynamic_cast<GlobalUIManager*>(part)) return g->Scaler();
    if (auto* c = part->GetComponent<Canvas>()) return c;
    return part->gameObject().GetComponentInChildren<Canvas>(true);
}
}  // namespace

// A surplus root that is destroyed must not clear the pointer to the working one, hence the
// comparison here and in OnDestroy.
UIManager::~UIManager() {
    if (gInstance == this) gInstance = nullptr;
}

UIManager* UIManager::Instance() { return gInstance; }
TitleScreen* UIManager::Title() const { return title_.Get(); }
// Can return null even after Awake: while the menu is being made, or once the root is being
// destroyed.
MenuUIManager* UIManager::MainUI() {
    // The menu is the biggest part by far and a run started into a stage may never show it:
    // it is made when first asked for (never while it is being made, nor once the root is gone).
    if (!mainUI_ && !makingMainUI_ && gInstance == this && !gameObject().IsDestroyPending()) {
        // Parts waking inside the menu may ask for the menu again, as UICharacterSelectPanel does
        // when a hamster is chosen. With the flag set they get null instead of starting a second
        // menu.
        makingMainUI_ = true;
        MenuUIManager* menu = MakePart<MenuUIManager>(MainMenuTemplate, &transform(), ScreenSortingOrder);
        mainUI_ = menu;
        makingMainUI_ = false;
        // Starts hidden, since asking for the menu is not the same as showing it; ToggleActive
        // switches it on.
        menu->SetActive(false);
        // Awake gathered its canvases before this menu existed, so its canvas is added here.
        // Applying the scale to all of them again just repeats the same values for the others.
        if (Canvas* c = ScalerOf(menu)) {
            scaleApply_.emplace_back(c);
            ApplyScale();
        }
    }
    return mainUI_.Get();
}
GameUIManager* UIManager::GameUI() const { return gameUI_.Get(); }
PopupManager* UIManager::Popup() const { return popupManager_.Get(); }
GlobalUIManager* UIManager::Global() const { return global_.Get(); }

// Has to run before the first part is made from a template, which is why Awake calls it ahead of
// MakePart. UISelectCarousel is left out because it has pure virtual methods and cannot be
// created; its two concrete panels are listed instead.
void UIManager::RegisterComponents() {
    ui::RegisterComponents();
    RegisterDataComponents();
    ComponentRegistry::Register<TitleScreen>();
    ComponentRegistry::Register<MenuUIManager>();
    ComponentRegistry::Register<UIMenuTutorial>();
    ComponentRegistry::Register<UIMenuTutorialMask>();
    ComponentRegistry::Register<UIDialoguePanel>();
    ComponentRegistry::Register<UITutorialGuide>();
    ComponentRegistry::Register<UIControlSelectPopup>();
    ComponentRegistry::Register<UIMenuBackground>();
    ComponentRegistry::Register<UITopMenu>();
    ComponentRegistry::Register<UIMenuButtons>();
    ComponentRegistry::Register<UIMenuButtonElement>();
    ComponentRegistry::Register<UIMenuPanel>();
    ComponentRegistry::Register<UIGaugeElement>();
    ComponentRegistry::Register<UICharacterSelectIconController>();
    ComponentRegistry::Register<UICharacterSelectElement>();
    ComponentRegistry::Register<UIBallSelectElement>();
    ComponentRegistry::Register<UICharacterSelectPanel>();
    ComponentRegistry::Register<UIBallSelectPanel>();
    ComponentRegistry::Register<UIHamsterPanel>();
    ComponentRegistry::Register<UINewHamsterPopup>();
    ComponentRegistry::Register<UIGachaMovie>();
    ComponentRegistry::Register<UIShopNewHamster>();
    ComponentRegistry::Register<UIShopItem>();
    ComponentRegistry::Register<UIShopItemList>();
    ComponentRegistry::Register<UINewHamsterPanel>();
    ComponentRegistry::Register<UIScoreCalculatorPanel>();
    ComponentRegistry::Register<UIServiceBoardPopup>();
    ComponentRegistry::Register<UIEndingButton>();
    ComponentRegistry::Register<UIStageSelectPanel>();
    ComponentRegistry::Register<UIStageSelectElement>();
    ComponentRegistry::Register<UIStageSelectButton>();
    ComponentRegistry::Register<UIActSelectPopup>();
    ComponentRegistry::Register<UIActSelectButton>();
    ComponentRegistry::Register<UITutorialButton>();
    ComponentRegistry::Register<UIAdventureModePopup>();
    ComponentRegistry::Register<UIItemInventory>();
    ComponentRegistry::Register<UIItemSlot>();
    ComponentRegistry::Register<UIOptionPopup>();
    ComponentRegistry::Register<UISimplifiedOption>();
    ComponentRegistry::Register<UIKeyBindingPopup>();
    ComponentRegistry::Register<UIDebugMode>();
    ComponentRegistry::Register<GameUIManager>();
    ComponentRegistry::Register<UIGameStartPanel>();
    ComponentRegistry::Register<UIStatusPanel>();
    ComponentRegistry::Register<UIGameControlPanel>();
    ComponentRegistry::Register<UIBossBattle>();
    ComponentRegistry::Register<UIBossAppearCutscene>();
    ComponentRegistry::Register<RegenerationCounter>();
    ComponentRegistry::Register<UIPausePopup>();
    ComponentRegistry::Register<UIGameOverPopup>();
    ComponentRegistry::Register<UIStageClearPopup>();
    ComponentRegistry::Register<UIStageClearDance>();
    ComponentRegistry::Register<GlobalUIManager>();
    ComponentRegistry::Register<PopupManager>();
    ComponentRegistry::Register<UIDefaultPopup>();
    ComponentRegistry::Register<UIMessagePopup>();
    ComponentRegistry::Register<UIGlobalUsedButtonPanel>();
    ComponentRegistry::Register<UILoading>();
    ComponentRegistry::Register<UIAdRewardPopup>();
    ComponentRegistry::Register<UILocalAd>();
}

// Returns 0 to scale by width and 1 to scale by height. For an aspect of 16:9, a 1280 x 960 screen
// gives 1.33 / 1.78 = 0.75, so width decides; 2560 x 1080 gives about 1.33, so height does. An
// equal shape, or a height or aspect of zero or less, gives 1.
float UIManager::MatchFor(int screenWidth, int screenHeight, float aspect) {
    if (screenHeight <= 0 || aspect <= 0) return 1;
    float ratio = (static_cast<float>(screenWidth) / static_cast<float>(screenHeight)) / aspect;
    return ratio < 1 ? 0.0f : 1.0f;
}

void UIManager::ApplyScale() {
    // Noted before the work, so LateUpdate stays quiet until the next size change.
    seenScreenChanges_ = Screen::sizeChangeCount();
    float match = MatchFor(Screen::width(), Screen::height(), targetAspect);
    // The list holds references, and a canvas destroyed since it was added is passed over.
    for (const Ref<Canvas>& c : scaleApply_)
        if (Canvas* canvas = c.Get()) {
            canvas->SetScreenMatchMode(Canvas::ScreenMatchMode::MatchWidthOrHeight);
            canvas->SetMatchWidthOrHeight(match);
        }
}

void UIManager::Awake() {
    // A second root stops here with isInstance_ still false: it makes no parts, and its LateUpdate
    // and OnDestroy do nothing.
    if (gInstance) return;
    gInstance = this;
    isInstance_ = true;
    RegisterComponents();
    // The popup template stands for the whole folder: if it is known already, the folder is not
    // indexed again.
    if (!Templates::Get(PopupTemplate)) Templates::IndexFolder("UI");
    // When the game does not open on the title, the title is made asleep and wakes only if
    // ToggleActive shows it later.
    title_ = MakePart<TitleScreen>(TitleTemplate, &transform(), ScreenSortingOrder, !titleAtStart);
    global_ = MakePart<GlobalUIManager>(GlobalTemplate, &transform(), GlobalSortingOrder);
    gameUI_ = MakePart<GameUIManager>(GameTemplate, &transform(), ScreenSortingOrder);
    popupManager_ = MakePart<PopupManager>(PopupTemplate, &transform(), PopupSortingOrder);
    // With the local ad service the ads are ours to draw.
    if (auto* ads = dynamic_cast<LocalAdService*>(&AdServices::Service())) {
        localAd_ = MakePart<UILocalAd>(LocalAdTemplate, &transform(), UILocalAd::SortingOrder);
        // Hidden until the service asks for an ad and the presenter below opens it.
        localAd_->gameObject().SetActive(false);
        // Captures a reference and not a plain pointer, so a request that comes after the board is
        // destroyed does nothing.
        ads->SetPresenter([ad = localAd_] {
            if (UILocalAd* a = ad.Get()) a->Open();
        });
    }
    // Emptied first, because a part waking above may have called MainUI, which has then added the
    // menu's canvas already.
    scaleApply_.clear();
    // Uses MadeMainUI, so gathering the canvases does not itself create the menu.
    for (Component* part : std::initializer_list<Component*>{MadeMainUI(), GameUI(), Popup(), Global(), Title(), LocalAd()})
        if (Canvas* c = ScalerOf(part)) scaleApply_.emplace_back(c);
    // Title and game both start hidden, and ToggleActive picks one; the global and popup layers
    // stay on.
    if (TitleScreen* t = Title()) t->gameObject().SetActive(false);
    if (GameUIManager* g = GameUI()) g->SetActive(false);
    ApplyScale();
    if (CameraAutoResizer* cam = GlobalUIManager::CurrentCamera()) cam->Refresh();
    // Ownership of the adapter passes to the save. It holds no pointer to this root and finds the
    // popup layer at each message.
    if (GameData* data = GameData::Instance(); data && data->Save()) data->Save()->SetPopup(std::make_unique<PopupLayerSavePopup>());
}

void UIManager::LateUpdate() {
    // Comparing a counter each frame is cheap; the canvases are touched only when the screen size
    // has changed.
    if (isInstance_ && seenScreenChanges_ != Screen::sizeChangeCount()) ApplyScale();
}

// The instance pointer goes first, so anything called during the rest already sees no interface.
// The save's popup and the ad presenter are then taken away, since both lead to parts that are
// going.
void UIManager::OnDestroy() {
    if (gInstance != this) return;
    gInstance = nullptr;
    if (GameData* data = GameData::Instance(); data && data->Save()) data->Save()->SetPopup(nullptr);
    if (localAd_)
        if (auto* ads = dynamic_cast<LocalAdService*>(&AdServices::Service())) ads->SetPresenter({});
}

// Switches the interface to the part for the given flow. Popups and an open dialogue line are
// closed first, whatever the flow, so they cannot stay over the next screen.
void UIManager::ToggleActive(SceneChanger::SceneFlow flow) {
    if (PopupManager* p = Popup()) p->CloseAll();
    // A line left open on the screen before does not follow into the next one.
    if (GlobalUIManager* g = Global(); g && g->Dialogue()) g->Dialogue()->Hide();
    GameUIManager* game = GameUI();
    // Leaving for another part needs no menu made only to be switched off.
    MenuUIManager* menu = flow == SceneChanger::SceneFlow::MainMenu ? MainUI() : MadeMainUI();
    auto setTitle = [&](bool on) {
        if (TitleScreen* t = Title()) t->gameObject().SetActive(on);
    };
    switch (flow) {
        // StartInitialize comes last, when the game part is active and the menu and title are off.
        // The menu case below keeps the same order.
        case SceneChanger::SceneFlow::Game:
            if (game) game->SetActive(true);
            if (menu) menu->SetActive(false);
            setTitle(false);
            if (game) game->StartInitialize();
            break;
        case SceneChanger::SceneFlow::MainMenu:
            if (game) game->SetActive(false);
            if (menu) menu->SetActive(true);
            setTitle(false);
            if (menu) menu->StartInitialize();
            break;
        case SceneChanger::SceneFlow::Title:
            if (game) game->SetActive(false);
            if (menu) menu->SetActive(false);
            setTitle(true);
            break;
        // These flows draw their own picture, so game, menu and title are all hidden.
        case SceneChanger::SceneFlow::Cutscene:
        case SceneChanger::SceneFlow::Logo:
            if (game) game->SetActive(false);
            if (menu) menu->SetActive(false);
            setTitle(false);
            break;
    }
}

// Works without a root too: then only the event system's answer counts. With one, an open popup or
// a back press already taken by the popup layer also keeps the input from the game.
bool UIManager::IsInputTaken() {
    if (EventSystem::inputUsedThisFrame()) return true;
    UIManager* ui = Instance();
    PopupManager* popups = ui ? ui->Popup() : nullptr;
    return popups && (popups->IsPopupOpened() || popups->BackTaken());
}

bool UIManager::IsMenuTutorialActive() const {
    // Asks for the menu only if it exists; a mere question must not build the biggest part.
    MenuUIManager* menu = MadeMainUI();
    UIMenuTutorial* t = menu ? menu->Tutorial() : nullptr;
    return t && t->IsActive();
}

namespace {
// The run's controllers in core/ reach the interface's panels, camera and transition through
// these answers.
void Transition(SceneTransition::TransitionEvent ev) {
    // Without a transition object the fade is skipped.
    if (SceneTransition* t = GlobalUIManager::CurrentTransition()) t->SetTransitionAnimator(ev);
}
// The hooks capture nothing and look up their panel when called, so they can be registered before
// any panel exists and keep working when one is replaced.
RunInterface::Hooks RunAnswers() {
    RunInterface::Hooks h;
    h.controlPaused = [] {
        UIGameControlPanel* control = GameUIManager::CurrentControl();
        // With no control panel the answer is "not paused".
        return control && control->IsPause();
    };
    h.showBossGauge = [] {
        if (UIBossBattle* gauge = GameUIManager::CurrentBoss()) gauge->ShowGauge(false);
    };
    h.hideBossGauge = [] {
        if (UIBossBattle* gauge = GameUIManager::CurrentBoss()) gauge->HideGauge();
    };
    h.refreshCamera = [] {
        if (CameraAutoResizer* cam = GlobalUIManager::CurrentCamera()) cam->Refresh();
    };
    h.fadeOut = [] { Transition(SceneTransition::TransitionEvent::COLOR_FADE_OUT); };
    h.fadeIn = [] { Transition(SceneTransition::TransitionEvent::COLOR_FADE_IN); };
    // Lets a controller change the visible part without knowing the root; without a root the
    // request is dropped.
    h.showPartOf = [](SceneChanger::SceneFlow flow) {
        if (UIManager* ui = UIManager::Instance()) ui->ToggleActive(flow);
    };
    h.refreshStatus = [] {
        if (UIStatusPanel* status = GameUIManager::CurrentStatus()) status->Refresh();
    };
    h.showBonusTime = [](int seconds) {
        if (UIStatusPanel* status = GameUIManager::CurrentStatus()) status->SetBonusTime(seconds);
    };
    h.showElapsedTime = [](int seconds) {
        if (UIStatusPanel* status = GameUIManager::CurrentStatus()) status->SetElapsedTime(seconds);
    };
    return h;
}
// Registers the hooks during static initialisation, before any root wakes. The comma expression
// drops the call's result and yields true, which gives the constant a value; its initialiser is
// the only thing that makes the call.
const bool kRunAnswered = (RunInterface::Register(RunAnswers()), true);
}  // namespace

}  // namespace hamroll
