#pragma once
// Object templates ("prefabs"): named object descriptions in data, instantiated as independent
// copies. A template file is JSON:
//   { "version": 1, "templates": [ {
//       "name": "Key", "tag": "Key", "layer": "Object", "active": true,
//       "position": {"x":0,"y":0}, "scale": {"x":1,"y":1},
//       "components": [ {"type": "SpriteRenderer", "sprite": "Sprites/Key"}, {"type": "Key"} ],
//       "children": [ { "name": "Shadow", "components": [...] } ] } ] }
// Each component type is registered once by name with a factory; its block is passed to
// Component::Load. A template with a bad block is still registered, the bad value logged.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Object.h"

namespace hamroll {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static void Register(const std::string& typeName, Factory factory);
    template <class T> static void Register() { Register(T::kTypeName, [] { return std::make_unique<T>(); }); }
    // A renamed kind keeps its old name so old data still loads.
    static void Alias(const std::string& oldName, const std::string& typeName);
    static std::unique_ptr<Component> Create(const std::string& typeName);
    static bool Has(const std::string& typeName);
};

// One authored object description. Instantiate builds a fresh object from it every time.
struct ObjectTemplate {
    std::string name;
    Json data;
};

class Templates {
public:
    // Reads every template file of a resource folder ("Templates"). Returns how many were added.
    static int LoadFolder(const std::string& folder);
    // The same, reading each file only when one of its templates is first asked for (Get,
    // Instantiate): at first only the names are picked out of each file. A file whose names
    // cannot be picked out is read at once. Returns how many names were found.
    static int IndexFolder(const std::string& folder);
    // Adds templates from one JSON text; `where` names it in log lines.
    static int AddFromText(const std::string& text, const std::string& where);
    static void Add(const std::string& name, Json data);
    static const ObjectTemplate* Get(const std::string& name);
    static std::vector<std::string> Names();
    static void Clear();

    // A new object from the template, under `parent` (or a root of the active scene). Returns
    // nullptr with a log line when the name is unknown.
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
    static GameObject* Instantiate(const ObjectTemplate& tmpl, Transform* parent = nullptr);
};

// Named physics/render layers (0..31). "Default" is 0; modules define the rest by name.
class Layers {
public:
    static void Define(int index, const std::string& name);
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int index);
    static int Mask(std::initializer_list<const char*> names);
};

}  // namespace hamroll
