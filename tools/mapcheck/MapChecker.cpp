#include "tools/mapcheck/MapChecker.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <set>

#include "game/map/MapLibrary.h"
#include "tools/mapcheck/BallReach.h"
#include "tools/mapcheck/ReachGrid.h"

namespace hamroll {

namespace {

using Graph = BallReach::Graph;

std::string CellText(Vector2Int c) { return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")"; }

bool At(const BallState& s, Vector2Int c) { return s.x == c.x && s.y == c.y; }

// How far the ball gets with one thing to collect, seen from one visit to the door.
enum class Status {
    Ok,            // reachable from the door, and the door again from there
    NoReturn,      // reachable from the door, but the door is not reachable from there
    NotAgain,      // reachable from the start, never again after the door
    Unreached,     // not reachable at all
};

const char* Problem(Status status, bool monster) {
    switch (status) {
    case Status::Ok: return "";
    case Status::NoReturn:
        return monster ? "bouncing off it leaves the ball where it cannot get back to the door"
                       : "the ball cannot get back to the door from there";
    case Status::NotAgain:
        return monster ? "can be landed on only before the ball first reaches the door, and not with room "
                         "for its key"
                       : "cannot be reached again once the ball has been to the door, nor carried there "
                         "from the start with the other keys";
    case Status::Unreached: return monster ? "cannot be landed on from above" : "cannot be reached";
    }
    return "";
}

// The fewest keys any hamster and ball carry at once.
constexpr int kMinKeyCapacity = 2;

// Whether the ball can go from the start to a state `goal` accepts having collected every
// target of `wanted` (bits index the map's targets) on the way. It picks up every active key
// it touches while it has room, wanted or not, so the search follows what it holds; a monster
// is landed on only while there is room for its key.
template <class Goal>
bool CarriedFromStart(const Graph& g, const ReachGrid& grid, uint32_t wanted, Goal goal) {
    auto pick = [&](size_t state, uint32_t held) {
        const BallState& s = g.states[state];
        for (size_t k = 0; k < grid.targets.size() && k < 32; ++k) {
            const ReachGrid::Target& t = grid.targets[k];
            if (t.kind == ReachGrid::Target::Kind::Monster || (held & (1u << k))) continue;
            if (std::popcount(held) >= kMinKeyCapacity) break;
            if (At(s, t.cell) && grid.ColorKeyActive(t, s.colors)) held |= 1u << k;
        }
        return held;
    };
    std::set<std::pair<size_t, uint32_t>> seen;
    std::deque<std::pair<size_t, uint32_t>> open;
    auto visit = [&](size_t state, uint32_t held) {
        held = pick(state, held);
        if (seen.insert({state, held}).second) open.push_back({state, held});
    };
    visit(0, 0);
    while (!open.empty()) {
        auto [state, held] = open.front();
        open.pop_front();
        if ((held & wanted) == wanted && goal(state)) return true;
        for (const BallReach::Graph::Move& m : g.next[state]) {
            if (m.monster < 0) {
                visit(static_cast<size_t>(m.to), held);
            } else if (m.monster < 32 && !(held & (1u << m.monster)) && std::popcount(held) < kMinKeyCapacity) {
                visit(static_cast<size_t>(m.to), held | (1u << m.monster));
            }
        }
    }
    return false;
}

}  // namespace

std::string MapReport::Line() const {
    switch (result) {
    case Result::Clear:
        return name + "  clear (" + std::to_string(collectables) + (arena ? " switches to press)" : " to collect)");
    case Result::Skipped: return name + "  skipped: " + problem;
    case Result::Fail: return name + "  FAIL  " + item + " at " + CellText(cell) + ": " + problem;
    }
    return name;
}

MapReport MapChecker::Check(const MapData& map, const std::string& name) const {
    MapReport report;
    report.name = name;
    const BallMotion motion = MotionFor(map);
    const ReachGrid grid = ReachGrid::Build(map, library_, motion.constants());
    report.warnings = grid.warnings;
    report.collectables = static_cast<int>(grid.targets.size());
    auto fail = [&](const std::string& item, Vector2Int cell, const std::string& problem) {
        report.result = MapReport::Result::Fail;
        report.item = item;
        report.cell = cell;
        report.problem = problem;
        return report;
    };

    if (!grid.valveSwitches.empty()) return CheckArena(grid, motion, report);
    if (grid.doors.empty()) {
        report.result = MapReport::Result::Skipped;
        report.problem = "no door (a boss map or a backdrop)";
        return report;
    }

    const BallReach reach(grid, motion);
    std::optional<BallState> start = reach.Place(grid.start);
    if (!start) return fail("start point", grid.start, "lies inside something solid");
    const Graph g = reach.Explore(*start);

    auto standingAt = [&](Vector2Int cell) {
        std::vector<int> out;
        for (size_t i = 0; i < g.states.size(); ++i)
            if (g.states[i].Standing() && At(g.states[i], cell)) out.push_back(static_cast<int>(i));
        return out;
    };

    // Every door the ball may leave by; a door that takes no keys only has to be reached.
    std::vector<int> exits, keyDoorStates;
    const ReachGrid::Door* keyDoor = nullptr;
    for (const ReachGrid::Door& door : grid.doors) {
        std::vector<int> at = standingAt(door.cell);
        exits.insert(exits.end(), at.begin(), at.end());
        if (door.keyDoor) {
            keyDoor = &door;
            keyDoorStates.insert(keyDoorStates.end(), at.begin(), at.end());
        } else if (at.empty()) {
            return fail(door.name, door.cell, "cannot be reached");
        }
    }

    // Places the ball can get into but never out of towards a door (when there is a door to
    // get to at all).
    if (!exits.empty()) {
        std::vector<bool> toExit = g.To(exits);
        std::set<std::pair<int, int>> stuck;
        for (size_t i = 0; i < g.states.size(); ++i)
            if (!toExit[i] && g.states[i].Standing()) stuck.insert({g.states[i].x, g.states[i].y});
        if (!stuck.empty()) {
            std::string cells;
            int shown = 0;
            for (const auto& [x, y] : stuck) {
                if (shown++ == 3) {
                    cells += " ...";
                    break;
                }
                cells += (cells.empty() ? "" : " ") + CellText({x, y});
            }
            report.warnings.push_back("the ball can get stuck where no door is reachable: " + cells);
        }
    }

    if (!keyDoor) return report;
    if (grid.targets.empty()) return fail(keyDoor->name, keyDoor->cell, "never opens: the map has no key or monster");
    if (keyDoorStates.empty()) return fail(keyDoor->name, keyDoor->cell, "cannot be reached");

    // After its first visit to the door the ball fetches keys one trip at a time, so a key
    // must lie on a round trip from the door. A key it cannot get to again may still be
    // carried along on the way from the start, up to the smallest key capacity. The door can
    // be stood at with the colours in different states; the best one is kept.
    std::vector<Status> best;
    int bestOk = -1;
    std::vector<bool> covered(g.states.size(), false);
    for (int d : keyDoorStates) {
        if (covered[static_cast<size_t>(d)]) continue;
        const std::vector<bool> from = g.From({d});
        const std::vector<bool> to = g.To({d});
        for (size_t i = 0; i < g.states.size(); ++i)
            if (from[i] && to[i]) covered[i] = true;

        std::vector<Status> statuses;
        int ok = 0;
        for (const ReachGrid::Target& t : grid.targets) {
            Status status = Status::Unreached;
            if (t.kind == ReachGrid::Target::Kind::Monster) {
                // Landed on from above, after which the ball must find its way back.
                const int monster = static_cast<int>(&t - grid.targets.data());
                for (size_t i = 0; i < g.states.size() && status != Status::Ok; ++i)
                    for (const BallReach::Graph::Move& m : g.next[i]) {
                        if (m.monster != monster) continue;
                        Status here = from[i] ? (to[static_cast<size_t>(m.to)] ? Status::Ok : Status::NoReturn)
                                              : Status::NotAgain;
                        status = std::min(status, here);
                    }
            } else {
                for (size_t i = 0; i < g.states.size() && status != Status::Ok; ++i) {
                    const BallState& s = g.states[i];
                    if (!At(s, t.cell) || !grid.ColorKeyActive(t, s.colors)) continue;
                    Status here = from[i] ? (to[i] ? Status::Ok : Status::NoReturn) : Status::NotAgain;
                    status = std::min(status, here);
                }
            }
            ok += status == Status::Ok;
            statuses.push_back(status);
        }

        // What is left over: carried on the way from the start to this door?
        uint32_t leftOver = 0;
        bool fits = true;
        for (size_t i = 0; i < grid.targets.size(); ++i) {
            if (statuses[i] == Status::Ok) continue;
            if (i >= 32) fits = false;
            else leftOver |= 1u << i;
        }
        if (fits && leftOver != 0 && std::popcount(leftOver) <= kMinKeyCapacity &&
            CarriedFromStart(g, grid, leftOver, [&](size_t i) {
                return from[i] && to[i] && g.states[i].Standing() &&
                       std::any_of(grid.doors.begin(), grid.doors.end(), [&](const ReachGrid::Door& door) {
                           return door.keyDoor && At(g.states[i], door.cell);
                       });
            })) {
            for (size_t i = 0; i < grid.targets.size(); ++i)
                if (leftOver & (1u << i)) statuses[i] = Status::Ok;
            ok = static_cast<int>(grid.targets.size());
        }

        if (ok > bestOk) {
            bestOk = ok;
            best = statuses;
        }
        if (ok == static_cast<int>(grid.targets.size())) break;
    }
    for (size_t i = 0; i < grid.targets.size(); ++i) {
        if (best[i] == Status::Ok) continue;
        const ReachGrid::Target& t = grid.targets[i];
        return fail(t.name, t.cell, Problem(best[i], t.kind == ReachGrid::Target::Kind::Monster));
    }
    return report;
}

// A boss arena is won by pressing every valve switch, again and again: each must be landed on
// from above, and from any landing on one the ball must be able to land on every one again.
MapReport MapChecker::CheckArena(const ReachGrid& grid, const BallMotion& motion, MapReport report) const {
    report.collectables = static_cast<int>(grid.valveSwitches.size());
    report.arena = true;
    const BallReach reach(grid, motion);
    std::optional<BallState> start = reach.Place(grid.start);
    if (!start) {
        report.result = MapReport::Result::Fail;
        report.item = "start point";
        report.cell = grid.start;
        report.problem = "lies inside something solid";
        return report;
    }
    const Graph g = reach.Explore(*start);
    // Per switch: the states the ball lands in on it, coming down from the row above.
    std::vector<std::vector<int>> landings(grid.valveSwitches.size());
    for (size_t i = 0; i < g.states.size(); ++i) {
        const BallState& a = g.states[i];
        if (a.Standing()) continue;
        for (const Graph::Move& m : g.next[i]) {
            const BallState& b = g.states[static_cast<size_t>(m.to)];
            if (m.monster >= 0 || ReachGrid::WrapY(b.y + 1) != a.y) continue;
            for (size_t k = 0; k < grid.valveSwitches.size(); ++k)
                if (At(b, grid.valveSwitches[k])) landings[k].push_back(m.to);
        }
    }
    for (size_t k = 0; k < landings.size(); ++k) {
        if (!landings[k].empty()) continue;
        report.result = MapReport::Result::Fail;
        report.item = "ValveSwitch";
        report.cell = grid.valveSwitches[k];
        report.problem = "cannot be landed on from above";
        return report;
    }
    for (size_t k = 0; k < landings.size(); ++k) {
        const std::vector<bool> after = g.From(landings[k]);
        for (size_t j = 0; j < landings.size(); ++j) {
            if (std::any_of(landings[j].begin(), landings[j].end(), [&](int s) { return after[static_cast<size_t>(s)]; }))
                continue;
            report.result = MapReport::Result::Fail;
            report.item = "ValveSwitch";
            report.cell = grid.valveSwitches[j];
            report.problem = "cannot be landed on again after the switch at " + CellText(grid.valveSwitches[k]);
            return report;
        }
    }
    return report;
}

std::string MapChecker::Picture(const MapData& map) const {
    const BallMotion motion = MotionFor(map);
    const ReachGrid grid = ReachGrid::Build(map, library_, motion.constants());
    const BallReach reach(grid, motion);
    std::vector<char> stand(ReachGrid::Width * ReachGrid::Height, 0), air(stand.size(), 0);
    if (std::optional<BallState> start = reach.Place(grid.start)) {
        const Graph g = reach.Explore(*start);
        for (const BallState& s : g.states) (s.Standing() ? stand : air)[static_cast<size_t>(s.y * ReachGrid::Width + s.x)] = 1;
    }
    std::vector<std::string> rows(ReachGrid::Height, std::string(ReachGrid::Width, '.'));
    auto put = [&](Vector2Int c, char ch) { rows[static_cast<size_t>(ReachGrid::Height - 1 - c.y)][static_cast<size_t>(c.x)] = ch; };
    for (int y = 0; y < ReachGrid::Height; ++y)
        for (int x = 0; x < ReachGrid::Width; ++x) {
            size_t i = static_cast<size_t>(y * ReachGrid::Width + x);
            char ch = stand[i] ? 'o' : (air[i] ? ':' : '.');
            if (grid.TracksAt(x, y)) ch = '~';
            if (grid.Floor(x, y)) ch = '-';
            if (grid.Launcher(x, y)) ch = 'L';
            if (grid.Thorns(x, y)) ch = 'x';
            if (grid.RaisedSwitchAt(x, y, 0) >= 0) ch = '!';
            if (grid.Solid(x, y, 0)) ch = '#';
            if (grid.PortalAt(x, y) >= 0) ch = 'P';
            put({x, y}, ch);
        }
    for (const Vector2Int& f : grid.fans) put(f, 'F');
    for (const Vector2Int& v : grid.valveSwitches) put(v, 'V');
    for (const ReachGrid::Target& t : grid.targets) put(t.cell, t.kind == ReachGrid::Target::Kind::Monster ? 'M' : 'K');
    for (const ReachGrid::Door& d : grid.doors) put(d.cell, d.keyDoor ? 'D' : 'H');
    put(grid.start, '@');
    std::string text;
    for (const std::string& r : rows) text += r + "\n";
    return text;
}

}  // namespace hamroll
