/*
 * Fills a ball's row by column position; the field count is checked first, so a line that is too
 * short leaves the row unchanged.
 */
#include "game/data/Data_BallRow.h"

#include "game/data/TableRowReader.h"

namespace hamroll {

bool Data_BallRow::DoField(const std::string& line, std::string* problem) {
    TableRowReader row(line);
    if (!row.Require(kColumns, problem)) return false;
    m_UniqueIndex = row.Int(0);
    m_NameIndex = row.Text(1);
    m_DescIndex = row.Text(2);
    m_HPUp = row.Int(3);
    m_KeyUp = row.Int(4);
    m_SpeedUp = row.Int(5);
    return true;
}

}  // namespace hamroll
