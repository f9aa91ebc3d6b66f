// The pointer's state machine: queued events applied once per frame, one button change per frame at most.
#include "platform/render/Input.h"

#include "platform/engine/Time.h"
#include "platform/render/FrameHook.h"

#include <algorithm>
#include <deque>

namespace engine {

namespace {

struct Scheduled {
    double due;
    PointerEvent event;
};

struct PointerState {
    bool pressed = false;
    bool held = false;
    bool released = false;
    Vector2 position{};
    std::deque<PointerEvent> queue;
    std::deque<Scheduled> schedule;
    bool quit = false;
    std::function<void()> pump;
    std::function<void(const PointerEvent&)> observer;
    FrameHook hook;
};

PointerState& State() {
    static PointerState state;
    return state;
}

double LastScheduledTime() {
    const auto& schedule = State().schedule;
    return schedule.empty() ? Time::RealTime() : std::max(Time::RealTime(), schedule.back().due);
}

} // namespace

bool Input::PointerPressed() {
    return State().pressed;
}
bool Input::PointerHeld() {
    return State().held;
}
bool Input::PointerReleased() {
    return State().released;
}
Vector2 Input::PointerPosition() {
    return State().position;
}

void Input::Inject(PointerEvent event) {
    Attach();
    State().queue.push_back(event);
}
void Input::InjectPress(Vector2 position) {
    Inject({PointerEventType::Press, position});
}
void Input::InjectMove(Vector2 position) {
    Inject({PointerEventType::Move, position});
}
void Input::InjectRelease(Vector2 position) {
    Inject({PointerEventType::Release, position});
}

void Input::Schedule(PointerEvent event, float delaySeconds) {
    Attach();
    double due = LastScheduledTime() + std::max(delaySeconds, 0.0f);
    State().schedule.push_back({due, event});
}

void Input::ScheduleTap(Vector2 position, float holdSeconds, float delaySeconds) {
    Schedule({PointerEventType::Press, position}, delaySeconds);
    Schedule({PointerEventType::Release, position}, holdSeconds);
}

void Input::ScheduleDrag(Vector2 from, Vector2 to, float seconds, int steps, float delaySeconds) {
    steps = std::max(steps, 1);
    Schedule({PointerEventType::Press, from}, delaySeconds);
    for (int i = 1; i <= steps; ++i)
        Schedule({PointerEventType::Move, Vector2::Lerp(from, to, static_cast<float>(i) / steps)},
                 seconds / static_cast<float>(steps));
    Schedule({PointerEventType::Release, to}, 0);
}

bool Input::IsIdle() {
    return State().queue.empty() && State().schedule.empty();
}
void Input::ClearSchedule() {
    State().schedule.clear();
}
std::size_t Input::PendingCount() {
    return State().queue.size() + State().schedule.size();
}

bool Input::QuitRequested() {
    return State().quit;
}
void Input::RequestQuit() {
    State().quit = true;
}

void Input::SetEventSource(std::function<void()> pump) {
    Attach();
    State().pump = std::move(pump);
}

void Input::SetAppliedEventObserver(std::function<void(const PointerEvent&)> observer) {
    Attach();
    State().observer = std::move(observer);
}

void Input::Attach() {
    State().hook.Attach(FramePhase::Start, [] { BeginFrame(); });
}

void Input::Reset() {
    PointerState& s = State();
    s.pressed = s.held = s.released = false;
    s.position = {};
    s.queue.clear();
    s.schedule.clear();
    s.quit = false;
}

void Input::BeginFrame() {
    PointerState& s = State();
    if (s.pump)
        s.pump();
    // Scheduled events that are due join the queue behind what the devices sent.
    while (!s.schedule.empty() && s.schedule.front().due <= Time::RealTime() + 1e-9) {
        s.queue.push_back(s.schedule.front().event);
        s.schedule.pop_front();
    }

    s.pressed = false;
    s.released = false;
    bool changed = false;
    // The frame in which the button changes sees the pointer where it changed: whatever came after (the
    // finger moving on, the next tap) waits for the next frame. A press is then looked up where the finger
    // went down and a release decided where it came up, however long the frames are.
    while (!s.queue.empty() && !changed) {
        const PointerEvent event = s.queue.front();
        s.queue.pop_front();
        if (event.type != PointerEventType::Move) {
            const bool down = event.type == PointerEventType::Press;
            // A press while held (or a release while up) changes nothing but the position.
            if (down != s.held) {
                changed = true;
                s.held = down;
                (down ? s.pressed : s.released) = true;
            }
        }
        s.position = event.position;
        if (s.observer)
            s.observer(event);
    }
}

} // namespace engine
