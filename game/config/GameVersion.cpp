// Reading and comparing build versions.
#include "game/config/GameVersion.h"

#include <charconv>

namespace {
// Turns dotted version text into a list of integers and back, refusing text at the first part that
// breaks the rules.
constexpr std::size_t kMinParts = 2;
constexpr std::size_t kMaxParts = 4;
} // namespace

std::optional<GameVersion> GameVersion::Parse(std::string_view text) {
    GameVersion version;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        // from_chars alone would accept a leading minus; only digits are a version part.
        if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // A part such as 2147483648 is all digits but does not fit an int, which from_chars
        // reports as an error.
        if (error != std::errc() || end != part.data() + part.size())
            return std::nullopt;
        version._parts.push_back(value);
        if (version._parts.size() > kMaxParts)
            return std::nullopt;
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    if (version._parts.size() < kMinParts)
        return std::nullopt;
    return version;
}

std::string GameVersion::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        if (i > 0)
            text += '.';
        // Parts are written as plain numbers, so leading zeros are lost: "1.05" comes back as
        // "1.5".
        text += std::to_string(_parts[i]);
    }
    return text;
}
