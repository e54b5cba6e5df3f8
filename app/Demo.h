#pragma once
// Demo scenes started with --demo NAME. Each demo file registers itself:
//   HAMROLL_DEMO("physics", [](const Options& o) { ...build the scene... });
// The setup runs once after the platform is up; the frame loop then runs as usual.
#include <functional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace hamroll {

class DemoRegistry {
public:
    using Setup = std::function<void(const Options&)>;
    static bool Add(const std::string& name, Setup setup);
    static bool Run(const std::string& name, const Options& options);  // false: unknown name
    static std::vector<std::string> Names();
};

#define HAMROLL_DEMO_CAT2(a, b) a##b
#define HAMROLL_DEMO_CAT(a, b) HAMROLL_DEMO_CAT2(a, b)
#define HAMROLL_DEMO(name, ...) \
    static const bool HAMROLL_DEMO_CAT(hamrollDemo_, __LINE__) = ::hamroll::DemoRegistry::Add(name, __VA_ARGS__)

}  // namespace hamroll
