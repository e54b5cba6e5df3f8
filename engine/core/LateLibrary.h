#pragma once
// A shared library the program does not link but opens while it runs, on a worker thread, so
// that loading and relocating it (and everything it pulls in) overlaps start-up work that does
// not need it. Its functions are resolved by name into the caller's table of function pointers.
//
//   #define FOO_FUNCTIONS(X) X(foo_, Bar) X(foo_, Baz)        // every function used
//   struct FooFunctions { FOO_FUNCTIONS(HAMROLL_LATE_SLOT) };   // decltype(&foo_Bar) Bar; ...
//   LateTable<FooFunctions> foo("libfoo.so.1", "the foo is off",
//                               [](FooFunctions& table, LateLibrary::Resolver& find) { FOO_FUNCTIONS(HAMROLL_LATE_BIND) });
//   foo.Start();             // early: a worker starts opening it (later calls do nothing)
//   if (foo.Wait())          // before the first use: waits for the worker (starting it if need be)
//       foo.table().Bar(1);
//
// Wait() is true once the library and every function in the table opened. Otherwise the first
// Wait() logs one line (the library, what failed, `without`) and every later one is false at
// once. The library opens once per process and is never closed: its code may run on threads of
// its own until the end.
#include <condition_variable>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>

namespace hamroll {

class LateLibrary {
public:
    // Looks up the functions of the opened library (on the worker thread).
    class Resolver {
    public:
        explicit Resolver(void* handle) : handle_(handle) {}
        // Sets `slot` to the function `name` (null when the library has none).
        template <class Fn> void operator()(Fn& slot, const char* name) { slot = reinterpret_cast<Fn>(Find(name)); }
        const std::string& missing() const { return missing_; }

    private:
        void* Find(const char* name);
        void* handle_;
        std::string missing_;  // the names not found, comma-separated
    };
    using Bind = std::function<void(Resolver&)>;

    LateLibrary(std::string soname, std::string without, Bind bind);
    ~LateLibrary();  // waits for a worker still opening it
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    void Start() { Start({this}); }
    // Opens `libraries` one after the other on one worker thread (any already started are left
    // out). While a library loads, the loader's lock holds up every other thread that opens a
    // library, looks up a function or starts a thread (a second worker included): start them
    // where nothing of the sort follows soon.
    static void Start(std::initializer_list<LateLibrary*> libraries);
    bool Wait();

private:
    void Open();  // on the worker
    std::string soname_;
    std::string without_;
    Bind bind_;
    std::once_flag waited_;
    std::mutex mutex_;
    std::condition_variable opened_;
    bool claimed_ = false;  // by a worker; guarded by mutex_, as are the two below
    bool done_ = false;
    std::string error_;  // what failed; empty when all is well
    bool ok_ = false;
};

// A LateLibrary with the table of its functions, filled by `bind` (see the example above).
template <class Table>
class LateTable : public LateLibrary {
public:
    LateTable(std::string soname, std::string without, void (*bind)(Table&, Resolver&))
        : LateLibrary(std::move(soname), std::move(without), [this, bind](Resolver& find) { bind(table_, find); }) {}
    // Only once Wait() was true.
    const Table& table() const { return table_; }

private:
    Table table_{};
};

// For a list of functions X(prefix, name): the table's member `name`, a pointer to
// prefix##name, and its look-up in a bind function (see the example above).
#define HAMROLL_LATE_SLOT(prefix, name) decltype(&::prefix##name) name = nullptr;
#define HAMROLL_LATE_BIND(prefix, name) find(table.name, #prefix #name);

}  // namespace hamroll
