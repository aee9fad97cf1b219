#pragma once
#include <cstdint>
#include <vector>

#include "platform/Coroutine.h"

namespace zd {

class Component;
struct TimeState;

// Runs the timed routines of one runtime. Routines are resumed at fixed points of the frame
// (after each fixed step, after Update, at the end of the frame) when their wait is over.
// The list of routines is kept in start order; waiting allocates nothing.
class CoroutineScheduler {
  public:
    explicit CoroutineScheduler(const TimeState& time) : time(time) {}
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    // Takes the routine, runs it at once up to its first wait, returns its handle (which no
    // longer runs if it ended without waiting).
    CoroutineHandle Start(Component* owner, Coroutine routine);
    CoroutineHandle StartHandle(Component* owner, Coroutine::Handle routine);
    void Stop(CoroutineHandle routine);
    void StopAll(Component* owner);
    bool IsRunning(CoroutineHandle routine) const;
    size_t RunningCount() const;

    void RunFixedStep();
    void RunAfterUpdate();
    void RunEndOfFrame();
    // Frees the frames of routines that ended. Called once at the end of each frame.
    void Compact();

    // Seconds of real time until the first waiting routine is due to resume: 0 when one waits
    // for the next frame, the end of the frame or a condition (checked every frame), infinity
    // when none waits for anything time brings (game time stands still while the time scale
    // is 0).
    double SecondsUntilDue() const;

    // The end-of-frame pass counter, for waits that begin inside that pass.
    int64_t EndOfFramePass() const { return endOfFramePass; }
    bool InEndOfFramePass() const { return inEndOfFrame; }
    const TimeState& Time() const { return time; }

  private:
    enum class Phase { FIXED, AFTER_UPDATE, END_OF_FRAME };
    bool IsReady(const Coroutine::promise_type& p, Phase phase) const;
    void Resume(size_t index);
    void RunPhase(Phase phase);
    void Finish(size_t index);

    const TimeState& time;
    std::vector<Coroutine::Handle> routines;
    std::vector<Coroutine::Handle> graveyard;
    uint64_t nextId = 0;
    int running = 0;  // depth of nested resumes
    int64_t endOfFramePass = 0;
    bool inEndOfFrame = false;
    bool needsCompact = false;
};

}  // namespace zd
