#pragma once
// A shared library the program does not link but opens while it runs, on a worker thread, so
// that loading and relocating it (and everything it pulls in) overlaps start-up work that does
// not need it. Its functions are resolved by name into the caller's table of function pointers.
//
//   LateLibrary lib("libfoo.so.1", "the foo is off", [](LateLibrary::Resolver& find) {
//       return find(table.Bar, "foo_Bar") & find(table.Baz, "foo_Baz");
//   });
//   lib.Start();       // early: the worker starts opening it (later calls do nothing)
//   if (lib.Wait())    // before the first use: waits for the worker (starting it if need be)
//
// Wait() is true once the library and every function in the table opened. Otherwise the first
// Wait() logs one line (the library, what failed, `without`) and every later one is false at
// once. The library opens once per process and is never closed: its code may run on threads of
// its own until the end.
#include <functional>
#include <future>
#include <mutex>
#include <string>

namespace hamroll {

class LateLibrary {
public:
    // Looks up the functions of the opened library (on the worker thread).
    class Resolver {
    public:
        explicit Resolver(void* handle) : handle_(handle) {}
        // Sets `slot` to the function `name`; false when the library has none of that name.
        template <class Fn> bool operator()(Fn& slot, const char* name) {
            void* found = Find(name);
            slot = reinterpret_cast<Fn>(found);
            return found != nullptr;
        }
        const std::string& missing() const { return missing_; }

    private:
        void* Find(const char* name);
        void* handle_;
        std::string missing_;  // the names not found, comma-separated
    };
    using Bind = std::function<bool(Resolver&)>;

    LateLibrary(std::string soname, std::string without, Bind bind);
    ~LateLibrary();  // waits for a worker still opening it
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    void Start();
    bool Wait();

private:
    std::string Open();  // on the worker: empty when all is well, else what failed
    std::string soname_;
    std::string without_;
    Bind bind_;
    std::once_flag started_;
    std::once_flag waited_;
    std::future<std::string> opening_;
    bool ok_ = false;
};

}  // namespace hamroll
