/*
 * Splits the window into a camera viewport of fixed aspect and two bars, and derives from that
 * split the pixel bounds that other code reads. Fit does the arithmetic: Awake runs it once
 * directly, and the sequence started in OnEnable runs it again at the end of frames whose
 * isRefresh_ flag is up. Update and Refresh only raise that flag. RefreshDPI and Fit record the
 * dpi and size-change count they worked from, and Update compares the screen against those
 * records.
 */
#include "game/player/CameraAutoResizer.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"
#include "game/core/InitializeSettings.h"

namespace hamroll {

namespace {
// One point serves as both anchor and pivot, so a zero offset sets the bar flush with that side of
// its parent. An unused bar is only switched off and keeps its old layout, and an empty one is
// skipped.
void Place(RectTransform* bar, bool active, Vector2 anchorAndPivot, Vector2 size) {
    if (!bar) return;
    bar->gameObject().SetActive(active);
    if (!active) return;
    bar->SetAnchors(anchorAndPivot);
    bar->SetPivot(anchorAndPivot);
    bar->SetSizeDelta(size);
    bar->SetAnchoredPosition({0, 0});
}
}  // namespace

void CameraAutoResizer::SetLetterBoxes(RectTransform* left, RectTransform* right, RectTransform* up, RectTransform* down) {
    left_ = left;
    right_ = right;
    up_ = up;
    down_ = down;
}

RectTransform* CameraAutoResizer::BuildLetterBoxes(Transform* parent, int sortingOrder) {
    GameObject* root = GameObject::Create("LetterBox", parent);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    canvas->SetScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    auto* rootRect = root->AddComponent<RectTransform>();
    RectTransform* bars[4];
    const char* names[4] = {"LetterBoxLeft", "LetterBoxRight", "LetterBoxUp", "LetterBoxDown"};
    for (int i = 0; i < 4; ++i) {
        GameObject* bar = GameObject::Create(names[i], &root->transform());
        bars[i] = bar->AddComponent<RectTransform>();
        bar->AddComponent<Image>()->SetColor(RenderSettings::BarColor());
    }
    SetLetterBoxes(bars[0], bars[1], bars[2], bars[3]);
    SetUIRect(rootRect);
    // The bars have no layout yet. The next fit sizes them, using the canvas scale of the root set
    // just above.
    Refresh();
    return rootRect;
}

Camera* CameraAutoResizer::camera() const {
    if (auto* own = GetComponent<Camera>()) return own;
    return Camera::main();
}

int CameraAutoResizer::DragThresholdForDpi(float dpi) { return InitializeSettings::ThresholdFor(dpi, 0.5f); }

void CameraAutoResizer::RefreshDPI() {
    // Recorded even when the dpi is 0; otherwise Update would see a difference every frame and
    // keep asking for refits.
    seenDpi_ = Screen::dpi();
    // A platform that does not tell its dpi keeps the threshold it had; 0 would turn every
    // touch into a drag.
    if (Screen::dpi() > 0) Input::SetDragThreshold(DragThresholdForDpi(Screen::dpi()));
}

void CameraAutoResizer::Awake() {
    RefreshDPI();
    Fit();
}

void CameraAutoResizer::OnEnable() { StartSequence(RefitAtEndOfFrames()); }

void CameraAutoResizer::Update() {
    // A resize, or a move to a display of another density.
    if (Screen::sizeChangeCount() != seenScreenChanges_ || Screen::dpi() != seenDpi_) isRefresh_ = true;
}

Sequence CameraAutoResizer::RefitAtEndOfFrames() {
    while (true) {
        co_await WaitEndOfFrame();
        if (!isRefresh_) continue;
        RefreshDPI();
        Fit();
        isRefresh_ = false;
    }
}

void CameraAutoResizer::Fit() {
    seenScreenChanges_ = Screen::sizeChangeCount();
    const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    float scaleX = 1, scaleY = 1;
    // Without a root or canvas the scale stays 1, so interface units equal pixels.
    if (RectTransform* root = uiRect_.Get())
        if (Canvas* canvas = root->canvas()) scaleX = scaleY = canvas->scaleFactor();
    screenWidth_ = width / scaleX;
    screenHeight_ = height / scaleY;

    // The window's aspect relative to the target. At 9:16, a 1080 x 2400 window gives 0.45 /
    // 0.5625 = 0.8: the viewport starts at 0.1 of the height, maxHeight_ is 1920, and the room
    // runs from 240 to 2160.
    float a = (width / height) / targetAspect_;
    Rect viewport;
    if (a < 1) {
        // Narrower than the room: full width, bars above and below.
        viewport = {0, (1 - a) / 2, 1, a};
        maxWidth_ = width;
        maxHeight_ = a * height;
        Place(left_.Get(), false, {}, {});
        Place(right_.Get(), false, {}, {});
        Place(down_.Get(), true, {0.5f, 1}, {screenWidth_, viewport.y * screenHeight_});
        Place(up_.Get(), true, {0.5f, 0}, {screenWidth_, viewport.y * screenHeight_});
    } else {
        // As wide or wider: full height, bars left and right.
        float b = 1 / a;
        // For 1920 x 1080, b is about 0.316: maxWidth_ is 607.5 and the room runs from 656.25 to
        // 1263.75.
        viewport = {(1 - b) / 2, 0, b, 1};
        maxWidth_ = b * width;
        maxHeight_ = height;
        Place(up_.Get(), false, {}, {});
        Place(down_.Get(), false, {}, {});
        Place(left_.Get(), true, {1, 0.5f}, {viewport.x * screenWidth_, screenHeight_});
        Place(right_.Get(), true, {0, 0.5f}, {viewport.x * screenWidth_, screenHeight_});
    }
    if (Camera* cam = camera()) cam->SetRect(viewport);

    roomLeft_ = (width - maxWidth_) / 2;
    roomRight_ = width - roomLeft_;
    roomBottom_ = (height - maxHeight_) / 2;
    roomTop_ = height - roomBottom_;
}

}  // namespace hamroll
