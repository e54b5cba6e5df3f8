// What a sprite, a tile map and a line put on screen: placement, size, pivot, flips, rotation,
// tint, opacity, visibility. Pictures are written by the tests: "split" is red on the left,
// blue on the right, green along the bottom quarter.
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/RoomWrap.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/tilemap/Tilemap.h"
#include "tests/engine/render/RenderFixture.h"

namespace hamroll {
namespace {

using SpriteDrawTest = test::RenderTest;

// Draws small scenes and compares single pixels with these colours. Each test takes the room
// camera, builds its objects, calls DrawFrame and probes points given in world units through
// PixelAtWorld. Probes read the last drawn frame, so a change to an object needs another DrawFrame
// before it can be checked. Scenes are reused from case to case within a test, so each case sets
// every property it depends on.
const Color kRed = Color::Red(), kBlue{0, 0, 1, 1}, kGreen = Color::Green(), kBack{0, 0, 0, 1};

// Places one sprite on its own object, with its size in world units so that the picture's 16 x 16
// pixels do not matter. It takes any picture; the grey square below uses it too.
SpriteRenderer* AddSplit(const std::string& sprite, Vector3 position, Vector2 size) {
    GameObject* go = GameObject::Create("split");
    go->transform().SetPosition(position);
    auto* s = go->AddComponent<SpriteRenderer>();
    s->SetSprite(sprite);
    s->SetSize(size);
    return s;
}

TEST_F(SpriteDrawTest, FlipsAndTurnsMirrorThePictureInPlace) {
    Camera* cam = RoomCamera();
    std::string split = SplitSvg();
    // Probes at the sprite's left, right and bottom inside a 4 x 4 sprite centred on (9, 16).
    const Vector2 left{7.5f, 16.5f}, right{10.5f, 16.5f}, bottom{8, 14.3f}, top{8, 17.8f};
    struct Case { const char* name; bool flipX, flipY; float angle; Color atLeft, atRight, atBottom, atTop; };
    // To trace a case, turn the probe's offset from (9, 16) back by the angle and look it up in
    // the unturned picture. At 90 degrees, "right" is (1.5, 0.5), which turns back to (0.5, -1.5):
    // y = 14.5, in the green foot that fills y 14 to 15. The last case fixes the order: the flip
    // happens within the picture and the turn comes after, so "left" is red. The other way round
    // it would be green.
    const Case cases[] = {
        {"as drawn", false, false, 0, kRed, kBlue, kGreen, kRed},
        {"flipX", true, false, 0, kBlue, kRed, kGreen, kBlue},
        {"flipY", false, true, 0, kRed, kBlue, kRed, kGreen},
        {"turned 180", false, false, 180, kBlue, kRed, kBlue, kGreen},
        {"turned 90 ccw", false, false, 90, kBlue, kGreen, kRed, kBlue},
        {"flipX and turned 90", true, false, 90, kRed, kGreen, kBlue, kRed},
    };
    // One sprite serves all the cases, so both flips and the angle are set each time and nothing
    // is left from the case before.
    SpriteRenderer* s = AddSplit(split, {9, 16}, {4, 4});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s->SetFlipX(c.flipX);
        s->SetFlipY(c.flipY);
        s->transform().SetRotation(Quaternion::AngleZ(c.angle));
        RenderSystem::DrawFrame();
        EXPECT_COLOR(PixelAtWorld(*cam, left), c.atLeft);
        EXPECT_COLOR(PixelAtWorld(*cam, right), c.atRight);
        EXPECT_COLOR(PixelAtWorld(*cam, bottom), c.atBottom);
        EXPECT_COLOR(PixelAtWorld(*cam, top), c.atTop);
        // Nothing outside the 4 x 4 square.
        EXPECT_COLOR(PixelAtWorld(*cam, {6.7f, 16}), kBack);
        EXPECT_COLOR(PixelAtWorld(*cam, {9, 18.3f}), kBack);
    }
}

TEST_F(SpriteDrawTest, SizePivotScaleTintOpacityAndVisibility) {
    Camera* cam = RoomCamera({1, 1, 1, 1});
    SpriteRenderer* s = AddSplit(SolidSvg("grey", "#808080"), {2, 2}, {3, 1});
    s->SetPivot({0, 0});  // the position is the bottom-left corner
    s->transform().SetLocalScale({2, 2, 1});  // 6 x 2 units
    // The scale works from the pivot, so the sprite covers x 2 to 8 and y 2 to 4. The first two
    // probes are 0.2 inside opposite corners; the other three are 0.2 outside the right, top and
    // left edges.
    RenderSystem::DrawFrame();
    EXPECT_COLOR(PixelAtWorld(*cam, {2.2f, 2.2f}), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_COLOR(PixelAtWorld(*cam, {7.8f, 3.8f}), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_COLOR(PixelAtWorld(*cam, {8.2f, 3}), Color::White());
    EXPECT_COLOR(PixelAtWorld(*cam, {5, 4.2f}), Color::White());
    EXPECT_COLOR(PixelAtWorld(*cam, {1.8f, 3}), Color::White());

    s->SetColor({1, 0, 0, 1});  // a tint multiplies
    RenderSystem::DrawFrame();
    // The picture's grey is 128 / 255, about 0.5; times (1, 0, 0) it leaves only half red.
    EXPECT_COLOR(PixelAtWorld(*cam, {5, 3}), Color(0.5f, 0, 0, 1));
    s->SetColor({1, 1, 1, 0.5f});  // half opacity over the white background
    RenderSystem::DrawFrame();
    // The tint is white again, so only alpha acts: 0.5 x 0.5 from the sprite plus 0.5 x 1 from the
    // background is 0.75.
    EXPECT_COLOR(PixelAtWorld(*cam, {5, 3}), Color(0.75f, 0.75f, 0.75f, 1));
    s->SetEnabled(false);
    RenderSystem::DrawFrame();
    EXPECT_COLOR(PixelAtWorld(*cam, {5, 3}), Color::White());
    // Enabled again, so that only the inactive object can hide the sprite in the last check.
    s->SetEnabled(true);
    s->gameObject().SetActive(false);
    RenderSystem::DrawFrame();
    EXPECT_COLOR(PixelAtWorld(*cam, {5, 3}), Color::White());
}

// A 2 x 2 "split" sprite on a child of a wrapping object, at the room's edges and corner.
TEST_F(SpriteDrawTest, WrappingObjectsShowAtTheOppositeEdgeWhileTheyOverlapOne) {
    Camera* cam = RoomCamera();
    std::string split = SplitSvg();
    GameObject* ball = GameObject::Create("ball");
    // The wrap sits on the parent and the sprite on its child, so this also shows that wrapping
    // reaches the drawers below an object.
    auto* wrap = ball->AddComponent<RoomWrap>();
    GameObject* body = GameObject::Create("body", &ball->transform());
    body->AddComponent<SpriteRenderer>()->SetSprite(split);
    body->GetComponent<SpriteRenderer>()->SetSize({2, 2});
    struct Probe { Vector2 at; Color color; };
    struct Case { const char* what; Vector2 centre; bool wraps; std::vector<Probe> probes; };
    // The room is 18 x 32 and the sprite reaches 1 unit from its centre. At (0, 16) it spans x -1
    // to 1; the red half, -1 to 0, reappears 18 further on at 17 to 18. At (9, 0) the foot, y -1
    // to -0.5, reappears at 31 to 31.5, with the colours above it up to 32. The black probes lie
    // just past the pieces, to catch one that is too large or misplaced.
    const Case cases[] = {
        {"left edge: the red half shows on the right", {0, 16}, true,
         {{{0.5f, 16.5f}, kBlue}, {{17.5f, 16.5f}, kRed}, {{16.5f, 16.5f}, kBack}, {{1.5f, 16.5f}, kBack}}},
        {"right edge: the blue half shows on the left", {18, 10}, true,
         {{{17.5f, 10.5f}, kRed}, {{0.5f, 10.5f}, kBlue}, {{1.5f, 10.5f}, kBack}}},
        {"bottom edge: the green foot shows at the top", {9, 0}, true,
         {{{8.5f, 0.5f}, kRed}, {{9.5f, 31.2f}, kGreen}, {{9.5f, 31.8f}, kBlue}, {{9.5f, 30.8f}, kBack}}},
        {"corner: four pieces", {0, 0}, true,
         {{{0.5f, 0.5f}, kBlue}, {{17.5f, 0.5f}, kRed}, {{0.5f, 31.2f}, kGreen}, {{17.5f, 31.8f}, kRed},
          {{17.5f, 31.2f}, kGreen}}},
        {"inside the room: drawn once", {9, 16}, true, {{{8.5f, 16.5f}, kRed}, {{0.5f, 16.5f}, kBack}, {{17.5f, 16.5f}, kBack}}},
        {"not wrapping: clipped at the edge", {0, 16}, false, {{{0.5f, 16.5f}, kBlue}, {{17.5f, 16.5f}, kBack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ball->transform().SetPosition(c.centre);
        // Set in every case, because the last one turns wrapping off on the same object.
        wrap->SetEnabled(c.wraps);
        RenderSystem::DrawFrame();
        for (const Probe& probe : c.probes) EXPECT_COLOR(PixelAtWorld(*cam, probe.at), probe.color) << probe.at.x << ", " << probe.at.y;
    }
}

TEST_F(SpriteDrawTest, TilesFillTheirCellsTurnedAboutTheCellCentre) {
    Camera* cam = RoomCamera();
    // The map is given this tile's address, and its object outlives the test body, so a plain
    // local would leave the address dangling until tear-down.
    static Tile tile;
    tile.name = "split";
    tile.sprite = SplitSvg();
    tile.color = Color::White();
    GameObject* go = GameObject::Create("map");
    auto* map = go->AddComponent<Tilemap>();
    go->AddComponent<TilemapRenderer>();
    map->SetTile({3, 5, 0}, &tile);
    map->SetTile({4, 5, 0}, &tile);
    // No shift and unit scale, so the matrix only turns the tile. About the corner (4, 5) instead
    // of the centre, a half turn would put it into x 3 to 4, y 4 to 5.
    map->SetTransformMatrix({4, 5, 0}, Matrix4x4::TRS({}, Quaternion::AngleZ(180), {1, 1, 1}));
    RenderSystem::DrawFrame();
    // Cell (3, 5) covers [3, 4] x [5, 6] as drawn; cell (4, 5) is turned but stays in its cell.
    EXPECT_COLOR(PixelAtWorld(*cam, {3.2f, 5.6f}), kRed);
    EXPECT_COLOR(PixelAtWorld(*cam, {3.8f, 5.6f}), kBlue);
    EXPECT_COLOR(PixelAtWorld(*cam, {3.5f, 5.1f}), kGreen);
    // Half a turn about (4.5, 5.5) maps this point to (4.8, 5.6), in the blue half; (4.5, 5.9)
    // below maps to (4.5, 5.1), in the green foot.
    EXPECT_COLOR(PixelAtWorld(*cam, {4.2f, 5.4f}), kBlue);
    EXPECT_COLOR(PixelAtWorld(*cam, {4.8f, 5.4f}), kRed);
    EXPECT_COLOR(PixelAtWorld(*cam, {4.5f, 5.9f}), kGreen);
    EXPECT_COLOR(PixelAtWorld(*cam, {5.2f, 5.5f}), kBack);
    EXPECT_COLOR(PixelAtWorld(*cam, {3.5f, 6.2f}), kBack);
    // The renderer's colour tints every tile.
    go->GetComponent<TilemapRenderer>()->SetColor({1, 1, 1, 0});
    // The renderer's alpha of 0 multiplies the tile's own opaque white, so nothing is left to see.
    RenderSystem::DrawFrame();
    EXPECT_COLOR(PixelAtWorld(*cam, {3.2f, 5.6f}), kBack);
}

TEST_F(SpriteDrawTest, LinesRunThroughTheirPointsWithTheirWidth) {
    Camera* cam = RoomCamera();
    GameObject* go = GameObject::Create("aim");
    go->transform().SetPosition({2, 2});
    auto* line = go->AddComponent<LineRenderer>();
    line->SetUseWorldSpace(false);  // points relative to (2, 2)
    // In the world the line runs (2, 2), (12, 2), (12, 12).
    line->SetPositions({{0, 0}, {10, 0}, {10, 10}});
    line->SetWidth(1);
    line->SetColor(kGreen);
    RenderSystem::DrawFrame();
    // Width 1 reaches 0.5 to each side, so the first stretch fills y 1.5 to 2.5: 2.4 is on it and
    // 2.7 is off. The upright stretch fills x 11.5 to 12.5 in the same way.
    EXPECT_COLOR(PixelAtWorld(*cam, {7, 2.4f}), kGreen);
    EXPECT_COLOR(PixelAtWorld(*cam, {7, 2.7f}), kBack);
    EXPECT_COLOR(PixelAtWorld(*cam, {12.4f, 8}), kGreen);
    EXPECT_COLOR(PixelAtWorld(*cam, {12.4f, 2.4f}), kGreen) << "the corner is mitred, not notched";
    EXPECT_COLOR(PixelAtWorld(*cam, {7, 8}), kBack);
    line->SetPositionCount(1);  // a single point draws nothing
    RenderSystem::DrawFrame();
    // This point lay on the line while it had three points, so black here shows that it is gone.
    EXPECT_COLOR(PixelAtWorld(*cam, {2.1f, 2}), kBack);
}

}  // namespace
}  // namespace hamroll
