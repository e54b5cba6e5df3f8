/*
 * Opens shared libraries at run time and checks that their functions land in a table, or that one
 * error line says what went wrong. Each X-macro list is expanded twice, once for the table's slots
 * and once for the function that fills them, so the two cannot drift apart. A LateTable joins a
 * library name, a message and a bind function; Start sets the opening going, Wait gives the
 * result, and the table is used after Wait has returned true.
 */
#include "engine/core/LateLibrary.h"

#include <cmath>

#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

// Declared only, for the types of functions libm does not have.
double no_cos(double);
double no_sqrt(double);

namespace hamroll {
namespace {

struct MathTable {
#define MATH_FUNCTIONS(X) X(, cos) X(, sqrt)
    MATH_FUNCTIONS(HAMROLL_LATE_SLOT)
};
struct MissingTable {
// The prefix and the name are joined into the symbol looked up, here no_cos and no_sqrt, which
// libm does not export.
#define MISSING_FUNCTIONS(X) X(no_, cos) X(no_, sqrt)
    MISSING_FUNCTIONS(HAMROLL_LATE_SLOT)
};
void BindMath(MathTable& table, LateLibrary::Resolver& find) { MATH_FUNCTIONS(HAMROLL_LATE_BIND) }
void BindMissing(MissingTable& table, LateLibrary::Resolver& find) { MISSING_FUNCTIONS(HAMROLL_LATE_BIND) }

TEST(LateLibrary, ResolvesTheTableOrReportsWhatIsMissingOnce) {
    struct Case {
        const char* soname;
        const char* reported;  // in the one error line, or null when all opens
    };
    const Case cases[] = {
        {"libm.so.6", nullptr},
        {"libno-such-library.so.9", "libno-such-library.so.9: cannot be loaded ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soname);
        LateTable<MathTable> library(c.soname, "the maths is off", BindMath);
        library.Start();
        library.Start();
        // Capture begins after Start, so the error must be written during Wait to be counted.
        LogCapture log;
        const bool ok = c.reported == nullptr;
        EXPECT_EQ(library.Wait(), ok);
        // A second Wait repeats the answer without logging again.
        EXPECT_EQ(library.Wait(), ok);
        EXPECT_EQ(log.Count(LogLevel::Error), ok ? 0 : 1);
        if (!ok) {
            EXPECT_TRUE(log.Contains(c.reported));
            continue;
        }
        EXPECT_EQ(library.table().cos(0.0), 1.0);
        EXPECT_EQ(library.table().sqrt(16.0), 4.0);
    }
    LateTable<MissingTable> missing("libm.so.6", "the maths is off", BindMissing);
    LogCapture log;
    // Wait is called here with no Start before it and must still come to a result.
    EXPECT_FALSE(missing.Wait());
    EXPECT_TRUE(log.Contains("libm.so.6: has no no_cos, no_sqrt; the maths is off"));
}

TEST(LateLibrary, SeveralOpenInTurnOnOneWorker) {
    LateTable<MathTable> first("libno-such-library.so.9", "the maths is off", BindMath);
    LateTable<MathTable> second("libm.so.6", "the maths is off", BindMath);
    LateLibrary::Start({&first, &second});
    LateLibrary::Start({&second});  // already on its way: not opened twice
    LogCapture log;
    // The second library is waited for first: the failure of the one ahead of it in the list must
    // not hold it up or spoil its result.
    EXPECT_TRUE(second.Wait());
    EXPECT_FALSE(first.Wait());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(second.table().sqrt(9.0), 3.0);
}

}  // namespace
}  // namespace hamroll
