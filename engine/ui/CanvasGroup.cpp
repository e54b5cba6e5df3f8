/*
 * Applies a group's fade and scale, or a mask's clipping, to the screen pass, and answers input
 * questions by walking up the parents. One enabled group that refuses is enough to block
 * everything below it; a nested group cannot allow input again.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/render/RectTransform.h"

namespace hamroll {

void CanvasGroup::EnterScreen(ScreenPass& pass, const RectTransform& rt) {
    // Multiplies into the alpha already in the pass, so 0.5 under 0.5 draws at 0.25.
    pass.alpha *= alpha;
    if (scale != 1) {
        Rect r = rt.ScreenRect();
        Vector2 pivot = rt.pivot();
        // The pivot is a fraction of the rectangle: x 100, width 200 and pivot 0.5 scale about x
        // 200.
        pass.ScaleAbout({r.x + r.width * pivot.x, r.y + r.height * pivot.y}, scale);
    }
}

void CanvasGroup::Load(JsonReader& in) {
    in.Read("alpha", alpha);
    in.Read("scale", scale);
    in.Read("interactable", interactable);
    in.Read("blocksRaycasts", blocksRaycasts);
}

bool CanvasGroup::AllowsInput(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && (!g->interactable || g->alpha <= 0))
            return false;
    return true;
}

bool CanvasGroup::AllowsRaycast(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && (!g->blocksRaycasts || g->alpha <= 0))
            return false;
    return true;
}

void Mask::EnterScreen(ScreenPass& pass, const RectTransform& rt) { pass.ClipTo(pass.Bounds(rt.ScreenRect())); }

bool Mask::Visible(const GameObject& object, Vector2 windowPoint) {
    // Starts at the parent, so a mask does not hide its own element.
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        auto* m = o.GetComponent<Mask>();
        auto* rt = o.GetComponent<RectTransform>();
        if (m && m->enabled() && rt && !rt->ContainsScreenPoint(windowPoint)) return false;
    }
    return true;
}

}  // namespace hamroll
