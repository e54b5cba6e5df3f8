// Sprite textures are shared while in use, rasterised per size bucket, and released once
// nothing holds them; missing and broken pictures are reported once and draw nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/RasterDiskCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/tilemap/Tilemap.h"
#include "tests/engine/render/RenderFixture.h"

namespace hamroll {
namespace {

using TextureCacheTest = test::RenderTest;

SpriteRenderer* AddSprite(const std::string& sprite, Vector2 position, Vector2 size = {1, 1}) {
    GameObject* go = GameObject::Create(sprite);
    go->transform().SetPosition(position);
    auto* s = go->AddComponent<SpriteRenderer>();
    s->SetSprite(sprite);
    s->SetSize(size);
    return s;
}

TEST_F(TextureCacheTest, SpritesShareTexturesUntilNothingHoldsThem) {
    RoomCamera();
    std::string red = SolidSvg("red", "#ff0000");
    SpriteRenderer* a = AddSprite(red, {3, 3});
    SpriteRenderer* b = AddSprite(red, {6, 3});
    RenderSystem::DrawFrame();
    EXPECT_EQ(TextureCache::Count(), 1u) << "same picture, same size: one texture";
    // Four times as large falls in another size bucket: a second raster.
    SpriteRenderer* big = AddSprite(red, {9, 9}, {4, 4});
    RenderSystem::DrawFrame();
    EXPECT_EQ(TextureCache::Count(), 2u);
    // A small squash stays in the bucket.
    a->transform().SetLocalScale({1.05f, 0.95f, 1});
    RenderSystem::DrawFrame();
    EXPECT_EQ(TextureCache::Count(), 2u);

    GameObject::Destroy(&big->gameObject());
    GameObject::Destroy(&a->gameObject());
    Runtime::Step();
    Resources::ReleaseUnused();
    EXPECT_EQ(TextureCache::Count(), 1u) << "b still holds the small raster";
    GameObject::Destroy(&b->gameObject());
    Runtime::Step();
    Resources::ReleaseUnused();
    EXPECT_EQ(TextureCache::Count(), 0u);
}

TEST_F(TextureCacheTest, TileMapsLetGoOfPicturesNoTileShows) {
    RoomCamera();
    static Tile red, blue;
    red.sprite = SolidSvg("red", "#ff0000");
    blue.sprite = SolidSvg("blue", "#0000ff");
    GameObject* go = GameObject::Create("map");
    auto* map = go->AddComponent<Tilemap>();
    go->AddComponent<TilemapRenderer>();
    for (int x = 0; x < 5; ++x) map->SetTile({x, 0, 0}, &red);
    RenderSystem::DrawFrame();
    EXPECT_EQ(TextureCache::Count(), 1u) << "five tiles, one picture";
    for (int x = 0; x < 5; ++x) map->SetTile({x, 0, 0}, &blue);
    RenderSystem::DrawFrame();
    Resources::ReleaseUnused();
    EXPECT_EQ(TextureCache::Count(), 1u) << "only the blue raster is still held";
}

TEST_F(TextureCacheTest, BucketsCoverTheRequestInFewSteps) {
    int previous = 0, distinct = 0;
    for (float px = 1; px <= 4096; px += 0.5f) {
        int b = TextureCache::BucketSize(px);
        EXPECT_GE(b, px);
        EXPECT_LE(b, std::max(8.0f, px * 1.2f + 1)) << px;
        EXPECT_GE(b, previous);
        if (b != previous) ++distinct;
        previous = b;
    }
    EXPECT_LE(distinct, 40) << "few rasters between 8 and 4096 pixels";
    EXPECT_EQ(TextureCache::BucketSize(100000), 4096);
}

TEST_F(TextureCacheTest, MissingAndBrokenPicturesAreReportedOnceAndDrawNothing) {
    Camera* cam = RoomCamera();
    assets_.Write("broken.svg", "<svg this is not");
    assets_.Write("truncated.png", "\x89PNG\r\n");
    Resources::SetRoot(assets_.path());
    LogCapture log;
    AddSprite("nowhere/missing", {3, 3});
    AddSprite("broken", {6, 3});
    AddSprite("truncated", {9, 3});
    RenderSystem::DrawFrame();
    RenderSystem::DrawFrame();
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("nowhere/missing"));
    EXPECT_TRUE(log.Contains("broken.svg"));
    EXPECT_TRUE(log.Contains("truncated.png"));
    EXPECT_COLOR(PixelAtWorld(*cam, {3, 3}), Color::Black());
    EXPECT_EQ(TextureCache::Count(), 0u);
}

// The size comes from the root element's attributes, so a huge picture is refused before any
// rasterising (it used to be rasterised whole just to learn its size).
TEST_F(TextureCacheTest, SvgSizeIsReadFromTheRootElementAndHugePicturesAreRefused) {
    const std::string body = R"(><rect width="10" height="10" fill="#FF0000"/></svg>)";
    struct Case {
        const char* name;
        std::string root;
        Vector2 size;  // (0, 0): refused with one error line
    } cases[] = {
        {"plain", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 64 32")", {64, 32}},
        {"viewbox", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0,0,40,20")", {40, 20}},
        {"units", R"(<svg xmlns="http://www.w3.org/2000/svg" width='1in' height="12pt")", {96, 16}},
        {"percent", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="50%" viewBox="0 0 8 9")", {8, 9}},
        {"huge", R"(<svg xmlns="http://www.w3.org/2000/svg" width="30000" height="30000")", {}},
        {"sizeless", R"(<svg xmlns="http://www.w3.org/2000/svg")", {}},
    };
    for (const Case& c : cases) assets_.Write(std::string(c.name) + ".svg", c.root + body);
    Resources::SetRoot(assets_.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(TextureCache::NativeSize(c.name), c.size);
        AddSprite(c.name, {9, 16}, {2, 2});
        RenderSystem::DrawFrame();
        const bool refused = c.size == Vector2{};
        EXPECT_EQ(log.Count(LogLevel::Error), refused ? 1 : 0);
        if (refused) {
            EXPECT_TRUE(log.Contains(std::string(c.name) + ".svg"));
        }
    }
}

// Rasters are kept on disk by the picture's text and size: a later start reads them back rather
// than rasterising, an edited picture gets its own entry, and a damaged entry is only a miss.
TEST_F(TextureCacheTest, RastersAreKeptOnDiskByContentAndSize) {
    namespace fs = std::filesystem;
    test::TempDir cache;
    RasterDiskCache::SetFolder(cache.path());
    auto entries = [&] {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(cache.path())) out.push_back(e.path());
        return out;
    };
    auto restart = [&](Color expected) {
        TextureCache::Clear();
        RenderSystem::DrawFrame();
        return PixelAtWorld(*RoomCamera(), {9, 16}) == expected;
    };
    RoomCamera();
    AddSprite(SolidSvg("solid", "#ff0000"), {9, 16}, {2, 2});
    EXPECT_TRUE(restart(Color::Red()));
    ASSERT_EQ(entries().size(), 1u);

    // Painted green on disk: what shows is the stored copy.
    const fs::path entry = entries().front();
    const auto size = fs::file_size(entry);
    {
        std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(16);
        const std::uint32_t green = 0xFF00FF00;  // ARGB
        for (std::uintmax_t at = 16; at + 4 <= size; at += 4) f.write(reinterpret_cast<const char*>(&green), 4);
    }
    EXPECT_TRUE(restart(Color::Green()));

    SolidSvg("solid", "#0000ff");
    EXPECT_TRUE(restart(Color{0, 0, 1, 1}));
    EXPECT_EQ(entries().size(), 2u);

    // Cut short, in its header or its pixels, the first entry is rasterised afresh (and
    // stored whole again).
    SolidSvg("solid", "#ff0000");
    for (const std::uintmax_t cut : {std::uintmax_t{10}, size - 4}) {
        fs::resize_file(entry, cut);
        EXPECT_TRUE(restart(Color::Red())) << "cut to " << cut;
        EXPECT_EQ(fs::file_size(entry), size);
    }
    RasterDiskCache::SetFolder({});
}

TEST_F(TextureCacheTest, PngPicturesLoadAndKeepTheirPixelSize) {
    Camera* cam = RoomCamera();
    // A PNG written by the renderer itself: a screenshot of a green frame.
    cam->SetBackgroundColor(Color::Green());
    ASSERT_TRUE(RenderSystem::SaveScreenshot(assets_.path() / "shot.png"));
    Resources::SetRoot(assets_.path());
    EXPECT_EQ(TextureCache::NativeSize("shot"), Vector2(540, 960));
    cam->SetBackgroundColor(Color::Black());
    AddSprite("shot", {9, 16}, {2, 2});
    RenderSystem::DrawFrame();
    EXPECT_COLOR(PixelAtWorld(*cam, {9, 16}), Color::Green());
    EXPECT_EQ(TextureCache::Count(), 1u);
}

}  // namespace
}  // namespace hamroll
