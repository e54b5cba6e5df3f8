#pragma once
// One row of a data table, cut at every comma into fields in column order. The one place
// that splits and reads table rows, so every table reads its fields the same way:
//   - integers are lenient: white space around the number (the line feed that begins a
//     row included) is allowed, anything else that does not parse as a 32-bit int reads 0;
//   - decimals always use the full stop, whatever the process locale says;
//   - texts are taken as they stand, a leading line feed included.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hamroll {

class TableRowReader {
public:
    explicit TableRowReader(std::string_view line);

    int Count() const { return static_cast<int>(fields_.size()); }
    // True when the row has at least `columns` fields; otherwise false and *problem says so.
    bool Require(int columns, std::string* problem) const;

    // Column values; a column beyond the row reads 0 or the empty text.
    int32_t Int(int column) const;
    float Float(int column) const;
    std::string Text(int column) const;

    static int32_t ParseInt(std::string_view field);
    static float ParseFloat(std::string_view field);

private:
    std::vector<std::string_view> fields_;
};

}  // namespace hamroll
