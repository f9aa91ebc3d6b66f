// Writing and reading the tape of a run's input.
#include "platform/render/InputRecording.h"

#include "platform/base/TextResources.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <sstream>

namespace engine {

namespace {

// Turns a run's input into lines of text and back. While recording, Open registers an observer
// with Input, BeginFrame empties the event list, Input fills it as the frame start applies events,
// and EndFrame writes what the frame took, counting idle frames into shared entries. Reading
// parses the text line by line into frame entries and gives up at the first bad one. Replay walks
// those entries, queueing a frame's events in Input and returning the step the caller must then
// run.
constexpr std::string_view kHeader = "exact-change input recording 1";
// A line of the tape is never longer than this; a longer one is no tape of ours.
constexpr std::size_t kLongestLine = 1 << 16;
// Compared with the sum of the frame counts read so far, not with one entry's count.
constexpr std::int64_t kMostFrames = std::int64_t{1} << 40;
// Also caps the count in one written n entry: 130 idle frames at the same step become n 60, n 60
// and 10 still pending.
constexpr long kFlushFrames = 60;

char TypeLetter(PointerEventType type) {
    return type == PointerEventType::Press ? 'P' : type == PointerEventType::Release ? 'R' : 'M';
}

std::optional<PointerEventType> TypeOf(std::string_view letter) {
    if (letter == "P")
        return PointerEventType::Press;
    if (letter == "R")
        return PointerEventType::Release;
    if (letter == "M")
        return PointerEventType::Move;
    return std::nullopt;
}

// Accepts the next word when the number uses up all of it: 12 passes, 12x does not. Infinity and
// NaN are refused too, so the callers' range checks see ordinary numbers. The value may already be
// overwritten when the result is false.
template <class T>
bool ReadNumber(std::istringstream& in, T& value) {
    std::string word;
    if (!(in >> word))
        return false;
    if constexpr (std::is_floating_point_v<T>) {
        char* end = nullptr;
        value = static_cast<T>(std::strtod(word.c_str(), &end));
        return end == word.c_str() + word.size() && std::isfinite(value);
    } else {
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        return error == std::errc() && end == word.data() + word.size();
    }
}

} // namespace

// Counts frames, not entries: n 120 followed by one e gives 121.
long InputRecording::FrameCount() const {
    long count = 0;
    for (const Frames& entry : frames)
        count += entry.count;
    return count;
}

std::optional<InputRecording> InputRecording::ReadFile(const std::string& path, std::string& error) {
    const auto text = ReadTextFile(path);
    if (!text) {
        error = "cannot be read";
        return std::nullopt;
    }
    InputRecording recording;
    std::istringstream lines(*text);
    std::string line;
    int number = 0;
    auto fail = [&](std::string_view why) {
        error = fmt::format("line {}: {}", number, why);
        return std::nullopt;
    };
    if (!std::getline(lines, line) || line != kHeader) {
        error = "is not a recording of this game";
        return std::nullopt;
    }
    ++number;
    // Minus one means no d line has been read yet; accepted steps are at least 0, so the two
    // cannot be confused.
    float seconds = -1;
    std::int64_t total = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.size() > kLongestLine)
            return fail("too long");
        std::istringstream in(line);
        std::string kind;
        // Blank lines are skipped after being counted, which keeps the line numbers in error
        // messages right.
        if (!(in >> kind))
            continue;
        if (kind == "seed") {
            std::string word;
            in >> word;
            std::uint32_t seed = 0;
            // A missing word or "none" makes from_chars report an error, so "none" is tested
            // before the result is. The upper bound comes from the 32-bit type: 4294967296 fails
            // as out of range.
            const auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), seed);
            if (word == "none")
                recording.seed.reset();
            else if (problem == std::errc() && end == word.data() + word.size())
                recording.seed = seed;
            else
                return fail("a seed is a whole number from 0 to 4294967295, or none");
        } else if (kind == "clock") {
            std::int64_t clock = 0;
            if (!ReadNumber(in, clock))
                return fail("a clock is Unix seconds");
            recording.clock = clock;
        } else if (kind == "d") {
            if (!ReadNumber(in, seconds) || seconds < 0 || seconds > 1)
                return fail("a frame steps 0 to 1 seconds");
        } else if (kind == "n" || kind == "e") {
            if (seconds < 0)
                return fail("frames before their step time (d)");
            Frames entry;
            entry.seconds = seconds;
            // An e entry keeps the default count of 1, which ties its events to a single frame.
            if (kind == "n" && (!ReadNumber(in, entry.count) || entry.count < 1))
                return fail("n needs a count of frames");
            if (kind == "e") {
                std::string letter;
                while (in >> letter) {
                    const auto type = TypeOf(letter);
                    PointerEvent event;
                    if (!type || !ReadNumber(in, event.position.x) || !ReadNumber(in, event.position.y))
                        return fail("events are P, M or R with a screen point");
                    event.type = *type;
                    entry.events.push_back(event);
                }
            }
            total += entry.count;
            if (total > kMostFrames)
                return fail("more frames than any run");
            recording.frames.push_back(std::move(entry));
        } else {
            return fail(fmt::format("unknown entry \"{}\"", kind));
        }
    }
    return recording;
}

// [SECTION] Recording

bool InputRecorder::Open(const std::string& path, std::optional<std::uint32_t> seed,
                         std::optional<std::int64_t> clock, std::string& error) {
    Close();
    _file = std::fopen(path.c_str(), "w");
    if (!_file) {
        error = "cannot be written";
        return false;
    }
    _path = path;
    std::fprintf(_file, "%s\nseed %s\n", kHeader.data(), seed ? std::to_string(*seed).c_str() : "none");
    if (clock)
        std::fprintf(_file, "clock %lld\n", static_cast<long long>(*clock));
    // The callback holds this recorder's address, so the recorder must not move until Close
    // removes it.
    Input::SetAppliedEventObserver([this](const PointerEvent& event) { _events.push_back(event); });
    return true;
}

// Must run before Input applies the frame's events; clearing the list afterwards would lose them.
void InputRecorder::BeginFrame(float seconds) {
    _frameSeconds = seconds;
    _events.clear();
}

void InputRecorder::FlushEmpty() {
    if (_emptyFrames > 0)
        std::fprintf(_file, "n %ld\n", _emptyFrames);
    _emptyFrames = 0;
}

void InputRecorder::EndFrame() {
    if (!_file)
        return;
    // Pending idle frames were stepped by the old time, so they are written before the new d line.
    // As _seconds starts at -1, a first step of 0 or more puts a d line ahead of the first frame.
    if (_frameSeconds != _seconds) {
        FlushEmpty();
        // Nine significant digits give every float back exactly.
        std::fprintf(_file, "d %.9g\n", static_cast<double>(_frameSeconds));
        _seconds = _frameSeconds;
    }
    // What is written reaches the file at once, so a run that dies leaves its tape up to the last second.
    if (_events.empty()) {
        if (++_emptyFrames >= kFlushFrames) {
            FlushEmpty();
            std::fflush(_file);
        }
        return;
    }
    // The idle frames came before this one and must precede it on the tape.
    FlushEmpty();
    std::string line = "e";
    for (const PointerEvent& event : _events)
        line += fmt::format(" {} {:.9g} {:.9g}", TypeLetter(event.type), event.position.x, event.position.y);
    std::fprintf(_file, "%s\n", line.c_str());
    std::fflush(_file);
    _events.clear();
}

void InputRecorder::Close() {
    if (!_file)
        return;
    // Idle frames below the flush limit exist just in memory until now.
    FlushEmpty();
    std::fclose(_file);
    // Null marks the recorder as closed, so another Close, the destructor's included, returns at
    // once.
    _file = nullptr;
    Input::SetAppliedEventObserver({});
}

InputRecorder::~InputRecorder() {
    Close();
}

// [SECTION] Replay

InputReplay::InputReplay(InputRecording recording) : _recording(std::move(recording)) {}

// Call before the frame starts, so that the events are queued when Input applies them. For an
// entry with a count of 3, _repeat goes 1, 2, then back to 0 as _entry moves on. Entries read from
// a file repeat when they hold no events, so nothing is injected twice.
std::optional<float> InputReplay::NextFrame() {
    if (_entry >= _recording.frames.size())
        return std::nullopt;
    const InputRecording::Frames& entry = _recording.frames[_entry];
    for (const PointerEvent& event : entry.events)
        Input::Inject(event);
    if (++_repeat >= entry.count) {
        _repeat = 0;
        ++_entry;
    }
    ++_played;
    return entry.seconds;
}

} // namespace engine
