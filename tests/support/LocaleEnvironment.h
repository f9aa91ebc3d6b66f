// Clears the locale variables (LC_ALL, LC_MESSAGES, LANG) for one test and puts them back afterwards.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class LocaleEnvironment {
public:
    LocaleEnvironment();
    ~LocaleEnvironment();
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

    // Sets one of the variables for the rest of the test.
    void Set(const char* variable, const char* value);

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

} // namespace testing_support
