#pragma once
// The value layout of every kind of map object that keeps parameters in the flag text: the
// one table the map compiler writes from and the objects' GetData / SetData are checked
// against. A value is its fields joined by the kind's separator, each field written as
// FlagText writes it (integers in decimal, floats shortest with a point, True/False).
#include <string>
#include <string_view>
#include <vector>

namespace hamroll {

struct FlagLayout {
    enum class Type { Int, Float, Bool };
    struct Field {
        const char* name;  // the component's field, as map sources name it
        Type type;
        bool optional = false;  // may be left off the end of the value
        int min = 0, max = 0;   // allowed range of an Int field when min < max
    };

    const char* className;  // the component's class name, as the flag text spells it
    const char* separator;  // written between fields ("," or ", ")
    std::vector<Field> fields;

    static const std::vector<FlagLayout>& All();
    static const FlagLayout* Find(std::string_view className);

    // True when `value` is a well-formed value of this kind: the required fields present, no
    // extra ones, each of its type and range. On false, *error says which field is wrong.
    bool Check(const std::string& value, std::string* error = nullptr) const;
    // Writes field texts (each already checked against its field) as a value of this kind,
    // in the normal form: numbers re-written, booleans as True/False.
    std::string Write(const std::vector<std::string>& fieldTexts) const;
    // The index of a field by name, or -1.
    int FieldIndex(std::string_view name) const;
    // One field text checked against its type and range; the normal form goes to *normal.
    bool CheckField(size_t index, const std::string& text, std::string* normal, std::string* error) const;
};

}  // namespace hamroll
