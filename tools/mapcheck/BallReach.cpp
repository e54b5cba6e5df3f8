#include "tools/mapcheck/BallReach.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

namespace hamroll {

namespace {

using Phase = BallState::Phase;

int Sign(int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

uint64_t BallState::Key() const {
    uint64_t k = static_cast<uint8_t>(x);
    k = k << 8 | static_cast<uint8_t>(y);
    k = k << 2 | static_cast<uint8_t>(phase);
    static_assert(BallMotion::MaxFallRows < 64 && ReachGrid::ColorCount <= 3, "the key's fields are too narrow");
    k = k << 6 | (rows & 63u);
    k = k << 7 | (since & 127u);
    k = k << 1 | (fan ? 1u : 0u);
    k = k << 2 | static_cast<uint8_t>(drift + 1);
    k = k << 3 | (colors & 7u);  // one bit per colour
    k = k << 1 | (arrived ? 1u : 0u);
    k = k << 8 | static_cast<uint8_t>(track + 1);
    k = k << 1 | (timed ? 1u : 0u);
    k = k << 6 | static_cast<uint8_t>((frog + 1) & 63);
    k = k << 6 | static_cast<uint8_t>((stomped + 1) & 63);
    return k;
}

std::vector<bool> BallReach::Graph::From(const std::vector<int>& from) const {
    std::vector<bool> seen(states.size(), false);
    std::deque<int> open;
    for (int i : from) {
        if (!seen[static_cast<size_t>(i)]) open.push_back(i);
        seen[static_cast<size_t>(i)] = true;
    }
    while (!open.empty()) {
        int i = open.front();
        open.pop_front();
        for (const Move& m : next[static_cast<size_t>(i)])
            if (m.monster < 0 && !seen[static_cast<size_t>(m.to)]) {
                seen[static_cast<size_t>(m.to)] = true;
                open.push_back(m.to);
            }
    }
    return seen;
}

std::vector<bool> BallReach::Graph::To(const std::vector<int>& to) const {
    Graph reversed;
    reversed.states = states;
    reversed.next.resize(states.size());
    for (size_t i = 0; i < next.size(); ++i)
        for (const Move& m : next[i])
            if (m.monster < 0) reversed.next[static_cast<size_t>(m.to)].push_back({static_cast<int>(i), -1});
    return reversed.From(to);
}

BallReach::Graph BallReach::Explore(const BallState& from) const {
    Graph g;
    g.states.push_back(from);
    g.next.emplace_back();
    g.index[from.Key()] = 0;
    std::vector<BallState> succ;
    std::vector<std::pair<BallState, int>> stomps;
    auto add = [&](size_t i, const BallState& n, int monster) {
        auto [it, added] = g.index.emplace(n.Key(), static_cast<int>(g.states.size()));
        if (added) {
            g.states.push_back(n);
            g.next.emplace_back();
        }
        g.next[i].push_back({it->second, monster});
    };
    for (size_t i = 0; i < g.states.size(); ++i) {
        succ.clear();
        stomps.clear();
        Successors(g.states[i], succ);
        Stomps(g.states[i], stomps);
        for (const BallState& n : succ) add(i, n, -1);
        for (const auto& [n, monster] : stomps) add(i, n, monster);
    }
    return g;
}

void BallReach::Stomps(const BallState& s, std::vector<std::pair<BallState, int>>& out) const {
    if (s.phase != Phase::Fall) return;
    const int below = ReachGrid::WrapY(s.y - 1);
    for (size_t t = 0; t < grid_.targets.size(); ++t) {
        const ReachGrid::Target& target = grid_.targets[t];
        if (target.kind != ReachGrid::Target::Kind::Monster) continue;
        // A frog is landed on only in a fall timed to its sitting still.
        const bool frog = target.name == "Frog";
        if (frog && (!s.timed || (s.frog >= 0 && s.frog != static_cast<int>(t)))) continue;
        for (const Vector2Int& c : target.patrol) {
            if (c.x != s.x || c.y != below) continue;
            if (std::optional<BallState> b = Bounce(s, frog ? static_cast<int>(t) : -1))
                out.push_back({*b, static_cast<int>(t)});
            break;
        }
    }
}

BallReach::BallReach(const ReachGrid& grid, const BallMotion& motion) : grid_(grid), motion_(motion) {
    for (size_t i = 0; i < grid_.tracks.size(); ++i)
        if (!grid_.tracks[i].horizontal) steepTracks_ |= 1u << i;
}

bool BallReach::Enterable(int x, int y, uint8_t colors, Phase phase) const {
    if (grid_.Solid(x, y, colors) || grid_.Thorns(x, y)) return false;
    // A monster hurts the ball that meets it other than from above (a stomp, see Stomps), and it
    // may be anywhere along its floor: the ball is not sure to pass it.
    if (grid_.Walker(x, y)) return false;
    if (phase == Phase::Rise) return true;  // one-way floors and platforms let the ball up
    if (grid_.Floor(x, y)) return false;     // landing on it is decided from the cell above
    // A platform running up and down may be anywhere in its column: only riding it is sure.
    if (phase != Phase::Ride && (grid_.TracksAt(x, y) & steepTracks_) != 0) return false;
    if (phase == Phase::Fall && grid_.Launcher(x, y)) return false;  // it bounces off the top
    return true;
}

bool BallReach::HopClosed(int x, int y, const BallState& s) const {
    const int hop = grid_.HopOf(x, y);
    if (hop < 0 || hop == s.stomped) return false;
    return !(s.phase == Phase::Fall && s.timed && (s.frog < 0 || s.frog == hop));
}

bool BallReach::PassThrough(int x, int y, const BallState& s) const {
    const uint8_t colors = s.colors;
    const Phase phase = s.phase;
    if (!Enterable(x, y, colors, phase) || HopClosed(x, y, s)) return false;
    if (grid_.PortalAt(x, y) >= 0 || grid_.FanTopAt(x, y, colors) >= 0) return false;
    if (phase == Phase::Fall && grid_.RaisedSwitchAt(x, y, colors) >= 0) return false;
    return true;
}

std::optional<BallState> BallReach::Place(Vector2Int cell) const {
    BallState s;
    s.x = static_cast<int8_t>(cell.x);
    s.y = static_cast<int8_t>(cell.y);
    s.phase = Phase::Fall;
    return Settle(s, Entry::Side);
}

std::optional<BallState> BallReach::Bounce(const BallState& s, int frog) const {
    BallState b = s;
    if (frog >= 0) b.stomped = static_cast<int8_t>(frog);
    b.phase = Phase::Rise;
    b.rows = 0;
    b.since = 0;
    b.fan = false;
    b.drift = 0;
    b.track = -1;
    return Settle(b, Entry::Below);
}

std::optional<BallState> BallReach::Settle(BallState s, Entry entry) const {
    std::optional<BallState> n = SettleHere(s, entry);
    if (!n) return n;
    if (n->phase == Phase::Fall || n->phase == Phase::Rise) {
        // Walls on both sides (a shaft one cell wide, a one-cell hole) hold it still sideways:
        // whatever speed it had is gone by the time it leaves this row. (A wall on one side
        // stops it only if it leans on it, which its cell does not tell.)
        const bool left = grid_.Solid(n->x - 1, n->y, n->colors), right = grid_.Solid(n->x + 1, n->y, n->colors);
        if (left && right)
            n->since = static_cast<uint8_t>(std::max<int>(n->since, n->rows + 1));
    }
    if (n->phase != Phase::Fall) {
        n->timed = false;
        n->frog = -1;
    }
    const int hop = grid_.HopOf(n->x, n->y);
    if (n->Standing() && n->stomped >= 0 && hop != n->stomped) n->stomped = -1;
    if (HopClosed(n->x, n->y, *n)) return std::nullopt;
    if (hop >= 0 && hop != n->stomped) n->frog = static_cast<int8_t>(hop);
    return n;
}

std::optional<BallState> BallReach::SettleHere(BallState s, Entry entry) const {
    s.x = static_cast<int8_t>(ReachGrid::WrapX(s.x));
    s.y = static_cast<int8_t>(ReachGrid::WrapY(s.y));
    if (!Enterable(s.x, s.y, s.colors, s.phase)) return std::nullopt;
    if (s.phase != Phase::Ride) s.track = -1;

    // A portal sends the ball on at once, keeping how it moves; standing, it starts to fall.
    if (int p = grid_.PortalAt(s.x, s.y); p >= 0 && !s.arrived) {
        int destination = grid_.portals[static_cast<size_t>(p)].destination;
        for (const ReachGrid::Portal& other : grid_.portals) {
            if (other.index != destination) continue;
            s.x = static_cast<int8_t>(other.cell.x);
            s.y = static_cast<int8_t>(other.cell.y);
            break;
        }
        s.arrived = true;
        if (s.Standing()) {
            s.phase = Phase::Fall;
            s.rows = 0;
            s.since = 0;
            s.drift = 0;
            s.track = -1;
        }
        entry = Entry::Side;
        if (!Enterable(s.x, s.y, s.colors, s.phase)) return std::nullopt;
    }

    // Landing on a raised switch flips its colour; the ball must not end up inside a block.
    if (s.phase == Phase::Fall && entry == Entry::Above) {
        if (int color = grid_.RaisedSwitchAt(s.x, s.y, s.colors); color >= 0) {
            s.colors = static_cast<uint8_t>(s.colors ^ (1u << color));
            if (grid_.Solid(s.x, s.y, s.colors)) return std::nullopt;
        }
    }

    // A fan's air column carries the ball to its top and throws it on.
    if (s.phase != Phase::Ride) {
        int top = grid_.FanTopAt(s.x, s.y, s.colors);
        if (top >= 0 && !(s.phase == Phase::Rise && s.fan && s.y == top && s.rows == 0)) {
            s.y = static_cast<int8_t>(top);
            s.phase = Phase::Rise;
            s.fan = true;
            s.rows = 0;
            s.since = 0;
            s.drift = 0;
            return s;
        }
    }

    if (s.phase == Phase::Stand || s.phase == Phase::Fall) {
        if (grid_.Support(s.x, s.y - 1, s.colors)) {
            s.phase = Phase::Stand;
            s.rows = 0;
            s.since = 0;
            s.drift = 0;
        } else if (grid_.Launcher(s.x, s.y - 1)) {
            s.phase = Phase::Rise;
            s.fan = false;
            s.rows = 0;
            s.since = 0;
            s.drift = 0;
        } else if (s.phase == Phase::Stand) {
            s.phase = Phase::Fall;
            s.rows = 0;
            s.since = 0;
            s.drift = 0;
        }
    }
    if (s.phase != Phase::Rise) s.fan = false;
    return s;
}

void BallReach::AirMoves(const BallState& s, int shift, int dy, std::vector<BallState>& out) const {
    // Sideways then on, checked both ways round the corner: the cells of this row between here
    // and there, and the cells of the next row from below/above here to below/above there.
    BallState next = s;
    next.rows = static_cast<uint8_t>(std::min<int>(s.rows + 1, BallMotion::MaxFallRows));
    if (next.rows > motion_.TimedFallRows()) next.timed = false;
    for (int d = -shift; d <= shift; ++d) {
        if (s.drift != 0 && Sign(d) == -s.drift) continue;  // no turning back within one flight
        int step = Sign(d);
        bool clear = true;
        for (int i = 1; clear && i <= std::abs(d); ++i) clear = PassThrough(s.x + i * step, s.y, next);
        for (int i = 0; clear && i < std::abs(d); ++i) clear = PassThrough(s.x + i * step, s.y + dy, next);
        if (!clear) continue;
        int tx = s.x + d, ty = s.y + dy;
        if (dy < 0 && d != 0 && grid_.Support(tx, ty, s.colors)) {
            // Steered onto a ledge beside and below: it lands on top of it within this row.
            BallState n = s;
            n.x = static_cast<int8_t>(tx);
            n.arrived = false;
            if (auto settled = Settle(n, Entry::Above)) out.push_back(*settled);
            continue;
        }
        BallState n = next;
        n.x = static_cast<int8_t>(tx);
        n.y = static_cast<int8_t>(ty);
        if (d != 0) n.drift = static_cast<int8_t>(step);
        n.arrived = false;
        if (auto settled = Settle(n, dy < 0 ? Entry::Above : Entry::Below)) out.push_back(*settled);
    }
}

void BallReach::Skim(const BallState& s, int dx, std::vector<BallState>& out) const {
    // Any ball with a cell of floor behind it reaches the speed at which it rolls over a gap one
    // cell wide (its body is nearly as wide as the gap), and a launcher or mushroom down in the
    // gap is not touched. Rolling in slowly instead drops it in: the plain roll, which over an
    // empty gap also covers the skim (steered onto the far side as it starts to fall).
    const int gx = s.x + dx, y = s.y;
    if (!grid_.Launcher(gx, y - 1) || grid_.Support(gx, y - 1, s.colors) || !grid_.Support(gx + dx, y - 1, s.colors))
        return;
    BallState over = s;
    over.x = static_cast<int8_t>(ReachGrid::WrapX(gx));
    if (!PassThrough(over.x, y, over)) return;
    BallState n = s;
    n.x = static_cast<int8_t>(gx + dx);
    n.timed = false;
    n.frog = -1;
    n.arrived = false;
    n.track = -1;
    if (auto settled = Settle(n, Entry::Side)) out.push_back(*settled);
}

void BallReach::Successors(const BallState& s, std::vector<BallState>& out) const {
    auto roll = [&](int dx) {
        BallState n = s;
        n.x = static_cast<int8_t>(s.x + dx);
        n.timed = s.phase == Phase::Stand;  // it can wait there first; not on a moving platform
        n.frog = -1;
        n.phase = Phase::Stand;
        n.arrived = false;
        n.track = -1;
        if (auto settled = Settle(n, Entry::Side)) out.push_back(*settled);
    };

    switch (s.phase) {
    case Phase::Stand:
        roll(-1);
        roll(+1);
        Skim(s, -1, out);
        Skim(s, +1, out);
        break;

    case Phase::Ride: {
        // Carried along the platform's path, or rolled off its end.
        const ReachGrid::Track& track = grid_.tracks[static_cast<size_t>(s.track)];
        const size_t n = track.cells.size();
        for (size_t i = 0; i < n; ++i) {
            const Vector2Int& c = track.cells[i];
            if (c.x != s.x || ReachGrid::WrapY(c.y + 1) != s.y) continue;
            for (size_t j : {(i + 1) % n, (i + n - 1) % n}) {
                const Vector2Int& to = track.cells[j];
                int ty = ReachGrid::WrapY(to.y + 1);
                BallState r = s;
                if (!Enterable(to.x, ty, s.colors, Phase::Ride) || grid_.PortalAt(to.x, ty) >= 0 ||
                    HopClosed(to.x, ty, r))
                    continue;
                r.x = static_cast<int8_t>(to.x);
                r.y = static_cast<int8_t>(ty);
                r.arrived = false;
                out.push_back(r);
            }
        }
        roll(-1);
        roll(+1);
        break;
    }

    case Phase::Fall: {
        // Landing on a platform passing below, or falling past its path.
        uint32_t below = grid_.TracksAt(s.x, s.y - 1);
        for (size_t t = 0; t < grid_.tracks.size(); ++t) {
            if (!(below & (1u << t))) continue;
            BallState r = s;
            r.phase = Phase::Ride;
            r.track = static_cast<int8_t>(t);
            r.rows = 0;
            r.since = 0;
            r.drift = 0;
            r.arrived = false;
            out.push_back(r);
        }
        AirMoves(s, motion_.FallShift(s.rows, s.since), -1, out);
        break;
    }

    case Phase::Rise: {
        int rows = s.fan ? motion_.FanRows() : motion_.BounceRows();
        bool ceiling = grid_.Solid(s.x, s.y + 1, s.colors) || grid_.Thorns(s.x, s.y + 1);
        if (s.rows >= rows || ceiling) {
            // The top of the flight (or a ceiling): it falls from here, from rest.
            BallState n = s;
            n.phase = Phase::Fall;
            n.rows = 0;
            n.since = 0;
            n.drift = 0;
            n.fan = false;
            if (auto settled = Settle(n, Entry::Side)) out.push_back(*settled);
            break;
        }
        AirMoves(s, s.fan ? motion_.FanShift(s.rows, s.since) : motion_.BounceShift(s.rows, s.since), +1, out);
        break;
    }
    }
}

}  // namespace hamroll
