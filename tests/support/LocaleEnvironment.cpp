// Saving and restoring the locale variables around a test.
#include "tests/support/LocaleEnvironment.h"

#include <cstdlib>

namespace testing_support {

// Each variable is recorded before it is unset, and the destructor replays that record. Set
// records nothing, so only the three names listed here are restored.
LocaleEnvironment::LocaleEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty optional marks a variable that was unset, which differs from one set to an
        // empty string.
        _saved.emplace_back(variable, value ? std::optional<std::string>(value) : std::nullopt);
        unsetenv(variable);
    }
}

LocaleEnvironment::~LocaleEnvironment() {
    for (const auto& [variable, value] : _saved) {
        if (value)
            setenv(variable.c_str(), value->c_str(), 1);
        else
            unsetenv(variable.c_str());
    }
}

void LocaleEnvironment::Set(const char* variable, const char* value) {
    setenv(variable, value, 1);
}

} // namespace testing_support
