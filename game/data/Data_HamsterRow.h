#pragma once
// A hamster: its statistics and the string keys of its name and description.
// Columns: m_UniqueIndex, m_NameIndex, m_DescIndex, m_MaxHP, m_MaxHoldKey, m_MaxSpeed.
#include <cstdint>
#include <memory>
#include <string>

#include "game/data/BaseTableRow.h"

namespace hamroll {

class Data_HamsterRow : public BaseTableRow {
public:
    static constexpr int kColumns = 6;

    int32_t m_UniqueIndex = 0;  // hamster id, 100001 for the first
    std::string m_NameIndex;
    std::string m_DescIndex;
    int32_t m_MaxHP = 0;
    int32_t m_MaxHoldKey = 0;   // keys carried at once
    float m_MaxSpeed = 0;       // base speed; the ball's final base speed is clamped to 9..14

    bool DoField(const std::string& line, std::string* problem) override;
    std::unique_ptr<Data_HamsterRow> Clone() const { return std::make_unique<Data_HamsterRow>(*this); }
};

}  // namespace hamroll
