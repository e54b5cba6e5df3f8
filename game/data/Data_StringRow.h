#pragma once
// One localised text in the six languages. The key keeps the line feed that begins its row
// in the table file ("\nUI_MENU_19"); StringLoader::GetString adds it when looking up.
// Columns: m_UniqueIndex, m_StringKor, m_StringEng, m_StringJpn, m_StringChnSimple,
//          m_StringChn, m_StringSpn.
#include <memory>
#include <string>

#include "game/data/BaseTableRow.h"

namespace hamroll {

class Data_StringRow : public BaseTableRow {
public:
    static constexpr int kColumns = 7;

    std::string m_UniqueIndex;
    std::string m_StringKor;
    std::string m_StringEng;
    std::string m_StringJpn;
    std::string m_StringChnSimple;
    std::string m_StringChn;  // traditional Chinese
    std::string m_StringSpn;

    bool DoField(const std::string& line, std::string* problem) override;
    std::unique_ptr<Data_StringRow> Clone() const { return std::make_unique<Data_StringRow>(*this); }
};

}  // namespace hamroll
