#pragma once
// Timed sequences: behaviour that spans frames, written as C++20 coroutines.
//
//   Sequence Door::Open() {
//       co_await WaitSeconds(0.5f);        // game time: frozen while the time scale is 0
//       co_await WaitRealtime(1.0f);       // real time: runs on while the game is frozen
//       co_await WaitFrame();              // the next frame, after the per-frame steps
//       co_await WaitEndOfFrame();         // this frame, after the late steps
//       co_await WaitUntil([&] { return done; });  // captures by reference only, see below
//       co_await Other();                  // a sub-sequence, run to its end
//   }
//
// A sequence is started by its owner component (Component::StartSequence) and runs at once up
// to its first wait. It ends when it returns, when stopped by handle, by StopAllSequences, or
// when its owner is deactivated or destroyed.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace hamroll {

struct SequenceSlot;

class Sequence {
public:
    struct promise_type {
        SequenceSlot* slot = nullptr;
        std::coroutine_handle<> continuation;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) { Destroy(); handle_ = o.handle_; o.handle_ = nullptr; }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { Handle h = handle_; handle_ = nullptr; return h; }

    // Awaiting a sequence runs it as a sub-sequence of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().continuation = parent;
        handle_.promise().slot = parent.promise().slot;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    void Destroy() { if (handle_) { handle_.destroy(); handle_ = nullptr; } }
    Handle handle_;
};

// Identifies a started sequence for StopSequence; 0 is "none".
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

enum class WaitKind { None, GameTime, RealTime, Frame, EndOfFrame, Until };

namespace detail {
void SetWait(Sequence::Handle h, WaitKind kind, double seconds, std::function<bool()> predicate);
}

struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) { detail::SetWait(h, WaitKind::GameTime, seconds, nullptr); }
    void await_resume() const noexcept {}
};

struct WaitRealtime {
    float seconds;
    explicit WaitRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) { detail::SetWait(h, WaitKind::RealTime, seconds, nullptr); }
    void await_resume() const noexcept {}
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) { detail::SetWait(h, WaitKind::Frame, 0, nullptr); }
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) { detail::SetWait(h, WaitKind::EndOfFrame, 0, nullptr); }
    void await_resume() const noexcept {}
};

// A predicate WaitUntil accepts: a named one (copied into the wait), or a lambda written in place
// that owns nothing (captures by reference, `this` or plain values). g++ 12 copies a closure
// written inside a co_await operand bitwise into a second slot of the coroutine frame and runs
// its destructor on both, so an owning capture (a Ref, a string, a std::function) is released
// twice. Keep an owning value in a local of the sequence and capture it by reference.
template <class F>
concept AwaitPredicate = std::is_lvalue_reference_v<F> || std::is_trivially_copyable_v<std::remove_cvref_t<F>>;

struct WaitUntil {
    std::function<bool()> predicate;
    template <class F>
        requires AwaitPredicate<F> && std::is_invocable_r_v<bool, F&>
    explicit WaitUntil(F&& p) : predicate(std::forward<F>(p)) {}
    bool await_ready() const noexcept { return false; }  // checked from the next frame on, like every wait
    void await_suspend(Sequence::Handle h) { detail::SetWait(h, WaitKind::Until, 0, std::move(predicate)); }
    void await_resume() const noexcept {}
};

}  // namespace hamroll
