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
// as absent. Numbers given as text are not converted. Writing emits every field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

namespace json_detail {
template <class T>
concept Record = requires(T& t, struct Reader& r) { t.MapFields(r); };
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
} // namespace json_detail

// Reads one value by the rules above; `out` keeps its zero value when the JSON has another type.
template <class T>
void ReadJsonValue(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out = j.is_boolean() ? j.get<bool>() : false;
    } else if constexpr (std::is_arithmetic_v<T>) {
        out = j.is_number() ? j.get<T>() : T{};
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

// Parses text; on failure returns nothing and, when `error` is given, the parser's message with its position.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

} // namespace engine
