// The choices the automated player makes where a player would choose: which button of a panel, whether to
// watch a video, how to play a mode. Read from "--autoplay-choices name=value,name=value"; every name not
// given takes its default, the first value of its list below.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class AutoPlayChoices {
public:
    struct Choice {
        std::string_view name;
        // The first value is the default.
        std::vector<std::string_view> values;
    };

    // Every choice the automated player knows, with its values.
    static const std::vector<Choice>& Known();

    // Reads a list like "claim=video,tips=lose". An empty list keeps every default. On a bad list answers
    // nothing and sets `error` to one line naming the bad part.
    static std::optional<AutoPlayChoices> Parse(std::string_view list, std::string& error);

    // The value chosen for `name` (its default when not given). `name` must be one of Known().
    std::string_view Get(std::string_view name) const;
    bool Is(std::string_view name, std::string_view value) const { return Get(name) == value; }

    // Sets one choice (tests and callers that decide in code); false for an unknown name or value.
    bool Set(std::string_view name, std::string_view value);

private:
    std::vector<std::pair<std::string, std::string>> _chosen;
};
