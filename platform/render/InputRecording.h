// A run's input on tape: the time each frame stepped and the pointer events the frame took. Recording
// listens to what Input applies at each frame start, whatever sent it (the mouse, a touch screen, the
// automated player, the monkey); a replay feeds the same events through the same queue and steps every
// frame by its recorded time, so a run started from the same saved game with the same seed plays again
// exactly.
//
// The file is text: a header line, "seed N" (or "seed none"), "clock N" (the calendar's Unix seconds at the
// start; the clock then runs with the game clock), then one entry per frame or run of frames:
//     d 0.0166666675        every following frame steps this many seconds
//     n 120                 120 frames in which no event was applied
//     e P 270 480 M 275 470 one frame that applied these events (Press, Move, Release at screen points)
#pragma once

#include "platform/render/Input.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class InputRecording {
public:
    struct Frames {
        float seconds = 0;
        long count = 1;                   // frames alike (only frames without events repeat)
        std::vector<PointerEvent> events; // applied at the start of the (single) frame
    };

    std::optional<std::uint32_t> seed;
    std::optional<std::int64_t> clock;
    std::vector<Frames> frames;

    // The whole tape, or nothing with why in `error`.
    static std::optional<InputRecording> ReadFile(const std::string& path, std::string& error);
    long FrameCount() const;
};

// Writes a run to a file as it is played: Begin before each frame's step, End after it.
class InputRecorder {
public:
    // False (with why) when the file cannot be written.
    bool Open(const std::string& path, std::optional<std::uint32_t> seed, std::optional<std::int64_t> clock,
              std::string& error);
    void BeginFrame(float seconds);
    void EndFrame();
    // Writes what is pending and closes the file (also on destruction).
    void Close();
    ~InputRecorder();
    const std::string& Path() const { return _path; }
    bool IsOpen() const { return _file != nullptr; }

private:
    void FlushEmpty();

    std::FILE* _file = nullptr;
    std::string _path;
    float _seconds = -1;
    float _frameSeconds = 0;
    long _emptyFrames = 0;
    std::vector<PointerEvent> _events;
};

// Plays a tape back: each frame's events are put into Input's queue before the frame, and the frame steps by
// its recorded time.
class InputReplay {
public:
    explicit InputReplay(InputRecording recording);
    // The next frame's step after queueing its events; nothing once the tape has ended.
    std::optional<float> NextFrame();
    long FramesPlayed() const { return _played; }

private:
    InputRecording _recording;
    std::size_t _entry = 0;
    long _repeat = 0;
    long _played = 0;
};

} // namespace engine
