/*
 * Maps demo names to setup functions: HAMROLL_DEMO's static initializers fill the map, and Run
 * looks a name up and calls its setup.
 */
#include "app/Demo.h"

#include <map>

namespace hamroll {
namespace {
std::map<std::string, DemoRegistry::Setup>& Demos() {
    // Built on first use, so initializers in other files can add to it in any order.
    static std::map<std::string, DemoRegistry::Setup> demos;
    return demos;
}
}  // namespace

bool DemoRegistry::Add(const std::string& name, Setup setup) {
    Demos()[name] = std::move(setup);
    return true;
}

bool DemoRegistry::Run(const std::string& name, const Options& options) {
    auto it = Demos().find(name);
    if (it == Demos().end()) return false;
    it->second(options);
    return true;
}

std::vector<std::string> DemoRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [n, s] : Demos()) names.push_back(n);
    return names;
}

}  // namespace hamroll
