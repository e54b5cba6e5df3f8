// --demo render: sprites (tinted, flipped, sorted, see-through), a tile floor, an aiming line,
// outlined and shadowed text in Latin and CJK, and the letterbox fit of the room. Try it at
// other window shapes: --size 960x720 (bars left and right), --size 432x960 (bars above and
// below).
#include <string>
#include <vector>

#include "app/Demo.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/tilemap/Tilemap.h"
#include "game/player/CameraAutoResizer.h"

namespace hamroll {
namespace {

constexpr const char* kCjkFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

// Turns its object slowly, so rotation shows in a moving picture.
class Spin : public Component {
    HAMROLL_COMPONENT(Spin)
public:
    float degreesPerSecond = 45;
    void Update() override {
        float z = transform().localRotation().AngleZDegrees() + degreesPerSecond * Time::deltaTime();
        transform().SetLocalRotation(Quaternion::AngleZ(z));
    }
};

SpriteRenderer* AddSprite(const std::string& name, const std::string& sprite, Vector3 position, Vector2 size = {1, 1}) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite("Sprites/Demo/" + sprite);
    r->SetSize(size);
    return r;
}

RectTransform* AddElement(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    return go->AddComponent<RectTransform>();
}

Text* AddText(Transform* parent, const std::string& content, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform* rt = AddElement("Text", parent);
    rt->SetAnchors(anchor);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    auto* text = rt->gameObject().AddComponent<Text>();
    text->SetText(content);
    return text;
}

void Build(const Options&) {
    Camera* camera = Camera::CreateMain();
    camera->SetBackgroundColor({0.80f, 0.91f, 0.96f, 1});

    // The camera fit with its interface root and four letterbox bars.
    auto* fit = camera->gameObject().AddComponent<CameraAutoResizer>();
    RectTransform* ui = fit->BuildLetterBoxes(nullptr, 0);

    // A floor of two tile rows and a short ledge, drawn by the tile map renderer.
    static Tile ground{"ground", "Sprites/Demo/ground", Color::White(), Tile::ColliderType::Grid};
    static Tile ledge{"ledge", "Sprites/Demo/ground", {1, 0.85f, 0.7f, 1}, Tile::ColliderType::Grid};
    GameObject* tiles = GameObject::Create("Ground");
    auto* map = tiles->AddComponent<Tilemap>();
    for (int x = 0; x < 18; ++x)
        for (int y = 0; y < 2; ++y) map->SetTile({x, y, 0}, &ground);
    for (int x = 11; x < 16; ++x) map->SetTile({x, 9, 0}, &ledge);
    // One ledge tile turned upside down through its cell matrix.
    map->SetTransformMatrix({15, 9, 0}, Matrix4x4::TRS({}, Quaternion::AngleZ(180), {1, 1, 1}));
    tiles->AddComponent<TilemapRenderer>()->SetSortingLayer("Tilemap");

    // Hamsters: one as drawn, one flipped, one upside down, one stretched.
    AddSprite("Hamster", "hamster", {3, 3.5f}, {2, 2})->SetSortingLayer("Player");
    AddSprite("HamsterFlipped", "hamster", {6.5f, 3.5f}, {2, 2})->SetFlipX(true);
    AddSprite("HamsterUpsideDown", "hamster", {13.5f, 11.5f}, {2, 2})->SetFlipY(true);
    AddSprite("HamsterStretched", "hamster", {14, 3.5f}, {4, 2});

    // Tinted blocks (a colour object's three colours) with a symbol each.
    const Color tints[3] = {{0.95f, 0.35f, 0.35f, 1}, {0.35f, 0.8f, 0.4f, 1}, {0.35f, 0.55f, 0.95f, 1}};
    for (int i = 0; i < 3; ++i) {
        AddSprite("Block", "block", {3.0f + i * 2.2f, 8.5f}, {1.8f, 1.8f})->SetColor(tints[i]);
    }
    AddSprite("Star", "star", {3.0f, 8.5f}, {1, 1})->SetSortingOrder(1);
    AddSprite("Ball", "ball", {5.2f, 8.5f}, {1, 1})->SetSortingOrder(1);
    AddSprite("Arrow", "arrow", {7.4f, 8.5f}, {1, 1})->SetSortingOrder(1);

    // Draw order: created front-most first, yet drawn under by order in layer and depth.
    auto* back = AddSprite("Order2", "block", {4, 14}, {3, 3});
    back->SetColor({1, 0.8f, 0.3f, 1});
    back->SetSortingOrder(2);
    auto* middle = AddSprite("Order1", "block", {5, 13}, {3, 3});
    middle->SetColor({0.5f, 0.9f, 0.6f, 1});
    middle->SetSortingOrder(1);
    auto* front = AddSprite("Order0", "block", {6, 12}, {3, 3});
    front->SetColor({0.6f, 0.7f, 1, 1});
    auto* far = AddSprite("FarBall", "ball", {9.5f, 13, 5}, {2.5f, 2.5f});
    far->SetColor({1, 1, 1, 1});
    AddSprite("NearStar", "star", {10.5f, 12.5f, -5}, {2.5f, 2.5f});
    // See-through: half opacity over the blocks.
    AddSprite("Ghost", "ball", {12, 8.5f}, {2.5f, 2.5f})->SetColor({1, 1, 1, 0.5f});
    AddSprite("GhostBehind", "block", {12.8f, 8, 1}, {1.6f, 1.6f})->SetColor(tints[0]);

    // A spinning star, and one hidden (disabled) sprite that must not show.
    auto* spinner = AddSprite("Spinner", "star", {15, 16}, {2, 2});
    spinner->gameObject().AddComponent<Spin>();
    spinner->gameObject().transform().SetLocalRotation(Quaternion::AngleZ(20));
    AddSprite("Hidden", "block", {15, 20}, {2, 2})->SetEnabled(false);

    // An aiming line from the first hamster, tapering and fading out.
    GameObject* aim = GameObject::Create("AimLine");
    auto* line = aim->AddComponent<LineRenderer>();
    line->SetPositions({{3, 3.5f}, {6, 7}, {9, 8.5f}, {13, 7.5f}});
    line->SetWidths(0.25f, 0.08f);
    line->SetColors({1, 1, 1, 0.95f}, {1, 0.3f, 0.3f, 0.6f});
    line->SetSortingLayer("Effect");

    // Texts over the world.
    // Expand keeps the 1080 x 1920 layout inside the window; anchored at the centre, the
    // texts stay inside the (centred) room at any window shape.
    Transform* root = &ui->transform();
    Text* title = AddText(root, "Hamroll render demo", {0.5f, 0.5f}, {0, 790}, {1000, 120});
    title->SetFont(kCjkBold, 0);
    title->SetFontSize(84);
    title->SetColor({1, 0.86f, 0.3f, 1});
    title->SetOutline({0.17f, 0.13f, 0.2f, 1}, 6);
    title->SetShadow({0, 0, 0, 0.45f}, {6, -8});

    Text* cjk = AddText(root, "ハムスターボール  햄스터  仓鼠滚球  倉鼠", {0.5f, 0.5f}, {0, 670}, {1040, 100});
    cjk->SetFont(kCjkFont, 0);
    cjk->SetFontSize(52);
    cjk->SetColor(Color::White());
    cjk->SetOutline({0.17f, 0.13f, 0.2f, 1}, 5);
    cjk->SetShadow({0, 0, 0, 0.4f}, {4, -6});

    Text* wrapped = AddText(root,
                            "Wrapped text, left aligned: sprites are SVGs rasterised at the size they are drawn. "
                            "折り返しのテスト：ベクター画像はどの大きさでもくっきり。",
                            {0.5f, 0.5f}, {0, 500}, {980, 200});
    wrapped->SetFont(kCjkFont, 0);
    wrapped->SetFontSize(40);
    wrapped->SetAlignment(TextAnchor::UpperLeft);
    wrapped->SetColor({0.17f, 0.13f, 0.2f, 1});

    // A small screen-space picture in the corner.
    RectTransform* badge = AddElement("Badge", root);
    badge->SetAnchors({0.5f, 0.5f});
    badge->SetPivot({1, 0});
    badge->SetAnchoredPosition({500, -820});
    badge->SetSizeDelta({160, 160});
    badge->gameObject().AddComponent<Image>()->SetSprite("Sprites/Demo/ball");
}

}  // namespace

HAMROLL_DEMO("render", Build);

}  // namespace hamroll
