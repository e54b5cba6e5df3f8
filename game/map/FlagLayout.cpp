/*
 * Keeps the process-wide list of declared kinds and does the text work of a layout: checking,
 * writing and reading values and filling a definition struct. Fields are judged in CheckField,
 * which gives both the verdict and the normal form that the bound setters take. Check runs it over
 * a whole value, and Apply and FieldText call Check first, so they don't act on a value that is
 * only partly good. A kind has to be registered before Find or All can see it. Splitting and
 * parsing come from FlagText.
 */
#include "game/map/FlagLayout.h"

#include <deque>

#include "game/map/FlagText.h"

namespace hamroll {

namespace {
using T = FlagLayout::Type;

// The declared kinds, in the order they were registered. A deque keeps the entries in place.
std::deque<FlagLayout>& Declared() {
    // Built on the first call, so a kind can register during static initialization whatever order
    // the source files are initialized in.
    static std::deque<FlagLayout> declared;
    return declared;
}

const char* TypeText(T type) {
    switch (type) {
        case T::Int: return "an integer";
        case T::Float: return "a number";
        case T::Bool: return "True or False";
    }
    return "";
}

const char* TypeName(T type) {
    switch (type) {
        case T::Int: return "int";
        case T::Float: return "float";
        case T::Bool: return "bool";
    }
    return "";
}
}  // namespace

namespace detail {
// These forwarders let the Bind templates in the header format and parse without including
// FlagText.h there.
std::string FormatFlagFloat(float value) { return FlagText::FormatFloat(value); }
bool ParseFlagNormal(const std::string& normal, int& out) { return FlagText::ParseInt(normal, out); }
bool ParseFlagNormal(const std::string& normal, float& out) { return FlagText::ParseFloat(normal, out); }
bool ParseFlagNormal(const std::string& normal, bool& out) { return FlagText::ParseBool(normal, out); }
}  // namespace detail

std::vector<const FlagLayout*> FlagLayout::All() {
    std::vector<const FlagLayout*> all;
    for (const FlagLayout& layout : Declared()) all.push_back(&layout);
    return all;
}

const FlagLayout* FlagLayout::Find(std::string_view className) {
    // The first match in registration order wins, should two layouts answer to the same name.
    for (const FlagLayout& layout : Declared())
        if (layout.Names(className)) return &layout;
    return nullptr;
}

bool FlagLayout::Names(std::string_view name) const {
    if (name == className) return true;
    for (const std::string& alias : aliases)
        if (name == alias) return true;
    return false;
}

void FlagLayout::Register(const FlagLayout& layout) {
    // The new class name is compared with the aliases of known layouts too, so a name already
    // taken as an alias is not added again.
    for (const FlagLayout& known : Declared())
        if (known.Names(layout.className)) return;
    Declared().push_back(layout);
}

const std::string& FlagLayout::Field::Default() const {
    // Static because the function returns a reference, which has to outlive the call.
    static const std::string kZero = "0", kFalse = "False";
    if (!fallback.empty()) return fallback;
    return type == T::Bool ? kFalse : kZero;
}

int FlagLayout::FieldIndex(std::string_view name) const {
    for (size_t i = 0; i < fields.size(); ++i)
        if (name == fields[i].name) return static_cast<int>(i);
    return -1;
}

bool FlagLayout::CheckField(size_t index, const std::string& text, std::string* normal, std::string* error) const {
    // An index past the last field throws std::out_of_range here instead of reading outside the
    // list.
    const Field& field = fields.at(index);
    auto fail = [&](const std::string& problem) {
        if (error) *error = std::string(className) + "." + field.name + " " + problem;
        return false;
    };
    switch (field.type) {
        case T::Int: {
            int v = 0;
            if (!FlagText::ParseInt(text, v)) return fail("\"" + text + "\" should be " + TypeText(field.type));
            // Both ends are allowed: Range(0, 1) takes 0 and 1 and refuses 2. With min and max
            // left at 0 the test is skipped and any int passes.
            if (field.min < field.max && (v < field.min || v > field.max))
                return fail(std::to_string(v) + " is outside " + std::to_string(field.min) + ".." + std::to_string(field.max));
            if (normal) *normal = std::to_string(v);
            return true;
        }
        case T::Float: {
            float v = 0;
            if (!FlagText::ParseFloat(text, v)) return fail("\"" + text + "\" should be " + TypeText(field.type));
            if (normal) *normal = FlagText::FormatFloat(v);
            return true;
        }
        case T::Bool: {
            bool v = false;
            if (!FlagText::ParseBool(text, v)) return fail("\"" + text + "\" should be " + TypeText(field.type));
            if (normal) *normal = FlagText::FormatBool(v);
            return true;
        }
    }
    return false;
}

bool FlagLayout::Check(const std::string& value, std::string* error) const {
    FlagText::Fields parts(value);
    // Parts are matched to fields by position, so optional fields have to be declared last. With
    // three fields, the last one optional, required is 2 and a value may have two or three parts.
    // An empty value has no parts and passes only when no field is required.
    size_t required = 0;
    for (const Field& f : fields)
        if (!f.optional) ++required;
    if (parts.Count() < required || parts.Count() > fields.size()) {
        if (error) {
            *error = std::string(className) + " takes ";
            *error += required == fields.size() ? std::to_string(required)
                                                 : std::to_string(required) + " to " + std::to_string(fields.size());
            *error += " fields, \"" + value + "\" has " + std::to_string(parts.Count());
        }
        return false;
    }
    for (size_t i = 0; i < parts.Count(); ++i)
        if (!CheckField(i, parts.Text(i), nullptr, error)) return false;
    return true;
}

std::string FlagLayout::Write(const std::vector<std::string>& fieldTexts) const {
    std::string out;
    for (size_t i = 0; i < fieldTexts.size() && i < fields.size(); ++i) {
        // Starts as the raw text because CheckField fills normal only on success; a text that
        // fails its check is therefore written unchanged.
        std::string normal = fieldTexts[i];
        CheckField(i, fieldTexts[i], &normal, nullptr);
        if (i) out += separator;
        out += normal;
    }
    return out;
}

std::string FlagLayout::Read(const void* def) const {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) out += separator;
        // A plain row has no getter, so its default stands in and the value still has every field.
        out += fields[i].get ? fields[i].get(def) : fields[i].Default();
    }
    return out;
}

bool FlagLayout::Apply(const std::string& value, void* def, std::string* error) const {
    // Checking everything before the first setter runs keeps the definition untouched when, say,
    // only the third field is bad.
    if (!Check(value, error)) return false;
    FlagText::Fields parts(value);
    for (size_t i = 0; i < parts.Count() && i < fields.size(); ++i) {
        std::string normal;
        // Can't fail after Check; it is called again for the normal form, since the setters ignore
        // a failed parse.
        CheckField(i, parts.Text(i), &normal, nullptr);
        if (fields[i].set) fields[i].set(def, normal);
    }
    return true;
}

void FlagLayout::Load(JsonReader& in, void* def) const {
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field& field = fields[i];
        // A field that the block doesn't name keeps the value the definition already holds.
        if (!field.set || !in.Has(field.name)) continue;
        std::string text;
        switch (field.type) {
            case T::Int: {
                int v = 0;
                if (!in.Read(field.name, v)) continue;
                // The typed JSON value is turned back into flag text so that the same CheckField
                // and setter serve templates and map values alike.
                text = std::to_string(v);
                break;
            }
            case T::Float: {
                float v = 0;
                if (!in.Read(field.name, v)) continue;
                text = FlagText::FormatFloat(v);
                break;
            }
            case T::Bool: {
                bool v = false;
                if (!in.Read(field.name, v)) continue;
                text = FlagText::FormatBool(v);
                break;
            }
        }
        std::string normal, error;
        if (!CheckField(i, text, &normal, &error)) {
            in.Fail(field.name, "must be " + std::to_string(field.min) + ".." + std::to_string(field.max));
            continue;
        }
        field.set(def, normal);
    }
}

std::optional<std::string> FlagLayout::FieldText(const std::string& value, std::string_view name) const {
    int index = FieldIndex(name);
    // The whole value is checked, not just the wanted field, so one bad field elsewhere makes this
    // one unreadable too.
    if (index < 0 || !Check(value)) return std::nullopt;
    FlagText::Fields parts(value);
    const size_t i = static_cast<size_t>(index);
    // For the Portal layout in the header, "3, 4" has no third part, so asking for color gives its
    // default "0".
    if (!parts.Has(i)) return fields[i].Default();
    std::string normal;
    CheckField(i, parts.Text(i), &normal, nullptr);
    return normal;
}

std::optional<int> FlagLayout::Int(const std::string& value, std::string_view name) const {
    int v = 0;
    auto text = FieldText(value, name);
    // The text is parsed as the type asked for, not the declared one: a Bool field's "True" gives
    // nullopt here.
    if (!text || !FlagText::ParseInt(*text, v)) return std::nullopt;
    return v;
}

std::optional<float> FlagLayout::Float(const std::string& value, std::string_view name) const {
    float v = 0;
    auto text = FieldText(value, name);
    if (!text || !FlagText::ParseFloat(*text, v)) return std::nullopt;
    return v;
}

std::optional<bool> FlagLayout::Bool(const std::string& value, std::string_view name) const {
    bool v = false;
    auto text = FieldText(value, name);
    if (!text || !FlagText::ParseBool(*text, v)) return std::nullopt;
    return v;
}

std::string FlagLayout::Describe() const {
    std::string out = className;
    out += "  ";
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        if (i) out += ", ";
        out += std::string(f.name) + ":" + TypeName(f.type);
        // Same test as in CheckField, so a range is printed only where one is enforced.
        if (f.min < f.max) out += " " + std::to_string(f.min) + ".." + std::to_string(f.max);
        out += "=" + f.Default();
        if (f.optional) out += " (optional)";
    }
    for (const std::string& alias : aliases) out += "  (also " + alias + ")";
    return out;
}

}  // namespace hamroll
