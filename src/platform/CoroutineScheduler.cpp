/*
 * Drives timed routines by polling. Each wait is recorded on the routine's own promise, and a pass
 * at each point of the frame resumes the routines whose wait is over. The scheduler owns a frame
 * from StartHandle until Compact or the destructor destroys it, so ending or stopping a routine
 * only marks it. The frame and step counters in TimeState must have moved on before the matching
 * pass, or waits stamped with the old count stay asleep.
 */
#include "platform/CoroutineScheduler.h"

#include <algorithm>
#include <limits>

#include "platform/Runtime.h"
#include "platform/TimeState.h"

namespace zd {
namespace {
// Game time is summed from float frame times; a wake time computed from the same sums must
// not miss by a rounding error.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

namespace detail {
// Needs p.scheduler to be set, which StartHandle does before the first resume. Wake times are
// absolute: waiting 0.5 seconds from game time 2.0 stores 2.5.
void BeginWait(Coroutine::promise_type& p, WaitKind kind, double seconds) {
    const CoroutineScheduler& s = *p.scheduler;
    const TimeState& t = s.Time();
    p.wait = kind;
    p.frameStamp = t.frameCount;
    switch (kind) {
        case WaitKind::GAME_SECONDS:
            p.wakeTime = t.time + seconds;
            break;
        case WaitKind::REAL_SECONDS:
            p.wakeTime = t.realTime + seconds;
            break;
        case WaitKind::FIXED_STEP:
            p.stepStamp = t.fixedStepCount;
            break;
        case WaitKind::END_OF_FRAME:
            // The pass counter goes up only after a pass finishes. A wait begun inside pass 5 is
            // stamped 6, so the running pass cannot resume it again; one begun before pass 5 is
            // stamped 5 and resumes in it.
            p.stepStamp = s.InEndOfFramePass() ? s.EndOfFramePass() + 1 : s.EndOfFramePass();
            break;
        default:
            break;
    }
}
}  // namespace detail

bool Coroutine::Awaiter::await_suspend(Handle parent) {
    auto& pp = parent.promise();
    // Ownership moves to the scheduler's list. Left in child, the frame would be destroyed a
    // second time by the awaiter's destructor.
    Handle h = std::exchange(child, {});
    CoroutineHandle started = pp.scheduler->StartHandle(pp.owner, h);
    childId = started.id;
    // The child's first stretch may have stopped the parent. Staying suspended leaves the parent
    // for Compact, whereas returning false would carry on with its body.
    if (pp.stopped) return true;
    if (!pp.scheduler->IsRunning(started)) return false;  // the child ended without waiting
    pp.wait = WaitKind::ROUTINE;
    pp.awaited = started.id;
    return true;
}

bool WaitForRoutine::await_ready() const noexcept {
    Runtime* rt = Runtime::CurrentOrNull();
    return !rt || !rt->Scheduler().IsRunning(routine);
}

void WaitForRoutine::await_suspend(Coroutine::Handle h) {
    h.promise().wait = WaitKind::ROUTINE;
    h.promise().awaited = routine.id;
}

CoroutineScheduler::~CoroutineScheduler() {
    // Destroying a frame runs the destructors of its locals. Taking the list out first keeps a
    // Stop or StopAll called from one of them from walking over frames already destroyed.
    auto all = std::move(routines);
    for (auto h : all) h.destroy();
}

CoroutineHandle CoroutineScheduler::Start(Component* owner, Coroutine routine) {
    return StartHandle(owner, routine.Release());
}

CoroutineHandle CoroutineScheduler::StartHandle(Component* owner, Coroutine::Handle h) {
    if (!h) return {};
    auto& p = h.promise();
    p.id = ++nextId;
    p.owner = owner;
    p.scheduler = this;
    p.wait = WaitKind::NONE;
    // Listed before it runs, so the routine can be found by its id during its first stretch, and a
    // child it starts lands behind it.
    routines.push_back(h);
    ++running;
    h.resume();
    --running;
    if (h.done()) needsCompact = true;
    return {p.id};
}

void CoroutineScheduler::Stop(CoroutineHandle routine) {
    if (!routine) return;
    for (auto h : routines) {
        if (h.promise().id == routine.id) {
            // Only a mark, because the routine may be stopping itself and its frame is still
            // executing. It runs on to its next suspension and is not resumed after that.
            h.promise().stopped = true;
            needsCompact = true;
            return;
        }
    }
}

void CoroutineScheduler::StopAll(Component* owner) {
    for (auto h : routines) {
        if (h.promise().owner == owner && !h.promise().stopped) {
            h.promise().stopped = true;
            needsCompact = true;
        }
    }
}

// Ids are never reused, so a handle whose frame was already freed is simply not found and counts
// as ended.
bool CoroutineScheduler::IsRunning(CoroutineHandle routine) const {
    if (!routine) return false;
    for (auto h : routines) {
        const auto& p = h.promise();
        if (p.id == routine.id) return !p.stopped && !h.done();
    }
    return false;
}

size_t CoroutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(routines.begin(), routines.end(),
                                             [](auto h) { return !h.promise().stopped && !h.done(); }));
}

bool CoroutineScheduler::IsReady(const Coroutine::promise_type& p, Phase phase) const {
    switch (p.wait) {
        case WaitKind::NONE:
            return true;
        case WaitKind::NEXT_FRAME:
            return phase == Phase::AFTER_UPDATE && time.frameCount > p.frameStamp;
        case WaitKind::GAME_SECONDS:
            return phase == Phase::AFTER_UPDATE && time.frameCount > p.frameStamp &&
                   time.time + kTimeEpsilon >= p.wakeTime;
        case WaitKind::REAL_SECONDS:
            return phase == Phase::AFTER_UPDATE && time.frameCount > p.frameStamp &&
                   time.realTime + kTimeEpsilon >= p.wakeTime;
        case WaitKind::END_OF_FRAME:
            return phase == Phase::END_OF_FRAME && p.stepStamp <= endOfFramePass;
        case WaitKind::FIXED_STEP:
            return phase == Phase::FIXED && time.fixedStepCount > p.stepStamp;
        case WaitKind::CONDITION:
            // The order matters: the predicate is called only in the right phase and in a later
            // frame than the one where the wait began.
            return phase == Phase::AFTER_UPDATE && time.frameCount > p.frameStamp &&
                   p.condition(p.conditionContext);
        case WaitKind::ROUTINE:
            // Ready in whichever phase comes first after the awaited routine ended or was stopped.
            // A parent stands before its child in the list, so it resumes in the pass after the
            // one that ended the child.
            return !IsRunning({p.awaited});
    }
    return false;
}

void CoroutineScheduler::RunPhase(Phase phase) {
    // Index loop: routines started during the pass are appended and may be visited; their
    // waits are stamped so that none resumes in the pass that started it.
    for (size_t i = 0; i < routines.size(); ++i) {
        // The handle is copied out because a routine started during the resume can reallocate the
        // vector. The promise lives in the coroutine frame and does not move.
        auto h = routines[i];
        auto& p = h.promise();
        if (p.stopped || h.done() || !IsReady(p, phase)) continue;
        // Cleared before the resume, since the resumed code writes its next wait into the same
        // field.
        p.wait = WaitKind::NONE;
        ++running;
        h.resume();
        --running;
        if (h.done()) needsCompact = true;
    }
}

double CoroutineScheduler::SecondsUntilDue() const {
    double soonest = std::numeric_limits<double>::infinity();
    const double scale = time.timeScale;
    // Converts game seconds to real ones: 1 game second at time scale 0.5 is 2 real seconds. An
    // overdue wait gives 0, and a stopped clock gives infinity.
    auto inGameTime = [&](double gameSeconds) {
        return scale > 0 ? std::max(0.0, gameSeconds) / scale : std::numeric_limits<double>::infinity();
    };
    for (auto h : routines) {
        const auto& p = h.promise();
        if (p.stopped || h.done()) continue;
        switch (p.wait) {
            case WaitKind::GAME_SECONDS:
                soonest = std::min(soonest, inGameTime(p.wakeTime - time.time));
                break;
            case WaitKind::REAL_SECONDS:
                soonest = std::min(soonest, std::max(0.0, p.wakeTime - time.realTime));
                break;
            case WaitKind::FIXED_STEP:
                // The next step falls due when game time reaches fixedTime + fixedDeltaTime. With
                // 1.00, 0.02 and game time 1.01 that leaves 0.01 game seconds.
                soonest = std::min(soonest, inGameTime(time.fixedTime + time.fixedDeltaTime - time.time));
                break;
            case WaitKind::ROUTINE:  // due when the routine it waits for ends, counted there
                break;
            default:
                return 0;
        }
    }
    return soonest;
}

void CoroutineScheduler::RunFixedStep() {
    RunPhase(Phase::FIXED);
}
void CoroutineScheduler::RunAfterUpdate() {
    RunPhase(Phase::AFTER_UPDATE);
}

void CoroutineScheduler::RunEndOfFrame() {
    inEndOfFrame = true;
    RunPhase(Phase::END_OF_FRAME);
    inEndOfFrame = false;
    ++endOfFramePass;
}

void CoroutineScheduler::Compact() {
    // While a resume is on the stack, the frames up the call chain are still executing and must
    // not be destroyed. The flag stays set, so a later call does the work.
    if (!needsCompact || running > 0) return;
    needsCompact = false;
    graveyard.clear();
    size_t kept = 0;
    for (auto h : routines) {
        if (!h.done() && !h.promise().stopped)
            routines[kept++] = h;
        else
            graveyard.push_back(h);
    }
    routines.resize(kept);
    // Frames are destroyed only once the list holds just the survivors, in their old order.
    // Destructors of locals may call Stop, which then sees valid handles and can set needsCompact
    // again for the next call.
    for (auto h : graveyard) h.destroy();
    graveyard.clear();
}

}  // namespace zd
