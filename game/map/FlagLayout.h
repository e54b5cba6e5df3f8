#pragma once
// The value layout of a kind of map object that keeps parameters in the flag text: its fields
// (name, type, default, range) in order. A value is its fields joined by the kind's separator,
// each field written as FlagText writes it (integers in decimal, floats shortest with a point,
// True/False).
//
// A kind with a class declares its layout once, beside the class, over its definition struct
// (FlagLayout::Of with FlagLayout::Bind, see Portal.h); its GetData / SetData (FlagKind), the
// map compiler, the map checker, the autopilot, `hamroll-mapc --list-kinds` and the tests all
// read that one declaration. Kinds placed in maps whose objects are not built yet keep a plain
// row in FlagLayout.cpp until their class takes it over.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Json.h"

namespace hamroll {

struct FlagLayout {
    enum class Type { Int, Float, Bool };
    struct Field {
        const char* name;  // the component's field, as map sources name it
        Type type;
        bool optional = false;  // may be left off the end of the value
        int min = 0, max = 0;   // allowed range of an Int field when min < max
        std::string fallback;   // the default, in normal form ("" reads as 0 / False)

        // The definition struct's member behind the field; empty for a plain row.
        std::function<std::string(const void* def)> get;
        std::function<void(void* def, const std::string& normal)> set;

        Field Range(int lo, int hi) const {
            Field f = *this;
            f.min = lo;
            f.max = hi;
            return f;
        }
        Field Optional() const {
            Field f = *this;
            f.optional = true;
            return f;
        }
        const std::string& Default() const;
    };

    const char* className;  // the component's class name, as the flag text spells it
    const char* separator;  // written between fields ("," or ", ")
    std::vector<Field> fields;
    std::vector<std::string> aliases;  // former class names map sources may still use

    // Every known layout: the declared kinds (Register), in order.
    static std::vector<const FlagLayout*> All();
    // By class name or alias.
    static const FlagLayout* Find(std::string_view className);
    // The class name or one of the aliases.
    bool Names(std::string_view name) const;
    // Makes a kind's declared layout known (a second registration of the same name is ignored).
    static void Register(const FlagLayout& layout);

    // A field of `Def` bound to a member: int, float, bool or an int-based enum.
    template <class Def, class M> static Field Bind(const char* name, M Def::*member);
    // A declared layout over the definition struct `Def`; the defaults come from `Def{}`.
    template <class Def>
    static FlagLayout Of(const char* className, const char* separator, std::vector<Field> fields,
                         std::vector<std::string> aliases = {});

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

    // A declared kind's value of a definition (every field, in normal form).
    std::string Read(const void* def) const;
    // Checks `value` and, only when all of it is good, writes its fields into the definition;
    // fields left off keep what the definition holds.
    bool Apply(const std::string& value, void* def, std::string* error = nullptr) const;
    // Reads the fields named in an object template's block into the definition, each checked
    // against its type and range; a bad one is reported through `in` and left as it was.
    void Load(JsonReader& in, void* def) const;

    // One field of a value by name, checked against the layout: the value's text when present,
    // else the field's default; nullopt when the value or the field is not of this kind.
    std::optional<std::string> FieldText(const std::string& value, std::string_view name) const;
    std::optional<int> Int(const std::string& value, std::string_view name) const;
    std::optional<float> Float(const std::string& value, std::string_view name) const;
    std::optional<bool> Bool(const std::string& value, std::string_view name) const;

    // The kind as `hamroll-mapc --list-kinds` prints it:
    //   Portal  portalIndex:int=0, portalDestination:int=0, color:int 0..1=0 (optional)
    std::string Describe() const;
};

namespace detail {
std::string FormatFlagFloat(float value);
bool ParseFlagNormal(const std::string& normal, int& out);
bool ParseFlagNormal(const std::string& normal, float& out);
bool ParseFlagNormal(const std::string& normal, bool& out);
}  // namespace detail

template <class Def, class M>
FlagLayout::Field FlagLayout::Bind(const char* name, M Def::*member) {
    Field f{name, Type::Int};
    if constexpr (std::is_same_v<M, bool>) {
        f.type = Type::Bool;
        f.get = [member](const void* d) { return std::string(static_cast<const Def*>(d)->*member ? "True" : "False"); };
        f.set = [member](void* d, const std::string& t) { detail::ParseFlagNormal(t, static_cast<Def*>(d)->*member); };
    } else if constexpr (std::is_same_v<M, float>) {
        f.type = Type::Float;
        f.get = [member](const void* d) { return detail::FormatFlagFloat(static_cast<const Def*>(d)->*member); };
        f.set = [member](void* d, const std::string& t) { detail::ParseFlagNormal(t, static_cast<Def*>(d)->*member); };
    } else if constexpr (std::is_enum_v<M>) {
        static_assert(std::is_same_v<std::underlying_type_t<M>, int>, "enum fields are int-based");
        f.get = [member](const void* d) { return std::to_string(static_cast<int>(static_cast<const Def*>(d)->*member)); };
        f.set = [member](void* d, const std::string& t) {
            int v = 0;
            detail::ParseFlagNormal(t, v);
            static_cast<Def*>(d)->*member = static_cast<M>(v);
        };
    } else {
        static_assert(std::is_same_v<M, int>, "flag fields are int, float, bool or an int-based enum");
        f.get = [member](const void* d) { return std::to_string(static_cast<const Def*>(d)->*member); };
        f.set = [member](void* d, const std::string& t) { detail::ParseFlagNormal(t, static_cast<Def*>(d)->*member); };
    }
    return f;
}

template <class Def>
FlagLayout FlagLayout::Of(const char* className, const char* separator, std::vector<Field> fields,
                          std::vector<std::string> aliases) {
    const Def fresh{};
    for (Field& f : fields) f.fallback = f.get(&fresh);
    return FlagLayout{className, separator, std::move(fields), std::move(aliases)};
}

}  // namespace hamroll
