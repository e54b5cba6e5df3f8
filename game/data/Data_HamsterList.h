#pragma once
// The table "Tables/Data_Hamster": Data_HamsterRow records under their m_UniqueIndex, in file order.
#include <cstdint>
#include <string>

#include "game/data/BaseTableList.h"
#include "game/data/Data_HamsterRow.h"

namespace hamroll {

class Data_HamsterList : public TableList<Data_HamsterList, int32_t, Data_HamsterRow> {
public:
    static constexpr const char* kClassName = "Data_HamsterList";
};

}  // namespace hamroll
