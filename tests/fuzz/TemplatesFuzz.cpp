// Object template files: indexed by name and read on first use, then read at once and every
// template built into an object (its components read their members) and destroyed again.
#include <filesystem>
#include <fstream>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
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
    const std::filesystem::path assets = Resources::Root();
    const std::filesystem::path folder = fuzz::ScratchFolder() / "IndexedTemplates";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Fuzz.json", std::ios::binary | std::ios::trunc) << fuzz::Text(data, size);
    Resources::SetRoot(fuzz::ScratchFolder());
    Templates::Clear();
    Templates::IndexFolder("IndexedTemplates");
    for (const std::string& name : Templates::Names()) Templates::Get(name);
    Resources::SetRoot(assets);

    Templates::Clear();
    if (Templates::AddFromText(fuzz::Text(data, size), "fuzz") == 0) return 0;
    for (const std::string& name : Templates::Names())
        if (GameObject* object = Templates::Instantiate(name)) GameObject::Destroy(object);
    Runtime::Step();
    return 0;
}
