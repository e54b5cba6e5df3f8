// Flag texts: split into entries, each value read field by field with every field reader and
// checked against its kind's layout, then given to every kind of map object in a headless
// game scene (the objects' own SetData readers).
#include <cstdio>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "game/map/FlagLayout.h"
#include "game/map/FlagText.h"
#include "game/map/MapLibrary.h"
#include "game/stage/MapManager.h"
#include "tests/fuzz/FuzzStage.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

namespace {
// One object of every catalogue entry, placed under the builder's objects node.
std::vector<GameObject*>& Objects() {
    static std::vector<GameObject*> objects;
    return objects;
}

void ReadFields(const std::string& value) {
    FlagText::Fields fields(value);
    for (size_t i = 0; i <= fields.Count(); ++i) {
        int n = 0;
        float f = 0;
        bool b = false;
        fields.Int(i, n);
        fields.Float(i, f);
        fields.FloatOrZero(i, f);
        fields.Bool(i, b);
    }
    fields.Expect(3);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MapManager* builder = fuzz::ReadyBuilder();
    MapLibrary library;
    for (const auto& entry : library.ObjectSet())
        if (const ObjectTemplate* tmpl = library.FindObject(entry.UniqueName))
            if (GameObject* object = Templates::Instantiate(*tmpl, builder->ObjectsNode())) Objects().push_back(object);
    if (Objects().empty()) fuzz::Broken("no map object kinds to give flag texts to");
    std::fprintf(stderr, "flag texts go to %zu map objects\n", Objects().size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string flag = fuzz::Text(data, size);
    std::vector<FlagText::Entry> entries;
    if (!FlagText::Split(flag, entries)) return 0;
    for (const FlagText::Entry& entry : entries) {
        ReadFields(entry.value);
        if (const FlagLayout* layout = FlagLayout::Find(entry.className)) layout->Check(entry.value);
        for (const FlagLayout* layout : FlagLayout::All()) layout->Check(entry.value);
    }
    FlagText::Join(entries);
    for (GameObject* object : Objects()) {
        FlagText::Apply(*object, flag);
        FlagText::Collect(*object);
    }
    return 0;
}
