/*
 * Narrows a physics query to the colliders filed in the grid cells that its area covers.
 * Candidates either rebuilds the index, on first use or when the generation changes, or refiles
 * what Transform and Reshaped have reported since the last query; then it gathers cell entries and
 * the loose list. Colliders are tracked by their index in list_, so sorting indices restores list
 * order. The returned reference is to a member that a later call may overwrite.
 */
#include "engine/physics/QueryIndex.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

namespace hamroll {
namespace {

constexpr float kCellSize = 2;
// Colliders and areas wider than this many cells are tested without the grid.
constexpr long kMaxCells = 256;

// std::floor without the library call for the values cells take (a zero may lose its sign).
float Floor(float v) {
    // The negated test also catches NaN, so neither it nor a value too large for int reaches the
    // cast below, where the conversion would be undefined.
    if (!(std::fabs(v) < 1 << 30)) return std::floor(v);
    const float t = static_cast<float>(static_cast<int>(v));
    // The cast truncates towards zero, which is too high for negative fractions: -1.5 becomes -1
    // and needs one less, -2.
    return t > v ? t - 1 : t;
}

}  // namespace

// Callers must check the result before using out, which may already hold the oversized range when
// this returns false. With cells 2 wide, a rect from x = 3 to 5 spans columns 1 to 2.
bool QueryIndex::CellsOf(const Rect& r, Cells& out) {
    const float x0 = Floor(r.xMin() / kCellSize), y0 = Floor(r.yMin() / kCellSize);
    const float x1 = Floor(r.xMax() / kCellSize), y1 = Floor(r.yMax() / kCellSize);
    constexpr float kLimit = 1 << 20;
    if (!(x0 >= -kLimit && y0 >= -kLimit && x1 <= kLimit && y1 <= kLimit)) return false;  // NaN included
    out = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
    return static_cast<long>(out.x1 - out.x0 + 1) * (out.y1 - out.y0 + 1) <= kMaxCells;
}

void QueryIndex::Rebuild(const std::vector<Collider2D*>& list) {
    list_ = list;
    filed_.assign(list.size(), Cells{});
    followsData_.assign(list.size(), false);
    looseList_.clear();
    grid_.clear();
    byObject_.clear();
    reshaped_.clear();
    Transform::TakeMoved(moved_);  // everything is filed where it is now
    for (size_t i = 0; i < list_.size(); ++i) {
        Collider2D& c = *list_[i];
        c.transform().ReportMoves();
        byObject_[&c.gameObject()].push_back(static_cast<int>(i));
        if (c.GeometryFollowsOtherData()) {
            // These keep the empty range in filed_ and are skipped by RefileChanged, so they stay
            // in looseList_ until the next Rebuild.
            followsData_[i] = true;
            looseList_.push_back(static_cast<int>(i));
        } else {
            File(static_cast<int>(i));
        }
    }
}

void QueryIndex::File(int index) {
    Cells cells;
    if (!CellsOf(list_[index]->WorldBounds(), cells)) {
        // The empty range marks the collider as loose, which is how Unfile knows to look in
        // looseList_ instead of the grid.
        filed_[index] = Cells{};
        looseList_.push_back(index);
        return;
    }
    filed_[index] = cells;
    for (int x = cells.x0; x <= cells.x1; ++x)
        for (int y = cells.y0; y <= cells.y1; ++y) grid_[Key(x, y)].push_back(index);
}

// Works from the cells stored by File, not the current bounds, because the collider may have moved
// since. It must therefore run before File overwrites them.
void QueryIndex::Unfile(int index) {
    const Cells& cells = filed_[index];
    if (cells.x1 < cells.x0) {
        std::erase(looseList_, index);
        return;
    }
    for (int x = cells.x0; x <= cells.x1; ++x)
        for (int y = cells.y0; y <= cells.y1; ++y) std::erase(grid_[Key(x, y)], index);
}

void QueryIndex::RefileChanged() {
    auto refile = [this](const GameObject* object) {
        auto it = byObject_.find(object);
        if (it == byObject_.end()) return;
        for (int i : it->second) {
            if (followsData_[i]) continue;
            // Most moves stay within the cells the collider is filed in.
            Cells cells;
            const Cells& filed = filed_[i];
            // A loose collider has an empty range and fails the first test, so it is refiled each
            // time and returns to the grid once its bounds fit again.
            if (filed.x1 >= filed.x0 && CellsOf(list_[i]->WorldBounds(), cells) && cells.x0 == filed.x0 &&
                cells.y0 == filed.y0 && cells.x1 == filed.x1 && cells.y1 == filed.y1)
                continue;
            Unfile(i);
            File(i);
        }
    };
    Transform::TakeMoved(moved_);
    for (const Ref<GameObject>& o : moved_)
        if (o) refile(o.Get());
    for (const Ref<Collider2D>& c : reshaped_)
        if (c) refile(&c->gameObject());
    reshaped_.clear();
}

void QueryIndex::Reshaped(Collider2D& collider) {
    // Before the first build nothing is filed, and Rebuild will read the current bounds anyway.
    if (built_) reshaped_.emplace_back(&collider);
}

const std::vector<Collider2D*>& QueryIndex::Candidates(const std::vector<Collider2D*>& list, std::uint64_t generation,
                                                       const Rect& area) {
    if (!built_ || generation != generation_) {
        Rebuild(list);
        built_ = true;
        generation_ = generation;
    } else {
        RefileChanged();
    }
    Cells cells;
    if (!CellsOf(area, cells)) return list_;
    gathered_ = looseList_;
    for (int x = cells.x0; x <= cells.x1; ++x)
        for (int y = cells.y0; y <= cells.y1; ++y)
            if (auto it = grid_.find(Key(x, y)); it != grid_.end())
                gathered_.insert(gathered_.end(), it->second.begin(), it->second.end());
    // A collider spanning several of the area's cells is gathered once from each; sorting puts the
    // repeats side by side for unique.
    std::sort(gathered_.begin(), gathered_.end());
    gathered_.erase(std::unique(gathered_.begin(), gathered_.end()), gathered_.end());
    out_.clear();
    for (int i : gathered_) out_.push_back(list_[i]);
    return out_;
}

}  // namespace hamroll
