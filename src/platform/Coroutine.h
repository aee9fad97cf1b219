#pragma once
#include <cstdint>
#include <exception>
#include <utility>
#include "platform/CoroutineStd.h"

namespace zd {

class Component;
class CoroutineScheduler;

// What a suspended routine is waiting for.
enum class WaitKind : uint8_t {
    NONE,
    NEXT_FRAME,
    GAME_SECONDS,
    REAL_SECONDS,
    END_OF_FRAME,
    FIXED_STEP,
    CONDITION,
    ROUTINE,
};

// Identifies a started routine; 0 is "none".
struct CoroutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

// The return type of a timed routine:
//     Coroutine FlashCo() { co_await WaitForSeconds(0.5f); ... }
// A routine does nothing until it is started with Component::StartCoroutine, which runs it at
// once up to its first wait. Inside a routine, `co_await OtherCo()` starts OtherCo on the same
// component and waits for it to end.
class Coroutine {
  public:
    struct promise_type {
        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        // Filled by the scheduler and by the awaitables.
        uint64_t id = 0;
        Component* owner = nullptr;
        CoroutineScheduler* scheduler = nullptr;
        WaitKind wait = WaitKind::NONE;
        bool stopped = false;
        int64_t frameStamp = 0;  // frame in which the wait began
        int64_t stepStamp = 0;   // fixed step / end-of-frame pass counter at the wait
        double wakeTime = 0;
        uint64_t awaited = 0;
        bool (*condition)(void*) = nullptr;
        void* conditionContext = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle(h) {}
    Coroutine(Coroutine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() {
        if (handle) handle.destroy();
    }

    // Hands the frame over (to the scheduler).
    Handle Release() { return std::exchange(handle, {}); }

    // `co_await SomeCo()` inside a routine.
    struct Awaiter {
        Handle child;
        uint64_t childId = 0;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
        ~Awaiter() {
            if (child) child.destroy();
        }
    };
    Awaiter operator co_await() && { return Awaiter{Release()}; }

  private:
    Handle handle;
};

namespace detail {
// Records a wait on the suspending routine's promise.
void BeginWait(Coroutine::promise_type& p, WaitKind kind, double seconds = 0);
}  // namespace detail

// Waits `seconds` of game time (stands still while the time scale is 0). Resumes after Update
// of a later frame, even for 0 seconds.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) {
        detail::BeginWait(h.promise(), WaitKind::GAME_SECONDS, seconds);
    }
    void await_resume() const noexcept {}
};

// Waits `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) {
        detail::BeginWait(h.promise(), WaitKind::REAL_SECONDS, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes after Update of the next frame.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) { detail::BeginWait(h.promise(), WaitKind::NEXT_FRAME); }
    void await_resume() const noexcept {}
};

// Resumes after the frame has been drawn.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) { detail::BeginWait(h.promise(), WaitKind::END_OF_FRAME); }
    void await_resume() const noexcept {}
};

// Resumes after the next fixed physics step (none run while the time scale is 0).
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) { detail::BeginWait(h.promise(), WaitKind::FIXED_STEP); }
    void await_resume() const noexcept {}
};

// Resumes after Update of the first later frame in which `predicate()` is true. The predicate
// is stored in the routine's frame, so waiting allocates nothing.
template <class F>
struct WaitUntil {
    F predicate;
    explicit WaitUntil(F f) : predicate(std::move(f)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) {
        auto& p = h.promise();
        p.condition = [](void* ctx) { return static_cast<bool>((*static_cast<F*>(ctx))()); };
        p.conditionContext = &predicate;
        detail::BeginWait(p, WaitKind::CONDITION);
    }
    void await_resume() const noexcept {}
};

// Waits for an already started routine to end (or returns at once if it is not running).
struct WaitForRoutine {
    CoroutineHandle routine;
    bool await_ready() const noexcept;
    void await_suspend(Coroutine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace zd
