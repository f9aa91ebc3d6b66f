// AnalyticsService: records of the game's reports, their JSON lines, and the file and memory services.
//
// [SECTION] Parameters and records
// [SECTION] JSON lines
// [SECTION] The service
// [SECTION] File service
#include "platform/services/AnalyticsService.h"

#include "platform/base/Log.h"
#include "platform/engine/Time.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace engine {

// [SECTION] Parameters and records

AnalyticsParams& AnalyticsParams::Set(std::string_view key, std::int32_t value) {
    return Put(key, value);
}

AnalyticsParams& AnalyticsParams::Set(std::string_view key, std::string_view value) {
    // Copies the text, so the caller's view need not outlive the call.
    return Put(key, std::string(value));
}

// A linear search keeps the order of first setting: source, level, then source again leaves source
// first with its new value.
AnalyticsParams& AnalyticsParams::Put(std::string_view key, Value value) {
    for (Entry& entry : _entries)
        if (entry.key == key) {
            entry.value = std::move(value);
            return *this;
        }
    _entries.push_back({std::string(key), std::move(value)});
    return *this;
}

// The pointer leads into _entries, so a later Set that adds a key can invalidate it.
const AnalyticsParams::Value* AnalyticsParams::Find(std::string_view key) const {
    for (const Entry& entry : _entries)
        if (entry.key == key)
            return &entry.value;
    return nullptr;
}

namespace {

// Indexed by the numeric value of AnalyticsKind, so the order must match the enum: Transaction is
// 4 and finds "transaction". Writing and parsing both use this table; a new kind needs its name at
// the same position.
constexpr std::string_view kKindNames[] = {"level_started", "level_completed", "level_failed",
                                           "event",         "transaction",     "attribution"};

} // namespace

std::string_view AnalyticsKindName(AnalyticsKind kind) {
    return kKindNames[static_cast<int>(kind)];
}

// [SECTION] JSON lines

namespace {

// Ordered, so that a line lists its fields and parameters in the order they were given.
using Line = nlohmann::ordered_json;

std::optional<AnalyticsKind> KindFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kKindNames); ++i)
        if (kKindNames[i] == name)
            return static_cast<AnalyticsKind>(i);
    return std::nullopt;
}

} // namespace

std::string ToJsonLine(const AnalyticsRecord& record) {
    // Starts as JSON null and becomes an object with the first field. The order of the assignments
    // below is the order in the line.
    Line line;
    line["kind"] = AnalyticsKindName(record.kind);
    switch (record.kind) {
    case AnalyticsKind::Attribution:
        line["token"] = record.name;
        break;
    case AnalyticsKind::Transaction:
        line["type"] = record.name;
        line["level"] = record.level;
        line["amount"] = record.amount;
        line["final_amount"] = record.finalAmount;
        line["source"] = record.source;
        break;
    // Shared by the three level kinds and Event; only Event carries a name.
    default:
        if (record.kind == AnalyticsKind::Event)
            line["name"] = record.name;
        line["level"] = record.level;
        if (!record.parameters.Empty()) {
            Line parameters = Line::object();
            // The visit writes whichever alternative the value holds, so integers become JSON
            // numbers and texts become strings.
            for (const auto& [key, value] : record.parameters.Entries())
                std::visit([&, &k = key](const auto& v) { parameters[k] = v; }, value);
            line["parameters"] = std::move(parameters);
        }
        break;
    }
    line["timestamp"] = record.timestamp;
    // Texts come from the game and from settings; a stray invalid byte is replaced rather than thrown on.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<AnalyticsRecord> ParseJsonLine(std::string_view text) {
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // fails the next test.
    Line line = Line::parse(text, nullptr, false);
    if (!line.is_object() || !line.contains("kind") || !line["kind"].is_string())
        return std::nullopt;
    auto kind = KindFromName(line["kind"].get<std::string>());
    if (!kind)
        return std::nullopt;
    AnalyticsRecord record;
    record.kind = *kind;
    // Beyond kind, no field is required: a missing one, or one of the wrong type, reads as empty
    // text here and as 0 in integer_of. A level given as the text "4" becomes 0.
    auto text_of = [&](const char* field) {
        auto it = line.find(field);
        return it != line.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto integer_of = [&](const char* field) -> std::int64_t {
        auto it = line.find(field);
        return it != line.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
    };
    // Mirrors the field names ToJsonLine chooses by kind. Level kinds have no "name" in their
    // lines, so theirs comes out empty.
    record.name = text_of(*kind == AnalyticsKind::Attribution   ? "token"
                          : *kind == AnalyticsKind::Transaction ? "type"
                                                                : "name");
    record.level = static_cast<int>(integer_of("level"));
    record.amount = integer_of("amount");
    record.finalAmount = integer_of("final_amount");
    record.source = text_of("source");
    record.timestamp = integer_of("timestamp");
    if (auto it = line.find("parameters"); it != line.end() && it->is_object())
        for (const auto& [key, value] : it->items()) {
            // Fractions, booleans, nulls and nested values fit neither alternative of Value and
            // are skipped; the rest of the record still counts.
            if (value.is_string())
                record.parameters.Set(key, value.get<std::string>());
            else if (value.is_number_integer())
                record.parameters.Set(key, value.get<std::int32_t>());
        }
    return record;
}

// [SECTION] The service

namespace {

// Stands in while nothing is open, so Instance always has a service to return and callers need no
// null check.
class DroppingAnalyticsService final : public AnalyticsService {
protected:
    void Keep(AnalyticsRecord) override {}
};

std::unique_ptr<AnalyticsService>& Current() {
    static std::unique_ptr<AnalyticsService> service = std::make_unique<DroppingAnalyticsService>();
    return service;
}

bool g_enabled = true;

// Flushes the old service while it is still whole, then destroys it by the assignment. When the
// same path is opened again, the old lines are therefore tried before any new ones.
void Replace(std::unique_ptr<AnalyticsService> next) {
    auto& current = Current();
    current->Flush();
    current = std::move(next);
}

// Wall-clock time for the records; the flush interval runs on Time::RealTime instead.
std::int64_t UnixMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

AnalyticsService& AnalyticsService::Instance() {
    // The reference holds only until the next Open, OpenInMemory or Close.
    return *Current();
}

void AnalyticsService::Open(const std::string& path) {
    Replace(std::make_unique<FileAnalyticsService>(path));
}

MemoryAnalyticsService& AnalyticsService::OpenInMemory() {
    auto service = std::make_unique<MemoryAnalyticsService>();
    // Taken before the move, which changes the owner but not the object's address. It stays valid
    // until the service is replaced.
    MemoryAnalyticsService& memory = *service;
    Replace(std::move(service));
    return memory;
}

void AnalyticsService::Close() {
    Replace(std::make_unique<DroppingAnalyticsService>());
}

void AnalyticsService::SetEnabled(bool enabled) {
    // Only Record reads this, so lines buffered before switching off are still written by later
    // flushes.
    g_enabled = enabled;
}

bool AnalyticsService::IsEnabled() {
    return g_enabled;
}

void AnalyticsService::LevelStarted(int level, AnalyticsParams parameters) {
    // Fields not named here keep the defaults of AnalyticsRecord: no name, zero amounts, no
    // source.
    Record({.kind = AnalyticsKind::LevelStarted, .level = level, .parameters = std::move(parameters)});
}

void AnalyticsService::LevelCompleted(int level, AnalyticsParams parameters) {
    Record({.kind = AnalyticsKind::LevelCompleted, .level = level, .parameters = std::move(parameters)});
}

void AnalyticsService::LevelFailed(int level, AnalyticsParams parameters) {
    Record({.kind = AnalyticsKind::LevelFailed, .level = level, .parameters = std::move(parameters)});
}

void AnalyticsService::Event(std::string_view name, int level, AnalyticsParams parameters) {
    Record({.kind = AnalyticsKind::Event,
            .name = std::string(name),
            .level = level,
            .parameters = std::move(parameters)});
}

void AnalyticsService::Transaction(std::string_view type, int level, std::int64_t amount,
                                   std::int64_t finalAmount, std::string_view source) {
    Record({.kind = AnalyticsKind::Transaction,
            .name = std::string(type),
            .level = level,
            .amount = amount,
            .finalAmount = finalAmount,
            .source = std::string(source)});
}

// The game's five operations all pass through here, so the switch and the time stamp apply to each
// of them. A timestamp the caller filled in is overwritten.
void AnalyticsService::Record(AnalyticsRecord record) {
    if (!g_enabled)
        return;
    record.timestamp = UnixMilliseconds();
    Keep(std::move(record));
}

// [SECTION] File service

namespace {
// A file that cannot be written keeps at most this many lines waiting, so a full disk costs no memory.
constexpr std::size_t kMaxPendingLines = 10000;
// Seconds of Time::RealTime, counted from the oldest waiting line.
constexpr double kFlushInterval = 1.0;
} // namespace

FileAnalyticsService::FileAnalyticsService(std::string path) : _path(std::move(path)) {}

FileAnalyticsService::~FileAnalyticsService() {
    // The last try: lines that still cannot be written are lost with the buffer.
    Flush();
}

// Notes the time only when the buffer was empty, since the interval counts from the oldest line.
// The record is turned into text at once, so a flush only has to write strings.
void FileAnalyticsService::Keep(AnalyticsRecord record) {
    if (_pending.empty())
        _oldestPendingAt = Time::RealTime();
    // When the buffer is full the oldest line makes room for the newest, so the count stays at the
    // limit.
    if (_pending.size() >= kMaxPendingLines)
        _pending.erase(_pending.begin());
    _pending.push_back(ToJsonLine(record));
    // Without the check at frame end, a line followed by no further event would wait for an
    // explicit Flush.
    _frameEnd.Ensure([this] { FlushIfDue(); });
    FlushIfDue();
}

// A line that arrived at 10.0 stays buffered at 10.6 and is written by the first check at 11.0 or
// later.
void FileAnalyticsService::FlushIfDue() {
    if (_pending.empty())
        return;
    const double now = Time::RealTime();
    // A clock that went back (a fresh world) counts as due.
    if (now - _oldestPendingAt >= kFlushInterval || now < _oldestPendingAt)
        Flush();
}

void FileAnalyticsService::Flush() {
    if (_pending.empty())
        return;
    std::size_t written = 0;
    // Opened for each flush and closed again. Append mode creates a missing file and keeps earlier
    // lines; binary mode leaves the newline as it is. If opening fails, written stays 0 and every
    // line is kept.
    if (std::FILE* file = std::fopen(_path.c_str(), "ab")) {
        for (const std::string& line : _pending) {
            // Stops at the first failure to keep the order: if the fourth of five lines fails,
            // written is 3 and the last two wait.
            if (std::fwrite(line.data(), 1, line.size(), file) != line.size() ||
                std::fputc('\n', file) == EOF)
                break;
            ++written;
        }
        // Output is buffered by the C library, so a full disk may show only on closing. No line
        // then counts as written and all are tried again, which can repeat some in the file but
        // drops none.
        if (std::fclose(file) != 0)
            written = 0;
    }
    // Lines that reached the file leave the buffer; the rest wait for the next try.
    _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(written));
    // Warns once per run of failures; the flag is cleared again when a flush empties the buffer.
    if (!_pending.empty()) {
        if (!_warnedUnwritable)
            Log::Warning("Analytics could not be written to {}; events are kept until it can", _path);
        _warnedUnwritable = true;
        // Restarts the interval, so the next try from FlushIfDue comes a second later and not on
        // every frame.
        _oldestPendingAt = Time::RealTime();
        return;
    }
    _warnedUnwritable = false;
}

} // namespace engine
