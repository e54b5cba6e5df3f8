/*
 * Snaps rectangle edges to a grid of distinct coordinates, marks the covered cells, then reads
 * outlines and merged rectangles from that grid. A cell spans two neighbouring coordinates,
 * however far apart, so the grid's size depends on the number of distinct edges and not on the
 * area. Outlines come from chaining directed boundary edges end to start; rectangles come from
 * sweeping the rows upwards and keeping a run open while the next row repeats it. Both work in
 * grid indices and look up real coordinates only on output.
 */
#include "engine/physics/RectUnion.h"

#include <algorithm>
#include <map>
#include <utility>

namespace hamroll {
namespace {

// Sorted distinct coordinates, values within `snap` of a kept one folded into it.
std::vector<float> Coordinates(std::vector<float> values, float snap) {
    std::sort(values.begin(), values.end());
    std::vector<float> out;
    // Compares with the last kept value rather than the previous one, so a chain of close values
    // cannot collapse into one: with snap 0.03, the values 0, 0.02 and 0.04 keep 0 and 0.04.
    for (float v : values)
        if (out.empty() || v - out.back() >= snap) out.push_back(v);
    return out;
}

int IndexOf(const std::vector<float>& coords, float v) {
    // The kept coordinate that v was folded into: the last one not above v (plus float slack).
    auto it = std::upper_bound(coords.begin(), coords.end(), v + 1e-6f);
    // upper_bound finds the first coordinate above v, so the match is the one before it: among 0,
    // 1 and 2, 1.02 stops at index 2 and gives 1.
    return std::max(0, static_cast<int>(it - coords.begin()) - 1);
}

}  // namespace

RectUnion::Result RectUnion::Build(const std::vector<Rect>& rects, float snap) {
    Result result;
    std::vector<float> xv, yv;
    for (const Rect& r : rects) {
        // The fill loop below skips the same rectangles, so IndexOf is only asked for values that
        // were collected here.
        if (r.width <= 0 || r.height <= 0) continue;
        xv.push_back(r.xMin()); xv.push_back(r.xMax());
        yv.push_back(r.yMin()); yv.push_back(r.yMax());
    }
    const std::vector<float> xs = Coordinates(xv, snap), ys = Coordinates(yv, snap);
    // An axis with fewer than two coordinates has no cells, as with no input or when all edges on
    // it fold into one.
    if (xs.size() < 2 || ys.size() < 2) return result;
    const int w = static_cast<int>(xs.size()) - 1, h = static_cast<int>(ys.size()) - 1;
    std::vector<char> grid(static_cast<size_t>(w) * h, 0);
    // Cells outside the grid count as empty, so solid cells on its border get their outer edges
    // without a special case.
    auto filled = [&](int i, int j) { return i >= 0 && j >= 0 && i < w && j < h && grid[static_cast<size_t>(j) * w + i]; };
    for (const Rect& r : rects) {
        if (r.width <= 0 || r.height <= 0) continue;
        const int i0 = IndexOf(xs, r.xMin()), i1 = IndexOf(xs, r.xMax());
        const int j0 = IndexOf(ys, r.yMin()), j1 = IndexOf(ys, r.yMax());
        // Coordinate i is the lower side of cell i, hence the exclusive upper bounds. A rectangle
        // whose opposite edges folded together fills nothing.
        for (int j = j0; j < j1; ++j)
            for (int i = i0; i < i1; ++i) grid[static_cast<size_t>(j) * w + i] = 1;
    }

    // Boundary edges of the grid cells, directed so that the solid lies on their left.
    struct Edge { int x0, y0, x1, y1; bool used = false; };
    std::vector<Edge> edges;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (!filled(i, j)) continue;
            // The bottom runs right, the right side up, the top left and the left side down, so a
            // lone cell gives a counter-clockwise loop. A side shared by two filled cells gives no
            // edge.
            if (!filled(i, j - 1)) edges.push_back({i, j, i + 1, j});
            if (!filled(i + 1, j)) edges.push_back({i + 1, j, i + 1, j + 1});
            if (!filled(i, j + 1)) edges.push_back({i + 1, j + 1, i, j + 1});
            if (!filled(i - 1, j)) edges.push_back({i, j + 1, i, j});
        }
    // Edges by their start corner. A corner has two only where filled cells touch diagonally.
    std::map<std::pair<int, int>, std::vector<size_t>> outgoing;
    for (size_t e = 0; e < edges.size(); ++e) outgoing[{edges[e].x0, edges[e].y0}].push_back(e);

    for (size_t first = 0; first < edges.size(); ++first) {
        if (edges[first].used) continue;
        std::vector<std::pair<int, int>> corners;
        size_t e = first;
        int pdx = 0, pdy = 0;
        while (!edges[e].used) {
            Edge& cur = edges[e];
            cur.used = true;
            const int dx = cur.x1 - cur.x0, dy = cur.y1 - cur.y0;
            // Only a change of direction records a corner, which joins collinear edges. The zero
            // direction before the first edge makes the start always count.
            if (dx != pdx || dy != pdy) corners.emplace_back(cur.x0, cur.y0);
            pdx = dx; pdy = dy;
            // Where two loops touch at a corner, turning left keeps each loop around its own solid.
            size_t next = first;
            int bestRank = 3;
            for (size_t cand : outgoing[{cur.x1, cur.y1}]) {
                // The first edge stays eligible although used, since arriving back at it is what
                // closes the loop and ends the while.
                if (edges[cand].used && cand != first) continue;
                const int ndx = edges[cand].x1 - edges[cand].x0, ndy = edges[cand].y1 - edges[cand].y0;
                const int turn = dx * ndy - dy * ndx;  // > 0 left, 0 straight, < 0 right
                const int rank = turn > 0 ? 0 : (turn == 0 ? 1 : 2);
                if (rank < bestRank) { bestRank = rank; next = cand; }
            }
            e = next;
        }
        // The start corner is redundant when the loop arrives going the same way it left.
        const Edge& start = edges[first];
        // This happens when a loop starts partway along a side: a hole two cells wide is first met
        // at the top edge of the cell below its left half, which starts in the middle of the
        // hole's lower side.
        if (corners.size() > 1 && start.x1 - start.x0 == pdx && start.y1 - start.y0 == pdy) corners.erase(corners.begin());
        if (corners.size() < 3) continue;
        std::vector<Vector2> loop;
        for (auto [i, j] : corners) loop.push_back({xs[i], ys[j]});
        result.loops.push_back(std::move(loop));
    }

    // Row runs, each merged with identical runs directly above it.
    struct Open { int i0, i1, j0; };
    std::vector<Open> open;
    auto close = [&](const Open& o, int j1) { result.rects.push_back({xs[o.i0], ys[o.j0], xs[o.i1] - xs[o.i0], ys[j1] - ys[o.j0]}); };
    // The extra pass at j == h finds no runs, so it closes whatever is still open at the top
    // coordinate.
    for (int j = 0; j <= h; ++j) {
        std::vector<std::pair<int, int>> runs;
        for (int i = 0; j < h && i < w;) {
            if (!filled(i, j)) { ++i; continue; }
            int i1 = i;
            while (i1 < w && filled(i1, j)) ++i1;
            runs.emplace_back(i, i1);
            i = i1;
        }
        std::vector<Open> next;
        for (const Open& o : open) {
            // Both ends must match. If row 0 fills columns 0 to 1 and row 1 only column 0, the
            // wide run closes at ys[1] and a narrow one opens there. Matched runs are erased so
            // that only new ones are opened below.
            auto it = std::find(runs.begin(), runs.end(), std::make_pair(o.i0, o.i1));
            if (it != runs.end()) { next.push_back(o); runs.erase(it); }
            else close(o, j);
        }
        for (auto [i0, i1] : runs) next.push_back({i0, i1, j});
        open = std::move(next);
    }
    return result;
}

}  // namespace hamroll
