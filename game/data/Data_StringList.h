#pragma once
// The table "Tables/Data_String": Data_StringRow records under their m_UniqueIndex (the key
// with the line feed that begins its row), in file order.
#include <cstdint>
#include <string>

#include "game/data/BaseTableList.h"
#include "game/data/Data_StringRow.h"

namespace hamroll {

class Data_StringList : public TableList<Data_StringList, std::string, Data_StringRow> {
public:
    static constexpr const char* kClassName = "Data_StringList";
};

}  // namespace hamroll
