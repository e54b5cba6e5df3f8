#include "engine/core/Templates.h"

#include <array>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace hamroll {
namespace {
// Looked up for every component of every object built from a template: hashed, not sorted.
std::unordered_map<std::string, ComponentRegistry::Factory>& Factories() {
    static std::unordered_map<std::string, ComponentRegistry::Factory> f;
    return f;
}
std::map<std::string, ObjectTemplate>& Store() {
    static std::map<std::string, ObjectTemplate> store;
    return store;
}
std::array<std::string, 32>& LayerNames() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default"; n[1] = "TransparentFX"; n[2] = "Ignore Raycast"; n[4] = "Water"; n[5] = "UI";
        return n;
    }();
    return names;
}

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
                Log::Error(where, ": component type \"", type, "\" is not registered; skipped");
                continue;
            }
            Component* c = object->AddComponent(std::move(component));
            c->Load(block);
        }
    }
    if (const Json* kids = in.Get("children"); kids && kids->is_array())
        for (size_t i = 0; i < kids->size(); ++i) Build((*kids)[i], where, &object->transform());
    if (!in.Ok()) Log::Error("template ", in.Error());
    if (!active) object->SetActive(false);
    return object;
}
}  // namespace

void ComponentRegistry::Register(const std::string& typeName, Factory factory) { Factories()[typeName] = std::move(factory); }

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

void Templates::Add(const std::string& name, Json data) { Store()[name] = ObjectTemplate{name, std::move(data)}; }

const ObjectTemplate* Templates::Get(const std::string& name) {
    auto it = Store().find(name);
    return it == Store().end() ? nullptr : &it->second;
}

std::vector<std::string> Templates::Names() {
    std::vector<std::string> names;
    for (const auto& [n, t] : Store()) names.push_back(n);
    return names;
}

void Templates::Clear() { Store().clear(); }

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
    MaskNameCache().clear();
}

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
        if (it == cache.end() || it->second < 0 || LayerNames()[it->second] != n)
            it = cache.insert_or_assign(n, NameToLayer(n)).first;
        if (it->second >= 0) mask |= 1 << it->second;
    }
    return mask;
}

}  // namespace hamroll
