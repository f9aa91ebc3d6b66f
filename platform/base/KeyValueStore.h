// KeyValueStore: the engine's persistent store of integers, floats and strings under text keys, in SQLite.
//
// Contracts:
// - Reads and writes are immediate in memory; writes reach the file at the end of the frame (World frame-end
//   hook) or on Save(). A process killed at any moment loses no write older than one frame, and the file is
//   never left corrupt (SQLite's journal does that).
// - A key has one type: setting a key under another type replaces it.
// - A file that cannot be opened or read is moved aside (renamed, never deleted) and the game starts with an
//   empty store; the log names where it went.
// - A read under another type than the key holds answers the default (GetInt of a string key, say).
// - Instance() before any Open() is an in-memory store; so is the store after Close(), and the store when its
//   file can be neither used nor moved aside (a lock held elsewhere, a failing disk: the file is left alone).
// - One game thread: no locking.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class KeyValueStore {
public:
    using Value = std::variant<std::int64_t, double, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    // The game's store (opened by the program at start-up, in the data directory).
    static KeyValueStore& Instance();
    // Opens (creating) the store file; a broken file is moved aside first. Replaces the current instance's
    // backing file after saving what it held; the instance then holds the file's values. References to
    // Instance() stay valid across Open, OpenInMemory and Close.
    static void Open(const std::string& path);
    // Reads the store file at `path` only to look at it: it is not created, converted, moved or written,
    // however broken it is (SQLite may add its empty journal files beside a file that uses them). Its
    // entries sorted by key, or nothing (with why in `failure`) when it is missing or cannot be read.
    static std::optional<std::vector<Entry>> ReadFile(const std::string& path, std::string& failure);
    // An in-memory store with no file (tests of game logic that don't care about durability).
    static void OpenInMemory();
    // Saves, closes the file and leaves an empty in-memory store.
    static void Close();

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Writes every pending change to the file now, in one transaction. When the write fails the changes
    // stay pending for the next Save (the failure is logged once, not every frame). True when something
    // was written to the file.
    bool Save();
    // Every key with its value, sorted by key.
    std::vector<Entry> Entries() const;
    // Where the store lives; empty for an in-memory store.
    const std::string& Path() const;

    struct Impl;
    explicit KeyValueStore(std::unique_ptr<Impl> impl);
    ~KeyValueStore();

private:
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
