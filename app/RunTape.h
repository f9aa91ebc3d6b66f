// What makes a run repeatable and checked: its seed (--seed), its tape of touches and frame times
// (--record, --replay) and the monkey (--monkey). The program prepares it before the first scene, hands it
// the frame loop, and asks it at the end for the exit code.
#pragma once

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "platform/render/InputRecording.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace app {

class RunTape {
public:
    // Where the calendar of a seeded, recorded run starts when --clock does not say: 2025-01-06 08:00 UTC,
    // a Monday morning.
    static constexpr std::int64_t SeededRunCalendarStart = 1736150400;

    // Seeds the run, opens the tape to write or read and starts the monkey. False with one line for the
    // player in `error` when a file cannot be used. A replay takes the seed of its tape unless --seed says
    // otherwise; a monkey that is not told where to record writes "monkey.rec" in the data folder.
    bool Prepare(const Options& options, std::string& error);
    void Attach(FrameLoop& loop);
    // The run's exit code: 1 when the monkey found a violation (its tape is then written), else `exitCode`.
    int Finish(int exitCode);

private:
    bool _monkey = false;
    std::optional<std::uint32_t> _seed;
    std::unique_ptr<engine::InputRecorder> _recorder;
    std::unique_ptr<engine::InputReplay> _replay;
};

} // namespace app
