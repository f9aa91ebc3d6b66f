// What every fuzz target shares: a quiet engine (no log on stderr, an in-memory store, the shipped assets),
// a private temporary folder, and the check that stops a run when the game breaks one of its promises.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Once per process: the log goes nowhere, the store is in memory, the texts come from the shipped assets.
void SetUpOnce();
// A folder of this process for files the target writes.
const std::string& Scratch();
// Writes the file plainly (no flush to the disk: the fuzzer writes thousands a second).
void WriteFile(const std::string& path, std::string_view text);
// The input as text.
std::string_view Text(const std::uint8_t* data, std::size_t size);
// Stops the run (a finding) with `what` when `holds` is false.
void Expect(bool holds, const char* what);

} // namespace fuzz
