#pragma once
// Routines: C++20 coroutines hosted by a component and stepped by the engine's frame loop.
//
//   Routine Blink(Handle<SceneObject> target, float period) {   // arguments by value, objects by handle
//       while (target) {
//           target->SetActive(!target->ActiveSelf());
//           co_await WaitForSeconds(period);
//       }
//   }
//   RoutineHandle h = StartRoutine(Blink(lamp, 0.5f));
//
// Waits: NextFrame(), EndOfFrame(), WaitForSeconds(s) (game time), WaitForRealSeconds(s), WaitUntil(f),
// WaitWhile(f), a RoutineHandle (until that routine ends) and a Routine (run nested, to its end).
// A routine ends when its body returns, when it is stopped through a handle, or when its host component
// is disabled or destroyed. A routine that stops itself ends at its next wait.
//
// Compiler pitfall (g++ 12): a lambda that captures by value a non-trivial object (a handle, a shared_ptr,
// a string) written directly inside a co_await expression is destroyed one time too many. Capture by
// reference there -- the routine's locals live in its frame for the whole wait -- or name the lambda first:
//   co_await WaitUntil([&] { return op->IsDone(); });            // fine
//   auto arrived = [op] { return op->IsDone(); }; co_await WaitUntil(arrived);   // fine
//   co_await WaitUntil([op] { return op->IsDone(); });           // miscompiled

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
struct RoutineTask;

enum class RoutineWait { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Condition, Routine };

// One running routine: the outer coroutine, the innermost frame it waits in, and what it waits for.
struct RoutineTask {
    std::coroutine_handle<> top;
    std::coroutine_handle<> leaf;
    Component* host = nullptr;
    RoutineWait wait = RoutineWait::None;
    uint64_t readyFrame = 0;
    double until = 0;
    std::function<bool()> condition;
    std::weak_ptr<RoutineTask> other;
    bool running = false;
    bool done = false;
    bool stopRequested = false;

    void Destroy();
};

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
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

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }
    std::coroutine_handle<promise_type> Release() {
        auto h = handle_;
        handle_ = nullptr;
        return h;
    }

    // Awaiting a Routine runs it nested inside the awaiting one, to its end.
    bool await_ready() const noexcept { return !handle_; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() noexcept {}

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

// Refers to a started routine. Stopping an ended routine, or through an empty handle, is harmless.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task_(std::move(task)) {}

    bool IsRunning() const;
    void Stop();
    explicit operator bool() const { return IsRunning(); }

    // Awaiting a handle waits until that routine ends.
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() noexcept {}

private:
    std::weak_ptr<RoutineTask> task_;
};

namespace detail {
struct WaitAwaiter {
    explicit WaitAwaiter(RoutineWait k, double s = 0, std::function<bool()> c = nullptr)
        : kind(k), seconds(s), condition(std::move(c)) {}
    RoutineWait kind;
    double seconds = 0;
    std::function<bool()> condition;
    bool await_ready();
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() {
    return detail::WaitAwaiter(RoutineWait::NextFrame);
}
inline detail::WaitAwaiter EndOfFrame() {
    return detail::WaitAwaiter(RoutineWait::EndOfFrame);
}
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    return detail::WaitAwaiter(RoutineWait::Seconds, seconds);
}
inline detail::WaitAwaiter WaitForRealSeconds(double seconds) {
    return detail::WaitAwaiter(RoutineWait::RealSeconds, seconds);
}
// Checked at once, then once a frame after the updates; true ends the wait.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return detail::WaitAwaiter(RoutineWait::Condition, 0, std::move(condition));
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return detail::WaitAwaiter(RoutineWait::Condition, 0, [c = std::move(condition)] { return !c(); });
}

// Steps every routine of one engine. Owned by the engine; the frame loop calls the two Resume passes.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineHandle Start(Component* host, Routine routine);
    // Step 6 of the frame: frame, time and condition waits, in the order the routines were started.
    void ResumeUpdateWaits(uint64_t frame, double time, double realTime);
    // Step 10 of the frame: end-of-frame waits.
    void ResumeEndOfFrameWaits();
    void StopAll();
    size_t RunningCount() const;

    static void Stop(RoutineTask& task);

private:
    void Resume(RoutineTask& task);
    void Compact();

    std::vector<std::shared_ptr<RoutineTask>> tasks_;
    bool resuming_ = false;
};

}  // namespace engine
