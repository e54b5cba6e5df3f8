/*
 * Turns the frame's pointer and key state into calls on Selectable widgets, with one focused and
 * one pressed widget at a time. Process settles which FocusScope is on top and who holds the
 * focus, then handles the pointer, then the keys, so a press can move the focus the keys act on in
 * the same frame. Hit tests, navigation and scope lookup walk the root canvases in drawing order,
 * so a later match lies above an earlier one. They share one static State.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SlicedImage.h"

namespace hamroll {

namespace {

// A pointer that moved this far (window pixels) from where it went down is dragging.
constexpr float kDragStart = 18;

// OnReset is only declared here: its body needs S(), and State holds a Hook by value.
struct Hook : FrameHook {
    void BeginFrame() override { EventSystem::Process(); }
    void OnReset() override;
};

// Widgets and scopes are held through Ref and tested before use, as they may be gone by the next
// frame. The raw pointers in selectables are only compared and counted here, not followed.
struct State {
    Hook hook;
    bool installed = false;
    std::vector<Selectable*> selectables;
    Ref<Selectable> focused;
    bool focusVisible = false;
    Ref<Selectable> pressed;
    bool pointerOver = false;  // the pressed widget is still under the pointer
    bool dragging = false;
    Vector2 pressStart, lastPoint;
    Ref<FocusScope> lastScope;
    Ref<Selectable> screenRemembered;  // the focus outside every scope, while one covers it
    bool hadScope = false;
    bool focusPending = false;  // the top scope had no widget to focus yet
    int64_t usedFrame = -1;     // the last frame a widget took input
    EventSystem::RingLook ring;
};
// Built on first use, so it does not depend on the order in which other files' statics are
// constructed.
State& S() {
    static State s;
    return s;
}

// Leaves the hook installed and the selectables list alone; that list changes only through Add and
// Remove.
void Hook::OnReset() {
    S().focused = nullptr;
    S().pressed = nullptr;
    S().lastScope = nullptr;
    S().screenRemembered = nullptr;
    S().hadScope = false;
    S().focusVisible = false;
}

// Interactability is not asked here, so a widget that is enabled but not interactable still blocks
// what is behind it.
bool TakesHits(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* i = dynamic_cast<Image*>(c.get()); i && i->raycastTarget()) return true;
        if (auto* s = dynamic_cast<SlicedImage*>(c.get()); s && s->raycastTarget) return true;
        if (dynamic_cast<Selectable*>(c.get())) return true;
    }
    return false;
}

// Walks every drawn element in drawing order.
template <class Fn> void Walk(GameObject& o, Fn& fn) {
    // An inactive object ends the walk for its whole subtree. A parent is visited before its
    // children, so they count as lying above it.
    if (!o.activeInHierarchy()) return;
    fn(o);
    for (Transform* child : o.transform().children()) Walk(child->gameObject(), fn);
}
template <class Fn> void WalkAll(Fn fn) {
    for (Canvas* canvas : RenderQueue::RootCanvases()) Walk(canvas->gameObject(), fn);
}

// An object counts as under itself, so a press on a widget's own picture and one on a child label
// both match.
bool IsUnder(const GameObject& o, const GameObject& root) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

Vector2 Centre(const Selectable& s) {
    auto* rt = s.GetComponent<RectTransform>();
    return rt ? rt->DrawnCenter() : Vector2{};
}

// The scope's defaultFocus wins only if it leads to a widget in the list; otherwise the first in
// the list is taken, or null when the list is empty.
Selectable* FirstIn(FocusScope* scope, const std::vector<Selectable*>& list) {
    if (scope && !scope->defaultFocus.empty())
        if (Transform* t = scope->transform().Find(scope->defaultFocus))
            if (auto* s = t->gameObject().GetComponent<Selectable>())
                if (std::find(list.begin(), list.end(), s) != list.end()) return s;
    return list.empty() ? nullptr : list.front();
}

// The interactable widget a press on `hit` goes to.
Selectable* WidgetAt(GameObject* hit, FocusScope* scope) {
    // Climbs from the hit object, so a press on a label reaches the button around it. A widget
    // that is not interactable is passed over, and one further up may take the press.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        auto* s = t->gameObject().GetComponent<Selectable>();
        if (!s || !s->IsInteractable()) continue;
        // No ancestor of a widget outside the scope can lie inside it, so the climb ends here.
        if (scope && !IsUnder(s->gameObject(), scope->gameObject())) return nullptr;
        return s;
    }
    return nullptr;
}

// Down, held and up are handled in that order on one sampled point, so a press and release in the
// same frame still make a full click.
void ProcessPointer(FocusScope* scope) {
    State& st = S();
    Vector2 p;
    bool down = false, held = false, up = false;
    if (Input::touchCount() > 0) {
        Touch t = Input::GetTouch(0);
        p = t.position;
        down = t.phase == TouchPhase::Began;
        up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A finger counts as held in its Began phase too, which is why the drag step also asks for
        // !down.
        held = !up;
    } else {
        p = Input::mousePosition();
        down = Input::GetMouseButtonDown(0);
        held = Input::GetMouseButton(0);
        up = Input::GetMouseButtonUp(0);
    }
    if (down) {
        st.focusVisible = false;
        st.dragging = false;
        st.pressStart = st.lastPoint = p;
        Selectable* s = WidgetAt(EventSystem::Raycast(p), scope);
        st.pressed = s;
        st.pointerOver = s != nullptr;
        if (s) {
            st.usedFrame = Time::frameCount();
            // A widget that is not navigable takes the press but leaves the focus where it was.
            if (s->navigable) st.focused = s;
            s->OnPointerDown(p);
        }
    }
    Selectable* s = st.pressed.Get();
    if (s && held && !down) {
        Vector2 delta = p - st.lastPoint;
        // Once set, dragging lasts until the next press, even if the pointer comes back. From
        // (100, 100), a pointer at (118, 100) is exactly 18 away and not yet dragging; at (119,
        // 100) it is.
        if (!st.dragging && Vector2::Distance(p, st.pressStart) > kDragStart) {
            st.dragging = true;
            // A drag on a button inside a scroll view scrolls the view instead.
            if (!s->TakesDrag())
                for (Transform* t = s->transform().parent(); t; t = t->parent())
                    if (auto* view = t->gameObject().GetComponent<Selectable>(); view && view->TakesDrag() && view->IsInteractable()) {
                        // The button is let go without a click, then the view is pressed at the
                        // original point. Measuring delta from there gives the view the travel
                        // made before the threshold, so the content does not lag behind the
                        // pointer.
                        s->OnPointerUp(p);
                        st.pressed = s = view;
                        view->OnPointerDown(st.pressStart);
                        delta = p - st.pressStart;
                        break;
                    }
        }
        GameObject* hit = EventSystem::Raycast(p);
        st.pointerOver = hit && IsUnder(*hit, s->gameObject());
        // Moves below the drag threshold are sent too; a still pointer sends nothing.
        if (delta.x != 0 || delta.y != 0) s->OnDrag(p, delta);
    }
    if (s && up) {
        GameObject* hit = EventSystem::Raycast(p);
        bool over = hit && IsUnder(*hit, s->gameObject());
        // Cleared before the callbacks, so code they run finds no pressed widget.
        st.pressed = nullptr;
        st.usedFrame = Time::frameCount();
        s->OnPointerUp(p);
        // A widget that takes drags is not clicked at the end of one. Others are clicked however
        // far the pointer wandered, if it is released over them.
        if (over && (!st.dragging || !s->TakesDrag())) s->OnClick();
    }
    st.lastPoint = p;
}

bool ShiftHeld() { return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift); }

void ProcessKeys(FocusScope* scope) {
    State& st = S();
    std::vector<Selectable*> list;
    // Filled on first need, so frames without a navigation key skip the walk.
    auto candidates = [&]() -> const std::vector<Selectable*>& {
        if (list.empty()) list = EventSystem::Navigable();
        return list;
    };
    Selectable* f = st.focused.Get();
    if (Input::GetKeyDown(KeyCode::Tab)) {
        st.focusVisible = true;
        const auto& l = candidates();
        if (!l.empty()) {
            auto it = std::find(l.begin(), l.end(), f);
            int n = static_cast<int>(l.size());
            // A focus outside the list starts Tab at the first widget and Shift+Tab at the last.
            // Adding n - 1 steps back without going negative: with n = 4 at index 0, (0 + 3) % 4
            // gives 3.
            int i = it == l.end() ? (ShiftHeld() ? n - 1 : 0)
                                  : (static_cast<int>(it - l.begin()) + (ShiftHeld() ? n - 1 : 1)) % n;
            st.focused = f = l[i];
        }
    }
    int dx = 0, dy = 0;
    if (Input::GetButtonDown("NavLeft")) dx = -1;
    else if (Input::GetButtonDown("NavRight")) dx = 1;
    else if (Input::GetButtonDown("NavUp")) dy = 1;
    else if (Input::GetButtonDown("NavDown")) dy = -1;
    if (dx || dy) {
        st.focusVisible = true;
        // Without a focus, the key only places one. Otherwise the widget is offered the move
        // first, and the focus stays put if it uses the move or nothing lies that way.
        if (!f) st.focused = f = FirstIn(scope, candidates());
        else if (!f->OnMove(dx, dy))
            if (Selectable* next = EventSystem::FindNext(*f, dx, dy)) st.focused = f = next;
    }
    if (Input::GetButtonDown("Submit")) {
        // With no focus, Submit only shows where it lands; activating the widget takes another
        // press.
        if (!f) {
            st.focused = FirstIn(scope, candidates());
            st.focusVisible = true;
        } else if (f->IsInteractable()) {
            st.usedFrame = Time::frameCount();
            f->FlashPressed();
            f->OnSubmit();
        }
    }
}

}  // namespace

void EventSystem::Install() {
    State& st = S();
    if (st.installed) return;
    Input::Install();  // so Input's hook runs first and this frame's state is read
    Runtime::AddHook(&st.hook);
    st.installed = true;
}

// Adding a widget twice has no effect, so the list holds no duplicates.
void EventSystem::Add(Selectable* s) {
    auto& v = S().selectables;
    if (std::find(v.begin(), v.end(), s) == v.end()) v.push_back(s);
}

void EventSystem::Remove(Selectable* s) { std::erase(S().selectables, s); }

Selectable* EventSystem::focused() { return S().focused.Get(); }
// Takes the widget as given; the next Process drops it if it is not interactable or lies outside
// the top scope.
void EventSystem::SetFocus(Selectable* selectable) { S().focused = selectable; }
bool EventSystem::focusVisible() { return S().focusVisible; }
void EventSystem::SetFocusVisible(bool visible) { S().focusVisible = visible; }
EventSystem::RingLook& EventSystem::ring() { return S().ring; }

// Compares frame numbers, so the answer lapses by itself when the next frame starts.
bool EventSystem::inputUsedThisFrame() { return S().usedFrame == Time::frameCount(); }

bool Selectable::IsPressed() const {
    return pressedFrames_ > 0 || (S().pressed == this && S().pointerOver && !S().dragging);
}

GameObject* EventSystem::Raycast(Vector2 p) {
    GameObject* top = nullptr;
    WalkAll([&](GameObject& o) {
        auto* rt = o.GetComponent<RectTransform>();
        if (!rt || !TakesHits(o) || !rt->ContainsScreenPoint(p)) return;
        // An object that fails either test is passed over and does not shield what lies below it.
        if (!CanvasGroup::AllowsRaycast(o) || !Mask::Visible(o, p)) return;
        top = &o;
    });
    return top;
}

FocusScope* EventSystem::TopScope() {
    // Asked every frame; the answer only changes with activity, the live set or canvas order.
    static std::uint64_t epoch = 0, order = 0;
    static Ref<FocusScope> cached;
    if (epoch == GameObject::ActivityEpoch() && order == Canvas::OrderVersion()) return cached.Get();
    FocusScope* top = nullptr;
    // The last enabled scope wins, so one nested in another beats the outer one.
    WalkAll([&](GameObject& o) {
        if (auto* f = o.GetComponent<FocusScope>(); f && f->enabled()) top = f;
    });
    cached = top;
    epoch = GameObject::ActivityEpoch();
    order = Canvas::OrderVersion();
    return top;
}

std::vector<Selectable*> EventSystem::Navigable() {
    FocusScope* scope = TopScope();
    std::vector<Selectable*> out;
    WalkAll([&](GameObject& o) {
        if (scope && !IsUnder(o, scope->gameObject())) return;
        for (const auto& c : o.components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->navigable && s->IsInteractable()) out.push_back(s);
    });
    return out;
}

// Scores a widget by its distance along the direction plus twice its sideways offset; the lowest
// wins, and a tie goes to the one drawn first. Moving right from (0, 0), a widget at (100, 0)
// scores 100 and one at (60, 30) scores 60 + 2 * 30 = 120, so the aligned one wins though it is
// further away.
Selectable* EventSystem::FindNext(const Selectable& from, int dx, int dy) {
    Vector2 c = Centre(from);
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : Navigable()) {
        if (s == &from) continue;
        Vector2 d = Centre(*s) - c;
        float along = d.x * dx + d.y * dy;
        // Leaves out widgets behind or level with the start; the margin of 1 absorbs small
        // differences within a row or column.
        if (along <= 1) continue;
        float across = std::fabs(d.x * dy) + std::fabs(d.y * dx);
        float score = along + 2 * across;
        if (!best || score < bestScore) { best = s; bestScore = score; }
    }
    return best;
}

void EventSystem::Process() {
    State& st = S();
    if (st.selectables.empty()) {
        // Nothing to press or focus: the next widgets start afresh.
        st.focused = st.pressed = nullptr;
        st.lastScope = nullptr;
        st.hadScope = st.focusPending = false;
        return;
    }
    // Looked up once, before input is handled, so a scope opened by a click receives its focus on
    // the next call.
    FocusScope* scope = TopScope();
    // The second test catches a destroyed scope with none left below it: lastScope then reads
    // null, just like the missing scope, and only hadScope tells the two cases apart.
    if (scope != st.lastScope.Get() || (st.hadScope && !scope)) {
        // A scope that is only covered keeps its place for when it comes back on top; one
        // that closed starts afresh next time.
        // The screen under every scope is remembered the same way.
        if (FocusScope* old = st.lastScope.Get())
            old->remembered_ = old->gameObject().activeInHierarchy() ? st.focused : Ref<Selectable>();
        else if (!st.hadScope)  // (a scope destroyed meanwhile leaves no Ref behind)
            st.screenRemembered = st.focused;
        // A remembered widget must still be navigable to get the focus back. Failing that, a scope
        // falls back to FirstIn, while the plain screen stays without a focus until a key or press
        // sets one.
        Selectable* next = nullptr;
        std::vector<Selectable*> list = Navigable();
        Selectable* back = scope ? scope->remembered_.Get() : st.screenRemembered.Get();
        if (back && std::find(list.begin(), list.end(), back) != list.end()) next = back;
        else next = scope ? FirstIn(scope, list) : nullptr;
        st.focused = next;
        st.lastScope = scope;
        st.hadScope = scope != nullptr;
        st.focusPending = scope && !next;
    }
    // A scope that opens with a tween takes input only once it shows: focus it then.
    if (st.focusPending && !st.focused) st.focused = FirstIn(scope, Navigable());
    if (st.focused) st.focusPending = false;
    // A focus that went away (hidden, disabled, left the scope) is dropped.
    if (Selectable* f = st.focused.Get()) {
        if (!f->IsInteractable() || (scope && !IsUnder(f->gameObject(), scope->gameObject()))) st.focused = nullptr;
    }
    ProcessPointer(scope);
    ProcessKeys(scope);
}

}  // namespace hamroll
