#pragma once
// A row record of a data table. Each row class knows its columns and fills itself from one
// row text of the table file (through TableRowReader).
#include <string>

namespace hamroll {

class BaseTableRow {
public:
    virtual ~BaseTableRow() = default;
    // Fills the row from one row text. Returns false, with the reason in *problem, when the
    // row has fewer fields than the row's columns (the row is then not used).
    virtual bool DoField(const std::string& line, std::string* problem) = 0;

protected:
    BaseTableRow() = default;
    BaseTableRow(const BaseTableRow&) = default;
    BaseTableRow& operator=(const BaseTableRow&) = default;
};

}  // namespace hamroll
