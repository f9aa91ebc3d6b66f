// The monkey: random presses, drags, releases and taps anywhere on the screen, on top of the automated
// player, which keeps every level moving. After every frame it checks that no money was made or lost (the
// drawer and what is held outside it equal the level's start, plus what the game credited, plus the price
// once the customer's payment is in) and that the game is never stuck (a level is left within a bound of
// game time from the start tap). The first violation is printed with its frame and stops the run as failed.
//
// Every random choice comes from engine::Random::SeedFor, so a seeded run (--seed) touches the same way
// twice; what it touched is on the run's tape (--record).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct MonkeyOptions {
    // Stop once this many levels are finished (as --levels does for the automated player).
    std::optional<int> levels;
    // Where the violation and the summary go; standard error and standard output when empty.
    std::function<void(std::string_view line)> print;
};

class Monkey {
public:
    // A sale that lasts longer than this (in game seconds from the start tap) is stuck.
    static constexpr double StuckSeconds = 900;
    // The share of idle frames in which the monkey touches.
    static constexpr float TouchChance = 0.3f;

    // Starts the automated player and the monkey for every level scene from now on.
    static void Enable(MonkeyOptions options);
    // Prints the summary ("monkey: 1200 touches, 5 levels, 20000 frames, no violation") once and stops.
    static void Disable();
    static bool Failed();
    static long Touches();
    // The first violation, empty while none.
    static const std::string& Violation();
};
