#pragma once
// How far the ball can move while it is in the air, at cell resolution, for the map checker.
//
// The ball has no jump: it rolls, falls, and is thrown up by launchers (and fans). While it is
// in the air it is still steered left and right. The tables below say, for each row it falls
// (or rises), how many cells it may shift sideways during that row. They are derived from the
// movement constants and err on the short side: the slowest ball, sideways speed starting
// from rest whenever a fall or a rise begins, and cumulative shifts rounded down.
#include <vector>

namespace hamroll {

class BallMotion {
public:
    // Movement constants of the ball (units, seconds). The defaults are the slowest ball.
    struct Constants {
        float topSpeed = 9;         // slowest top speed of any hamster and ball
        float acceleration = 75;    // sideways, while input is held
        float gravity = 30;         // magnitude
        float maxDownwardSpeed = 20;
        float jumpValue = 10;       // height of a bounce off a launcher or a monster
        float floatingAmount = 7;   // height a fan throws the ball above its air column
        int fanColumn = 10;         // greatest height of a fan's air column, in cells
        float frogHop = 10;         // height of a frog's hop
        float frogWait = 3;         // a frog hops once this often
        float monsterGravity = 30;  // magnitude, for monsters
    };

    // Longest fall the tables describe; a longer fall keeps falling without shifting sideways.
    static constexpr int MaxFallRows = 63;

    BallMotion() : BallMotion(Constants{}) {}
    explicit BallMotion(const Constants& constants);
    // The constants of a world: in world 9 the ball gathers speed more slowly. The fan's and
    // the frog's values come from their templates when those are loaded (else the defaults).
    static BallMotion ForWorld(int world);

    const Constants& constants() const { return constants_; }

    // Cells the ball may shift sideways while falling from `rowsFallen` to rowsFallen + 1 rows
    // below where its fall began (from rest vertically). `since`: the row from which it gathers
    // sideways speed afresh, a wall beside it having stopped it there (0: from the fall's start).
    int FallShift(int rowsFallen, int since = 0) const;
    // Rows a bounce carries the ball up, and cells it may shift sideways while rising from
    // `rowsRisen` to rowsRisen + 1.
    int BounceRows() const { return bounceRows_; }
    int BounceShift(int rowsRisen, int since = 0) const;
    // The same for the rise above the top of a fan's air column.
    int FanRows() const { return fanRows_; }
    int FanShift(int rowsRisen, int since = 0) const;

    // Rows the ball may fall from rest, having rolled off a ledge the moment a frog lands,
    // while that frog is sure to sit still: time enough to land on it in its hop column.
    int TimedFallRows() const { return timedFallRows_; }

    // Total sideways reach, in cells, after falling `rows` rows from rest (the sum of FallShift).
    int FallReach(int rows) const;

private:
    // Sideways distance covered `t` seconds after starting from rest.
    double SidewaysDistance(double t) const;
    // Per-row shifts from the time at which each row is crossed, for sideways speed gathered
    // from each row on: [since][row].
    using ShiftTable = std::vector<std::vector<int>>;
    ShiftTable Shifts(const std::vector<double>& timeAtRow) const;
    std::vector<double> RiseTimes(float height, int rows) const;
    static int Shift(const ShiftTable& table, int rows, int since);

    Constants constants_;
    int bounceRows_ = 0;
    int fanRows_ = 0;
    int timedFallRows_ = 0;
    ShiftTable fall_, bounce_, fan_;
};

}  // namespace hamroll
