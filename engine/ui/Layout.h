#pragma once
// Small placement helpers for screens built in code.
#include "engine/core/Object.h"
#include "engine/render/RectTransform.h"

namespace hamroll::ui {

// The object's RectTransform (added when missing) set to fill its parent's rectangle.
inline RectTransform* Stretch(GameObject* object) {
    auto* rt = object->GetComponent<RectTransform>();
    if (!rt) rt = object->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

// The object's RectTransform (added when missing) at one anchor point of its parent: `position`
// from it and `size` in interface units, `pivot` the element's own point placed there.
inline RectTransform* Place(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size,
                            Vector2 pivot = {0.5f, 0.5f}) {
    auto* rt = object->GetComponent<RectTransform>();
    if (!rt) rt = object->AddComponent<RectTransform>();
    rt->SetAnchors(anchor);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

}  // namespace hamroll::ui
