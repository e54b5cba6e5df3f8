#pragma once
// The table "Tables/Data_Petshop": Data_PetshopRow records under their m_UniqueIndex, in file order.
#include <cstdint>
#include <string>

#include "game/data/BaseTableList.h"
#include "game/data/Data_PetshopRow.h"

namespace hamroll {

class Data_PetshopList : public TableList<Data_PetshopList, int32_t, Data_PetshopRow> {
public:
    static constexpr const char* kClassName = "Data_PetshopList";
};

}  // namespace hamroll
