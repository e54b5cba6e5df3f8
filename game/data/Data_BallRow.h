#pragma once
// A ball: the bonuses it adds to the hamster's statistics, and its name and description keys.
// Columns: m_UniqueIndex, m_NameIndex, m_DescIndex, m_HPUp, m_KeyUp, m_SpeedUp.
#include <cstdint>
#include <memory>
#include <string>

#include "game/data/BaseTableRow.h"

namespace hamroll {

class Data_BallRow : public BaseTableRow {
public:
    static constexpr int kColumns = 6;

    int32_t m_UniqueIndex = 0;  // ball id, 120001 for the first
    std::string m_NameIndex;
    std::string m_DescIndex;
    int32_t m_HPUp = 0;         // added to the hamster's hit points (may be negative)
    int32_t m_KeyUp = 0;        // added to the key capacity
    int32_t m_SpeedUp = 0;      // added to the hamster's base speed

    bool DoField(const std::string& line, std::string* problem) override;
    std::unique_ptr<Data_BallRow> Clone() const { return std::make_unique<Data_BallRow>(*this); }
};

}  // namespace hamroll
