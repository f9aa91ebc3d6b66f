// Countdowns and delayed calls on the engine clock.
#include "game/services/TimeAPI.h"

#include "platform/base/Log.h"
#include "platform/engine/World.h"

// Runs one countdown at a time as a routine and lets callers start, pause, resume or stop it.
// Starting and resuming end the old routine first, and ending one raises `_generation`, which
// tells a stale routine to quit. Delayed calls are separate routines that share none of this
// state.
void TimeAPI::StartCountdown(int duration) {
    EndCountdown();
    remaining = duration;
    ResumeCountdown();
}

void TimeAPI::StopCountdown() {
    if (!_countdownStarted)
        return;
    EndCountdown();
    remaining = 0;
}

void TimeAPI::PauseCountdown() {
    if (!_countdownStarted)
        return;
    EndCountdown();
}

void TimeAPI::ResumeCountdown() {
    EndCountdown();
    _countdownStarted = true;
    _countdown = StartRoutine(Countdown(_generation));
}

bool TimeAPI::IsCountingDown() const {
    // The flag stays true after a countdown runs out, so the routine itself is asked too.
    return _countdownStarted && engine::World::Get().Routines().IsRunning(_countdown);
}

void TimeAPI::EndCountdown() {
    ++_generation;
    _countdownStarted = false;
    // Stopped from inside its own handlers, the routine still runs to its next step, sees the new
    // generation there and ends without touching `remaining`.
    StopRoutine(_countdown);
}

engine::Routine TimeAPI::Countdown(std::uint64_t generation) {
    while (remaining >= 0) {
        if (remaining == 0) {
            engine::Log::Info("TIME IS Up!!");
            OnTimeIsUp.Invoke();
        } else {
            OnTick.Invoke(remaining);
        }
        // A handler may have stopped or restarted the countdown, so `remaining` may now belong to
        // a newer routine.
        if (generation != _generation)
            co_return;
        if (remaining > 0) {
            co_await engine::WaitForSecondsRealtime{1.0f};
            if (generation != _generation)
                co_return;
        }
        // After time-up this takes 0 to -1, which ends the loop.
        --remaining;
    }
}

engine::RoutineHandle TimeAPI::NotifyIn(float seconds, std::function<void()> onComplete) {
    return StartRoutine(Notify(seconds, std::move(onComplete)));
}

void TimeAPI::Stop(engine::RoutineHandle& handle) {
    if (handle)
        StopRoutine(handle);
}

engine::Routine TimeAPI::Notify(float seconds, std::function<void()> onComplete) {
    co_await engine::WaitForSeconds{seconds};
    // Calling an empty std::function would throw.
    if (onComplete)
        onComplete();
}
