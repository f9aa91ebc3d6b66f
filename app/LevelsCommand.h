// `exact-change levels validate FILE`: checks a levels document before it ships or goes remote.
#pragma once

#include <string>
#include <vector>

namespace app {

// `args` are the words after "levels". Prints one line per problem and a summary; returns 0 for a clean
// document, 1 when problems were found, 2 when the file cannot be read or parsed (or the words are wrong).
int RunLevelsCommand(const std::vector<std::string>& args);

} // namespace app
