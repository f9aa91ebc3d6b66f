// Build versions as the levels document states them: two to four dot-separated non-negative integers
// (major, minor, then optional build and revision).
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameVersion {
public:
    // Nothing for any other text (a sign, spaces, an empty part, a part beyond 32 bits, one or five parts).
    static std::optional<GameVersion> Parse(std::string_view text);

    const std::vector<int>& Parts() const { return _parts; }
    std::string ToString() const;

    // Part by part from the left; where one version runs out of parts first, the missing part counts as lower
    // than any present one (1.0 < 1.0.0).
    // Written out because older standard libraries have no three-way comparison of vectors.
    friend std::strong_ordering operator<=>(const GameVersion& a, const GameVersion& b) {
        const std::size_t common = a._parts.size() < b._parts.size() ? a._parts.size() : b._parts.size();
        for (std::size_t i = 0; i < common; ++i)
            if (a._parts[i] != b._parts[i])
                return a._parts[i] < b._parts[i] ? std::strong_ordering::less : std::strong_ordering::greater;
        return a._parts.size() <=> b._parts.size();
    }
    friend bool operator==(const GameVersion&, const GameVersion&) = default;

private:
    std::vector<int> _parts;
};
