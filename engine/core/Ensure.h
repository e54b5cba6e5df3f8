#pragma once
// Broken wiring is never silent. HAMROLL_ENSURE(condition, what) is for a reference that must be
// there (a null there is a bug, not a state of play): when the condition fails it logs
// "file:line: what" once per place and, in the Sanitize build, stops the program. It yields the
// condition, so it doubles as the guard:
//
//   if (!HAMROLL_ENSURE(mapLibrary, "stage builder has no map library")) return;
//
// A quiet `if (!x) return;` stays only where a bare scene legitimately lacks x (a test scene
// without the game controller, a screen without the interface).
namespace hamroll {

class Ensure {
public:
    // Logs the failure once per file and line; stops the program when stopping is on.
    static bool Failed(const char* file, int line, const char* what);
    // Whether a failure stops the program (on in the Sanitize build). Tests of the check itself
    // turn it off.
    static bool StopOnFailure();
    static void SetStopOnFailure(bool stop);
};

}  // namespace hamroll

#define HAMROLL_ENSURE(condition, what) \
    (static_cast<bool>(condition) || ::hamroll::Ensure::Failed(__FILE__, __LINE__, what))
