#pragma once
// A data table: its rows under their unique keys, in file order.
//   BaseTableList           what the table manager needs to fill any table from its file;
//   TableList<Derived,K,R>  the typed table: m_Data, GetRow, CopyTable.
// A concrete table names itself with kClassName ("Data_HamsterList"); its resource is
// "Tables/" + that name without "List" ("Tables/Data_Hamster").
#include <memory>
#include <string>
#include <type_traits>

#include "game/data/BaseTableRow.h"
#include "game/data/TableData.h"

namespace hamroll {

class BaseTableList {
public:
    virtual ~BaseTableList() = default;
    virtual const char* ClassName() const = 0;
    // Creates a row, lets it fill itself from `line` and adds it under its key. Returns false,
    // with the reason in *problem, for a row with too few fields or a key already present.
    virtual bool SetRow(const std::string& line, std::string* problem) = 0;
    virtual size_t Count() const = 0;
    virtual void Clear() = 0;
    // The table's resource name: class name without "List".
    std::string TableName() const;
};

template <class Derived, class Key, class Row>
class TableList : public BaseTableList {
public:
    using KeyType = Key;
    using RowType = Row;

    TableData<Key, Row> m_Data;

    // The stored row (callers treat it as read-only), or null when there is none.
    const Row* GetRow(const Key& key) const { return m_Data.Find(key); }

    // A new table holding Clone copies of every row, in the same order.
    Derived CopyTable() const {
        Derived copy;
        for (const auto& [key, row] : m_Data) copy.m_Data.Add(key, row->Clone());
        return copy;
    }

    const char* ClassName() const override { return Derived::kClassName; }
    size_t Count() const override { return m_Data.size(); }
    void Clear() override { m_Data.Clear(); }

    bool SetRow(const std::string& line, std::string* problem) override {
        auto row = std::make_unique<Row>();
        if (!row->DoField(line, problem)) return false;
        Key key = row->m_UniqueIndex;
        if (m_Data.Contains(key)) {
            if (problem) *problem = "key " + KeyText(key) + " repeated";
            return false;
        }
        m_Data.Add(std::move(key), std::move(row));
        return true;
    }

private:
    static std::string KeyText(const Key& key) {
        if constexpr (std::is_same_v<Key, std::string>) {
            // String keys carry the line feed that begins their row; leave it out of messages.
            return key.size() && key.front() == '\n' ? key.substr(1) : key;
        } else {
            return std::to_string(key);
        }
    }
};

}  // namespace hamroll
