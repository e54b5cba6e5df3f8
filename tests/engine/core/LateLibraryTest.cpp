#include "engine/core/LateLibrary.h"

#include <cmath>

#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

struct MathTable {
    double (*cos)(double) = nullptr;
    double (*sqrt)(double) = nullptr;
};

TEST(LateLibrary, ResolvesTheTableOrReportsWhatIsMissingOnce) {
    struct Case {
        const char* soname;
        const char* secondName;
        bool ok;
        const char* reported;  // in the one error line
    };
    const Case cases[] = {
        {"libm.so.6", "sqrt", true, ""},
        {"libm.so.6", "no_such_function", false, "libm.so.6: has no no_such_function; the maths is off"},
        {"libno-such-library.so.9", "sqrt", false, "libno-such-library.so.9: cannot be loaded ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soname + std::string(" ") + c.secondName);
        MathTable table;
        LateLibrary library(c.soname, "the maths is off", [&](LateLibrary::Resolver& find) {
            bool ok = find(table.cos, "cos");
            return find(table.sqrt, c.secondName) && ok;
        });
        library.Start();
        library.Start();
        LogCapture log;
        EXPECT_EQ(library.Wait(), c.ok);
        EXPECT_EQ(library.Wait(), c.ok);
        EXPECT_EQ(log.Count(LogLevel::Error), c.ok ? 0 : 1);
        if (!c.ok) {
            EXPECT_TRUE(log.Contains(c.reported));
            continue;
        }
        ASSERT_NE(table.cos, nullptr);
        EXPECT_EQ(table.cos(0.0), 1.0);
        EXPECT_EQ(table.sqrt(16.0), 4.0);
    }
}

TEST(LateLibrary, WaitWithoutStartOpensItThen) {
    MathTable table;
    LateLibrary library("libm.so.6", "the maths is off", [&](LateLibrary::Resolver& find) { return find(table.cos, "cos"); });
    ASSERT_TRUE(library.Wait());
    EXPECT_EQ(table.cos(0.0), 1.0);
}

}  // namespace
}  // namespace hamroll
