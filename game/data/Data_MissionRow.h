#pragma once
// A mission: loaded with the other tables; nothing in the game reads it yet.
// Columns: m_UniqueIndex, m_NameIndex, m_DescIndex, m_MissionType, m_CheckValue, m_Require,
//          m_RewardItem, m_RewardCount.
#include <cstdint>
#include <memory>
#include <string>

#include "game/data/BaseTableRow.h"

namespace hamroll {

class Data_MissionRow : public BaseTableRow {
public:
    static constexpr int kColumns = 8;

    int32_t m_UniqueIndex = 0;
    std::string m_NameIndex;
    std::string m_DescIndex;
    int32_t m_MissionType = 0;
    int32_t m_CheckValue = 0;
    int32_t m_Require = 0;
    int32_t m_RewardItem = 0;
    int32_t m_RewardCount = 0;

    bool DoField(const std::string& line, std::string* problem) override;
    std::unique_ptr<Data_MissionRow> Clone() const { return std::make_unique<Data_MissionRow>(*this); }
};

}  // namespace hamroll
