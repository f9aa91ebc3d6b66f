// TimeAPI: a scene component that runs whole-second countdowns in real time and delayed calls in game time.
// Both are routines of the component, so they stop when it is disabled or destroyed.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <functional>

class TimeAPI : public engine::Component {
public:
    // Seconds left on the countdown. Callers may set it before ResumeCountdown to change what is left.
    int remaining = 0;

    // Raised with the seconds left, once a second of real time: a countdown of 3 ticks 3, 2 and 1.
    engine::Event<int> OnTick;
    // Raised one second after the tick with 1 (at once for a countdown started at 0).
    engine::Event<> OnTimeIsUp;

    // Starts counting down from `duration` seconds; a countdown already running is replaced.
    void StartCountdown(int duration);
    // Stops the countdown and clears `remaining`; does nothing when no countdown was started.
    void StopCountdown();
    // Stops the countdown and keeps `remaining`.
    void PauseCountdown();
    // Counts down again from `remaining`; the paused value ticks again at once, so the interrupted second
    // starts over.
    void ResumeCountdown();
    bool IsCountingDown() const;

    // Calls `onComplete` once after `seconds` of game time.
    engine::RoutineHandle NotifyIn(float seconds, std::function<void()> onComplete);
    // Stops a delayed call; an empty or finished handle is ignored.
    void Stop(engine::RoutineHandle& handle);

private:
    engine::Routine Countdown(std::uint64_t generation);
    engine::Routine Notify(float seconds, std::function<void()> onComplete);
    void EndCountdown();

    engine::RoutineHandle _countdown;
    bool _countdownStarted = false;
    // Each countdown knows its number; one that is no longer the current one ends at its next step. This
    // keeps a countdown restarted from its own tick or time-up handler from being counted twice.
    std::uint64_t _generation = 0;
};
