// RemoteConfigStore: the stand-in for the publisher's remote configuration service. String values by key,
// read at start from a JSON object file and overridden per key from the command line.
//
// The typed reads answer the default when the key is absent or its value cannot be read as that type
// (integers: optional sign and digits; booleans: true/false in any case, or 1/0; floats: en-US numbers, with
// no grouping and nothing beyond the float range). Spaces around a value are ignored.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class RemoteConfigStore {
public:
    static RemoteConfigStore& Instance();

    // Replaces the values with those of a JSON object file. Strings are taken as they are; numbers and
    // booleans as their JSON text; objects and arrays as their JSON text; a null is no value. Returns false
    // with `error` set when the file cannot be read or is not a JSON object (the values are then unchanged).
    bool LoadFile(const std::string& path, std::string* error = nullptr);
    // The same from the file's text.
    bool LoadText(std::string_view text, std::string* error = nullptr);
    void Set(std::string key, std::string value);
    void Remove(std::string_view key);
    void Clear();
    bool Has(std::string_view key) const;

    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    int GetInt(std::string_view key, int defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;

    const std::map<std::string, std::string, std::less<>>& Values() const { return _values; }

private:
    std::map<std::string, std::string, std::less<>> _values;
};

} // namespace engine
