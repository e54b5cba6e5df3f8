#pragma once
// Where the ball can go in a map, as a graph of ball states at cell resolution.
//
// A state is the cell the ball's centre is in and how it moves there: standing on something
// (static ground, a one-way floor, or a moving platform it rides), falling, or rising after a
// bounce or a fan. Moves are the choices the player has (roll left or right, steer while in
// the air, step off a platform) and what follows on its own (landing, bouncing off a
// launcher, being sent by a portal, pressing a colour switch by landing on it, being lifted by
// a fan). Whenever the model is unsure about a move it leaves it out, so everything it
// reaches the ball can really reach, as far as a cell grid can tell.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tools/mapcheck/BallMotion.h"
#include "tools/mapcheck/ReachGrid.h"

namespace hamroll {

struct BallState {
    enum class Phase : uint8_t { Stand, Fall, Rise, Ride };
    int8_t x = 0, y = 0;
    Phase phase = Phase::Fall;
    uint8_t rows = 0;      // rows fallen or risen since this fall or rise began
    // The row of this fall or rise from which the ball gathers sideways speed afresh: a wall
    // beside it (a shaft, a one-cell hole) stops it sideways, so its drift restarts below.
    uint8_t since = 0;
    bool fan = false;      // rising above a fan's column, not after a bounce
    int8_t drift = 0;      // sideways direction taken during this fall or rise (-1, 0, +1)
    uint8_t colors = 0;    // colour flips so far (ReachGrid)
    bool arrived = false;  // just sent into this cell by a portal, and not out of it yet
    int8_t track = -1;     // the platform ridden (Ride)
    // Falling from rest after rolling off where the ball could wait, few enough rows ago that
    // it can be timed to a frog sitting still; `frog` is the frog whose hop column it entered.
    bool timed = false;
    int8_t frog = -1;
    int8_t stomped = -1;   // a frog just stomped (its column is free) until the ball stands elsewhere

    bool Standing() const { return phase == Phase::Stand || phase == Phase::Ride; }
    uint64_t Key() const;
    bool operator==(const BallState&) const = default;
};

class BallReach {
public:
    BallReach(const ReachGrid& grid, const BallMotion& motion);

    // The ball let go in a cell (the start point): it falls from rest. None when the cell is
    // inside something solid.
    std::optional<BallState> Place(Vector2Int cell) const;
    // The ball thrown up from where it is, as by landing on a monster below it (`frog`: the
    // frog stomped, whose column is then free).
    std::optional<BallState> Bounce(const BallState& s, int frog = -1) const;
    // The states one move away from s.
    void Successors(const BallState& s, std::vector<BallState>& out) const;

    // Landing on a monster from s: the states thrown up, with the index of the monster's target.
    void Stomps(const BallState& s, std::vector<std::pair<BallState, int>>& out) const;

    // Every state reachable from a state, and the moves between them. A stomp works once (the
    // monster is gone afterwards), so its moves are marked with the monster and left out of
    // From and To.
    struct Graph {
        struct Move {
            int to = 0;
            int monster = -1;  // target index of the monster landed on, or -1
        };
        std::vector<BallState> states;
        std::vector<std::vector<Move>> next;
        std::unordered_map<uint64_t, int> index;
        // Per state index: reachable from one of `from` / reaches one of `to`, without stomps.
        std::vector<bool> From(const std::vector<int>& from) const;
        std::vector<bool> To(const std::vector<int>& to) const;
    };
    Graph Explore(const BallState& from) const;

    const ReachGrid& grid() const { return grid_; }
    const BallMotion& motion() const { return motion_; }

private:
    enum class Entry { Side, Above, Below };
    // Applies what happens to the ball on entering its cell; none when it cannot be there.
    std::optional<BallState> Settle(BallState s, Entry entry) const;
    std::optional<BallState> SettleHere(BallState s, Entry entry) const;
    // A cell of a frog's hop column the ball may not be in as it moves (see BallState::timed).
    bool HopClosed(int x, int y, const BallState& s) const;
    // A cell the ball may be in with this phase.
    bool Enterable(int x, int y, uint8_t colors, BallState::Phase phase) const;
    // A cell the ball may pass through on its way (a portal, switch or fan there would act).
    bool PassThrough(int x, int y, const BallState& s) const;
    void AirMoves(const BallState& s, int shift, int dy, std::vector<BallState>& out) const;
    // Rolling at speed over a notch one cell wide in the floor holding a launcher or a mushroom,
    // without dropping into it: the ball skims it and is not thrown.
    void Skim(const BallState& s, int dx, std::vector<BallState>& out) const;

    const ReachGrid& grid_;
    BallMotion motion_;
    uint32_t steepTracks_ = 0;  // tracks that do not run along one row
};

}  // namespace hamroll
