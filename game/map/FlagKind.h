#pragma once
// The map-saved side of a kind that declares its flag fields: GetData and SetData come from the
// kind's layout over its definition struct, so a kind writes nothing of its own for them.
//
//   struct PortalDef { int portalIndex = 0; ... };
//   class Portal : public Component, public FlagKind<Portal, PortalDef> {
//       static const FlagLayout& Flags();   // FlagLayout::Of<PortalDef>("Portal", ",", {...})
//       void OnFlagsSet() override;         // optional: apply what SetData changed
//   };
//
// RegisterKind<T>() makes the component known to templates and its layout to the map tools;
// a kind is listed once in its folder's KindList (ObjectKinds.h).
#include <string>

#include "engine/core/Templates.h"
#include "game/map/FlagLayout.h"
#include "game/map/IMapSave.h"

namespace hamroll {

template <class Kind, class Def>
class FlagKind : public IMapSave {
public:
    // The values the kind was given (template, then flag text).
    const Def& Definition() const { return def_; }

    bool GetData(std::string& flag) override {
        flag = Kind::Flags().Read(&def_);
        return true;
    }
    bool SetData(const std::string& flag) override {
        if (!Kind::Flags().Apply(flag, &def_)) return false;
        OnFlagsSet();
        return true;
    }

protected:
    // Called after SetData took a new value.
    virtual void OnFlagsSet() {}
    // Reads the declared fields from an object template's block (call from Load).
    void LoadFlags(JsonReader& in) { Kind::Flags().Load(in, &def_); }

    Def def_{};
};

// Makes a kind's flag layout known, when it declares one.
template <class Kind> void RegisterLayout() {
    if constexpr (requires { Kind::Flags(); }) FlagLayout::Register(Kind::Flags());
}

// Registers a placed kind: the component for templates (under its former names too) and its
// flag layout.
template <class Kind> void RegisterKind() {
    ComponentRegistry::Register<Kind>();
    RegisterLayout<Kind>();
    if constexpr (requires { Kind::Flags(); })
        for (const std::string& alias : Kind::Flags().aliases) ComponentRegistry::Alias(alias, Kind::kTypeName);
}

}  // namespace hamroll
