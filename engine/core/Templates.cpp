/*
 * Turns JSON descriptions of objects into live object trees, and keeps the tables of component
 * factories and layer names this needs. Indexing a folder only notes which file defines each name;
 * that file is parsed when a lookup first misses the store, and instantiation then walks the
 * stored JSON, making components through their registered factories. A name is held either as
 * parsed or as pending, never both, and the source added last wins. Component types and layers
 * must be registered before a template using them is instantiated, though not before it is loaded.
 * The tables are plain statics without locks, so calls must not overlap across threads.
 */
#include "engine/core/Templates.h"

#include <array>
#include <cctype>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace hamroll {
namespace {
// Looked up for every component of every object built from a template: hashed, not sorted.
std::unordered_map<std::string, ComponentRegistry::Factory>& Factories() {
    // Built on the first call, so a registration made during static initialisation of another
    // source file finds the table ready.
    static std::unordered_map<std::string, ComponentRegistry::Factory> f;
    return f;
}
std::map<std::string, ObjectTemplate>& Store() {
    static std::map<std::string, ObjectTemplate> store;
    return store;
}
// Indexed templates not read yet: name -> the file that defines it.
std::map<std::string, std::string>& Pending() {
    static std::map<std::string, std::string> pending;
    return pending;
}
// While an indexed file is read, only the names indexed to it are added (a name defined again
// in a later file belongs to that file).
const std::set<std::string>* gAddOnly = nullptr;

// The "name" of each object in the top-level "templates" array, picked out without parsing the
// text; nullopt when the text is not plainly shaped so (the caller then parses it in full).
std::optional<std::vector<std::string>> ScanNames(std::string_view t) {
    std::vector<std::string> names;
    std::vector<char> open;             // the containers around the cursor
    // The views point into the scanned text, so nothing is copied until a name is accepted.
    std::vector<std::string_view> key;  // per container: the key whose value is being read
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '{' || c == '[') {
            open.push_back(c);
            key.emplace_back();
        } else if (c == '}' || c == ']') {
            // A closer that doesn't match the innermost opener means the nesting can't be relied
            // on, so the full parser gets the text.
            if (open.empty() || open.back() != (c == '}' ? '{' : '[')) return std::nullopt;
            open.pop_back();
            key.pop_back();
        } else if (c == '"') {
            const size_t start = ++i;
            bool escaped = false;
            // The character after a backslash is skipped, so an escaped quote doesn't end the
            // string.
            for (; i < t.size() && t[i] != '"'; ++i)
                if (t[i] == '\\') { escaped = true; ++i; }
            if (i >= t.size()) return std::nullopt;
            const std::string_view text = t.substr(start, i - start);
            size_t next = i + 1;
            while (next < t.size() && std::isspace(static_cast<unsigned char>(t[next]))) ++next;
            // A string followed by a colon inside an object is a key; any other string is a value.
            if (next < t.size() && t[next] == ':' && !open.empty() && open.back() == '{') {
                // Depth three is object, array, object. In
                // {"templates":[{"name":"Key","children":[{"name":"Shadow"}]}]} the scan yields
                // Key; Shadow sits at depth five and is passed over, since children are not
                // templates of their own.
                key.back() = text;
            } else if (open.size() == 3 && open[0] == '{' && open[1] == '[' && open[2] == '{' && key[0] == "templates" &&
                       key[2] == "name") {
                // The raw text of an escaped name differs from the decoded one, so it would never
                // match a lookup.
                if (escaped) return std::nullopt;
                names.emplace_back(text);
            }
        }
    }
    if (!open.empty()) return std::nullopt;
    return names;
}

// Reads the indexed file defining `name`, if any.
void ReadPending(const std::string& name) {
    auto it = Pending().find(name);
    if (it == Pending().end()) return;
    // Copied because the loop below erases the entry that the iterator points at.
    const std::string path = it->second;
    std::set<std::string> own;
    for (auto p = Pending().begin(); p != Pending().end();) {
        // Every name of the file leaves the pending table before the read, so a file that fails to
        // load is not tried again for its other names.
        if (p->second == path) {
            own.insert(p->first);
            p = Pending().erase(p);
        } else {
            ++p;
        }
    }
    if (auto text = Resources::LoadText(path)) {
        // Say file A defines Key and Door, and the later file B defines Key too. Asking for Door
        // reads A with only Door allowed, so A's older Key can't displace B's.
        gAddOnly = &own;
        Templates::AddFromText(*text, path);
        gAddOnly = nullptr;
    }
}
std::array<std::string, 32>& LayerNames() {
    // Slots without a name stay empty, which marks them as undefined.
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default"; n[1] = "TransparentFX"; n[2] = "Ignore Raycast"; n[4] = "Water"; n[5] = "UI";
        return n;
    }();
    return names;
}

// The by-value fallback doubles as the result: each axis is read over its default, which is 0 for
// a position and 1 for a scale.
Vector3 ReadVector(JsonReader& in, const char* name, Vector3 fallback) {
    const Json* v = in.Get(name);
    if (!v) return fallback;
    if (!v->is_object()) { in.Fail(name, "must be an object with x and y"); return fallback; }
    JsonReader r = in.Child(name);
    r.Read("x", fallback.x);
    r.Read("y", fallback.y);
    r.Read("z", fallback.z);
    return fallback;
}

// Builds one object and, by recursion, its children. Each object enters construction before it
// gets any component; Instantiate ends construction once, on the root, when the whole tree stands.
GameObject* Build(const Json& data, const std::string& where, Transform* parent) {
    JsonReader in(data, where);
    std::string name = "Object";
    in.Read("name", name);
    GameObject* object = GameObject::Create(name, parent);
    object->BeginConstruction();
    std::string tag, layer;
    bool active = true;
    if (in.Read("tag", tag) && !tag.empty()) object->SetTag(tag);
    if (in.Read("layer", layer) && !layer.empty()) {
        int index = Layers::NameToLayer(layer);
        // An unknown layer is reported and the object keeps the layer it was created with.
        if (index < 0) in.Fail("layer", "unknown layer \"" + layer + "\"");
        else object->SetLayer(index);
    }
    in.Read("active", active);
    Transform& t = object->transform();
    t.SetLocalPosition(ReadVector(in, "position", {}));
    t.SetLocalScale(ReadVector(in, "scale", {1, 1, 1}));
    float rotation = 0;
    if (in.Read("rotation", rotation) && rotation != 0) t.SetLocalRotation(Quaternion::AngleZ(rotation));
    if (const Json* comps = in.Get("components"); comps && comps->is_array()) {
        for (size_t i = 0; i < comps->size(); ++i) {
            JsonReader block = in.Element((*comps)[i], i, "components");
            std::string type;
            block.Read("type", type);
            auto component = ComponentRegistry::Create(type);
            if (!component) {
                // One unknown type costs only its own block; the remaining components and the
                // children are still built.
                Log::Error(where, ": component type \"", type, "\" is not registered; skipped");
                continue;
            }
            // Ownership passes to the object here, and the component is attached before it loads
            // its data.
            Component* c = object->AddComponent(std::move(component));
            c->Load(block);
        }
    }
    if (const Json* kids = in.Get("children"); kids && kids->is_array())
        for (size_t i = 0; i < kids->size(); ++i) Build((*kids)[i], where, &object->transform());
    if (!in.Ok()) Log::Error("template ", in.Error());
    // Deactivation comes last, after components and children are in place.
    if (!active) object->SetActive(false);
    return object;
}
}  // namespace

void ComponentRegistry::Register(const std::string& typeName, Factory factory) { Factories()[typeName] = std::move(factory); }

// The factory is copied, so the type must already be registered, otherwise nothing happens.
// Registering the type again later leaves the alias on the earlier factory.
void ComponentRegistry::Alias(const std::string& oldName, const std::string& typeName) {
    auto it = Factories().find(typeName);
    if (it != Factories().end()) Factories().insert_or_assign(oldName, Factory(it->second));
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
    auto it = Factories().find(typeName);
    return it == Factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& typeName) { return Factories().count(typeName) > 0; }

int Templates::AddFromText(const std::string& text, const std::string& where) {
    std::string error;
    auto json = ParseJson(text, &error);
    if (!json) { Log::Error(where, ": not valid JSON (", error, ")"); return 0; }
    int version = 1;
    // A missing or non-integer version counts as 1.
    if (json->is_object() && json->contains("version") && (*json)["version"].is_number_integer())
        version = (*json)["version"].get<int>();
    if (version > 1) { Log::Error(where, ": template format version ", version, " is newer than this game reads"); return 0; }
    const Json* list = json->is_object() && json->contains("templates") ? &(*json)["templates"] : nullptr;
    if (!list || !list->is_array()) { Log::Error(where, ": missing \"templates\" array"); return 0; }
    int added = 0;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            Log::Error(where, " at /templates/", i, ": template without a name; skipped");
            continue;
        }
        Add(entry["name"].get<std::string>(), entry);
        ++added;
    }
    return added;
}

int Templates::LoadFolder(const std::string& folder) {
    int added = 0;
    for (const auto& path : Resources::ListFolder(folder))
        if (auto text = Resources::LoadText(path)) added += AddFromText(*text, path);
    return added;
}

int Templates::IndexFolder(const std::string& folder) {
    int found = 0;
    for (const auto& path : Resources::ListFolder(folder)) {
        auto text = Resources::LoadText(path);
        if (!text) continue;
        auto names = ScanNames(*text);
        // With no usable names there is nothing to index, so the file is parsed now, which also
        // logs what is wrong with it.
        if (!names || names->empty()) {
            found += AddFromText(*text, path);
            continue;
        }
        for (const std::string& name : *names) {
            Store().erase(name);  // as reading the file would replace it
            Pending()[name] = path;
        }
        found += static_cast<int>(names->size());
    }
    return found;
}

void Templates::Add(const std::string& name, Json data) {
    if (gAddOnly && !gAddOnly->count(name)) return;
    // Data added directly outranks a file indexed earlier under the same name, so that file is no
    // longer consulted for it.
    Pending().erase(name);
    Store()[name] = ObjectTemplate{name, std::move(data)};
}

// The pointer refers to the stored entry itself. Adding other names leaves it valid, but Clear, or
// indexing a file that defines this name, ends its life.
const ObjectTemplate* Templates::Get(const std::string& name) {
    auto it = Store().find(name);
    if (it == Store().end() && Pending().count(name)) {
        ReadPending(name);
        it = Store().find(name);
    }
    return it == Store().end() ? nullptr : &it->second;
}

// Lists pending names without reading their files; the set merges both tables in sorted order.
std::vector<std::string> Templates::Names() {
    std::set<std::string> names;
    for (const auto& [n, t] : Store()) names.insert(n);
    for (const auto& [n, file] : Pending()) names.insert(n);
    return {names.begin(), names.end()};
}

void Templates::Clear() {
    Store().clear();
    Pending().clear();
}

GameObject* Templates::Instantiate(const std::string& name, Transform* parent) {
    const ObjectTemplate* t = Get(name);
    if (!t) { Log::Error("object template \"", name, "\" not found"); return nullptr; }
    return Instantiate(*t, parent);
}

GameObject* Templates::Instantiate(const ObjectTemplate& tmpl, Transform* parent) {
    GameObject* object = Build(tmpl.data, "\"" + tmpl.name + "\"", parent);
    object->EndConstruction();
    return object;
}

// Masks are asked for by name every frame, nearly always with string literals: the index of
// each name pointer seen is kept until a layer is (re)defined, and checked against the name
// (one comparison instead of a search) in case the pointer now holds another text.
static std::unordered_map<const char*, int>& MaskNameCache() {
    static std::unordered_map<const char*, int> cache;
    return cache;
}

void Layers::Define(int index, const std::string& name) {
    if (index >= 0 && index < 32) LayerNames()[index] = name;
    // A cached index could still match its name yet no longer be the right one: with "A" cached at
    // 9, defining "A" at 8 too makes 8 the answer.
    MaskNameCache().clear();
}

// The lowest index wins when two layers share a name. An empty name gives -1 rather than matching
// an undefined slot.
int Layers::NameToLayer(const std::string& name) {
    for (int i = 0; i < 32; ++i)
        if (!name.empty() && LayerNames()[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int index) { return index >= 0 && index < 32 ? LayerNames()[index] : std::string(); }

int Layers::Mask(std::initializer_list<const char*> names) {
    int mask = 0;
    auto& cache = MaskNameCache();
    for (const char* n : names) {
        auto it = cache.find(n);
        // The negative test must precede the indexing. It also means unknown names are searched
        // for again on each call.
        if (it == cache.end() || it->second < 0 || LayerNames()[it->second] != n)
            it = cache.insert_or_assign(n, NameToLayer(n)).first;
        // Water (4) and UI (5) give 16 | 32 = 48. Unknown names add no bit.
        if (it->second >= 0) mask |= 1 << it->second;
    }
    return mask;
}

}  // namespace hamroll
