// Tile layers: cells by pointer, bounds that grow and compress, iteration order, per-cell
// matrices and cell coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"

#include "engine/tilemap/Tilemap.h"
#include "tests/support/TestSupport.h"

namespace hamroll::test {
namespace {

class TilemapTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        GameObject* o = GameObject::Create("layer");
        map = o->AddComponent<Tilemap>();
    }
    Tilemap* map = nullptr;
    // The map hands back the tile's own address (GetTile is compared with &grass), so the tiles
    // are members that live as long as the fixture.
    Tile grass{"grass", "Tiles/grass", Color::White(), Tile::ColliderType::Grid};
    Tile water{"water", "Tiles/water", Color::White(), Tile::ColliderType::None};
};

void ExpectBounds(const BoundsInt& b, Vector3Int position, Vector3Int size) {
    EXPECT_EQ(b.position, position);
    EXPECT_EQ(b.size, size);
}

// Bounds are a lowest cell and a size in cells, with size 0 when empty. SetTile widens them to
// take in the new cell; erasing leaves them alone until CompressBounds works them out from the
// tiles left.
TEST_F(TilemapTest, BoundsGrowWithTilesAndShrinkOnlyWhenCompressed) {
    ExpectBounds(map->cellBounds(), {0, 0, 0}, {0, 0, 0});
    map->SetTile({2, 3, 0}, &grass);
    ExpectBounds(map->cellBounds(), {2, 3, 0}, {1, 1, 1});
    map->SetTile({-1, 0, 0}, &water);
    // x runs from -1 to 2 and y from 0 to 3, both ends counted: 4 by 4 cells in one layer.
    ExpectBounds(map->cellBounds(), {-1, 0, 0}, {4, 4, 1});
    EXPECT_EQ(map->GetTile({2, 3, 0}), &grass);
    EXPECT_TRUE(map->HasTile({-1, 0, 0}));
    EXPECT_EQ(map->GetTile({0, 0, 0}), nullptr);

    map->SetTile({2, 3, 0}, nullptr);
    ExpectBounds(map->cellBounds(), {-1, 0, 0}, {4, 4, 1});
    map->CompressBounds();
    ExpectBounds(map->cellBounds(), {-1, 0, 0}, {1, 1, 1});

    map->ClearAllTiles();
    EXPECT_EQ(map->tileCount(), 0);
    EXPECT_EQ(map->GetTile({-1, 0, 0}), nullptr);
    ExpectBounds(map->cellBounds(), {0, 0, 0}, {0, 0, 0});
}

TEST_F(TilemapTest, CellsBeyondTheLimitAreRefused) {
    LogCapture log;
    map->SetTile({2147483647, 0, 0}, &grass);
    // One cell past the limit on the negative side; the limit itself is accepted below. Each
    // refusal logs one error and stores nothing.
    map->SetTile({0, -Tilemap::CellLimit - 1, 0}, &grass);
    EXPECT_EQ(map->tileCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    map->SetTile({Tilemap::CellLimit, 0, 0}, &grass);
    ExpectBounds(map->cellBounds(), {Tilemap::CellLimit, 0, 0}, {1, 1, 1});
    // Points far away (or not numbers at all) map to the edge cells.
    EXPECT_EQ(map->WorldToCell({3e30f, -3e30f, 0}), (Vector3Int{Tilemap::CellLimit, -Tilemap::CellLimit, 0}));
    // Converting NaN or an oversized float to an int is undefined in C++, so such input has to be
    // settled on an edge before the conversion; for NaN that is the lower one.
    EXPECT_EQ(map->WorldToCell({std::nanf(""), 0.5f, 0}).x, -Tilemap::CellLimit);
}

TEST_F(TilemapTest, VisitsXFastestThenYThenZ) {
    const std::vector<Vector3Int> scrambled = {{1, 1, 1}, {0, 0, 0}, {-2, 1, 0}, {1, 0, 0}, {0, 0, 1}, {3, -1, 0}};
    for (Vector3Int c : scrambled) map->SetTile(c, &grass);
    std::vector<Vector3Int> seen;
    map->ForEachTile([&](Vector3Int cell, const Tile& tile, const Matrix4x4&) {
        seen.push_back(cell);
        EXPECT_EQ(&tile, &grass);
    });
    // Sorted by z, then y, then x: (3, -1, 0) leads in spite of its large x because its y is the
    // lowest.
    const std::vector<Vector3Int> expected = {{3, -1, 0}, {0, 0, 0}, {1, 0, 0}, {-2, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    EXPECT_EQ(seen, expected);
}

TEST_F(TilemapTest, CellMatricesBelongToOccupiedCells) {
    const Matrix4x4 flip = Matrix4x4::TRS({}, Quaternion::Identity(), {-1, 1, 1});
    const std::uint64_t start = map->changeCount();
    map->SetTransformMatrix({5, 5, 0}, flip);  // empty: nothing to transform
    map->SetTile({5, 5, 0}, nullptr);          // empty already
    EXPECT_EQ(map->changeCount(), start);
    EXPECT_EQ(map->GetTransformMatrix({5, 5, 0}), Matrix4x4::Identity());

    map->SetTile({5, 5, 0}, &grass);
    map->SetTransformMatrix({5, 5, 0}, flip);
    EXPECT_EQ(map->GetTransformMatrix({5, 5, 0}), flip);
    Matrix4x4 visited = Matrix4x4::Zero();
    map->ForEachTile([&](Vector3Int, const Tile&, const Matrix4x4& m) { visited = m; });
    EXPECT_EQ(visited, flip);
    // One count for the tile and one for its matrix; reading and visiting add none.
    EXPECT_EQ(map->changeCount(), start + 2);

    map->SetTile({5, 5, 0}, &water);  // a new tile starts untransformed
    EXPECT_EQ(map->GetTransformMatrix({5, 5, 0}), Matrix4x4::Identity());
}

TEST_F(TilemapTest, CellsAndWorldPositions) {
    map->transform().SetPosition({10, 5});
    struct Case {
        Vector3 world;
        Vector3Int cell;
    };
    // Cells are found by rounding down from the layer's origin: 9.5 - 10 = -0.5 gives cell -1,
    // where dropping the fraction would give 0. A point on a shared edge, such as (12, 8), belongs
    // to the cell that begins there.
    const Case cases[] = {{{12.99f, 8.01f}, {2, 3, 0}}, {{12, 8}, {2, 3, 0}}, {{9.5f, 4.5f}, {-1, -1, 0}}, {{10, 5}, {0, 0, 0}}};
    for (const Case& c : cases) EXPECT_EQ(map->WorldToCell(c.world), c.cell);
    EXPECT_EQ(map->CellToWorld({2, 3, 0}), (Vector3{12, 8, 0}));
    EXPECT_EQ(map->GetCellCenterWorld({2, 3, 0}), (Vector3{12.5f, 8.5f, 0}));
    // A scaled layer scales its cells; a z scale of 0 (as map data places objects) is harmless.
    map->transform().SetLocalScale({2, 2, 0});
    EXPECT_EQ(map->CellToWorld({1, 1, 0}), (Vector3{12, 7, 0}));
    // (13.9 - 10) / 2 = 1.95 and (7.1 - 5) / 2 = 1.05, so both round down to 1.
    EXPECT_EQ(map->WorldToCell({13.9f, 7.1f}), (Vector3Int{1, 1, 0}));
}

}  // namespace
}  // namespace hamroll::test
