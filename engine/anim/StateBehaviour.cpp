/*
 * Maps type names to factories, so that a behaviour named in data can be made without its class
 * being known here. Registering a name again replaces its factory.
 */
#include "engine/anim/StateBehaviour.h"

#include <map>

namespace hamroll {
namespace {
std::map<std::string, StateBehaviourRegistry::Factory>& Factories() {
    // Built on first use, so registrations made during static initialisation already find it.
    static std::map<std::string, StateBehaviourRegistry::Factory> factories;
    return factories;
}
}  // namespace

void StateBehaviourRegistry::Register(const std::string& typeName, Factory factory) {
    Factories()[typeName] = std::move(factory);
}

std::unique_ptr<StateBehaviour> StateBehaviourRegistry::Create(const std::string& typeName) {
    auto it = Factories().find(typeName);
    return it == Factories().end() ? nullptr : it->second();
}

bool StateBehaviourRegistry::Has(const std::string& typeName) { return Factories().count(typeName) > 0; }

}  // namespace hamroll
