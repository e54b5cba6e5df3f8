// The CSV data tables: one text read as every table kind.
#include "game/data/TableManager.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace hamroll;

namespace {
void Read(const std::string& text) {
    // Every table kind reads the same text (the tables differ in their rows' fields).
    Data_StringList strings;
    Data_HamsterList hamsters;
    Data_PetshopList petshop;
    Data_BallList balls;
    Data_MissionList missions;
    for (BaseTableList* table : std::initializer_list<BaseTableList*>{&strings, &hamsters, &petshop, &balls, &missions})
        TableManager::LoadTable(*table, text, "fuzz");
}
}  // namespace

HAMROLL_TEXT_FUZZ_TARGET(Read)
