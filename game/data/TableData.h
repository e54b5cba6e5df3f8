#pragma once
// The rows of one table: a map from unique key to row that also remembers the order in which
// the rows came, so walking it visits them in the order of the table file.
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hamroll {

template <class Key, class Row>
class TableData {
public:
    using Entry = std::pair<Key, std::unique_ptr<Row>>;

    // Walk in file order: for (const auto& [key, row] : table.m_Data) ...
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const Entry& at(size_t position) const { return entries_.at(position); }

    // The row under `key`, or null.
    const Row* Find(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : entries_[it->second].second.get();
    }
    bool Contains(const Key& key) const { return index_.count(key) != 0; }

    // Adds a row at the end; false (and nothing added) when the key is already there.
    bool Add(Key key, std::unique_ptr<Row> row) {
        if (index_.count(key)) return false;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(row));
        return true;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
    }

private:
    std::vector<Entry> entries_;
    std::unordered_map<Key, size_t> index_;
};

}  // namespace hamroll
