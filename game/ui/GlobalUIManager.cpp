/*
 * Holds the interface parts shared across scenes and builds those that are missing. Awake runs the
 * work: it makes the camera fitter, fade and transition when no one supplied them, then looks up
 * the authored canvas and its children by path. The static Current functions go through the
 * UIManager instance on every call, so callers get null instead of a stale pointer when there is
 * no interface root. A damage handler is also registered during static initialisation, which links
 * the ball's hits to the fade.
 */
#include "game/ui/GlobalUIManager.h"

#include "engine/anim/Animator.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Layout.h"
#include "game/player/CameraAutoResizer.h"
#include "game/player/PlayerFeedback.h"
#include "game/ui/Fade.h"
#include "game/ui/SceneTransition.h"
#include "game/ui/UIDialoguePanel.h"
#include "game/ui/UIGlobalUsedButtonPanel.h"
#include "game/ui/UILoading.h"
#include "game/ui/UIManager.h"

namespace hamroll {

namespace {
GameObject* OverlayCanvas(const char* name, int order, Transform* parent) {
    GameObject* root = GameObject::Create(name, parent);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(order);
    canvas->SetScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    return root;
}

Image* AddImage(GameObject* object, const char* sprite, Color color) {
    auto* image = object->AddComponent<Image>();
    if (sprite) image->SetSprite(sprite);
    image->SetColor(color);
    // Images made here ignore the pointer. The full-screen sheets of the fade and the transition
    // would otherwise catch clicks meant for the buttons beneath them.
    image->SetRaycastTarget(false);
    return image;
}

// The transition overlay: a colour sheet and a wipe panel with scalloped edges and the game's
// emblem, animated by Animations/UI/SceneTransition.
SceneTransition* BuildTransition(Transform* parent) {
    GameObject* root = GameObject::Create("Transition", &OverlayCanvas("TransitionCanvas", GlobalUIManager::TransitionSortingOrder, parent)->transform());
    ui::Stretch(root);
    GameObject* color = GameObject::Create("Color", &root->transform());
    ui::Stretch(color);
    // Alpha 0 keeps the sheet invisible until something changes its colour.
    AddImage(color, nullptr, Color{0.12f, 0.11f, 0.18f, 0});

    GameObject* wipe = GameObject::Create("Wipe", &root->transform());
    wipe->transform().SetLocalPosition({-1.3f, 0, 0});
    ui::Stretch(wipe);
    const Color panel{0.20f, 0.16f, 0.30f, 1};
    AddImage(wipe, nullptr, panel);
    // Makes a strip 120 units wide along one side of the wipe. Both anchors share one x and run
    // from 0 to 1 in y, so the strip takes the panel's full height and the 0 in the size adds
    // nothing to it. As a child of the wipe it moves along with the panel.
    auto edge = [&](const char* name, const char* sprite, float anchorX, float pivotX) {
        GameObject* e = GameObject::Create(name, &wipe->transform());
        auto* rect = e->AddComponent<RectTransform>();
        rect->SetAnchors({anchorX, 0}, {anchorX, 1});
        rect->SetPivot({pivotX, 0.5f});
        rect->SetSizeDelta({120, 0});
        AddImage(e, sprite, Color::White());
    };
    // Anchor 1 with pivot 0 puts the strip's left side on the panel's right border, so it sticks
    // outwards; the left edge mirrors this with anchor 0 and pivot 1.
    edge("EdgeRight", "Sprites/UI/WipeEdgeRight", 1, 0);
    edge("EdgeLeft", "Sprites/UI/WipeEdgeLeft", 0, 1);
    GameObject* emblem = GameObject::Create("Emblem", &wipe->transform());
    auto* er = emblem->AddComponent<RectTransform>();
    er->SetAnchors({0.5f, 0.5f});
    er->SetSizeDelta({420, 420});
    AddImage(emblem, "Sprites/UI/WipeEmblem", Color::White())->SetPreserveAspect(true);

    auto* anim = root->AddComponent<Animator>();
    // Unscaled time lets the wipe play on while the game's time scale is zero, for instance during
    // a pause.
    anim->SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    anim->SetKeepStateOnDisable(true);
    anim->SetController(SceneTransition::DefaultController);
    auto* transition = root->AddComponent<SceneTransition>();
    transition->SetAnimator(anim);
    return transition;
}

Fade* BuildFade(Transform* parent) {
    GameObject* root = GameObject::Create("Fade", &OverlayCanvas("FadeCanvas", GlobalUIManager::FadeSortingOrder, parent)->transform());
    ui::Stretch(root);
    Image* image = AddImage(root, nullptr, Color::Clear());
    // The sheet starts both clear and disabled, so it draws nothing until a fade enables it.
    image->SetEnabled(false);
    auto* fade = root->AddComponent<Fade>();
    fade->SetFadeImage(image);
    return fade;
}
}  // namespace

CameraAutoResizer* GlobalUIManager::Camera() const { return Cam_.Get(); }
Fade* GlobalUIManager::Fade() const { return fade_.Get(); }
SceneTransition* GlobalUIManager::Transition() const { return transition_.Get(); }

// Hands in ready-made parts. Awake builds only what is still null, so a part set before Awake is
// kept and a null one is filled in there; after Awake a null simply clears the reference.
void GlobalUIManager::SetParts(CameraAutoResizer* cam, hamroll::Fade* f, SceneTransition* t) {
    Cam_ = cam;
    fade_ = f;
    transition_ = t;
}

Canvas* GlobalUIManager::Scaler() const { return scaler_.Get(); }
UIGlobalUsedButtonPanel* GlobalUIManager::Button() const { return globalButton_.Get(); }
UILoading* GlobalUIManager::Loading() const { return loading_.Get(); }
UIDialoguePanel* GlobalUIManager::Dialogue() const { return dialoguePanel_.Get(); }

void GlobalUIManager::Awake() {
    // Letterbox bars are built only along with a new fitter. One passed in through SetParts is
    // refitted below but gets no bars here.
    if (!Cam_) {
        Cam_ = GameObject::Create("CameraFitter", &transform())->AddComponent<CameraAutoResizer>();
        Cam_->BuildLetterBoxes(&transform(), LetterBoxSortingOrder);
    }
    if (!fade_) fade_ = BuildFade(&transform());
    if (!transition_) transition_ = BuildTransition(&transform());
    if (Cam_) Cam_->Refresh();
    Transform* canvasT = transform().Find("Canvas");
    if (canvasT) scaler_ = canvasT->gameObject().GetComponent<hamroll::Canvas>();
    // Covers two cases: no child named "Canvas", and a child of that name without a Canvas
    // component.
    if (!scaler_) {
        auto* c = GameObject::Create("Canvas", &transform())->AddComponent<hamroll::Canvas>();
        c->SetSortingOrder(UIManager::GlobalSortingOrder);
        scaler_ = c;
    }
    // The object is hidden even when it lacks the expected component, in which case the reference
    // stays null. The loading indicator and the dialogue panel follow the same pattern.
    if (Transform* b = transform().Find("Canvas/GlobalButton")) {
        globalButton_ = b->gameObject().GetComponent<UIGlobalUsedButtonPanel>();
        b->gameObject().SetActive(false);
    }
    if (Transform* l = transform().Find("Canvas/Loading")) {
        loading_ = l->gameObject().GetComponent<UILoading>();
        l->gameObject().SetActive(false);
    }
    if (Transform* d = transform().Find("Canvas/Dialogue")) {
        dialoguePanel_ = d->gameObject().GetComponent<UIDialoguePanel>();
        d->gameObject().SetActive(false);
    }
}

GlobalUIManager* GlobalUIManager::Current() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Global() : nullptr;
}
Fade* GlobalUIManager::CurrentFade() {
    GlobalUIManager* g = Current();
    return g ? g->Fade() : nullptr;
}
namespace {
// A hit on the ball flashes the screen red.
const bool kFlashHooked = (PlayerFeedback::SetDamageFlash([] {
    // The fade is looked up at each hit, because this handler is installed before any interface
    // exists. Without an interface root the hit just causes no flash.
    if (Fade* fade = GlobalUIManager::CurrentFade()) fade->StartFade(Fade::FadeType::FLASH_RED);
}), true);
}  // namespace
SceneTransition* GlobalUIManager::CurrentTransition() {
    GlobalUIManager* g = Current();
    return g ? g->Transition() : nullptr;
}
CameraAutoResizer* GlobalUIManager::CurrentCamera() {
    GlobalUIManager* g = Current();
    return g ? g->Camera() : nullptr;
}

}  // namespace hamroll
