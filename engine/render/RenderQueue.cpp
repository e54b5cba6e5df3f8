/*
 * Holds one process-wide list of registered drawers and builds a freshly sorted list from it on
 * each request, so changes of layer, order or depth need no notice to the queue. The list keeps
 * plain pointers, so a component must be removed before it is destroyed. World drawers and
 * canvases share the list but come out through separate calls.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Canvas.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TilemapRenderer.h"

namespace hamroll {
namespace {
// The kind must match the component's real type, because the casts in Sorted and RootCanvases rely
// on it unchecked.
struct Entry {
    Component* component;
    DrawKind kind;
    std::uint64_t sequence;
};
struct Registry {
    std::vector<Entry> entries;
    std::uint64_t next = 0;
};
Registry& R() { static Registry r; return r; }
}  // namespace

// Removing first keeps one entry per component; adding again gives it a new, higher sequence, so
// it moves behind its equals in the list and is drawn over them.
void RenderQueue::Add(Component* component, DrawKind kind) {
    Remove(component);
    R().entries.push_back({component, kind, ++R().next});
}

void RenderQueue::Remove(Component* component) {
    std::erase_if(R().entries, [component](const Entry& e) { return e.component == component; });
}

// Counts canvases and entries whose component is inactive at the moment too.
size_t RenderQueue::Count() { return R().entries.size(); }

std::vector<DrawItem> RenderQueue::Sorted() {
    std::vector<DrawItem> items;
    items.reserve(R().entries.size());
    for (const Entry& e : R().entries) {
        if (!e.component->isActiveAndEnabled()) continue;
        DrawItem item{e.component, e.kind, 0, 0, e.component->transform().position().z, e.sequence};
        switch (e.kind) {
            case DrawKind::Sprite: {
                auto* s = static_cast<SpriteRenderer*>(e.component);
                // The layer name is looked up once per item here, not in each comparison of the
                // sort.
                item.layer = RenderSettings::SortingLayerIndex(s->sortingLayer());
                item.order = s->sortingOrder();
                break;
            }
            case DrawKind::Tilemap: {
                auto* t = static_cast<TilemapRenderer*>(e.component);
                item.layer = RenderSettings::SortingLayerIndex(t->sortingLayer());
                item.order = t->sortingOrder();
                break;
            }
            case DrawKind::Line: {
                auto* l = static_cast<LineRenderer*>(e.component);
                item.layer = RenderSettings::SortingLayerIndex(l->sortingLayer());
                item.order = l->sortingOrder();
                break;
            }
            // This continues the outer loop, so a canvas never reaches the push_back below.
            case DrawKind::Canvas: continue;
        }
        items.push_back(item);
    }
    // std::sort does not keep equal items in order; the unique sequence settles ties, so the order
    // cannot flicker between frames. With equal layer and order, z 5 comes before z 2.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.sequence < b.sequence;
    });
    return items;
}

std::vector<Canvas*> RenderQueue::RootCanvases() {
    std::vector<std::pair<Canvas*, std::uint64_t>> found;
    for (const Entry& e : R().entries) {
        if (e.kind != DrawKind::Canvas || !e.component->isActiveAndEnabled()) continue;
        bool nested = false;
        // A canvas anywhere above is enough. Nested ones are reached when DrawElement walks the
        // root's children, so listing them here would draw them twice.
        for (Transform* t = e.component->transform().parent(); t && !nested; t = t->parent())
            nested = t->gameObject().GetComponent<Canvas>() != nullptr;
        if (!nested) found.emplace_back(static_cast<Canvas*>(e.component), e.sequence);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.first->sortingOrder() != b.first->sortingOrder()) return a.first->sortingOrder() < b.first->sortingOrder();
        return a.second < b.second;
    });
    std::vector<Canvas*> out;
    for (auto& [c, seq] : found) out.push_back(c);
    return out;
}

}  // namespace hamroll
