#include "tools/mapcheck/ReachGrid.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "game/boss/BossHazard.h"
#include "game/map/FlagLayout.h"
#include "game/map/FlagText.h"
#include "game/map/MapLibrary.h"
#include "game/boss/BossKinds.h"

namespace hamroll {

namespace {

// Monsters carry a key each. The flag entry holding a walker's speed, or "" for the kinds
// that keep to one place as far as the map tells (their speed is authored in the template).
bool IsMonsterKind(const std::string& name, const char** speedEntry) {
    static const std::map<std::string, const char*> kMonsters = {
        {"Snail", "Monster_Snail"}, {"Slime", "Monster_Slime"}, {"Scorpion", "Monster_Scorpion"},
        {"Shooter", "Monster_RangeAttack"}, {"Frog", ""}, {"RedFrog", ""}, {"Mole", ""}};
    auto it = kMonsters.find(name);
    if (it == kMonsters.end()) return false;
    *speedEntry = it->second;
    return true;
}

// Objects that neither block nor carry the ball: the mandragora (a plant, not a monster: it
// carries no key), decorations and tutorial helpers. Moving spikes, drips and turrets are
// hazards whose reach is closed once the terrain is complete.
bool IsPassive(const std::string& name) {
    // The boss's sprinklers and drone hatches do not hurt by themselves (their sprays and drones
    // come and go), and its bombs and rings wait at home between shots.
    static const std::set<std::string> kPassive = {"MovingSpike", "PoisonDrip", "ElectricTurret",
                                                   "BulletTurret", "Mandragora", "Tentacle", "TutorialArrow",
                                                   "TutorialGuideTrigger", "BossSprinkler", "BossDroneGenerator",
                                                   "BossClusterBomb", "BossWebBomb", "BossSpinBullet", "WaterCannon",
                                                   "WaterCannonSpare", "BossApple"};
    return kPassive.count(name) > 0;
}

// The fields of an object's flag entry of one kind, read by name through the kind's layout (the
// one the game's objects read their values with).
class EntryFields {
public:
    EntryFields(const ObjectInfo& object, const char* className) : layout_(FlagLayout::Find(className)) {
        std::vector<FlagText::Entry> entries;
        if (!FlagText::Split(object.flag, entries, &error_)) return;
        for (const FlagText::Entry& e : entries) {
            if (!layout_ || !layout_->Names(e.className)) continue;
            if (layout_->Check(e.value, &error_)) value_ = e.value;
            return;
        }
        error_ = std::string("no ") + className + " entry";
    }
    bool Ok() const { return value_.has_value(); }
    const std::string& Error() const { return error_; }
    std::optional<int> Int(const char* name) const { return value_ ? layout_->Int(*value_, name) : std::nullopt; }
    std::optional<float> Float(const char* name) const { return value_ ? layout_->Float(*value_, name) : std::nullopt; }
    std::optional<bool> Bool(const char* name) const { return value_ ? layout_->Bool(*value_, name) : std::nullopt; }

private:
    const FlagLayout* layout_;
    std::optional<std::string> value_;
    std::string error_;
};

int Sign(float v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// `count` cells along `axis` (in the object's own frame, turned by its rotation to the nearest
// quarter turn), the first `first` steps from the object's cell.
std::vector<Vector2Int> CellsAlong(const ObjectInfo& object, Vector2Int axis, int first, int count) {
    const Quaternion& q = object.rotation;
    const float degrees = 2 * std::atan2(q.z, q.w) * 180 / 3.14159265f;
    const int quarter = ((static_cast<int>(std::lround(degrees / 90)) % 4) + 4) % 4;
    for (int k = 0; k < quarter; ++k) axis = {-axis.y, axis.x};
    const Vector2Int from = ReachGrid::CellOf(object.position);
    std::vector<Vector2Int> cells;
    for (int k = first; k < first + count; ++k) cells.push_back({from.x + axis.x * k, from.y + axis.y * k});
    return cells;
}

// The cells a boss laser's beam covers: the 8 cells beyond its emitter along its local up
// (its template's collider, 0.8 x 8 from half a unit past the emitter).
std::vector<Vector2Int> LaserBeamCells(const ObjectInfo& laser) { return CellsAlong(laser, {0, 1}, 1, BossLaser::BeamLength); }

// The cells an electric turret's beam covers: its own cell and on along its local x, `length`
// cells in all.
std::vector<Vector2Int> TurretBeamCells(const ObjectInfo& turret, int length) { return CellsAlong(turret, {1, 0}, 0, length); }

}  // namespace

bool ReachGrid::IsMonster(const std::string& name) {
    const char* speedEntry = nullptr;
    return IsMonsterKind(name, &speedEntry);
}

bool ReachGrid::IsBoss(const std::string& name) {
    return name == "PracticeBoss" || name == "BigSlime" || name == "BigFrog" || name == "BigYeti" ||
           name == "BigBat" || name == "BigSpider" || name == "BigScorpion" || name == "BigMole" ||
           name == "BigCat" || name == "BigGolem" || name == "Tree" || name == "Snowman";
}

ReachGrid::ReachGrid() : cells_(static_cast<size_t>(Width * Height)) {}

Vector2Int ReachGrid::CellOf(Vector2 position) {
    return {WrapX(static_cast<int>(std::floor(position.x))), WrapY(static_cast<int>(std::floor(position.y)))};
}

ReachGrid ReachGrid::Build(const MapData& map, const MapLibrary& library, const BallMotion::Constants& motion) {
    PlacedKinds::RegisterLayouts();
    ReachGrid grid;
    grid.fanColumn = motion.fanColumn;
    grid.frogHop = std::max(1, static_cast<int>(std::ceil(motion.frogHop)));
    grid.start = CellOf(map.StartingPoint);
    for (const WorldTile& tile : map.tiles) {
        if (tile.TileLayerIndex != 1) continue;  // only the main layer collides
        const Vector3Int& c = tile.LocalPlace;
        if (c.x < 0 || c.x >= Width || c.y < 0 || c.y >= Height) continue;
        const Tile* t = library.GetTile(tile.TileName);
        if (!t) {
            grid.warnings.push_back("tile \"" + tile.TileName + "\" is not in the tile catalogue; taken as empty");
            continue;
        }
        if (t->HasCollider()) grid.Mut(c.x, c.y).ground = true;
    }
    for (size_t i = 0; i < map.Objects.size(); ++i)
        grid.AddObject(map.Objects[i], "object " + std::to_string(i) + " (" + map.Objects[i].name + ")");
    // Platforms and monsters move through the finished terrain.
    for (const ObjectInfo& object : map.Objects) {
        if (object.name != "MovingPlatform") continue;
        EntryFields f(object, "MovingObject");
        float sx = f.Float("speedX").value_or(0), sy = f.Float("speedY").value_or(0);
        if (!f.Ok()) {
            grid.warnings.push_back("moving platform at " + std::to_string(CellOf(object.position).x) + "," +
                                    std::to_string(CellOf(object.position).y) + ": bad flag; taken as standing still");
        }
        grid.AddTrack(CellOf(object.position), {sx, sy});
    }
    // A moving spike may be anywhere on its path: every cell of it is kept clear of.
    for (const ObjectInfo& object : map.Objects) {
        if (object.name != "MovingSpike") continue;
        EntryFields f(object, "MovingSpike");
        const Vector2 speed{f.Float("speedX").value_or(0), f.Float("speedY").value_or(0)};
        for (const Vector2Int& c : grid.TracePath(CellOf(object.position), speed)) grid.Mut(c.x, c.y).thorns = true;
    }
    for (size_t i = 0; i < map.Objects.size(); ++i)
        grid.CloseHazardReach(map.Objects[i], "object " + std::to_string(i) + " (" + map.Objects[i].name + ")");
    grid.SettleMonsters();
    return grid;
}

void ReachGrid::AddObject(const ObjectInfo& object, const std::string& where) {
    const std::string& name = object.name;
    Vector2Int cell = CellOf(object.position);
    Cell& c = Mut(cell.x, cell.y);
    auto bad = [&](const char* what, const std::string& error) { warnings.push_back(where + ": " + what + " (" + error + ")"); };
    auto readColor = [&](const char* className, int& color, bool& active) {
        EntryFields f(object, className);
        color = f.Int("color").value_or(0);
        active = f.Bool("isActive").value_or(true);
        if (!f.Ok()) bad("bad colour flag; taken as red and on", f.Error());
    };

    if (name == "Key" || name == "TutorialKeyWeb") {
        targets.push_back({Target::Kind::Key, name, cell});
    } else if (name == "ColorKey") {
        Target t{Target::Kind::ColorKey, name, cell};
        readColor("ColorKey", t.color, t.active);
        targets.push_back(t);
    } else if (const char* speedEntry = nullptr; IsMonsterKind(name, &speedEntry)) {
        Target t{Target::Kind::Monster, name, cell};
        if (*speedEntry) t.speed = EntryFields(object, speedEntry).Float("hspeed").value_or(0);
        targets.push_back(t);
    } else if (name == "Door" || name == "HeartDoor" || name == "TimeDoor" || name == "CoinDoor") {
        doors.push_back({name, cell, name == "Door"});
    } else if (name == "Portal") {
        EntryFields f(object, "Portal");
        if (!f.Ok()) {
            bad("bad portal flag; the portal is left out", f.Error());
            return;
        }
        Portal p{cell, *f.Int("portalIndex"), *f.Int("portalDestination")};
        c.portal = static_cast<int>(portals.size());
        portals.push_back(p);
    } else if (name == "ColorBlock") {
        int color = 0;
        readColor("ColorBlock", color, c.blockActive);
        c.blockColor = static_cast<int8_t>(color);
    } else if (name == "ColorSwitch") {
        int color = 0;
        readColor("ColorBlockSwitch", color, c.switchActive);
        c.switchColor = static_cast<int8_t>(color);
    } else if (name == "ValveSwitch") {
        valveSwitches.push_back(cell);
    } else if (IsBoss(name)) {
        // Big and hurting: the cells around where it is placed are closed to the ball. An arena
        // keeps its boss on a floor of its own that the ball cannot get onto.
        // The old tree is larger: its crown and its fire fill the middle of the room; the
        // snowman strolls its ledge.
        const bool tree = name == "Tree", snowman = name == "Snowman";
        const int across = tree ? 4 : (snowman ? 3 : 1), above = tree ? 16 : (snowman ? 3 : 1);
        for (int dy = -1; dy <= above; ++dy)
            for (int dx = -across; dx <= across; ++dx) Mut(cell.x + dx, cell.y + dy).walker = true;
    } else if (name == "OneWayPlatform") {
        c.floor = true;
    } else if (name == "Launcher" || name == "Mushroom") {
        c.launcher = true;
    } else if (name == "Fan") {
        fans.push_back(cell);
    } else if (name == "BossLaser") {
        // on only in bursts, but the ball is never sent through a beam
        for (const Vector2Int& b : LaserBeamCells(object)) Mut(WrapX(b.x), WrapY(b.y)).thorns = true;
    } else if (name == "BossElectricTrap") {
        c.thorns = true;
    } else if (name == "BossElectricTurret") {
        // its boss switches the beam on for a while each round: the ball is never sent through it
        const EntryFields f(object, "ElectricTurret");
        for (const Vector2Int& b : TurretBeamCells(object, f.Int("electricLength").value_or(3)))
            Mut(WrapX(b.x), WrapY(b.y)).thorns = true;
    } else if (name == "Thorns" || name == "Spike") {
        // a popping spike is taken as always raised: the ball never counts on passing it
        c.thorns = true;
    } else if (name == "MovingPlatform" || IsPassive(name)) {
        // platforms are traced once the terrain is complete; the rest does not change the way
    } else {
        warnings.push_back(where + ": unknown object; ignored");
    }
}

void ReachGrid::CloseLine(Vector2 from, float degrees, float length, bool throughGround) {
    // Half-cell steps along the line: a cell it crosses only at a corner may be left open, but a
    // ball there is more than a shot's half width from the line's centre.
    const float rad = degrees * 3.14159265f / 180;
    const Vector2 dir{std::cos(rad), std::sin(rad)};
    for (float d = 0; d <= length; d += 0.25f) {
        const Vector2 p = from + dir * d;
        if (p.x < 0 || p.x >= Width || p.y < 0 || p.y >= Height) return;  // shots leave the room
        const Vector2Int c = CellOf(p);
        if (!throughGround && At(c.x, c.y).ground) return;
        Mut(c.x, c.y).thorns = true;
    }
}

void ReachGrid::CloseHazardReach(const ObjectInfo& object, const std::string& where) {
    const Vector2 at = object.position;
    auto bad = [&](const std::string& error) { warnings.push_back(where + ": bad flag; its reach taken as the whole line (" + error + ")"); };
    if (object.name == "PoisonDrip") {
        // The drop falls from a unit below the drip to the ground, at any moment.
        if (EntryFields f(object, "WaterDrop"); !f.Ok()) bad(f.Error());
        CloseLine(at - Vector2{0, 1}, 270, Height, false);
    } else if (object.name == "BulletTurret") {
        // Its shots fly straight along its direction until they meet ground.
        EntryFields f(object, "BulletGenerator");
        if (!f.Ok()) bad(f.Error());
        CloseLine(at, f.Float("direction").value_or(270), Width + Height, false);
    } else if (object.name == "ElectricTurret") {
        // The beam's box starts half a unit behind the turret and its hit ray runs the beam's
        // length on from the turret: both are closed. An unreadable length is taken as the
        // room's width.
        EntryFields f(object, "ElectricTurret");
        if (!f.Ok()) bad(f.Error());
        const float facing = object.rotation.AngleZDegrees();
        const float rad = facing * 3.14159265f / 180;
        const float length = static_cast<float>(f.Int("electricLength").value_or(Width));
        CloseLine(at - Vector2{std::cos(rad), std::sin(rad)} * 0.5f, facing, length + 0.5f, true);
    }
}

void ReachGrid::AddTrack(Vector2Int from, Vector2 speed) {
    Track track;
    track.horizontal = Sign(speed.y) == 0;
    track.cells = TracePath(from, speed);
    if (tracks.size() >= 32) {
        warnings.push_back("more than 32 moving platforms; the rest are left out");
        return;
    }
    uint32_t bit = 1u << tracks.size();
    for (const Vector2Int& c : track.cells) Mut(c.x, c.y).tracks |= bit;
    tracks.push_back(std::move(track));
}

std::vector<Vector2Int> ReachGrid::TracePath(Vector2Int from, Vector2 speed) const {
    std::vector<Vector2Int> cells;
    Vector2Int dir{Sign(speed.x), Sign(speed.y)};
    Vector2Int p = from;
    cells.push_back(p);
    if (dir.x != 0 || dir.y != 0) {
        // Step cell by cell, turning back at ground, until the platform is where it began,
        // heading the same way.
        std::set<std::tuple<int, int, int, int>> seen;
        while (seen.insert({p.x, p.y, dir.x, dir.y}).second) {
            Vector2Int next{WrapX(p.x + dir.x), WrapY(p.y + dir.y)};
            if (Solid(next.x, next.y, 0)) {
                dir = {-dir.x, -dir.y};
                next = {WrapX(p.x + dir.x), WrapY(p.y + dir.y)};
                if (Solid(next.x, next.y, 0)) break;  // boxed in: it stays put
            }
            p = next;
            cells.push_back(p);
        }
        if (cells.size() > 1 && cells.back() == from) cells.pop_back();
    }
    return cells;
}

void ReachGrid::SettleMonsters() {
    // A walking monster drops from where it is placed onto the first floor below it.
    for (Target& t : targets) {
        if (t.kind != Target::Kind::Monster) continue;
        Vector2Int c = t.cell;
        if (Solid(c.x, c.y, 0)) continue;
        const bool flyer = t.name == "Shooter";  // flies where it is placed
        for (int i = 0; i < Height && !flyer && !Support(c.x, c.y - 1, 0); ++i) c.y = WrapY(c.y - 1);
        if (Support(c.x, c.y - 1, 0)) t.cell = c;
        t.patrol = {t.cell};
        if (t.speed != 0 && (flyer || Support(c.x, c.y - 1, 0))) {
            // A walker goes to and fro along its floor between walls and ledges.
            for (int dir : {-1, 1}) {
                for (int i = 1; i < Width; ++i) {
                    int x = WrapX(c.x + dir * i);
                    if (x == c.x || Solid(x, c.y, 0) || (!flyer && !Support(x, c.y - 1, 0))) break;
                    t.patrol.push_back({x, c.y});
                }
            }
        }
        for (const Vector2Int& p : t.patrol) Mut(p.x, p.y).walker = true;
        CloseMonsterReach(t);
    }
}

void ReachGrid::CloseMonsterReach(const Target& t) {
    // Cells from `from` on, `step` at a time, up to `count` of them or the first solid one.
    auto close = [this](Vector2Int from, Vector2Int step, int count) {
        Vector2Int p = from;
        for (int i = 0; i < count; ++i) {
            p = {WrapX(p.x + step.x), WrapY(p.y + step.y)};
            if (Solid(p.x, p.y, 0)) return;
            Mut(p.x, p.y).walker = true;
        }
    };
    if (t.name == "Frog") {
        // It hops straight up: the ball beside it in its column may be hit, so the cells its hop
        // sweeps are kept for a ball falling onto it while it sits (see BallReach). The cell
        // right above its rest is where a ball lands on it.
        const int index = static_cast<int>(&t - targets.data());
        Vector2Int p = {t.cell.x, WrapY(t.cell.y + 1)};
        for (int i = 1; i < frogHop; ++i) {
            p = {p.x, WrapY(p.y + 1)};
            if (Solid(p.x, p.y, 0)) break;
            Cell& c = Mut(p.x, p.y);
            if (c.hop >= 0 && c.hop != index) c.walker = true;  // two frogs: no timing fits both
            c.hop = static_cast<int8_t>(index);
        }
    } else if (t.name == "RedFrog") {
        // It leaps to the ceiling and back: its whole column is closed.
        close({t.cell.x, WrapY(t.cell.y + 1)}, {0, 1}, Height - 1);
    } else if (t.name == "Mole") {
        // Up, it shoots both ways along its floor, as far as the first wall.
        close(t.cell, {1, 0}, Width - 1);
        close(t.cell, {-1, 0}, Width - 1);
    } else if (t.name == "Shooter") {
        // It shoots straight down from wherever it flies.
        for (const Vector2Int& p : t.patrol) close(p, {0, -1}, Height - 1);
    }
}

bool ReachGrid::Solid(int x, int y, uint8_t colors) const {
    const Cell& c = At(x, y);
    if (c.ground) return true;
    if (c.blockColor >= 0) return c.blockActive != (((colors >> c.blockColor) & 1) != 0);
    return false;
}

int ReachGrid::PortalAt(int x, int y) const {
    int i = At(x, y).portal;
    if (i < 0) return -1;
    const Portal& p = portals[static_cast<size_t>(i)];
    if (p.destination == p.index) return -1;
    for (const Portal& other : portals)
        if (other.index == p.destination) return i;
    return -1;
}

int ReachGrid::RaisedSwitchAt(int x, int y, uint8_t colors) const {
    const Cell& c = At(x, y);
    if (c.switchColor < 0) return -1;
    bool raised = c.switchActive != (((colors >> c.switchColor) & 1) != 0);
    return raised ? c.switchColor : -1;
}

int ReachGrid::FanTopAt(int x, int y, uint8_t colors) const {
    x = WrapX(x);
    y = WrapY(y);
    for (const Vector2Int& fan : fans) {
        if (fan.x != x) continue;
        int top = -1;
        bool inside = false;
        // The air ends at ground or an active colour block (both are ground to the fan's ray),
        // and at the room's top: it does not wrap round to the bottom.
        for (int i = 0; i < fanColumn && fan.y + i < Height; ++i) {
            int cy = fan.y + i;
            if (Solid(x, cy, colors)) break;
            top = cy;
            inside = inside || cy == y;
        }
        if (inside) return top;
    }
    return -1;
}

bool ReachGrid::ColorKeyActive(const Target& key, uint8_t colors) const {
    if (key.kind != Target::Kind::ColorKey) return true;
    return key.active != (((colors >> key.color) & 1) != 0);
}

}  // namespace hamroll
