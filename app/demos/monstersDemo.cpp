// The monsters gallery: every monster kind and the mandragora on shelves of one room of world 1,
// in the real game scene, each going through its behaviour. The ball waits on its own ledge in
// the top-left corner; the mandragora is set off every few seconds, as a ball passing would.
#include "app/Demo.h"
#include "app/demos/GalleryStage.h"
#include "engine/anim/Animator.h"
#include "engine/core/Sequence.h"
#include "game/monsters/Mandragora.h"

namespace hamroll {
namespace {

using gallery::Ground;

void Place(MapData& map, const char* name, Vector2 at, const char* flag = "") {
    map.Objects.push_back(gallery::Placed(name, at, flag));
}

MapData Gallery() {
    MapData map;
    map.StartingPoint = {1.5f, 26.5f};  // below the status panel
    Ground(map, 0, 2, 25);
    Ground(map, 0, 17, 0);   // walkers
    Place(map, "Snail", {3.5f, 1.5f}, "Monster_Snail!1.5");
    Place(map, "Slime", {9.5f, 1.5f}, "Monster_Slime!1.5,True");
    Place(map, "Scorpion", {14.5f, 1.5f}, "Monster_Scorpion!-1.5, 0.5");
    Ground(map, 0, 17, 8);   // hoppers and burrowers
    Place(map, "Frog", {9.5f, 9.5f});  // under the gap, room for its hop
    Place(map, "Mole", {4.5f, 9.5f});
    Place(map, "Mandragora", {14.5f, 9.5f});
    Ground(map, 0, 8, 14);   // floor and ceiling of the red frog
    Ground(map, 0, 8, 19);
    Place(map, "RedFrog", {4.5f, 15.5f});
    Ground(map, 10, 17, 14);
    Place(map, "Shooter", {13.5f, 22.5f}, "Monster_RangeAttack!1, 0.5");
    return map;
}

// Sets the mandragora off every few seconds once the gallery is in place.
class MonsterGallery : public Component {
    HAMROLL_COMPONENT(MonsterGallery)
public:
    gallery::GalleryLoader* loader = nullptr;
    void Start() override { StartSequence(Run()); }

private:
    Sequence Run() {
        co_await WaitUntil([this] { return loader && loader->IsLoaded(); });
        for (;;) {
            co_await WaitSeconds(4);
            if (Mandragora* plant = GameObject::FindObjectOfType<Mandragora>())
                if (!plant->isAttack())
                    if (Animator* a = plant->GetComponent<Animator>()) a->SetTrigger("fire");
        }
    }
};

void MonstersSetup(const Options&) {
    GameObject* loader = gallery::Start(Gallery);
    loader->AddComponent<MonsterGallery>()->loader = loader->GetComponent<gallery::GalleryLoader>();
}

HAMROLL_DEMO("monsters", MonstersSetup);

}  // namespace
}  // namespace hamroll
