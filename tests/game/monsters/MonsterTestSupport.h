#pragma once
// A headless game scene for monsters and bullets: the real start-up, stage builder, ball,
// status, effects and bullet pool, on maps the test writes (StageFixture).
#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/monsters/BulletPool.h"
#include "game/monsters/Monster_Snail.h"
#include "tests/game/core/StageFixture.h"

namespace hamroll::test {

class MonsterStageTest : public StageFixture {
protected:
    // Ground cells x0..x1 (inclusive) of row y.
    static void Ground(MapData& map, int x0, int x1, int y) {
        for (int x = x0; x <= x1; ++x) {
            WorldTile tile;
            tile.LocalPlace = {x, y, 0};
            tile.TileName = "W1_Ground";
            tile.TileLayerIndex = 1;
            map.tiles.push_back(tile);
        }
    }
    // A map with only the given start point and no ground.
    static MapData EmptyMap(Vector2 start) {
        MapData map;
        map.StartingPoint = start;
        return map;
    }
    // Builds the map as world 1, act 1 and starts the run on it.
    bool Play(const MapData& map) {
        WriteMap(1, 1, 1, map);
        if (!Start(1, 1)) return false;
        Runtime::Step();
        return true;
    }
    // Builds another map in the running stage (a fresh case of a table) and steps once, so
    // its objects have started. The ball is back at full health with no keys or debuff.
    bool Rebuild(const MapData& map) {
        Map()->LoadMapData(map);
        for (int i = 0; i < 5 && !Map()->IsMapReady(); ++i) Runtime::Step();
        if (!Map()->IsMapReady()) return false;
        Stat()->GetDamage(Stat()->CurrentHP() - Stat()->MaxHp());
        Stat()->ResetKeys();
        Ball()->Refresh();
        Runtime::Step();
        return true;
    }
    static Monster_Snail* Snail() { return GameObject::FindObjectOfType<Monster_Snail>(true); }
    static BulletPool* Pool() { return Ctrl() ? Ctrl()->GetBulletPool() : nullptr; }
    static float X(const Component* c) { return c->transform().position().x; }
    static float Y(const Component* c) { return c->transform().position().y; }
};

}  // namespace hamroll::test
