// The CSV data tables: one text read as every table kind.
#include "game/data/TableManager.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartRuntime();

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    // Every table kind reads the same text (the tables differ in their rows' fields).
    Data_StringList strings;
    Data_HamsterList hamsters;
    Data_PetshopList petshop;
    Data_BallList balls;
    Data_MissionList missions;
    for (BaseTableList* table : std::initializer_list<BaseTableList*>{&strings, &hamsters, &petshop, &balls, &missions})
        TableManager::LoadTable(*table, text, "fuzz");
    return 0;
}
