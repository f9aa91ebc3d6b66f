// JSON records filled by field name, on top of nlohmann-json.
//
// A record lists its fields once, in a MapFields member template:
//
//     struct KeyConfig {
//         int Day = 0;
//         float Value = 0;
//         template <class M> void MapFields(M& m) { m("Day", Day); m("Value", Value); }
//     };
//
// Reading rules: names are exact and case-sensitive; unknown fields are ignored; a missing or mistyped
// number reads as 0, boolean as false, string as empty, array as empty, nested record (std::optional<T>)
// as absent; a plain nested record field reads as a record of zero values. Numbers given as text are not
// converted; a number that does not fit the field's type reads as 0, a fraction read into an integer is
// truncated. Enumerations read and write their underlying number. Writing emits every field (an absent
// optional record as null).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

using Json = nlohmann::json;

namespace json_detail {
template <class T>
concept Record = requires(T& t, struct Reader& r) {
    t.MapFields(r);
};
} // namespace json_detail

template <class T>
void ReadJsonValue(const Json& j, T& out);

namespace json_detail {
struct Reader {
    const Json& object;
    template <class T>
    void operator()(std::string_view name, T& field) const {
        field = T{};
        if (!object.is_object())
            return;
        auto it = object.find(name);
        if (it == object.end())
            return;
        ReadJsonValue(*it, field);
    }
};
struct Writer {
    Json& object;
    template <class T>
    void operator()(std::string_view name, const T& field) const;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// A JSON number as T, or 0 when it is not a number or does not fit T (1e20 in an int, -1 in an unsigned):
// converting an out-of-range value would be undefined. Fractions are truncated towards zero.
template <class T>
T NumberOrZero(const Json& j) {
    using Limits = std::numeric_limits<T>;
    const auto fromInteger = [](auto value) -> T {
        if constexpr (std::is_integral_v<T>)
            return std::in_range<T>(value) ? static_cast<T>(value) : T{};
        else
            return static_cast<T>(value);
    };
    if (j.is_number_unsigned())
        return fromInteger(j.get<std::uint64_t>());
    if (j.is_number_integer())
        return fromInteger(j.get<std::int64_t>());
    if (j.is_number_float()) {
        const double value = j.get<double>();
        if (!std::isfinite(value))
            return T{};
        if constexpr (std::is_integral_v<T>) {
            // Compared as doubles after truncation; max() + 1 is a power of two and exact.
            const double truncated = std::trunc(value);
            const double upperBound = static_cast<double>(Limits::max() / 2 + 1) * 2.0;
            return truncated >= static_cast<double>(Limits::min()) && truncated < upperBound
                       ? static_cast<T>(truncated)
                       : T{};
        } else {
            return std::abs(value) <= static_cast<double>(Limits::max()) ? static_cast<T>(value) : T{};
        }
    }
    return T{};
}
} // namespace json_detail

// Reads one value by the rules above; `out` keeps its zero value when the JSON has another type.
template <class T>
void ReadJsonValue(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out = j.is_boolean() ? j.get<bool>() : false;
    } else if constexpr (std::is_arithmetic_v<T>) {
        out = json_detail::NumberOrZero<T>(j);
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(json_detail::NumberOrZero<std::underlying_type_t<T>>(j));
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = j.is_string() ? j.get<std::string>() : std::string{};
    } else if constexpr (json_detail::IsVector<T>::value) {
        out.clear();
        if (j.is_array())
            for (const Json& element : j) {
                typename T::value_type value{};
                ReadJsonValue(element, value);
                out.push_back(std::move(value));
            }
    } else if constexpr (json_detail::IsOptional<T>::value) {
        out.reset();
        if (j.is_object()) {
            typename T::value_type value{};
            ReadJsonValue(j, value);
            out = std::move(value);
        }
    } else if constexpr (std::is_same_v<T, Json>) {
        out = j;
    } else {
        // A record: fill every field (a non-object leaves every field at its zero value).
        json_detail::Reader reader{j};
        out.MapFields(reader);
    }
}

template <class T>
T FromJson(const Json& j) {
    T value{};
    ReadJsonValue(j, value);
    return value;
}

template <class T>
Json ToJson(const T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, Json>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (json_detail::IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value)
            array.push_back(ToJson(element));
        return array;
    } else if constexpr (json_detail::IsOptional<T>::value) {
        return value ? ToJson(*value) : Json(nullptr);
    } else {
        Json object = Json::object();
        json_detail::Writer writer{object};
        const_cast<T&>(value).MapFields(writer);
        return object;
    }
}

template <class T>
void json_detail::Writer::operator()(std::string_view name, const T& field) const {
    object[std::string(name)] = ToJson(field);
}

// Parses text; on failure returns nothing and, when `error` is given, the parser's message with its byte
// position. Documents nested deeper than kMaxJsonDepth are refused (they arrive from outside, and every
// walk over a document, its printing included, recurses once per level).
inline constexpr int kMaxJsonDepth = 256;
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

} // namespace engine
