// Sanitizer settings for test executables of the Sanitize build (added by hamroll_test).
// Settings in ASAN_OPTIONS / LSAN_OPTIONS still apply on top of these.

extern "C" {

// System libraries are built without frame pointers: with the fast unwinder a leak's stack
// skips them, and a leak inside them cannot be told from one of ours.
const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

// Known leaks inside system libraries (nothing of ours holds them).
const char* __lsan_default_options() { return "suppressions=" HAMROLL_LSAN_SUPPRESSIONS ":print_suppressions=0"; }

}
