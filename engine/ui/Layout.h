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

}  // namespace hamroll::ui
