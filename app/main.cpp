// hamroll: parses the command line, sets up the runtime and runs the fixed-step frame loop.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

using namespace hamroll;

int main(int argc, char** argv) {
    std::string error;
    auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::fprintf(stderr, "hamroll: %s\n", error.c_str());
        return 2;
    }
    if (options->help) { std::fputs(OptionsHelp().c_str(), stdout); return 0; }
    if (options->version) { std::printf("hamroll %s\n", Application::version().c_str()); return 0; }

    Application::SetHeadless(options->headless);
    if (!options->assetsDir.empty()) Resources::SetRoot(options->assetsDir);
    if (!options->dataDir.empty()) Application::SetPersistentDataPath(options->dataDir);
    if (options->seed) Random::Seed(*options->seed);
    if (!options->lang.empty()) Application::SetSystemLanguage(options->lang);

    Runtime::Reset();
    for (int64_t frame = 0; !Application::quitRequested() && (options->frames < 0 || frame < options->frames); ++frame)
        Runtime::Step();
    Runtime::Reset();
    return 0;
}
