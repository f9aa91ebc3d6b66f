// KeyValueStore: an in-memory map of the player's values, written to SQLite in one transaction per Save.
//
// [SECTION] The file: opening, checking, moving a broken one aside
// [SECTION] The store: reads, writes, Save
//
// Durability: the file runs in WAL mode with synchronous=NORMAL. A committed transaction is in the WAL
// before Save returns, so killing the process at any moment afterwards loses nothing, and a kill during
// Save loses only that transaction (SQLite rolls the half-written one back on the next open). Only a power
// cut or an OS crash can lose the last few transactions, never the file's consistency.
#include "platform/base/KeyValueStore.h"

#include "platform/base/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sqlite3.h>
#include <stdlib.h>
#include <system_error>
#include <utility>

namespace engine {

namespace {

// Bumped when the table changes shape; a file with another version is not ours to read.
constexpr int kSchemaVersion = 1;

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const char* sql) {
        _status = sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr);
    }
    Statement(Statement&& other) noexcept
        : _statement(std::exchange(other._statement, nullptr)), _status(other._status) {}
    Statement& operator=(Statement&& other) noexcept {
        std::swap(_statement, other._statement);
        _status = other._status;
        return *this;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(_statement); }

    bool Prepared() const { return _status == SQLITE_OK && _statement; }
    sqlite3_stmt* Get() const { return _statement; }
    // Runs a statement that returns no rows, then readies it for the next use.
    bool Run() {
        const int status = sqlite3_step(_statement);
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
        return status == SQLITE_DONE;
    }
    void BindText(int index, std::string_view text) {
        sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }

private:
    sqlite3_stmt* _statement = nullptr;
    int _status = SQLITE_ERROR;
};

std::string ErrorOf(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

bool Execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A column's text or blob bytes, embedded NULs included.
std::string ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))
                : std::string();
}

// The single text in a statement's first row ("ok", "wal"), or nothing when the statement fails.
std::optional<std::string> QueryText(sqlite3* db, const char* sql) {
    Statement statement(db, sql);
    if (!statement.Prepared() || sqlite3_step(statement.Get()) != SQLITE_ROW)
        return std::nullopt;
    return ColumnText(statement.Get(), 0);
}

std::optional<std::int64_t> QueryInteger(sqlite3* db, const char* sql) {
    Statement statement(db, sql);
    if (!statement.Prepared() || sqlite3_step(statement.Get()) != SQLITE_ROW)
        return std::nullopt;
    return sqlite3_column_int64(statement.Get(), 0);
}

std::string LocalTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

using ValueMap = std::map<std::string, KeyValueStore::Value, std::less<>>;

struct KeyValueStore::Impl {
    ValueMap values;
    // Keys written or deleted since the last Save; a key missing from `values` is a deletion.
    std::set<std::string, std::less<>> pending;
    bool pendingDeleteAll = false;
    // Empty for an in-memory store.
    std::string path;
    sqlite3* db = nullptr;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    // So a failing disk logs once per run of failures, not once per frame.
    bool lastSaveFailed = false;

    ~Impl() {
        upsert = {};
        remove = {};
        removeAll = {};
        sqlite3_close_v2(db);
    }
};

// [SECTION] The file: opening, checking, moving a broken one aside

namespace {

// Why a file could not be used. `broken` means the file itself is unusable (not a database, damaged, not
// ours); anything else (a lock held by another process, a failing disk, no permission) says nothing about
// the file, which is then left where it is.
struct Failure {
    std::string reason;
    bool broken = false;
};

Failure FailureOf(sqlite3* db) {
    const int code = db ? sqlite3_errcode(db) & 0xff : SQLITE_NOMEM;
    return {ErrorOf(db), code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT};
}

Failure Broken(std::string reason) {
    return {std::move(reason), true};
}

// Whether the file is missing, empty or starts as every SQLite database does. Checked before SQLite sees
// the file: given a foreign file with journals beside it, SQLite would delete or replay those journals.
bool MayBeDatabase(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return true; // missing (created below), or unreadable (SQLite reports why)
    constexpr std::string_view kMagic("SQLite format 3\0", 16);
    char header[16] = {};
    const std::size_t count = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    return count == 0 || std::string_view(header, count) == kMagic;
}

// Reads every entry of the store's table into `values`; false when the read fails part-way.
bool ReadEntries(sqlite3* db, ValueMap& values) {
    Statement read(db, "SELECT key, value FROM entries");
    if (!read.Prepared())
        return false;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(read.Get())) == SQLITE_ROW) {
        sqlite3_stmt* row = read.Get();
        std::string key = ColumnText(row, 0);
        switch (sqlite3_column_type(row, 1)) {
        case SQLITE_INTEGER:
            values.emplace(std::move(key), sqlite3_column_int64(row, 1));
            break;
        case SQLITE_FLOAT:
            values.emplace(std::move(key), sqlite3_column_double(row, 1));
            break;
        case SQLITE_TEXT:
            values.emplace(std::move(key), ColumnText(row, 1));
            break;
        default:
            // Nothing of ours writes a NULL or a blob; such a row was put there by hand.
            Log::Warning("Store entry \"{}\" has no value the store can read; it is ignored.", key);
            break;
        }
    }
    return step == SQLITE_DONE;
}

// The store's writes: set a key, delete a key, delete every key.
constexpr const char* kWrites[] = {
    "INSERT INTO entries(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "DELETE FROM entries WHERE key = ?1", "DELETE FROM entries"};

// Whether opening a file may create, convert or write it (the game's store) or only read it (a look at
// the saved values that must leave the file exactly as it is, however broken).
enum class Access { ReadWrite, ReadOnly };

// Opens `path` as our store and reads every entry into `impl`. On failure the database is closed again.
std::optional<Failure> OpenFile(KeyValueStore::Impl& impl, const std::string& path,
                                Access access = Access::ReadWrite) {
    if (!MayBeDatabase(path))
        return Broken("file is not a database");
    sqlite3* db = nullptr;
    const int flags =
        access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int status = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    const auto fail = [&](Failure failure) {
        // close_v2: statements still alive in this function finalize the handle when they go.
        sqlite3_close_v2(db);
        return std::optional<Failure>(std::move(failure));
    };
    if (status != SQLITE_OK)
        return fail(FailureOf(db));
    // A second copy of the game holding the file must not make this one give up at once.
    sqlite3_busy_timeout(db, 1000);
    // Nothing is written before the file is known to be ours (switching the journal rewrites the header).
    // The version is the first read: a file that is not a database fails here.
    const auto version = QueryInteger(db, "PRAGMA user_version");
    if (!version)
        return fail(FailureOf(db));
    // The whole check is cheap at the size of a player's store, and catches damage a plain read would skip.
    const auto check = QueryText(db, "PRAGMA quick_check");
    if (!check)
        return fail(FailureOf(db));
    if (*check != "ok")
        return fail(Broken("damaged: " + check->substr(0, check->find('\n'))));
    const auto tables = QueryInteger(db, "SELECT count(*) FROM sqlite_schema");
    if (!tables)
        return fail(FailureOf(db));
    const bool isNew = *version == 0 && *tables == 0;
    if (!isNew && *version != kSchemaVersion)
        return fail(Broken("not a store of this game (schema version " + std::to_string(*version) + ")"));
    if (!isNew && !Statement(db, "SELECT key, value FROM entries").Prepared())
        return fail(Broken("wrong schema: " + ErrorOf(db)));
    // Every statement the store will run must fit the table before anything is written (a table without
    // its key would first be switched to the write-ahead journal and only then be found wanting).
    if (!isNew)
        for (const char* sql : kWrites)
            if (!Statement(db, sql).Prepared())
                return fail(Broken("wrong schema: " + ErrorOf(db)));
    if (access == Access::ReadOnly) {
        // An empty file holds no values yet; nothing else is set up on a file only looked at.
        ValueMap values;
        if (!isNew && !ReadEntries(db, values))
            return fail(FailureOf(db));
        impl.db = db;
        impl.path = path;
        impl.values = std::move(values);
        return std::nullopt;
    }

#ifdef __EMSCRIPTEN__
    // In a browser the folder lives in memory and is copied to the browser's storage after each save: a
    // rollback journal keeps the saved game in one file there.
    const char* kJournalMode = "delete";
#else
    const char* kJournalMode = "wal";
#endif
    const std::string setJournal = std::string("PRAGMA journal_mode=") + kJournalMode;
    const auto journal = QueryText(db, setJournal.c_str());
    if (!journal)
        return fail(FailureOf(db));
    if (*journal != kJournalMode)
        Log::Warning("Store file {} cannot use a write-ahead journal (journal mode {}); saving is slower.",
                     path, *journal);
    if (!Execute(db, "PRAGMA synchronous=NORMAL"))
        return fail(FailureOf(db));
    if (isNew && !Execute(db, "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                              "PRAGMA user_version=1;"))
        return fail(FailureOf(db));

    ValueMap values;
    if (!ReadEntries(db, values))
        return fail(FailureOf(db));

    Statement upsert(db, kWrites[0]);
    Statement remove(db, kWrites[1]);
    Statement removeAll(db, kWrites[2]);
    if (!upsert.Prepared() || !remove.Prepared() || !removeAll.Prepared())
        return fail(Broken("wrong schema: " + ErrorOf(db)));

    impl.db = db;
    impl.path = path;
    impl.values = std::move(values);
    impl.upsert = std::move(upsert);
    impl.remove = std::move(remove);
    impl.removeAll = std::move(removeAll);
    return std::nullopt;
}

// Reads the store at `path` without touching it or its folder: the file and its write-ahead journal (which
// holds the latest saves) are copied into a private temporary folder and read there, so a look works in a
// folder nobody may write to and beside a stray journal, which is not copied. `impl` gets the values, with no
// file behind them.
bool ReadCopy(KeyValueStore::Impl& impl, const std::string& path, std::string& failure) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!MayBeDatabase(path)) {
        failure = "file is not a database";
        return false;
    }
    std::string pattern = (fs::temp_directory_path(error) / "exact-change-store-XXXXXX").string();
    if (error || !mkdtemp(pattern.data())) {
        failure = "no temporary folder to read a copy in";
        return false;
    }
    const fs::path folder = pattern;
    const fs::path copy = folder / "store.sqlite";
    bool copied = fs::copy_file(path, copy, error);
    if (copied && fs::exists(path + "-wal", error))
        copied = fs::copy_file(path + "-wal", copy.string() + "-wal", error);
    bool read = false;
    if (!copied) {
        failure = "cannot be copied: " + error.message();
    } else {
        KeyValueStore::Impl look;
        if (const auto failed = OpenFile(look, copy.string(), Access::ReadOnly))
            failure = failed->reason;
        else {
            impl.values = std::move(look.values);
            read = true;
        }
    }
    fs::remove_all(folder, error);
    return read;
}

// Renames the store and its journal files to "<path>.corrupt-<time>[-n]"; never deletes anything.
// Returns the new name of the store file, or empty when it could not be moved.
std::string MoveAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const std::string base = path + ".corrupt-" + LocalTimestamp();
    std::string target = base;
    for (int n = 2; fs::exists(target, error) || fs::exists(target + "-wal", error); ++n)
        target = base + "-" + std::to_string(n);
    if (fs::exists(path, error)) {
        fs::rename(path, target, error);
        if (error)
            return {};
    }
    // The journals belong to the broken file: left beside a new one, SQLite would replay them into it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string journal = path + suffix;
        if (fs::exists(journal, error))
            fs::rename(journal, target + suffix, error);
    }
    return target;
}

std::unique_ptr<KeyValueStore::Impl> OpenStore(const std::string& path) {
    auto impl = std::make_unique<KeyValueStore::Impl>();
    auto failure = OpenFile(*impl, path);
    if (!failure)
        return impl;
    if (!failure->broken) {
        // The file is left as it is. Its values are still played on when they can be read.
        std::string unreadable;
        const bool readable = ReadCopy(*impl, path, unreadable);
        Log::Error(
            "Store file {} could not be opened for writing ({}); it is left as it is and progress will "
            "not be saved{}.",
            path, failure->reason, readable ? " (playing on from its saved values)" : "");
        return impl;
    }

    const std::string movedTo = MoveAside(path);
    if (movedTo.empty()) {
        Log::Error("Store file {} could not be read ({}) nor moved aside; progress is kept in memory only.",
                   path, failure->reason);
        return impl;
    }
    Log::Error("Store file {} could not be read ({}); moved it to {} and started fresh.", path,
               failure->reason, movedTo);
    if (const auto again = OpenFile(*impl, path))
        Log::Error("Store file {} could not be created ({}); progress is kept in memory only.", path,
                   again->reason);
    return impl;
}

std::unique_ptr<KeyValueStore>& InstanceSlot() {
    static std::unique_ptr<KeyValueStore> instance;
    return instance;
}

} // namespace

// [SECTION] The store: reads, writes, Save

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

KeyValueStore::~KeyValueStore() {
    if (_impl)
        Save();
}

KeyValueStore& KeyValueStore::Instance() {
    auto& instance = InstanceSlot();
    if (!instance)
        instance = std::make_unique<KeyValueStore>(std::make_unique<Impl>());
    return *instance;
}

void KeyValueStore::Open(const std::string& path) {
    KeyValueStore& store = Instance();
    store.Save();
    // The same object keeps serving Instance(), so references to it stay valid.
    store._impl = OpenStore(path);
}

std::optional<std::vector<KeyValueStore::Entry>> KeyValueStore::ReadFile(const std::string& path,
                                                                         std::string& failure) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        failure = "no such file";
        return std::nullopt;
    }
    Impl impl;
    if (!ReadCopy(impl, path, failure))
        return std::nullopt;
    std::vector<Entry> entries;
    entries.reserve(impl.values.size());
    for (const auto& [key, value] : impl.values)
        entries.push_back({key, value});
    return entries;
}

void KeyValueStore::OpenInMemory() {
    KeyValueStore& store = Instance();
    store.Save();
    store._impl = std::make_unique<Impl>();
}

void KeyValueStore::Close() {
    OpenInMemory();
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return _impl->values.find(key) != _impl->values.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto it = _impl->values.find(key);
    if (it == _impl->values.end())
        return;
    _impl->values.erase(it);
    _impl->pending.emplace(key);
}

void KeyValueStore::DeleteAll() {
    _impl->values.clear();
    _impl->pending.clear();
    _impl->pendingDeleteAll = true;
}

namespace {

template <class T>
const T* Find(const ValueMap& values, std::string_view key) {
    const auto it = values.find(key);
    return it != values.end() ? std::get_if<T>(&it->second) : nullptr;
}

void Store(KeyValueStore::Impl& impl, std::string_view key, KeyValueStore::Value value) {
    auto it = impl.values.find(key);
    if (it == impl.values.end())
        it = impl.values.emplace(std::string(key), std::move(value)).first;
    else if (it->second == value)
        return;
    else
        it->second = std::move(value);
    impl.pending.insert(it->first);
}

} // namespace

// A read under another type than the key holds answers the default, as does a stored integer that does
// not fit an int (only a hand-edited file can hold one).
int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const auto* value = Find<std::int64_t>(_impl->values, key);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(*value);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find<double>(_impl->values, key);
    return value ? static_cast<float>(*value) : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find<std::string>(_impl->values, key);
    return value ? *value : std::string(defaultValue);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Store(*_impl, key, std::int64_t{value});
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    Store(*_impl, key, double{value});
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Store(*_impl, key, std::string(value));
}

bool KeyValueStore::Save() {
    Impl& impl = *_impl;
    if (!impl.db) {
        // Nothing to write to; an in-memory store has no pending state to keep.
        impl.pending.clear();
        impl.pendingDeleteAll = false;
        return false;
    }
    if (impl.pending.empty() && !impl.pendingDeleteAll)
        return false;

    bool ok = Execute(impl.db, "BEGIN IMMEDIATE");
    if (ok && impl.pendingDeleteAll)
        ok = impl.removeAll.Run();
    for (auto key = impl.pending.begin(); ok && key != impl.pending.end(); ++key) {
        const auto it = impl.values.find(*key);
        if (it == impl.values.end()) {
            impl.remove.BindText(1, *key);
            ok = impl.remove.Run();
            continue;
        }
        impl.upsert.BindText(1, *key);
        sqlite3_stmt* upsert = impl.upsert.Get();
        if (const auto* integer = std::get_if<std::int64_t>(&it->second))
            sqlite3_bind_int64(upsert, 2, *integer);
        else if (const auto* real = std::get_if<double>(&it->second))
            sqlite3_bind_double(upsert, 2, *real);
        else
            impl.upsert.BindText(2, std::get<std::string>(it->second));
        ok = impl.upsert.Run();
    }
    ok = ok && Execute(impl.db, "COMMIT");

    if (!ok) {
        // Keep everything pending: the next Save (the next frame) tries again.
        const std::string reason = ErrorOf(impl.db);
        if (!sqlite3_get_autocommit(impl.db))
            Execute(impl.db, "ROLLBACK");
        if (!impl.lastSaveFailed)
            Log::Error("Store file {} could not be written ({}); will retry.", impl.path, reason);
        impl.lastSaveFailed = true;
        return false;
    }
    if (impl.lastSaveFailed)
        Log::Info("Store file {} is being written again.", impl.path);
    impl.lastSaveFailed = false;
    impl.pending.clear();
    impl.pendingDeleteAll = false;
    return true;
}

std::vector<KeyValueStore::Entry> KeyValueStore::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(_impl->values.size());
    for (const auto& [key, value] : _impl->values)
        entries.push_back({key, value});
    return entries;
}

const std::string& KeyValueStore::Path() const {
    return _impl->path;
}

} // namespace engine
