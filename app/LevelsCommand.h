// `exact-change levels validate FILE` checks a levels document before it ships or goes remote;
// `exact-change levels report FILE` plays it and shows its economy.
#pragma once

#include <string>
#include <vector>

namespace app {

// `args` are the words after "levels": "validate FILE" or "report FILE ..." (see LevelsReportCommand.h).
// Validating prints one line per problem and a summary; returns 0 for a clean document, 1 when problems
// were found, 2 when the file cannot be read or parsed (or the words are wrong).
int RunLevelsCommand(const std::vector<std::string>& args, const char* argv0 = nullptr);

// The validation of one file, with the same lines and exit codes; the file's text and its number of days
// when it could be read.
int ValidateLevelsFile(const std::string& path, std::string* documentText, int* days);

} // namespace app
