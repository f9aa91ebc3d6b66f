// JSON parsing with the parser's own message and position on failure.
#include "platform/base/Json.h"

#include <fmt/format.h>

namespace engine {

namespace {

// The byte offset where nesting first goes past kMaxJsonDepth, or nothing. Brackets inside strings do not
// count; anything malformed is left for the parser to report.
std::optional<std::size_t> FindTooDeepNesting(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth)
                return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without the bracketed id.
std::string WithoutExceptionId(std::string_view message) {
    if (!message.empty() && message.front() == '[') {
        const auto close = message.find("] ");
        if (close != std::string_view::npos)
            message.remove_prefix(close + 2);
    }
    return std::string(message);
}

} // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    if (const auto offset = FindTooDeepNesting(text)) {
        if (error)
            *error = fmt::format("nesting deeper than {} levels (byte {})", kMaxJsonDepth, *offset + 1);
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& failure) {
        if (error)
            *error = fmt::format("{} (byte {})", WithoutExceptionId(failure.what()), failure.byte);
        return std::nullopt;
    } catch (const Json::exception& failure) {
        if (error)
            *error = WithoutExceptionId(failure.what());
        return std::nullopt;
    }
}

} // namespace engine
