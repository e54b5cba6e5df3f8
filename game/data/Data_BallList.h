#pragma once
// The table "Tables/Data_Ball": Data_BallRow records under their m_UniqueIndex, in file order.
#include <cstdint>
#include <string>

#include "game/data/BaseTableList.h"
#include "game/data/Data_BallRow.h"

namespace hamroll {

class Data_BallList : public TableList<Data_BallList, int32_t, Data_BallRow> {
public:
    static constexpr const char* kClassName = "Data_BallList";
};

}  // namespace hamroll
