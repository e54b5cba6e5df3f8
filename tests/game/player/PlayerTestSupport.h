#pragma once
// A headless stage for the ball: the real tables, game data, run controller and status, the
// main camera with its fitter, the physics layers, and the ball made from its own template.
// Helpers build ground, walls, one-way floors, platforms and stand-ins for monsters and
// launchers from the player module's interfaces.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CompositeCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameCtrl.h"
#include "game/core/StatusManager.h"
#include "game/core/StatusTimeChecker.h"
#include "game/core/GameData.h"
#include "game/data/TableManager.h"
#include "game/player/CameraAutoResizer.h"
#include "game/player/Player.h"
#include "game/player/PlayerLinks.h"
#include "tests/support/TestSupport.h"

namespace hamroll::test {

// A monster the ball can land on: remembers the stomps.
class StompStub : public Component, public IStompable {
public:
    float velocityCalculatedYPos() const override { return transform().position().y; }
    void CheckDead() override { ++stomps; }
    int stomps = 0;
};

// A launcher with its top at `top` above its origin.
class LauncherStub : public Component, public ILauncher {
public:
    Vector2 RootPosition() const override { return Vector2(transform().position()) + Vector2{0, top}; }
    void JumpActive() override { ++jumps; }
    float top = 0.5f;
    int jumps = 0;
};

// A moving platform: moves its kinematic body by `speed` every frame.
class PlatformStub : public Component, public IRideable {
public:
    void Update() override {
        if (auto* rb = GetComponent<Rigidbody2D>()) rb->SetVelocity(speed);
    }
    Vector2 speed;
};

// The trailing keys, counted.
class ChainStub : public Component, public IKeyChain {
public:
    void AddKey(int count) override { keys += count; }
    void ClearAll() override { keys = 0; apple = false; ++clears; }
    void AddApple() override { apple = true; }
    int keys = 0;
    int clears = 0;
    bool apple = false;
};

class BallSceneTest : public RuntimeTest {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        RuntimeTest::SetUp();
        const char* layers[] = {"Player", "Ground", "Floor", "Monster", "Object"};
        for (int i = 0; i < 5; ++i)
            if (Layers::NameToLayer(layers[i]) < 0) Layers::Define(8 + i, layers[i]);
        RenderSystem::RegisterComponents();
        Animator::RegisterComponent();
        PhysicsComponents::Register();
        Player::RegisterComponent();
        Input::Install();
        Input::Clear();
        Screen::SetSize(540, 960);
        Input::SetScreenSize(540, 960);
        Application::SetPlatform(RuntimePlatform::Desktop);
        if (auto text = Resources::LoadText("Templates/Player")) Templates::AddFromText(*text, "Templates/Player");
        camera_ = Camera::CreateMain();
        fit_ = camera_->gameObject().AddComponent<CameraAutoResizer>();
        GameObject::Create("Tables")->AddComponent<TableManager>();
        data_ = GameObject::Create("GameData")->AddComponent<GameData>();
        data_->CurrentWorld = WorldType::World1;
        data_->CurrentStage = StageType::Stage1;
    }
    void TearDown() override {
        Input::Clear();
        Application::SetPlatform(RuntimePlatform::Desktop);
        Screen::SetSize(540, 960);
        RuntimeTest::TearDown();
    }

    // The ball, and the run controller that sets up its status from the chosen hamster and ball.
    Player* StartRun(int hamster = 100004, int ball = 120001, Vector2 at = {9, 10}) {
        data_->SetCurrentHamsterIndex(hamster);
        data_->SetCurrentBallIndex(ball);
        GameObject* ballObject = Templates::Instantiate("Player");
        player_ = ballObject ? ballObject->GetComponent<Player>() : nullptr;
        if (!player_) return nullptr;
        chain_ = ballObject->AddComponent<ChainStub>();
        player_->SetKeyEffect(chain_);
        GameObject* run = GameObject::Create("GameCtrl");
        run->BeginConstruction();
        status_ = run->AddComponent<StatusManager>();
        run->AddComponent<StatusTimeChecker>();
        ctrl_ = run->AddComponent<GameCtrl>();
        ctrl_->SetStatusManager(status_);
        ctrl_->SetPlayer(player_);
        run->EndConstruction();
        player_->WarpPosition(at);
        return player_;
    }

    static int Layer(const char* name) { return Layers::NameToLayer(name); }

    // Solid terrain merged into one collider, as a tile layer's is: cells x0..x1 (inclusive)
    // of row y, each one unit.
    GameObject* GroundRow(int x0, int x1, int y) {
        GameObject* ground = GameObject::Create("Ground");
        ground->SetLayer(Layer("Ground"));
        for (int x = x0; x <= x1; ++x) {
            GameObject* cell = GameObject::Create("Cell", &ground->transform());
            cell->SetLayer(Layer("Ground"));
            cell->transform().SetPosition({x + 0.5f, y + 0.5f, 0});
            cell->AddComponent<BoxCollider2D>()->SetUsedByComposite(true);
        }
        ground->AddComponent<CompositeCollider2D>();
        return ground;
    }
    static GameObject* Box(const char* name, const char* layer, Vector2 center, Vector2 size) {
        GameObject* o = GameObject::Create(name);
        o->SetLayer(Layers::NameToLayer(layer));
        o->transform().SetPosition(center);
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        return o;
    }
    // A one-way floor: a thin collider at the top of its cell, origin at the cell's centre.
    static GameObject* OneWayFloor(Vector2 cellCenter, float width) {
        GameObject* o = GameObject::Create("Floor");
        o->SetLayer(Layers::NameToLayer("Floor"));
        o->transform().SetPosition(cellCenter);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize({width, 0.2f});
        box->SetOffset({0, 0.4f});
        o->AddComponent<PlatformEffector2D>();
        return o;
    }

    // Runs frames, holding a key on the desktop path (KeyCode::None holds nothing).
    void Frames(int n, KeyCode hold = KeyCode::None) {
        if (hold != KeyCode::None) Input::SimulateKey(hold, true);
        Runtime::Steps(n);
        if (hold != KeyCode::None) {
            Input::SimulateKey(hold, false);
        }
    }
    // Steps until the ball stands on something (at most `limit` frames).
    bool SettleOnGround(int limit = 240) {
        for (int i = 0; i < limit; ++i) {
            Runtime::Step();
            if (player_->IsGrounded()) return true;
        }
        return false;
    }
    Vector2 BallPosition() const { return player_->transform().position(); }

    Camera* camera_ = nullptr;
    CameraAutoResizer* fit_ = nullptr;
    GameData* data_ = nullptr;
    Player* player_ = nullptr;
    ChainStub* chain_ = nullptr;
    StatusManager* status_ = nullptr;
    GameCtrl* ctrl_ = nullptr;
};

}  // namespace hamroll::test
