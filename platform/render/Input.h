// Input: the first finger's pointer (pressed this frame, held, released this frame, screen position) and the
// request to quit.
//
// Every source goes through one queue of pointer events: the display backend feeds it from the mouse and
// from touches (first finger only), tests inject into it, and an automated player schedules timed events.
// The queue is applied at the start of each frame, before anything updates, so the state is stable for the
// whole frame. A frame takes at most one press or release, and ends its events there: a tap whose press and
// release arrive within one frame is seen pressed in one frame and released in the next, so every press is
// held for at least a frame, and the position in the frame of a press or release is where it happened (the
// moves that followed it come with the next frame), at any frame rate.
//
//     if (Input::PointerPressed()) {
//         RaycastHit hit;
//         if (Physics::Raycast(camera.ScreenPointToRay(Input::PointerPosition()), 100, slotLayers, hit)) ...
//     }
//
// Positions are screen points (Screen.h: pixels, origin bottom-left).
#pragma once

#include "platform/engine/Math.h"

#include <cstddef>
#include <functional>

namespace engine {

enum class PointerEventType { Press, Move, Release };

struct PointerEvent {
    PointerEventType type = PointerEventType::Move;
    Vector2 position{};
};

class Input {
public:
    // The pointer in the current frame; valid from the frame's start to the next frame's start.
    static bool PointerPressed();  // went down in this frame
    static bool PointerHeld();     // down (also in the frame it went down)
    static bool PointerReleased(); // went up in this frame
    static Vector2 PointerPosition();

    // Queued for the next frame start (tests, and the backend's event pump).
    static void InjectPress(Vector2 position);
    static void InjectMove(Vector2 position);
    static void InjectRelease(Vector2 position);
    static void Inject(PointerEvent event);

    // An automated player's script: events applied at the first frame start at least `delaySeconds` of real
    // time after the previously scheduled event (or after now, when none is pending).
    static void Schedule(PointerEvent event, float delaySeconds);
    // Press, then release `holdSeconds` later, at the same point.
    static void ScheduleTap(Vector2 position, float holdSeconds = 0.1f, float delaySeconds = 0);
    // Press at `from`, move in `steps` even steps to `to` over `seconds`, release there.
    static void ScheduleDrag(Vector2 from, Vector2 to, float seconds, int steps = 10, float delaySeconds = 0);
    // Nothing scheduled or queued is waiting.
    static bool IsIdle();
    static void ClearSchedule();

    // The player asked to quit (window closed, Escape); the frame loop reads it.
    static bool QuitRequested();
    static void RequestQuit();

    // Told of every event the moment a frame start applies it (a recording of the run listens); empty for
    // none.
    static void SetAppliedEventObserver(std::function<void(const PointerEvent&)> observer);

    // Called at every frame start before the queue is applied (the display backend pumps its events here).
    static void SetEventSource(std::function<void()> pump);

    // Makes sure the queue is applied at the running world's frame starts. Injecting, scheduling and opening
    // a display do this; call it after World::Reset when the pointer is only read.
    static void Attach();
    // Everything back to released at (0, 0), queues and quit request cleared (tests).
    static void Reset();

    // Applies due events for the frame about to start; the frame-start hook runs this.
    static void BeginFrame();
    // Events waiting (queued and scheduled).
    static std::size_t PendingCount();
};

} // namespace engine
