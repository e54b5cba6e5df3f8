#include "engine/core/LateLibrary.h"

#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

struct MathTable {
    double (*cos)(double) = nullptr;
    double (*sqrt)(double) = nullptr;
};

void BindMath(MathTable& table, LateLibrary::Resolver& find) {
    find(table.cos, "cos");
    find(table.sqrt, "sqrt");
}

TEST(LateLibrary, ResolvesTheTableOrReportsWhatIsMissingOnce) {
    struct Case {
        const char* soname;
        const char* prefix;
        bool ok;
        const char* reported;  // in the one error line
    };
    const Case cases[] = {
        {"libm.so.6", "", true, ""},
        {"libm.so.6", "no_", false, "libm.so.6: has no no_cos, no_sqrt; the maths is off"},
        {"libno-such-library.so.9", "", false, "libno-such-library.so.9: cannot be loaded ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soname + std::string(" ") + c.prefix);
        LateTable<MathTable> library(c.soname, c.prefix, "the maths is off", BindMath);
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
        EXPECT_EQ(library.table().cos(0.0), 1.0);
        EXPECT_EQ(library.table().sqrt(16.0), 4.0);
    }
}

TEST(LateLibrary, WaitWithoutStartOpensItThen) {
    LateTable<MathTable> library("libm.so.6", "", "the maths is off", BindMath);
    ASSERT_TRUE(library.Wait());
    EXPECT_EQ(library.table().cos(0.0), 1.0);
}

TEST(LateLibrary, SeveralOpenInTurnOnOneWorker) {
    LateTable<MathTable> first("libno-such-library.so.9", "", "the maths is off", BindMath);
    LateTable<MathTable> second("libm.so.6", "", "the maths is off", BindMath);
    LateLibrary::Start({&first, &second});
    LateLibrary::Start({&second});  // already on its way: not opened twice
    LogCapture log;
    EXPECT_TRUE(second.Wait());
    EXPECT_FALSE(first.Wait());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(second.table().sqrt(9.0), 3.0);
}

}  // namespace
}  // namespace hamroll
