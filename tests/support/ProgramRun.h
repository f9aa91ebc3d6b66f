// Runs the real exact-change binary as a child process and collects its exit code and output.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
    int exitCode = -1;
    std::string out; // standard output
    std::string err; // standard error
};

// Runs the binary built with this test suite with `args` (no shell is involved).
ProgramResult RunProgram(const std::vector<std::string>& args);

} // namespace testing_support
