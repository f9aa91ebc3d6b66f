// AnalyticsService: the stand-in for the publisher's analytics transport. The game hands it level
// lifecycle reports, named events with parameters and currency transactions (fire and forget); the
// attribution milestones travel through it too, as records of their own kind.
//
// Implementations:
// - FileAnalyticsService: one JSON object per line, appended to a file (analytics.jsonl in the data
//   directory). Lines are buffered and reach the file within one second of real time (checked when an
//   event arrives and at the end of every frame) and on Flush, which the program calls on the way out.
// - MemoryAnalyticsService: keeps the records in a list (tests).
// Until the program opens one of them, reports go nowhere.
//
// A line, with its fields in this order (absent fields are left out):
//   {"kind":"event","name":"town_upgrade","level":12,"parameters":{"source":"gems","level":2},
//    "timestamp":1712345678123}
//   {"kind":"transaction","type":"cash","level":4,"amount":12,"final_amount":40,"source":"Claimx1_Tapped",...}
//   {"kind":"attribution","token":"abc123",...}
// kind is one of level_started, level_completed, level_failed, event, transaction, attribution; parameters
// keep the order in which they were set; timestamp is Unix milliseconds of the wall clock.
#pragma once

#include "platform/services/ServiceHook.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The parameters of one event: 32-bit integers or texts under keys, in the order they were set.
class AnalyticsParams {
public:
    using Value = std::variant<std::int32_t, std::string>;
    struct Entry {
        std::string key;
        Value value;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    static AnalyticsParams New() { return {}; }
    // Setting a key again replaces its value where it stands.
    AnalyticsParams& Set(std::string_view key, std::int32_t value);
    AnalyticsParams& Set(std::string_view key, std::string_view value);

    const std::vector<Entry>& Entries() const { return _entries; }
    bool Empty() const { return _entries.empty(); }
    // The value under `key`, or null.
    const Value* Find(std::string_view key) const;

    friend bool operator==(const AnalyticsParams&, const AnalyticsParams&) = default;

private:
    AnalyticsParams& Put(std::string_view key, Value value);
    std::vector<Entry> _entries;
};

enum class AnalyticsKind { LevelStarted, LevelCompleted, LevelFailed, Event, Transaction, Attribution };

// "level_started", "event", "attribution", …
std::string_view AnalyticsKindName(AnalyticsKind kind);

struct AnalyticsRecord {
    AnalyticsKind kind = AnalyticsKind::Event;
    // Event: its name. Transaction: its type. Attribution: the milestone's token. Level kinds: empty.
    std::string name;
    int level = 0;
    AnalyticsParams parameters;
    // Transactions only.
    std::int64_t amount = 0;
    std::int64_t finalAmount = 0;
    std::string source;
    // Unix milliseconds; stamped when the service receives the record.
    std::int64_t timestamp = 0;
};

// The record as one line of JSON (no newline), in the format above.
std::string ToJsonLine(const AnalyticsRecord& record);
// Reads a line written by ToJsonLine; nothing for anything else.
std::optional<AnalyticsRecord> ParseJsonLine(std::string_view line);

class MemoryAnalyticsService;

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // The service the program opened; before that (and after Close) one that drops everything.
    static AnalyticsService& Instance();
    // Reports go to the file at `path` from now on (the previous service is flushed and closed first).
    static void Open(const std::string& path);
    // Reports are kept in memory from now on; the returned service holds them.
    static MemoryAnalyticsService& OpenInMemory();
    // Flushes and closes the current service; reports go nowhere afterwards.
    static void Close();
    // Switched off (--no-analytics), every report is dropped: nothing is kept or written. Independent of
    // which service is open; on by default.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // The publisher's five operations.
    void LevelStarted(int level, AnalyticsParams parameters);
    void LevelCompleted(int level, AnalyticsParams parameters = {});
    void LevelFailed(int level, AnalyticsParams parameters = {});
    void Event(std::string_view name, int level, AnalyticsParams parameters = {});
    void Transaction(std::string_view type, int level, std::int64_t amount, std::int64_t finalAmount,
                     std::string_view source);

    // Stamps the record with the time and keeps it, unless reporting is switched off.
    void Record(AnalyticsRecord record);
    // Writes whatever is buffered.
    virtual void Flush() {}

protected:
    virtual void Keep(AnalyticsRecord record) = 0;
};

class FileAnalyticsService final : public AnalyticsService {
public:
    explicit FileAnalyticsService(std::string path);
    ~FileAnalyticsService() override;

    void Flush() override;
    const std::string& Path() const { return _path; }
    // Lines not yet in the file.
    std::size_t PendingCount() const { return _pending.size(); }

protected:
    void Keep(AnalyticsRecord record) override;

private:
    void FlushIfDue();

    std::string _path;
    std::vector<std::string> _pending;
    // Real time (engine clock) at which the oldest pending line arrived.
    double _oldestPendingAt = 0;
    bool _warnedUnwritable = false;
    ServiceHook _frameEnd{ServiceHook::When::FrameEnd};
};

class MemoryAnalyticsService final : public AnalyticsService {
public:
    const std::vector<AnalyticsRecord>& Records() const { return _records; }
    void Clear() { _records.clear(); }

protected:
    void Keep(AnalyticsRecord record) override { _records.push_back(std::move(record)); }

private:
    std::vector<AnalyticsRecord> _records;
};

} // namespace engine
