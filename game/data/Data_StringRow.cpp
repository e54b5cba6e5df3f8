/*
 * Takes a text's key and its six translations from one line by column position.
 */
#include "game/data/Data_StringRow.h"

#include "game/data/TableRowReader.h"

namespace hamroll {

bool Data_StringRow::DoField(const std::string& line, std::string* problem) {
    TableRowReader row(line);
    if (!row.Require(kColumns, problem)) return false;
    // Stored with its leading line feed, so lookups and the duplicate check must use that form.
    m_UniqueIndex = row.Text(0);
    m_StringKor = row.Text(1);
    m_StringEng = row.Text(2);
    m_StringJpn = row.Text(3);
    m_StringChnSimple = row.Text(4);
    m_StringChn = row.Text(5);
    m_StringSpn = row.Text(6);
    return true;
}

}  // namespace hamroll
