// Compiled into every test executable: each test process renders offscreen, plays into SDL's
// silent driver and reads the repository's assets, whether it runs under CTest or by hand.
// Values already set in the environment win.
#include <cstdlib>

namespace {
struct TestEnvironmentDefaults {
    TestEnvironmentDefaults() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("HAMROLL_ASSETS", HAMROLL_TEST_ASSETS, 0);
    }
};
const TestEnvironmentDefaults defaults;
}  // namespace
