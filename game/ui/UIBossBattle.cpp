/*
 * Drives a boss's introduction and the segmented gauge that follows it. UIBossBattle owns both as
 * children and switches between them through the alpha of two canvas groups. Setup fills in the
 * texts and picture and SetGaugeCount lays out the segments; PlayCutscene then starts the
 * introduction, and CheckCutscene is polled until it reports the end and brings up the gauge. The
 * introduction's isPlaying_ flag links the two: Play sets it, and an animation event or ForceQuit
 * clears it.
 */
#include "game/ui/UIBossBattle.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameCtrl.h"
#include "game/data/StringLoader.h"
#include "game/player/Player.h"

namespace hamroll {

namespace {
// Gives null when either the child or the component is missing, so callers test the result.
template <class T> T* Part(const Component& self, const char* path) {
    Transform* t = self.transform().Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}
void SetAlpha(CanvasGroup* group, float alpha) {
    if (group) group->alpha = alpha;
}
}  // namespace

// ---- the introduction ----

void UIBossAppearCutscene::Awake() {
    Resolve();
    // The animation itself tells when the introduction is over, by raising this event.
    BindEvent("CheckCutsceneEnd", [this](const std::string&) { CheckCutsceneEnd(); });
}

void UIBossAppearCutscene::Resolve() {
    if (resolved_) return;
    resolved_ = true;
    cutsceneAnim_ = GetComponent<Animator>();
    cutsceneCharacterImage_ = Part<Image>(*this, "Portrait/Picture");
    cutsceneCharacterName_ = Part<Text>(*this, "Band/Name");
    cutsceneCharacterNameInner_ = Part<Text>(*this, "Band/NameInner");
    detailText_ = Part<Text>(*this, "Band/Detail");
    // The authored size, read before FitName can shrink the text. Each Setup starts from it, so a
    // short name after a long one is back at full size.
    if (Text* t = cutsceneCharacterName_.Get()) nameSize_ = t->fontSize();
}

// Shrinks both layers of the name together, in steps of 4, until the text fits its rectangle or
// the size reaches 48. From 58 it tries 58, 54 and 50, and then 48, as 46 would be below the
// limit.
void UIBossAppearCutscene::FitName() {
    constexpr int SmallestName = 48;
    Text* layers[2] = {cutsceneCharacterName_.Get(), cutsceneCharacterNameInner_.Get()};
    auto fits = [&] {
        // A layer without a text or a rectangle can't be too wide and counts as fitting.
        for (Text* t : layers)
            if (auto* rt = t ? t->gameObject().GetComponent<RectTransform>() : nullptr)
                if (t->PreferredSize().x > rt->rect().width) return false;
        return true;
    };
    int size = nameSize_;
    for (;;) {
        for (Text* t : layers)
            if (t) t->SetFontSize(size);
        // The size is tested first: at 48 the loop ends even if the name is still too wide, and an
        // authored size below 48 is kept as it is.
        if (size <= SmallestName || fits()) break;
        size = std::max(SmallestName, size - 4);
    }
}

void UIBossAppearCutscene::Setup(const std::string& name, const std::string& detail, const std::string& image,
                                 Vector2 offset, Vector2 size) {
    Resolve();
    if (Image* picture = cutsceneCharacterImage_.Get()) {
        picture->SetSprite(image);
        if (auto* rect = picture->gameObject().GetComponent<RectTransform>()) {
            rect->SetAnchoredPosition(offset);
            rect->SetSizeDelta(size);
        }
    }
    if (Text* t = cutsceneCharacterName_.Get()) t->SetText(name);
    if (Text* t = cutsceneCharacterNameInner_.Get()) t->SetText(name);
    // Must follow SetText, since it measures the text now in the layers. Without a name text
    // nameSize_ stays unset and there is nothing to fit.
    if (nameSize_ > 0) FitName();
    if (Text* t = detailText_.Get()) t->SetText(detail);
}

void UIBossAppearCutscene::Play() {
    Resolve();
    // No method of this class thaws the ball again, so its release has to come from outside.
    if (GameCtrl* ctrl = GameCtrl::Current())
        if (Player* ball = ctrl->GetPlayer()) ball->SetFreeze(true);
    isPlaying_ = true;
    Animator* a = cutsceneAnim_.Get();
    if (a && a->hasController()) a->SetTrigger("appear");
    else isPlaying_ = false;  // nothing to play (its animation missing or broken): over at once
}

void UIBossAppearCutscene::CheckCutsceneEnd() { isPlaying_ = false; }

// Ends the introduction for pollers at once, without waiting for the hide animation.
void UIBossAppearCutscene::ForceQuit() {
    isPlaying_ = false;
    if (Animator* a = cutsceneAnim_.Get()) a->SetTrigger("hide");
}

std::string UIBossAppearCutscene::NameText() const {
    return cutsceneCharacterNameInner_ ? cutsceneCharacterNameInner_->text() : "";
}
std::string UIBossAppearCutscene::DetailText() const { return detailText_ ? detailText_->text() : ""; }

// ---- the gauge ----

void UIBossBattle::Awake() {
    Resolve();
    SetAlpha(statusCanvasGroup_.Get(), 0);
    SetAlpha(cutsceneCanvasGroup_.Get(), 0);
}

// Const so that the getters can call it too. Other methods call it first, which lets them work
// before Awake has run.
void UIBossBattle::Resolve() const {
    if (resolved_) return;
    // A second pass would append the segments again and double the list. Parts missing at the
    // first pass are not looked for later.
    resolved_ = true;
    statusCanvasGroup_ = Part<CanvasGroup>(*this, "Gauge");
    cutsceneCanvasGroup_ = Part<CanvasGroup>(*this, "Cutscene");
    bossText_ = Part<Text>(*this, "Gauge/Name");
    cutscene_ = Part<UIBossAppearCutscene>(*this, "Cutscene");
    if (Transform* row = transform().Find("Gauge/Segments"))
        for (Transform* child : row->children())
            if (auto* a = child->gameObject().GetComponent<Animator>()) segments_.emplace_back(a);
}

void UIBossBattle::Setup(const std::string& nameKey, const std::string& detailKey, const std::string& image,
                         Vector2 offset, Vector2 size) {
    Resolve();
    const std::string name = StringLoader::GetString(nameKey);
    std::string oneLine = name;
    // A name such as "Big\nBoss" keeps its line break in the introduction and reads "Big Boss" on
    // the gauge.
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    if (Text* t = bossText_.Get()) t->SetText(oneLine);
    // Offset and size come in world units and are scaled to interface pixels here.
    if (UIBossAppearCutscene* c = cutscene_.Get())
        c->Setup(name, StringLoader::GetString(detailKey), image, offset * PixelsPerUnit, size * PixelsPerUnit);
}

void UIBossBattle::SetGaugeCount(int n) {
    Resolve();
    gaugeCount_ = n;
    // The shown segments stand centred, at the authored spacing of the first two.
    float spacing = 0;
    // Measured from the current positions at each call. That stays correct because the loop below
    // also places the hidden segments, so the first two keep their distance even when one is
    // shown.
    if (segments_.size() >= 2 && segments_[0] && segments_[1]) {
        auto* r0 = segments_[0]->gameObject().GetComponent<RectTransform>();
        auto* r1 = segments_[1]->gameObject().GetComponent<RectTransform>();
        if (r0 && r1) spacing = r1->anchoredPosition().x - r0->anchoredPosition().x;
    }
    // Bounds the count used for centring, so a number above the segments present doesn't push the
    // row off centre.
    const int shown = std::clamp(n, 0, static_cast<int>(segments_.size()));
    for (size_t i = 0; i < segments_.size(); ++i) {
        Animator* a = segments_[i].Get();
        if (!a) continue;
        a->gameObject().SetActive(static_cast<int>(i) < n);
        // With 3 shown at spacing 40 the segments stand at -40, 0 and 40; with 4 at -60, -20, 20
        // and 60. The height stays as authored.
        if (auto* r = a->gameObject().GetComponent<RectTransform>(); r && spacing != 0)
            r->SetAnchoredPosition({(static_cast<float>(i) - (shown - 1) * 0.5f) * spacing, r->anchoredPosition().y});
    }
}

void UIBossBattle::GaugeFull() {
    Resolve();
    // Hidden segments are passed over and get no trigger.
    for (auto& s : segments_)
        if (Animator* a = s.Get(); a && a->gameObject().activeInHierarchy()) a->SetTrigger("idle");
}

void UIBossBattle::PlayDamageAnimation(int segment) {
    Resolve();
    // An index outside the row is ignored.
    if (segment < 0 || segment >= static_cast<int>(segments_.size())) return;
    if (Animator* a = segments_[segment].Get()) a->SetTrigger("damaged");
}

void UIBossBattle::ShowGauge(bool full) {
    Resolve();
    gaugeShown_ = true;
    SetAlpha(statusCanvasGroup_.Get(), 1);
    if (full) GaugeFull();
}

void UIBossBattle::HideGauge() {
    Resolve();
    gaugeShown_ = false;
    SetAlpha(statusCanvasGroup_.Get(), 0);
}

void UIBossBattle::PlayCutscene() {
    Resolve();
    SetAlpha(cutsceneCanvasGroup_.Get(), 1);
    if (UIBossAppearCutscene* c = cutscene_.Get()) c->Play();
}

// More than a query: the first call after the introduction has ended hides it and shows the full
// gauge. Callers should stop polling at false, since each further call sets the segments back to
// idle.
bool UIBossBattle::CheckCutscene() {
    Resolve();
    UIBossAppearCutscene* c = cutscene_.Get();
    if (c && c->IsPlaying()) return true;
    SetAlpha(cutsceneCanvasGroup_.Get(), 0);
    ShowGauge(true);
    return false;
}

std::string UIBossBattle::BossName() const {
    Resolve();
    return bossText_ ? bossText_->text() : "";
}
UIBossAppearCutscene* UIBossBattle::Cutscene() const {
    Resolve();
    return cutscene_.Get();
}
std::vector<Animator*> UIBossBattle::Segments() const {
    Resolve();
    std::vector<Animator*> out;
    // Empty references are passed on as null, so positions in the result match the index
    // PlayDamageAnimation takes.
    for (auto& s : segments_) out.push_back(s.Get());
    return out;
}

}  // namespace hamroll
