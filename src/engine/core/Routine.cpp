/*
 * Runs each started coroutine as a task that owns the outermost frame through `top` and resumes
 * the innermost one through `leaf`. A co_await records in the task what it waits for; the two
 * Resume passes test that and continue the leaf. Awaiting a Routine moves `leaf` down into it, and
 * its final suspend moves `leaf` back up. Ended tasks stay in the list until the Compact that
 * closes a pass.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// Pointers are cleared before the frame goes, because destructors of the routine's locals run
// inside destroy() and may reach this task again; they then find it done and empty.
void RoutineTask::Destroy() {
    done = true;
    // The condition may refer to locals in the frame, so it goes first.
    condition = nullptr;
    if (top) {
        auto frame = top;
        top = nullptr;
        leaf = nullptr;
        frame.destroy();
    }
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // A nested routine hands control straight to its parent. After a stop request the parent
        // is not resumed: control returns to Resume, which destroys the task.
        if (p.task && !p.task->stopRequested) {
            p.task->leaf = p.continuation;
            return p.continuation;
        }
        return std::noop_coroutine();
    }
    // The frame is only marked here; Resume destroys it once resume() has returned.
    if (p.task)
        p.task->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        log::Error("Routine ended by an exception");
    }
    // An exception in a nested routine ends the whole task, not just that level.
    if (task)
        task->stopRequested = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

// The nested body starts at once, within the same Resume call. It needs the task pointer first,
// since its own waits are recorded there.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    RoutineTask* task = parent.promise().task;
    handle_.promise().task = task;
    handle_.promise().continuation = parent;
    if (task)
        task->leaf = handle_;
    return handle_;
}

bool RoutineHandle::IsRunning() const {
    auto t = task_.lock();
    return t && !t->done;
}

void RoutineHandle::Stop() {
    if (auto t = task_.lock())
        RoutineScheduler::Stop(*t);
}

// Only a weak reference is kept. If the other routine was started earlier and ends in an update
// pass, this one continues in that same pass; if started later, a frame later.
void RoutineHandle::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineTask* task = h.promise().task;
    if (!task)
        return;
    task->leaf = h;
    task->wait = RoutineWait::Routine;
    task->other = task_;
    task->readyFrame = 0;
}

namespace detail {

bool WaitAwaiter::await_ready() {
    // An empty condition counts as met.
    if (kind == RoutineWait::Condition)
        return condition ? condition() : true;
    return false;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineTask* task = h.promise().task;
    if (!task)
        return;
    const TimeState& time = Engine::Current().GetTime();
    task->leaf = h;
    task->wait = kind;
    // Begun in frame 10, a wait is ready from frame 11 at the earliest, even WaitForSeconds(0); an
    // end-of-frame wait can still finish in frame 10.
    task->readyFrame = kind == RoutineWait::EndOfFrame ? time.frameCount : time.frameCount + 1;
    task->until =
        kind == RoutineWait::RealSeconds ? time.realtimeSinceStartup + seconds : time.time + seconds;
    task->condition = std::move(condition);
}

}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

// Runs the body up to its first wait before returning, so the handle may already refer to an ended
// routine. `routine` must hold a frame.
RoutineHandle RoutineScheduler::Start(Component* host, Routine routine) {
    auto frame = routine.Release();
    auto task = std::make_shared<RoutineTask>();
    task->top = frame;
    task->leaf = frame;
    task->host = host;
    frame.promise().task = task.get();
    tasks_.push_back(task);
    if (host)
        host->routines_.push_back(task);
    Resume(*task);
    return RoutineHandle(task);
}

void RoutineScheduler::Resume(RoutineTask& task) {
    if (task.done || !task.leaf)
        return;
    // While this is set, Stop only leaves a request, which is honoured below once the body
    // suspends.
    task.running = true;
    task.wait = RoutineWait::None;
    task.leaf.resume();
    task.running = false;
    if (task.done || task.stopRequested)
        task.Destroy();
}

void RoutineScheduler::Stop(RoutineTask& task) {
    if (task.done)
        return;
    task.stopRequested = true;
    // A routine cannot be torn down while it runs: it ends at its next wait.
    if (!task.running)
        task.Destroy();
}

void RoutineScheduler::ResumeUpdateWaits(uint64_t frame, double time, double realTime) {
    resuming_ = true;
    // Routines started during the pass are appended beyond `count`; they have had their first step
    // and wait for the next pass.
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        // The copy keeps the task alive and reachable if `tasks_` reallocates during a resume.
        std::shared_ptr<RoutineTask> task = tasks_[i];
        if (task->done || task->running)
            continue;
        bool ready = false;
        switch (task->wait) {
            case RoutineWait::NextFrame:
                ready = frame >= task->readyFrame;
                break;
            // The epsilon absorbs the rounding of summed frame times (30 frames of 1/60 s are 0.5 s).
            case RoutineWait::Seconds:
                ready = frame >= task->readyFrame && time + 1e-9 >= task->until;
                break;
            case RoutineWait::RealSeconds:
                ready = frame >= task->readyFrame && realTime + 1e-9 >= task->until;
                break;
            case RoutineWait::Condition:
                ready = frame >= task->readyFrame && (!task->condition || task->condition());
                break;
            case RoutineWait::Routine: {
                auto other = task->other.lock();
                ready = !other || other->done;
                break;
            }
            case RoutineWait::EndOfFrame:
            case RoutineWait::None:
                break;
        }
        // Evaluating the condition may have ended this task.
        if (ready && !task->done)
            Resume(*task);
    }
    resuming_ = false;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    resuming_ = true;
    const uint64_t frame = Engine::Current().GetTime().frameCount;
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineTask> task = tasks_[i];
        if (task->done || task->running)
            continue;
        if (task->wait == RoutineWait::EndOfFrame && frame >= task->readyFrame)
            Resume(*task);
    }
    resuming_ = false;
    Compact();
}

void RoutineScheduler::StopAll() {
    // The list is emptied first, so destructors that start or stop routines don't alter the one
    // being walked. Unlike Stop, this ignores `running`, so call it from outside any routine.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& t : tasks)
        t->Destroy();
}

size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (const auto& t : tasks_)
        n += t->done ? 0 : 1;
    return n;
}

// Runs after the passes' loops, as erasing would shift their indexes.
void RoutineScheduler::Compact() {
    std::erase_if(tasks_, [](const std::shared_ptr<RoutineTask>& t) { return t->done; });
}

}  // namespace engine
