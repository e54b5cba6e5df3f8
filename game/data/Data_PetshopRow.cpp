/*
 * Fills a shop offer by column position; a column inserted into the table shifts every later index
 * here and raises kColumns.
 */
#include "game/data/Data_PetshopRow.h"

#include "game/data/TableRowReader.h"

namespace hamroll {

bool Data_PetshopRow::DoField(const std::string& line, std::string* problem) {
    TableRowReader row(line);
    if (!row.Require(kColumns, problem)) return false;
    m_UniqueIndex = row.Int(0);
    m_ProductType = row.Int(1);
    m_NameIndex = row.Text(2);
    m_DetailIndex = row.Text(3);
    m_Description = row.Text(4);
    m_ItemType = row.Int(5);
    m_Count = row.Int(6);
    m_Price = row.Int(7);
    return true;
}

}  // namespace hamroll
