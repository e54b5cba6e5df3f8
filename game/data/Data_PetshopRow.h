#pragma once
// An offer of the pet shop: a pack of one run item for coins.
// Columns: m_UniqueIndex, m_ProductType, m_NameIndex, m_DetailIndex, m_Description,
//          m_ItemType, m_Count, m_Price.
#include <cstdint>
#include <memory>
#include <string>

#include "game/data/BaseTableRow.h"

namespace hamroll {

class Data_PetshopRow : public BaseTableRow {
public:
    static constexpr int kColumns = 8;

    int32_t m_UniqueIndex = 0;  // offer id
    int32_t m_ProductType = 0;  // 0: an item sold for coins in the item shop
    std::string m_NameIndex;    // string key of the offer's name
    std::string m_DetailIndex;  // string key of its detail text
    std::string m_Description;  // free note for authors, never shown
    int32_t m_ItemType = 0;     // item granted (MasterKey 0, Almond 1, Nut 2, Vitamin 3)
    int32_t m_Count = 0;        // how many are granted
    int32_t m_Price = 0;        // coins

    bool DoField(const std::string& line, std::string* problem) override;
    std::unique_ptr<Data_PetshopRow> Clone() const { return std::make_unique<Data_PetshopRow>(*this); }
};

}  // namespace hamroll
