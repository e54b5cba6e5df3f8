#include "tools/bot/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/boss/BossApple.h"
#include "game/boss/BossBattleManager.h"
#include "game/boss/BossBullet_Spin.h"
#include "game/boss/BossMonsterBase.h"
#include "game/boss/BossValueSwitch.h"
#include "game/boss/BossWaterCannon.h"
#include "game/boss/Boss_Snowman.h"
#include "game/boss/Boss_Tree.h"
#include "game/core/GameCtrl.h"
#include "game/core/GameData.h"
#include "game/core/StageObjects.h"
#include "game/core/StatusManager.h"
#include "game/map/MapLibrary.h"
#include "game/stage/MapManager.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/UIDialoguePanel.h"
#include "game/monsters/BulletBase.h"
#include "game/monsters/BulletPool.h"
#include "game/monsters/MonsterBase.h"
#include "game/monsters/Monster_Frog.h"
#include "game/monsters/Monster_Mole.h"
#include "game/objects/ColorBlock.h"
#include "game/objects/ColorKey.h"
#include "game/objects/Door.h"
#include "game/objects/Key.h"
#include "game/player/Player.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/UIDialoguePanel.h"
#include "game/ui/UITutorialGuide.h"
#include "tools/mapcheck/BallMotion.h"
#include "tools/mapcheck/BallReach.h"
#include "tools/mapcheck/ReachGrid.h"

namespace hamroll {

namespace {

using Phase = BallState::Phase;

int Sign(int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
// The shortest sideways step from a to b in the wrapping room.
int WrapDelta(int from, int to) {
    int d = ReachGrid::WrapX(to - from);
    return d > ReachGrid::Width / 2 ? d - ReachGrid::Width : d;
}
float WrapDelta(float from, float to) {
    float d = std::fmod(to - from, static_cast<float>(ReachGrid::Width));
    if (d > ReachGrid::Width / 2.0f) d -= ReachGrid::Width;
    if (d < -ReachGrid::Width / 2.0f) d += ReachGrid::Width;
    return d;
}

// The distance the ball rolls on while it brakes from sideways speed vx at its acceleration
// (its turn is slow in world 9).
float BrakingDistance(const Player& ball, float vx) { return vx * std::fabs(vx) / (2 * std::max(ball.acceleration(), 1.0f)); }
// How far off the aim point the ball may be before it steers.
constexpr float kDeadZone = 0.2f;
// Seconds without any progress on one goal before that goal is set aside for a while.
constexpr float kGiveUpSeconds = 15;
constexpr float kSetAsideSeconds = 10;
constexpr float kWanderTurnSeconds = 4;
// A plan search stops after this many states.
constexpr size_t kMaxStates = 200000;
// A fall into a frog's hop column is begun only this soon after the frog has landed.
constexpr double kFrogGoSeconds = 0.15;
// Once gone, the ball rolls on off its ledge for this long without looking back at the frog.
constexpr double kFrogCommitSeconds = 0.6;
// How far from its cell's middle the ball keeps while it passes beside a fan's air column or
// waits beside a frog's hop.
constexpr float kFanSideBias = 0.3f;

}  // namespace

struct Autopilot::Impl {
    // The current map, as the planner sees it.
    int build = -1;
    int aliveMonsters = 0;  // when this changes (a kill), the model is built again without it
    std::unique_ptr<ReachGrid> grid;
    std::unique_ptr<BallReach> reach;
    // Authored state per colour, to tell which colours are flipped: 0/1 its blocks' IsActive,
    // 2/3 its switches' (a colour without blocks), -1 nothing of that colour.
    std::array<int, ReachGrid::ColorCount> initialColor{-1, -1, -1};

    int held = 0;
    std::string goal = "none";
    int wanderDir = 1;
    double wanderSince = 0;
    double stillSince = 0;  // since when the ball has stood still in a boss arena
    // Progress watch: the goal cell, when it was chosen, and the count of keys at that time.
    std::optional<Vector2Int> goalCell;
    double goalSince = 0;
    int progressMark = -1;
    std::vector<std::pair<Vector2Int, double>> setAside;  // cell, until when
    // When the ball last stood on static ground (a fall begun then can be timed to a frog).
    double lastStand = -1e9;
    // Per frog: whether it sat still at the last look, and when it last landed.
    struct FrogWatch {
        bool sitting = true;
        double landedAt = -1e9;
    };
    std::unordered_map<const MonsterBase*, FrogWatch> frogs;

    // A key tapped on and off on alternate frames, to read on through a guide.
    KeyCode tapping = KeyCode::None;
    void Tap(KeyCode key) {
        if (tapping == key) {
            Input::SimulateKey(key, false);
            tapping = KeyCode::None;
            return;
        }
        if (tapping != KeyCode::None) Input::SimulateKey(tapping, false);
        Input::SimulateKey(key, true);
        tapping = key;
    }
    void StopTapping() {
        if (tapping != KeyCode::None) Input::SimulateKey(tapping, false);
        tapping = KeyCode::None;
    }

    // A tutorial guide is up: Space reads on through its lines, Enter confirms the control
    // choice already made. True while it has the keys.
    bool ReadGuide() {
        GlobalUIManager* global = GlobalUIManager::Current();
        UIDialoguePanel* dialogue = global ? global->Dialogue() : nullptr;
        if (dialogue && dialogue->IsShow()) {
            goal = "reading";
            Press(0);
            Tap(KeyCode::Space);
            return true;
        }
        UITutorialGuide* panel = UITutorialGuide::Current();
        if (panel && panel->IsPopupShowing()) {
            goal = "choosing controls";
            Press(0);
            Tap(KeyCode::Return);
            return true;
        }
        StopTapping();
        return false;
    }

    void Press(int dir) {
        if (dir == held) return;
        if (held < 0) Input::SimulateKey(KeyCode::LeftArrow, false);
        if (held > 0) Input::SimulateKey(KeyCode::RightArrow, false);
        if (dir < 0) Input::SimulateKey(KeyCode::LeftArrow, true);
        if (dir > 0) Input::SimulateKey(KeyCode::RightArrow, true);
        held = dir;
    }

    static bool Alive(const MonsterBase& m) { return !m.IsDead() && m.gameObject().activeInHierarchy(); }
    // The monsters that carry keys; a boss is beaten at the valve switches instead.
    static bool IsBoss(const MonsterBase& m) { return dynamic_cast<const BossMonsterBase*>(&m) != nullptr; }
    static int AliveMonsters(const MapManager& map) {
        int n = 0;
        for (const MonsterBase* m : map.All<MonsterBase>()) n += Alive(*m) && !IsBoss(*m);
        return n;
    }

    void BuildModel(MapManager& map) {
        const bool newMap = map.BuildCount() != build;
        if (newMap) frogs.clear();
        build = map.BuildCount();
        MapLibrary* library = map.GetMapLibrary();
        if (!library && GameData::Instance()) library = GameData::Instance()->MapLib();
        grid.reset();
        reach.reset();
        setAside.clear();
        goalCell.reset();
        if (!library) return;
        // Only the objects the game could build take part: a kind whose template is missing is
        // simply not in the room. A monster that is dead is no longer in the way either; the
        // monsters enlisted in the order the map lists them.
        MapData live = map.Data();
        live.Objects.clear();
        std::vector<MonsterBase*> monsters = map.All<MonsterBase>();
        std::erase_if(monsters, [](const MonsterBase* m) { return IsBoss(*m); });
        size_t nextMonster = 0;
        aliveMonsters = 0;
        for (const ObjectInfo& info : map.Data().Objects) {
            try {
                library->GetObject(info.name);
            } catch (const std::exception&) {
                continue;
            }
            if (ReachGrid::IsMonster(info.name) && nextMonster < monsters.size()) {
                if (!Alive(*monsters[nextMonster++])) continue;
                ++aliveMonsters;
            }
            live.Objects.push_back(info);
        }
        const BallMotion motion = BallMotion::ForWorld(live.WorldIndex);
        grid = std::make_unique<ReachGrid>(ReachGrid::Build(live, *library, motion.constants()));
        reach = std::make_unique<BallReach>(*grid, motion);
        // The model starts from the colours the map was built with: a rebuild after a kill keeps
        // the baseline, or a switch pressed before it would count as never pressed.
        if (!newMap) return;
        initialColor = {-1, -1, -1};
        for (const ColorBlock* block : map.All<ColorBlock>()) {
            int c = static_cast<int>(block->Color());
            if (c >= 0 && c < ReachGrid::ColorCount && initialColor[c] < 0) initialColor[c] = block->IsActive();
        }
        for (const ColorBlockSwitch* sw : map.All<ColorBlockSwitch>()) {
            int c = static_cast<int>(sw->Color());
            if (c >= 0 && c < ReachGrid::ColorCount && initialColor[c] < 0) initialColor[c] = sw->IsActive() ? 2 : 3;
        }
    }

    uint8_t Colors(MapManager& map) const {
        uint8_t colors = 0;
        std::array<bool, ReachGrid::ColorCount> seen{};
        for (const ColorBlock* block : map.All<ColorBlock>()) {
            int c = static_cast<int>(block->Color());
            if (c < 0 || c >= ReachGrid::ColorCount || seen[c] || initialColor[c] < 0 || initialColor[c] > 1) continue;
            seen[c] = true;
            if (block->IsActive() != (initialColor[c] == 1)) colors |= static_cast<uint8_t>(1u << c);
        }
        for (const ColorBlockSwitch* sw : map.All<ColorBlockSwitch>()) {
            int c = static_cast<int>(sw->Color());
            if (c < 0 || c >= ReachGrid::ColorCount || seen[c] || initialColor[c] < 2) continue;
            seen[c] = true;
            if (sw->IsActive() != (initialColor[c] == 2)) colors |= static_cast<uint8_t>(1u << c);
        }
        return colors;
    }

    // The graph state nearest to how the ball moves now.
    std::optional<BallState> Observe(const Player& ball, uint8_t colors, double now) const {
        const Vector3 p = ball.transform().position();
        const Vector2 v = ball.velocity();
        const Vector2Int cell = ReachGrid::CellOf({p.x, p.y});
        const float g = std::fabs(ball.gravity()) > 0 ? std::fabs(ball.gravity()) : 30.0f;
        BallState s;
        s.x = static_cast<int8_t>(cell.x);
        s.y = static_cast<int8_t>(cell.y);
        s.colors = colors;
        s.arrived = grid->PortalAt(cell.x, cell.y) >= 0;
        if (ball.IsGrounded()) {
            if (uint32_t tracks = grid->TracksAt(cell.x, cell.y - 1); tracks != 0 && !grid->Support(cell.x, cell.y - 1, colors)) {
                s.phase = Phase::Ride;
                for (int t = 0; t < 32; ++t)
                    if (tracks & (1u << t)) {
                        s.track = static_cast<int8_t>(t);
                        break;
                    }
                return s;
            }
            s.phase = grid->Support(cell.x, cell.y - 1, colors) ? Phase::Stand : Phase::Fall;
            return s;
        }
        if (v.y > 0.5f) {
            s.phase = Phase::Rise;
            const int left = static_cast<int>(std::ceil(v.y * v.y / (2 * g)));
            s.rows = static_cast<uint8_t>(std::max(0, reach->motion().BounceRows() - left));
            return s;
        }
        s.phase = Phase::Fall;
        s.rows = static_cast<uint8_t>(std::min<int>(BallMotion::MaxFallRows, static_cast<int>(v.y * v.y / (2 * g))));
        // A fall it began from a stand, timed to a frog (see WaitForFrog).
        s.timed = s.rows <= reach->motion().TimedFallRows() && now - lastStand < 1.5;
        if (const int hop = grid->HopOf(cell.x, cell.y); hop >= 0 && s.timed) s.frog = static_cast<int8_t>(hop);
        return s;
    }

    // Shortest move sequence from `from` to a state `isGoal` accepts (breadth first over the
    // checker's moves); empty when there is none.
    template <class Goal> std::vector<BallState> Plan(const BallState& from, Goal isGoal) const {
        std::vector<BallState> states{from};
        std::vector<int> parent{-1};
        std::unordered_map<uint64_t, int> index{{from.Key(), 0}};
        std::vector<BallState> succ;
        int found = -1;
        for (size_t i = 0; i < states.size() && states.size() < kMaxStates; ++i) {
            if (isGoal(states[i])) {
                found = static_cast<int>(i);
                break;
            }
            succ.clear();
            reach->Successors(states[i], succ);
            for (const BallState& n : succ)
                if (index.emplace(n.Key(), static_cast<int>(states.size())).second) {
                    states.push_back(n);
                    parent.push_back(static_cast<int>(i));
                }
        }
        std::vector<BallState> path;
        for (int i = found; i >= 0; i = parent[static_cast<size_t>(i)]) path.push_back(states[static_cast<size_t>(i)]);
        std::reverse(path.begin(), path.end());
        return path;
    }

    // The sideways step from a to b along a plan, in cells; a move into a portal counts up to
    // the portal (the state after it is already at the other end).
    int Step(const BallState& a, const BallState& b, bool& portal) const {
        portal = b.arrived && !a.arrived;
        if (!portal) return WrapDelta(a.x, b.x);
        int best = 99;
        for (const ReachGrid::Portal& p : grid->portals)
            if (grid->PortalAt(p.cell.x, p.cell.y) >= 0 && std::abs(p.cell.y - a.y) <= 1 &&
                std::abs(WrapDelta(a.x, p.cell.x)) < std::abs(best))
                best = WrapDelta(a.x, p.cell.x);
        return best == 99 ? 0 : best;
    }

    // The sideways aim, in units from the ball. On the ground: along the plan as long as it
    // keeps one direction, up to the first cell where the ball leaves the ground. In the air:
    // the column of the next couple of rows, so the ball follows the plan row by row.
    float Aim(const std::vector<BallState>& path, float px) const {
        float aim = WrapDelta(px, path[0].x + 0.5f);
        const bool standing = path[0].Standing();
        int dir = 0;
        for (size_t i = 1; i < path.size(); ++i) {
            const BallState& a = path[i - 1];
            const BallState& b = path[i];
            if (a.phase == Phase::Ride && b.phase == Phase::Ride) continue;  // carried
            bool portal = false;
            const int d = Step(a, b, portal);
            if (d != 0) {
                if (dir == 0) dir = Sign(d);
                else if (Sign(d) != dir) break;
                aim += static_cast<float>(d);
            }
            if (portal || (standing && !b.Standing()) || (!standing && i >= 2)) break;
        }
        return aim;
    }

    bool SetAside(Vector2Int cell, double now) const {
        for (const auto& [c, until] : setAside)
            if (c == cell && until > now) return true;
        return false;
    }

    void Wander(const Player& ball, double now) {
        goal = "wander";
        const bool blocked = std::fabs(ball.velocity().x) < 0.1f && ball.IsGrounded() && now - wanderSince > 0.5;
        if (now - wanderSince > kWanderTurnSeconds || blocked) {
            wanderDir = -wanderDir;
            wanderSince = now;
        }
        Press(wanderDir);
    }

    // Wander that stays on the floor it stands on: it turns back a cell before an edge, and in
    // the air it keeps to the room's sides, so the ball waiting out a boss's round does not drop
    // into the middle of its fire.
    void Patrol(const Player& ball, double now) {
        if (!ball.IsGrounded()) {
            goal = "wait at the side";
            Press(ball.transform().position().x < ReachGrid::Width / 2.0f ? -1 : 1);
            return;
        }
        if (grid) {
            const Vector3 p = ball.transform().position();
            const Vector2Int c = ReachGrid::CellOf({p.x, p.y});
            const int ahead = c.x + 2 * wanderDir;
            if (!grid->Solid(ahead, c.y - 1, 0) && !grid->Floor(ahead, c.y - 1)) {
                wanderDir = -wanderDir;
                wanderSince = now;
            }
        }
        Wander(ball, now);
    }

    // Whether rolling to `side` in the air would carry the ball into the cells round the boss.
    bool IntoBoss(const Player& ball, int side) const {
        if (!grid || ball.IsGrounded()) return false;
        const Vector3 p = ball.transform().position();
        const Vector2Int c = ReachGrid::CellOf({p.x, p.y});
        for (int dy = 0; dy >= -2; --dy)
            if (grid->Walker(c.x + side, c.y + dy) || grid->Walker(c.x + 2 * side, c.y + dy)) return true;
        return false;
    }

    // A boss arena: land on each valve switch still up (falling into the cell above it), and
    // keep moving while the cannons fire (a still ball is the boss's easiest mark).
    // The side to roll to away from the first bullet that will pass within a unit of the ball in
    // the next half second, or 0 when none comes that close.
    static int Dodge(const Player& ball) {
        GameCtrl* ctrl = GameCtrl::Current();
        BulletPool* pool = ctrl ? ctrl->GetBulletPool() : nullptr;
        if (!pool) return 0;
        const Vector2 at = ball.transform().position();
        for (const Ref<BulletBase>& ref : pool->Bullets) {
            const BulletBase* b = ref.Get();
            if (!b || !b->gameObject().activeInHierarchy()) continue;
            const Vector2 r = Vector2(b->transform().position()) - at;
            // A spinning ring's bullets travel with their carrier.
            Vector2 own = b->fireDirection();
            if (const Transform* up = b->transform().parent())
                if (const auto* ring = up->gameObject().GetComponentInParent<BossBullet_Spin>()) own = own + ring->fireDirection();
            const Vector2 v = own - ball.velocity();
            const float vv = v.x * v.x + v.y * v.y;
            const float t = vv > 0 ? std::clamp(-(r.x * v.x + r.y * v.y) / vv, 0.0f, 0.5f) : 0;
            const Vector2 c{r.x + v.x * t, r.y + v.y * t};
            if (c.x * c.x + c.y * c.y < 1.0f) return c.x > 0 ? -1 : 1;
        }
        return 0;
    }

    // The last world's first cannon takes an apple before each shot: roll into a landed apple,
    // then into the cannon. False when there is nothing to take or load (the ball then goes on
    // with the switches: they only pop up again, but the round keeps it on its usual ways).
    bool LoadCannon(const BossBattleManager& fight, const Player& ball, const BallState& from) {
        const std::vector<BossWaterCannon*> cannons = fight.Cannons();
        const BossWaterCannon* first = cannons.empty() ? nullptr : cannons.front();
        if (!first || !first->IsNeedToLaunch() || first->IsLaunched()) return false;
        std::optional<Vector2Int> target;
        if (ball.IsGetBullet()) {
            const Vector3 p = first->transform().position();
            target = ReachGrid::CellOf({p.x, p.y - 0.5f});
            goal = "load the cannon";
        } else if (const BossApple* apple = StageObjects::Last<BossApple>(); apple && apple->IsTakeable()) {
            const Vector3 p = apple->transform().position();
            target = ReachGrid::CellOf({p.x, p.y});
            goal = "take the apple";
        }
        if (!target) return false;
        const std::vector<BallState> path =
            Plan(from, [&](const BallState& s) { return s.x == target->x && s.y == target->y; });
        if (path.empty()) return false;
        const float vx = ball.velocity().x;
        const float error = Aim(path, ball.transform().position().x) - BrakingDistance(ball, vx);
        Press(error > kDeadZone ? 1 : (error < -kDeadZone ? -1 : 0));
        return true;
    }

    // The old tree's and the snowman's arenas: their bodies fill the room's middle, so the ball
    // waits by patrolling its own floor and never dodges into the boss. Elsewhere it wanders while
    // it waits, and a ball perched still (on a ledge's corner, say) is rolled on after a second.
    static bool BossFillsTheMiddle(const BossBattleManager& fight) {
        const BossMonsterBase* boss = fight.Boss();
        return dynamic_cast<const Boss_Tree*>(boss) || dynamic_cast<const Boss_Snowman*>(boss);
    }
    void Wait(bool patrol, const Player& ball, double now) {
        if (patrol) Patrol(ball, now);
        else Wander(ball, now);
    }

    void FightBoss(const BossBattleManager& fight, const Player& ball, const BallState& from, double now) {
        const bool patrol = BossFillsTheMiddle(fight);
        if (patrol || !ball.IsGrounded() || std::fabs(ball.velocity().x) >= 0.1f || stillSince > now) stillSince = now;
        if (const int away = Dodge(ball); away != 0 && !fight.IsDying() && !(patrol && IntoBoss(ball, away))) {
            goal = "dodge";
            Press(away);
            return;
        }
        std::vector<Vector2Int> up;
        for (const BossValueSwitch* sw : fight.ValueSwitches()) {
            if (sw->IsPushed()) continue;
            const Vector3 p = sw->transform().position();
            up.push_back(ReachGrid::CellOf({p.x, p.y}));
        }
        if (fight.IsDying()) {
            goal = "none";
            Press(0);
            return;
        }
        if (up.empty() || fight.IsCannonFiring() || now - stillSince > 1) {
            Wait(patrol, ball, now);
            return;
        }
        if (LoadCannon(fight, ball, from)) return;
        const std::vector<BallState> path = Plan(from, [&](const BallState& s) {
            if (s.phase != Phase::Fall) return false;
            for (const Vector2Int& c : up)
                if (s.x == c.x && s.y == ReachGrid::WrapY(c.y + 1)) return true;
            return false;
        });
        if (path.empty()) {
            Wait(patrol, ball, now);
            return;
        }
        goal = "switch (" + std::to_string(path.back().x) + "," + std::to_string(path.back().y - 1) + ")";
        const float vx = ball.velocity().x;
        const float error = Aim(path, ball.transform().position().x) - BrakingDistance(ball, vx);
        Press(error > kDeadZone ? 1 : (error < -kDeadZone ? -1 : 0));
    }

    // A line in the talk box (a boss's opening) is read by a press of Enter, one frame down and
    // the next up, as often as it takes.
    bool ReadDialogue() {
        GlobalUIManager* ui = GlobalUIManager::Current();
        UIDialoguePanel* talk = ui ? ui->Dialogue() : nullptr;
        const bool showing = talk && talk->IsShow();
        if (!showing && !enterDown) return false;
        enterDown = showing && !enterDown;
        Input::SimulateKey(KeyCode::Return, enterDown);
        goal = "read the line";
        Press(0);
        return true;
    }
    bool enterDown = false;

    void Tick() {
        if (ReadDialogue()) return;
        GameCtrl* ctrl = GameCtrl::Current();
        MapManager* map = ctrl ? ctrl->GetMapManager() : nullptr;
        Player* ball = ctrl ? ctrl->GetPlayer() : nullptr;
        StatusManager* stat = ctrl ? ctrl->GetStatusManager() : nullptr;
        if (ReadGuide()) return;
        if (!map || !ball || !stat || !map->IsMapReady() || map->IsStageCleared() || ctrl->IsPause() ||
            ball->IsDead() || ball->isFreeze() || !ball->gameObject().activeInHierarchy()) {
            goal = "none";
            Press(0);
            return;
        }
        if (map->BuildCount() != build || AliveMonsters(*map) != aliveMonsters) BuildModel(*map);
        if (!reach) {
            goal = "none";
            Press(0);
            return;
        }
        const double now = Time::time();
        const uint8_t colors = Colors(*map);
        std::optional<BallState> from = Observe(*ball, colors, now);
        if (!from) {
            Press(0);
            return;
        }
        if (BossBattleManager* fight = ctrl->GetBossBattleManager(); fight && fight->IsBossBattle()) {
            FightBoss(*fight, *ball, *from, now);
            return;
        }

        if (from->phase == Phase::Stand) lastStand = now;
        WatchFrogs(*map, now);

        // Targets: keys that can be taken, active colour keys, monsters (a frog only in a timed
        // fall, as the checker lands on it; a buried mole only when nothing else is left).
        std::vector<Vector2Int> keys, monsters, frogCells, buriedMoles;
        std::vector<Vector2Int> stretches;  // the floors walkers pace, for waiting over
        for (Key* k : GameObject::FindObjectsOfType<Key>()) {
            if (!k->IsTakeable()) continue;
            if (auto* ck = dynamic_cast<ColorKey*>(k); ck && !ck->IsActive()) continue;
            const Vector3 p = k->transform().position();
            keys.push_back(ReachGrid::CellOf({p.x, p.y}));
        }
        for (MonsterBase* m : map->All<MonsterBase>()) {
            if (!Alive(*m)) continue;
            // A buried mole cannot be landed on: other goals first, until it comes up.
            const Vector3 p = m->transform().position();
            const Vector2Int cell = ReachGrid::CellOf({p.x, p.y});
            auto* mole = dynamic_cast<Monster_Mole*>(m);
            if (mole && mole->IsBuried()) buriedMoles.push_back(cell);
            else if (dynamic_cast<Monster_Frog*>(m)) frogCells.push_back(cell);
            else monsters.push_back(cell);
            if (!mole) AppendStretch(cell, stretches);
        }
        const int inHand = stat->CurrentHoldKeys();
        const int missing = map->KeyCount() - inHand;
        const bool toDoor = stat->IsKeyFull() || missing <= 0;

        // Goal watch: no new key for a long time on one goal sets that goal aside for a while.
        const int mark = inHand * 100 + map->KeyCount();
        if (mark != progressMark) {
            progressMark = mark;
            goalSince = now;
            setAside.clear();
        }

        std::vector<BallState> path;
        if (!toDoor) {
            path = Plan(*from, [&](const BallState& s) {
                const Vector2Int c{s.x, s.y};
                for (const Vector2Int& k : keys)
                    if (k == c && !SetAside(k, now)) return true;
                if (s.phase == Phase::Fall)
                    for (const Vector2Int& m : monsters)
                        if (m.x == c.x && (m.y == c.y || ReachGrid::WrapY(m.y + 1) == c.y) && !SetAside(m, now)) return true;
                if (s.phase == Phase::Fall && s.timed)
                    for (const Vector2Int& f : frogCells)
                        if (RestOf(f) == c && !SetAside(f, now)) return true;
                return false;
            });
        }
        // Ways out: key doors for the keys in hand; once no key is missing also the heart, time
        // and coin doors still open, which lead on at once (a closed one stays shut). Left to
        // choose, a hurt ball takes an open heart door where it can reach one: an adventure run
        // ends on its boss with the HP the ball has left.
        std::vector<Vector2Int> doorCells, exits, heartExits;
        for (Door* d : map->All<Door>()) {
            const Vector3 p = d->transform().position();
            const Vector2Int cell = ReachGrid::CellOf({p.x, p.y});
            if (d->GetDoorType() == Door::DoorType::KeyDoor) doorCells.push_back(cell);
            else if (!d->IsIn() && missing <= 0 && (!takeDoor || *takeDoor == d->GetDoorType())) {
                exits.push_back(cell);
                if (!takeDoor && d->GetDoorType() == Door::DoorType::LifeUp && !stat->IsMaxHp()) heartExits.push_back(cell);
            }
        }
        if (!toDoor && inHand <= 0) doorCells.clear();
        doorCells.insert(doorCells.end(), exits.begin(), exits.end());
        auto isDoor = [&](Vector2Int c) { return std::find(doorCells.begin(), doorCells.end(), c) != doorCells.end(); };
        auto isHeart = [&](Vector2Int c) { return std::find(heartExits.begin(), heartExits.end(), c) != heartExits.end(); };
        if (path.empty() && !heartExits.empty())
            path = Plan(*from, [&](const BallState& s) { return s.Standing() && isHeart({s.x, s.y}); });
        if (path.empty() && !doorCells.empty())
            path = Plan(*from, [&](const BallState& s) { return s.Standing() && isDoor({s.x, s.y}); });
        if (path.empty() && (!buriedMoles.empty() || !stretches.empty())) {
            // Nothing else to do: go to where one flight drops onto a buried mole, or onto the
            // floor a walker paces (it is elsewhere along it now), and wait there for it to come
            // up or come by.
            buriedMoles.insert(buriedMoles.end(), stretches.begin(), stretches.end());
            path = Plan(*from, [&](const BallState& s) {
                if (s.phase != Phase::Fall) return false;
                for (const Vector2Int& m : buriedMoles)
                    if (m.x == s.x && (m.y == s.y || ReachGrid::WrapY(m.y + 1) == s.y)) return true;
                return false;
            });
            const bool oneFlightLeft = !path.empty() && from->Standing() &&
                                       std::none_of(path.begin() + 1, path.end(), [](const BallState& s) { return s.Standing(); });
            if (oneFlightLeft) {
                goal = "wait for the monster";
                Press(0);
                return;
            }
        }
        if (path.empty()) {
            Wander(*ball, now);
            return;
        }

        const Vector2Int target{path.back().x, path.back().y};
        if (!goalCell || !(*goalCell == target)) {
            goalCell = target;
            goalSince = std::max(goalSince, now - kGiveUpSeconds / 2);
        }
        if (now - goalSince > kGiveUpSeconds) {
            setAside.emplace_back(target, now + kSetAsideSeconds);
            goalSince = now;
        }
        const bool atDoor = isDoor(target) && path.back().Standing();
        goal = std::string(atDoor ? "door" : "collect") + " (" + std::to_string(target.x) + "," + std::to_string(target.y) + ")";

        if (path.size() >= 2 && path[0].phase == Phase::Ride && path[1].phase == Phase::Ride) {
            Press(0);  // the platform carries the ball on
            return;
        }
        const Vector3 p = ball->transform().position();
        if (ball->IsGrounded() && from->phase == Phase::Fall) {
            // Hanging over an edge: roll on off it, away from what still holds the ball up.
            bool leftHolds = grid->Support(from->x - 1, from->y - 1, colors);
            bool rightHolds = grid->Support(from->x + 1, from->y - 1, colors);
            if (leftHolds == rightHolds && grid->Floor(from->x, from->y)) {
                // Sunk onto the end of a one-way floor, level with it: the floor on one side of
                // its own row is what holds it.
                leftHolds = grid->Support(from->x - 1, from->y, colors);
                rightHolds = grid->Support(from->x + 1, from->y, colors);
            }
            if (leftHolds != rightHolds) {
                Press(leftHolds ? 1 : -1);
                return;
            }
        }
        const float vx = ball->velocity().x;
        // Waiting for a frog, the ball keeps to the side of its cell away from the frog's hop.
        const int frogSide = WaitForFrog(*map, path, now);
        float aim = frogSide != 0 ? WrapDelta(p.x, path[0].x + 0.5f - kFanSideBias * static_cast<float>(frogSide))
                                  : Aim(path, p.x);
        // The ball is wider than a cell's middle leaves room for: in the air beside a fan's
        // column it keeps to the far side of its own cell, or the air takes it.
        if (!from->Standing() && grid->FanTopAt(from->x, from->y, colors) < 0) {
            if (grid->FanTopAt(from->x + 1, from->y, colors) >= 0) aim -= kFanSideBias;
            if (grid->FanTopAt(from->x - 1, from->y, colors) >= 0) aim += kFanSideBias;
        }
        const float error = aim - BrakingDistance(*ball, vx);
        Press(error > kDeadZone ? 1 : (error < -kDeadZone ? -1 : 0));
    }

    // The cell above a frog's rest, where the ball lands on it: the frog's own cell or the one
    // above it (it may be seen mid-hop; the model's rest cell is the one to aim for).
    Vector2Int RestOf(Vector2Int frog) const {
        for (const ReachGrid::Target& t : grid->targets)
            if (t.name == "Frog" && t.cell.x == frog.x) return {t.cell.x, ReachGrid::WrapY(t.cell.y + 1)};
        return {frog.x, ReachGrid::WrapY(frog.y + 1)};
    }

    // The cells of the model's walker stretch that `cell` lies on (none for a monster that
    // stays put), added to `out`.
    void AppendStretch(Vector2Int cell, std::vector<Vector2Int>& out) const {
        for (const ReachGrid::Target& t : grid->targets) {
            if (t.kind != ReachGrid::Target::Kind::Monster || t.patrol.size() < 2) continue;
            if (std::find(t.patrol.begin(), t.patrol.end(), cell) == t.patrol.end()) continue;
            out.insert(out.end(), t.patrol.begin(), t.patrol.end());
            return;
        }
    }

    void WatchFrogs(MapManager& map, double now) {
        for (MonsterBase* m : map.All<MonsterBase>()) {
            if (!dynamic_cast<Monster_Frog*>(m) || !Alive(*m)) continue;
            const bool sitting = m->IsGrounded() && std::fabs(m->velocity().y) < 0.1f;
            FrogWatch& w = frogs[m];
            if (sitting && !w.sitting) w.landedAt = now;
            w.sitting = sitting;
        }
    }

    // Whether the plan's next move drops the ball from a stand into a frog's hop column (or
    // onto the frog) while that frog may still hop: then the ball waits where it stands until
    // the frog has just landed, and so falls while it sits still. The side the frog is on
    // (-1, +1), or 0 when there is nothing to wait for.
    int WaitForFrog(MapManager& map, const std::vector<BallState>& path, double now) {
        if (path.size() < 2 || !path[0].Standing() || path[1].Standing() || now < frogGoUntil) return 0;
        bool waited = false;
        for (MonsterBase* m : map.All<MonsterBase>()) {
            if (!dynamic_cast<Monster_Frog*>(m) || !Alive(*m)) continue;
            const Vector3 p = m->transform().position();
            const Vector2Int rest = RestOf(ReachGrid::CellOf({p.x, p.y}));
            bool crosses = false;
            for (size_t i = 1; i < path.size() && !path[i].Standing() && !crosses; ++i)
                crosses = path[i].x == rest.x && ReachGrid::WrapY(path[i].y - rest.y) <= grid->frogHop;
            if (!crosses) continue;
            waited = true;
            auto it = frogs.find(m);
            if (it == frogs.end() || !it->second.sitting || now - it->second.landedAt > kFrogGoSeconds)
                return WrapDelta(static_cast<int>(path[0].x), rest.x) < 0 ? -1 : 1;
        }
        // Gone: it keeps going until it is off the ledge, the frog's landing now past.
        if (waited) frogGoUntil = now + kFrogCommitSeconds;
        return 0;
    }
    double frogGoUntil = -1e9;
    std::optional<Door::DoorType> takeDoor;
};

Autopilot::Autopilot() : impl_(std::make_unique<Impl>()) {}
Autopilot::~Autopilot() = default;

void Autopilot::Tick() { impl_->Tick(); }
void Autopilot::Release() {
    impl_->Press(0);
    impl_->StopTapping();
}
void Autopilot::TakeDoor(std::optional<Door::DoorType> kind) { impl_->takeDoor = kind; }
const std::string& Autopilot::Goal() const { return impl_->goal; }
int Autopilot::Held() const { return impl_->held; }

}  // namespace hamroll
