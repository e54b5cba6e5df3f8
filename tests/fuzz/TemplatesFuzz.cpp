// Object template files: read, then every template built into an object (its components read
// their members) and destroyed again.
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "game/stage/GameScene.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartRuntime();
    GameScene::RegisterComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Templates::Clear();
    if (Templates::AddFromText(fuzz::Text(data, size), "fuzz") == 0) return 0;
    for (const std::string& name : Templates::Names())
        if (GameObject* object = Templates::Instantiate(name)) GameObject::Destroy(object);
    Runtime::Step();
    return 0;
}
