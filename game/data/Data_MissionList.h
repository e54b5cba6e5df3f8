#pragma once
// The table "Tables/Data_Mission": Data_MissionRow records under their m_UniqueIndex, in file order.
#include <cstdint>
#include <string>

#include "game/data/BaseTableList.h"
#include "game/data/Data_MissionRow.h"

namespace hamroll {

class Data_MissionList : public TableList<Data_MissionList, int32_t, Data_MissionRow> {
public:
    static constexpr const char* kClassName = "Data_MissionList";
};

}  // namespace hamroll
