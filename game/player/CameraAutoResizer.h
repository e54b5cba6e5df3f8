#pragma once
// Fits the main camera's viewport into the real screen at the game's 9:16 aspect, with bars on
// two sides, sizes the interface's bar images, sets the touch drag threshold from the screen's
// dpi, and publishes the room bounds: the rectangle of the screen, in pixels with the origin
// at the bottom left, that shows the play area. Everything that wraps around the screen or
// leaves it compares screen positions with these bounds.
//
// It fits once when created, then at the end of every frame in which a refit was asked for
// (Refresh), the window changed size or it moved to a display of another dpi.
//
// Screen narrower than 9:16: bars at the top and bottom (UILetterBoxUp / UILetterBoxDown);
// wider: bars left and right (UILetterBoxLeft / UILetterBoxRight). The bars are interface
// rectangles sized in interface units, which uiRect's canvas scale converts from pixels.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderSettings.h"

namespace hamroll {

class Camera;
class RectTransform;

class CameraAutoResizer : public Component {
    HAMROLL_COMPONENT(CameraAutoResizer)
public:
    float targetAspect() const { return targetAspect_; }
    void SetTargetAspect(float aspect) { targetAspect_ = aspect > 0 ? aspect : RenderSettings::kTargetAspect; }

    // The interface rectangles used as bars, and the interface root whose canvas scale turns
    // pixels into interface units. Any of them may be left empty.
    RectTransform* UILetterBoxLeft() const { return left_.Get(); }
    RectTransform* UILetterBoxRight() const { return right_.Get(); }
    RectTransform* UILetterBoxUp() const { return up_.Get(); }
    RectTransform* UILetterBoxDown() const { return down_.Get(); }
    void SetLetterBoxes(RectTransform* left, RectTransform* right, RectTransform* up, RectTransform* down);
    RectTransform* uiRect() const { return uiRect_.Get(); }
    void SetUIRect(RectTransform* root) { uiRect_ = root; }
    // Builds an interface root under `parent` (a canvas over the whole window at
    // `sortingOrder`, the game's 1080 x 1920 layout expanded to fit) with the four bars as
    // images in the bar colour, and uses them. Returns the root.
    RectTransform* BuildLetterBoxes(Transform* parent, int sortingOrder);
    // The camera fitted: this object's camera, else the main camera.
    Camera* camera() const;

    // Asks for a new fit at the end of the current frame.
    void Refresh() { isRefresh_ = true; }
    bool isRefresh() const { return isRefresh_; }
    bool IsRefreshComplete() const { return !isRefresh_; }
    // Sets the game's drag threshold (Input::dragThreshold) from the screen's dpi: half a
    // centimetre. A screen that does not report its dpi keeps the threshold it had.
    void RefreshDPI();

    // The viewport's size in pixels.
    float MaxWidth() const { return maxWidth_; }
    float MaxHeight() const { return maxHeight_; }
    // The viewport's edges in screen pixels, origin at the bottom left.
    float RoomLeft() const { return roomLeft_; }
    float RoomRight() const { return roomRight_; }
    float RoomTop() const { return roomTop_; }
    float RoomBottom() const { return roomBottom_; }
    // The screen in interface units.
    float ScreenWidth() const { return screenWidth_; }
    float ScreenHeight() const { return screenHeight_; }

    // Half a centimetre at `dpi`, in whole pixels.
    static int DragThresholdForDpi(float dpi);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Sequence RefitAtEndOfFrames();
    void Fit();

    float targetAspect_ = RenderSettings::kTargetAspect;
    Ref<RectTransform> left_, right_, up_, down_, uiRect_;
    bool isRefresh_ = false;
    unsigned seenScreenChanges_ = 0;
    float seenDpi_ = 0;
    float maxWidth_ = 0, maxHeight_ = 0;
    float roomLeft_ = 0, roomRight_ = 0, roomTop_ = 0, roomBottom_ = 0;
    float screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace hamroll
