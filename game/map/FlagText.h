#pragma once
// The one reader and writer of map flag texts.
//
//   flag  = entry ( "*" entry )*        e.g. "Door!2" or "MovingObject!2,0*Spike!False,2,0.5"
//   entry = ClassName "!" value         only the text up to a second "!" is the value
//   value = field ( "," field )*        fields trimmed of blanks
//
// Objects read their value with FlagText::Fields, never by hand, so every kind checks its
// fields the same way.
#include <cstddef>
#include <string>
#include <vector>

namespace hamroll {

class GameObject;

class FlagText {
public:
    struct Entry {
        std::string className;
        std::string value;
        bool operator==(const Entry&) const = default;
    };

    // Splits a flag text. An empty text gives no entries; empty entries (a stray "*") are
    // passed over. An entry without "!" makes the text malformed: false, with *error set.
    static bool Split(const std::string& flag, std::vector<Entry>& out, std::string* error = nullptr);
    static std::string Join(const std::vector<Entry>& entries);

    // Gives each entry's value to SetData of every IMapSave component of the object (its own
    // components, not its children's) whose class name equals the entry's. An empty flag calls
    // nothing. Stops at the first malformed text or failing SetData: false, with *error set.
    static bool Apply(GameObject& object, const std::string& flag, std::string* error = nullptr);
    // The flag text the object's IMapSave components write (GetData), in component order.
    static std::string Collect(const GameObject& object);

    // How values are written: floats in their shortest form with a point ("1.5", "2", "-0.25"),
    // booleans as "True" / "False".
    static std::string FormatFloat(float value);
    static std::string FormatBool(bool value) { return value ? "True" : "False"; }

    // The fields of one value text, read with checks. The first problem is kept in Error().
    class Fields {
    public:
        explicit Fields(const std::string& value);

        size_t Count() const { return fields_.size(); }
        bool Has(size_t i) const { return i < fields_.size(); }
        const std::string& Text(size_t i) const;  // trimmed; empty when absent

        // At least n fields; records an error otherwise.
        bool Expect(size_t n);
        // A decimal integer.
        bool Int(size_t i, int& out);
        // A finite decimal number with a point as the decimal sign.
        bool Float(size_t i, float& out);
        // As Float, but a field that is not a number reads 0 (monsters and moving platforms
        // read their speeds this way). A missing field is still an error.
        bool FloatOrZero(size_t i, float& out);
        // "True" or "False" in any letter case.
        bool Bool(size_t i, bool& out);

        bool Ok() const { return error_.empty(); }
        const std::string& Error() const { return error_; }

    private:
        bool Fail(size_t i, const std::string& problem);
        std::vector<std::string> fields_;
        std::string error_;
    };

    // Text parsers shared by Fields and the map compiler.
    static bool ParseInt(const std::string& text, int& out);
    static bool ParseFloat(const std::string& text, float& out);
    static bool ParseBool(const std::string& text, bool& out);
    static std::string Trim(const std::string& text);
};

}  // namespace hamroll
