// RemoteConfigStore: values by key from a JSON object file and command-line overrides, with typed reads.
#include "platform/base/RemoteConfigStore.h"

#include "platform/base/Json.h"
#include "platform/base/TextResources.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

namespace engine {

namespace {

std::string_view TrimSpaces(std::string_view text) {
    constexpr std::string_view kSpaces = " \t\r\n";
    const auto first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kSpaces);
    return text.substr(first, last - first + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// en-US number text: optional sign, digits with an optional '.' and fraction (at least one digit in all),
// optional exponent. No grouping, no "Infinity" or "NaN", no hexadecimal.
bool IsEnUsNumber(std::string_view text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t mantissaDigits = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == text.size();
}

// The value under `key` without surrounding spaces, or nothing when the key is absent.
std::optional<std::string_view> TrimmedValue(const std::map<std::string, std::string, std::less<>>& values,
                                             std::string_view key) {
    const auto it = values.find(key);
    if (it == values.end())
        return std::nullopt;
    return TrimSpaces(it->second);
}

} // namespace

RemoteConfigStore& RemoteConfigStore::Instance() {
    static RemoteConfigStore store;
    return store;
}

bool RemoteConfigStore::LoadFile(const std::string& path, std::string* error) {
    const auto fail = [&](std::string message) {
        if (error)
            *error = std::move(message);
        return false;
    };
    const auto text = ReadTextFile(path);
    if (!text)
        return fail("the file cannot be read");
    return LoadText(*text, error);
}

bool RemoteConfigStore::LoadText(std::string_view text, std::string* error) {
    const auto fail = [&](std::string message) {
        if (error)
            *error = std::move(message);
        return false;
    };
    std::string parseError;
    const auto document = ParseJson(text, &parseError);
    if (!document)
        return fail(parseError);
    if (!document->is_object())
        return fail("the document is not a JSON object");

    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [key, value] : document->items()) {
        // A null is no value: the reads answer their defaults, as for a key the service does not have.
        if (value.is_null())
            continue;
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    _values = std::move(values);
    return true;
}

void RemoteConfigStore::Set(std::string key, std::string value) {
    _values[std::move(key)] = std::move(value);
}

void RemoteConfigStore::Remove(std::string_view key) {
    if (auto it = _values.find(key); it != _values.end())
        _values.erase(it);
}

void RemoteConfigStore::Clear() {
    _values.clear();
}

bool RemoteConfigStore::Has(std::string_view key) const {
    return _values.find(key) != _values.end();
}

std::string RemoteConfigStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = _values.find(key);
    return it != _values.end() ? it->second : std::string(defaultValue);
}

int RemoteConfigStore::GetInt(std::string_view key, int defaultValue) const {
    auto text = TrimmedValue(_values, key);
    if (!text || text->empty())
        return defaultValue;
    // from_chars takes a '-' but not a '+'.
    if (text->size() > 1 && text->front() == '+' && (*text)[1] != '-')
        text->remove_prefix(1);
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, status] = std::from_chars(text->data(), end, value);
    return status == std::errc{} && stop == end ? value : defaultValue;
}

bool RemoteConfigStore::GetBool(std::string_view key, bool defaultValue) const {
    const auto text = TrimmedValue(_values, key);
    if (text && (EqualsIgnoringCase(*text, "true") || *text == "1"))
        return true;
    if (text && (EqualsIgnoringCase(*text, "false") || *text == "0"))
        return false;
    return defaultValue;
}

float RemoteConfigStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto text = TrimmedValue(_values, key);
    if (!text || !IsEnUsNumber(*text))
        return defaultValue;
    // The classic locale reads a '.' whatever the player's locale is; a stream (not from_chars) because
    // not every standard library we build with parses floating point with from_chars yet.
    std::istringstream stream{std::string(*text)};
    stream.imbue(std::locale::classic());
    float value = 0;
    stream >> value;
    return !stream.fail() && std::isfinite(value) ? value : defaultValue;
}

} // namespace engine
