/*
 * Copies the eight fields of a mission line into the row by position, after Require has confirmed
 * that they are all there.
 */
#include "game/data/Data_MissionRow.h"

#include "game/data/TableRowReader.h"

namespace hamroll {

bool Data_MissionRow::DoField(const std::string& line, std::string* problem) {
    TableRowReader row(line);
    if (!row.Require(kColumns, problem)) return false;
    m_UniqueIndex = row.Int(0);
    m_NameIndex = row.Text(1);
    m_DescIndex = row.Text(2);
    m_MissionType = row.Int(3);
    m_CheckValue = row.Int(4);
    m_Require = row.Int(5);
    m_RewardItem = row.Int(6);
    m_RewardCount = row.Int(7);
    return true;
}

}  // namespace hamroll
