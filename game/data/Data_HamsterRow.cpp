/*
 * Fills a hamster's row by column position, once the line is known to have enough fields.
 */
#include "game/data/Data_HamsterRow.h"

#include "game/data/TableRowReader.h"

namespace hamroll {

bool Data_HamsterRow::DoField(const std::string& line, std::string* problem) {
    TableRowReader row(line);
    if (!row.Require(kColumns, problem)) return false;
    m_UniqueIndex = row.Int(0);
    m_NameIndex = row.Text(1);
    m_DescIndex = row.Text(2);
    m_MaxHP = row.Int(3);
    m_MaxHoldKey = row.Int(4);
    // The one column read as a fraction.
    m_MaxSpeed = row.Float(5);
    return true;
}

}  // namespace hamroll
