/*
 * Drives the mole through two alternating attacks: digging between holes, then a ring, an aimed
 * line and a volley. The second attack is split over three steps that pass phase_ along, so the
 * count made in Volley survives the round trip. Sight leaves its last direction in
 * targetDirection_ for Volley to fire along. The hole markers are looked up in Awake, detached in
 * Start and destroyed with the boss.
 */
#include "game/boss/Boss_BigMole.h"

#include "engine/core/Json.h"
#include "game/boss/BossBattleManager.h"

namespace hamroll {

void Boss_BigMole::Load(JsonReader& in) {
    BossMonsterBase::Load(in);
    in.Read("spawnPoints", groupPath_);
    in.Read("bulletCreateOffset", offsetPath_);
}

void Boss_BigMole::Awake() {
    BossMonsterBase::Awake();
    spawnPointGroup_ = Child(groupPath_);
    if (!offsetPath_.empty()) bulletCreateOffset_ = Child(offsetPath_);
}

void Boss_BigMole::Start() {
    // The holes stay where they are while the mole moves between them.
    if (GameObject* g = spawnPointGroup_.Get()) g->transform().SetParent(nullptr, true);
    BossMonsterBase::Start();
    isPlayHitMotion = false;
}

void Boss_BigMole::OnDestroy() {
    // Once Start has detached the group it no longer goes with the boss's own object, so it is
    // destroyed here unless that is already under way.
    if (GameObject* g = spawnPointGroup_.Get(); g && !g->IsDestroyPending()) GameObject::Destroy(g);
    BossMonsterBase::OnDestroy();
}

// Gives fewer than two points when the group or a child is missing, so check the size before
// indexing.
std::vector<Vector2> Boss_BigMole::spawnPointList() const {
    std::vector<Vector2> out;
    if (const GameObject* g = spawnPointGroup_.Get())
        for (int k = 0; k < g->transform().childCount() && k < 2; ++k)
            out.emplace_back(g->transform().GetChild(k)->position());
    return out;
}

Vector2 Boss_BigMole::ShotOrigin() const {
    const GameObject* m = bulletCreateOffset_.Get();
    return m ? Vector2(m->transform().position()) : MuzzlePosition();
}

Sequence Boss_BigMole::RunStep(int s) {
    switch (s) {
        case Burrow: {
            co_await WaitSeconds(0.5f);
            Act(0);
            co_await WaitSeconds(0.8f);
            // Flips between 0 and 1: from the initial 0, three digs visit holes 1, 0 and 1, and
            // the next round begins with 0.
            currentSpawnPoint_ = 1 - currentSpawnPoint_;
            const std::vector<Vector2> holes = spawnPointList();
            // Without a marker for this hole the mole comes up where it is and still throws its
            // fan.
            if (currentSpawnPoint_ < static_cast<int>(holes.size())) {
                const Vector2 to = holes[static_cast<size_t>(currentSpawnPoint_)];
                transform().SetPosition({to.x, to.y, transform().position().z});
            }
            Act(1);
            co_await WaitSeconds(0.5f);
            BossBattleManager::Effect(EffectLibrary::EffectType::SHOT, transform().position());
            FireFan(BulletType::FRAGMENT, FragmentSpeed, 90, Position());
            co_await WaitSeconds(0.5f);
            Idle();
            if (++phase_ > Burrows - 1) {
                co_await WaitSeconds(2);
                // The pose is started here, and again at the end of Volley, because Ring itself
                // only waits for that pose's beat.
                Act(3);
                GoTo(Ring);
            } else {
                co_await WaitSeconds(1);
            }
            break;
        }
        case Ring:
            co_await NextBeat();
            BossBattleManager::Effect(EffectLibrary::EffectType::SHOT, transform().position());
            HideLine();
            FireRing(BulletType::CIRCLE_PASS, 3, 0, 45, 8, ShotOrigin());
            GoTo(Sight, phase_);
            break;
        case Sight:
            // Tracks the ball every frame until the animation event arrives; the direction then
            // stays fixed, so the ball can leave the line before the shots come.
            while (!isAnimationEventTriggered_) {
                const Vector2 from = ShotOrigin(), ball = BallPosition();
                PointLine(ball);
                targetDirection_ = Direction(from, ball);
                co_await WaitFrame();
            }
            ClearBeat();
            HideLine();
            GoTo(Volley, phase_);
            break;
        case Volley:
            co_await NextBeat();
            for (int k = 0; k < 3; ++k) {
                Fire(BulletType::TRIANGLE_PASS, 15, targetDirection_, ShotOrigin());
                // Waits only between shots, so the volley spans 0.4 s and the next beat is awaited
                // straight after the third.
                if (k < 2) co_await WaitSeconds(0.2f);
            }
            co_await NextBeat();
            Idle();
            if (++phase_ > Volleys - 1) {
                co_await WaitSeconds(2.5f);
                GoTo(Burrow);
            } else {
                co_await WaitSeconds(1);
                Act(3);
                GoTo(Ring, phase_);
            }
            break;
        default:
            GoTo(Burrow);
            break;
    }
}

}  // namespace hamroll
