#pragma once
// A grid over the colliders that queries test, so an overlap or cast looks only at those near
// its area. Queries follow live transforms, so the grid is kept exact rather than stepped:
// colliders are re-filed when their transform reports a move (Transform::ReportMoves) or their
// shape changes, and those whose shape follows other data (a tilemap) are always tested.
// Candidates come back in the query list's order, so results are those of a full scan.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hamroll {

class Collider2D;
class GameObject;

class QueryIndex {
public:
    // The colliders of list (whose contents change only with generation) whose bounds may
    // overlap area, in list order.
    const std::vector<Collider2D*>& Candidates(const std::vector<Collider2D*>& list, std::uint64_t generation,
                                               const Rect& area);
    // A collider's shape changed: it is re-filed before the next query.
    void Reshaped(Collider2D& collider);

private:
    struct Cells { int x0 = 0, y0 = 0, x1 = -1, y1 = -1; };  // inclusive; empty: in followsData_
    void Rebuild(const std::vector<Collider2D*>& list);
    void File(int index);
    void Unfile(int index);
    void RefileChanged();
    static bool CellsOf(const Rect& r, Cells& out);
    static std::int64_t Key(int x, int y) { return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(y); }

    std::uint64_t generation_ = 0;
    bool built_ = false;
    std::vector<Collider2D*> list_;
    std::vector<Cells> filed_;                                   // per list entry
    std::vector<bool> followsData_;                              // per list entry: always tested
    std::vector<int> looseList_;
    std::unordered_map<std::int64_t, std::vector<int>> grid_;
    std::unordered_map<const GameObject*, std::vector<int>> byObject_;
    std::vector<Ref<GameObject>> moved_;
    std::vector<Ref<Collider2D>> reshaped_;
    std::vector<int> gathered_;
    std::vector<Collider2D*> out_;
};

}  // namespace hamroll
