// The key-value store against a real SQLite file: round trips, pending writes, broken files, process kills.
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::KeyValueStore;
namespace fs = std::filesystem;

// A second, plain connection to the file, to see what is really on disk.
class RawDatabase {
public:
    // Creates the file when there is none, which is how the broken-file makers below build
    // databases the store did not write.
    explicit RawDatabase(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    // sqlite3_close refuses while a statement is still open, so Text and HasRow finalize theirs
    // before they return.
    ~RawDatabase() { sqlite3_close(_db); }
    // A copy would close the same handle a second time.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Gives the first column of the first row. The answer is "<error>" both when the SQL does not
    // compile and when it yields no row, so a comparison with the expected text fails in either
    // case.
    std::string Text(const char* sql) const {
        sqlite3_stmt* statement = nullptr;
        std::string text = "<error>";
        if (sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // The column's text belongs to the statement, so it is copied into the string before this
        // call. Finalizing a null statement, as after a failed prepare, does nothing.
        sqlite3_finalize(statement);
        return text;
    }
    // Sees only what other connections have committed, which lets a test tell a pending write from
    // a saved one. The key is bound with its length, never pasted into the SQL.
    bool HasRow(std::string_view key) const {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(_db, "SELECT 1 FROM entries WHERE key = ?1", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        const bool found = sqlite3_step(statement) == SQLITE_ROW;
        sqlite3_finalize(statement);
        return found;
    }
    // Runs several statements separated by semicolons. It returns void because ASSERT_EQ needs
    // that, and a failure ends this function but not its caller.
    void Execute(const char* sql) const {
        ASSERT_EQ(sqlite3_exec(_db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }

private:
    sqlite3* _db = nullptr;
};

// A file that cannot be opened reads as an empty string. The empty braces stand for the
// end-of-stream iterator.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole file. The length comes from the view, so zero bytes are written like others.
void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<fs::path> MovedAsideFiles(const fs::path& folder) {
    std::vector<fs::path> moved;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            moved.push_back(entry.path());
    // Directory order is unspecified. Sorting puts a moved file ahead of its "-wal" companion,
    // since a name sorts before a longer one that starts with it; the tests rely on this when they
    // index the result.
    std::sort(moved.begin(), moved.end());
    return moved;
}

// Picks the setter from the type the variant holds. Value stores 64-bit integers and doubles while
// the setters take int and float, so the test values must fit the narrower types; a double made
// from 0.1f narrows back to exactly 0.1f.
void Set(KeyValueStore& store, const std::string& key, const KeyValueStore::Value& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        store.SetInt(key, static_cast<int>(*integer));
    else if (const auto* real = std::get_if<double>(&value))
        store.SetFloat(key, static_cast<float>(*real));
    else
        store.SetString(key, std::get<std::string>(value));
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    // The store is one object for the whole process, so a file left open here would carry over
    // into the next test. TearDown runs before dir and path are destroyed.
    void TearDown() override { KeyValueStore::Close(); }
    // Whatever is read afterwards comes from the file and not from memory. Close also writes
    // pending values, so a test about Save must call Save itself before it comes here.
    KeyValueStore& Reopen() {
        KeyValueStore::Close();
        KeyValueStore::Open(path);
        return KeyValueStore::Instance();
    }

    testing_support::TempDir dir;
    // Members are initialised in the order they are declared, so dir must stay above path.
    std::string path = dir.File("store.sqlite");
};

TEST_F(KeyValueStoreTest, EveryTypeRoundTripsAcrossReopen) {
    // The explicit length 3 keeps the zero byte and the "b" after it; without it the string would
    // end at "a".
    std::vector<KeyValueStore::Entry> entries = {
        {"int.max", std::int64_t{INT_MAX}},
        {"int.min", std::int64_t{INT_MIN}},
        {"int.zero", std::int64_t{0}},
        {"float.small", double{1e-30f}},
        {"float.tenth", double{0.1f}},
        {"float.negative", double{-3.5f}},
        {"text.embedded-nul", std::string("a\0b", 3)},
        {"text.empty", std::string()},
        {"text.long", std::string(100000, 'x')},
        {"text.unicode", std::string("caf\xc3\xa9 \xe2\x9c\x93")},
    };
    KeyValueStore::Open(path);
    for (const auto& entry : entries)
        Set(KeyValueStore::Instance(), entry.key, entry.value);
    KeyValueStore::Instance().Save();

    KeyValueStore& store = Reopen();
    const auto read = store.Entries();
    // Entries() is expected in key order, so the list is sorted by key to line up index by index.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    // Must be an ASSERT: with a shorter result the loop below would read past its end.
    ASSERT_EQ(read.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(read[i].key, entries[i].key);
        EXPECT_EQ(read[i].value, entries[i].value) << entries[i].key;
    }
    EXPECT_EQ(store.GetInt("int.min"), INT_MIN);
    EXPECT_EQ(store.GetFloat("float.tenth"), 0.1f);
    EXPECT_EQ(store.GetString("text.embedded-nul"), std::string("a\0b", 3));
    EXPECT_EQ(store.Path(), path);
}

TEST_F(KeyValueStoreTest, SettingAnotherTypeReplacesTheKey) {
    KeyValueStore::Open(path);
    KeyValueStore::Instance().SetInt("moneyv3", 12);
    // Saving here puts the integer in the file first, so the string has to replace a stored row
    // and not just a pending value.
    KeyValueStore::Instance().Save();
    KeyValueStore::Instance().SetString("moneyv3", "12.50");
    KeyValueStore::Instance().Save();

    KeyValueStore& store = Reopen();
    EXPECT_EQ(store.GetString("moneyv3"), "12.50");
    // A read under another type answers its default.
    EXPECT_EQ(store.GetInt("moneyv3", -1), -1);
    EXPECT_EQ(store.GetFloat("moneyv3", -1), -1);
    ASSERT_EQ(store.Entries().size(), 1u);
    EXPECT_EQ(store.Entries()[0].value, KeyValueStore::Value(std::string("12.50")));
}

TEST_F(KeyValueStoreTest, DeletionsReachTheFile) {
    KeyValueStore::Open(path);
    for (const char* key : {"a", "b", "c"})
        KeyValueStore::Instance().SetInt(key, 1);
    // The rows must already be on disk, otherwise deleting "b" would only cancel a write that
    // never happened.
    KeyValueStore::Instance().Save();
    KeyValueStore::Instance().DeleteKey("b");
    KeyValueStore::Instance().Save();

    KeyValueStore& store = Reopen();
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(store.HasKey("c"));

    // Writes after DeleteAll in the same frame survive it.
    store.DeleteAll();
    // Clearing and setting go out in one Save. If the clearing were applied last, "d" would be
    // lost as well.
    store.SetInt("d", 4);
    store.Save();
    const auto entries = Reopen().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "d");
}

TEST_F(KeyValueStoreTest, WritesReachTheFileOnlyOnSave) {
    KeyValueStore::Open(path);
    KeyValueStore& store = KeyValueStore::Instance();
    store.SetInt("dayv3", 2);
    store.SetString("notification_intent", "x");
    EXPECT_EQ(store.GetInt("dayv3"), 2) << "reads see writes at once";
    // This second connection stays open while the store saves, so it shows the file's state before
    // and after each Save.
    RawDatabase disk(path);
    EXPECT_FALSE(disk.HasRow("dayv3"));

    store.Save();
    EXPECT_TRUE(disk.HasRow("dayv3"));
    EXPECT_TRUE(disk.HasRow("notification_intent"));

    // Deletions wait for Save just as writes do: the row is still on disk after both calls below.
    store.DeleteKey("dayv3");
    store.DeleteAll();
    EXPECT_TRUE(disk.HasRow("dayv3"));
    store.Save();
    EXPECT_FALSE(disk.HasRow("notification_intent"));
}

TEST_F(KeyValueStoreTest, KeysWithQuotesAndSqlAreStoredLiterally) {
    // Each key doubles as its own value, so two keys mixed up would show. The empty string is a
    // valid key too.
    const std::vector<std::string> keys = {
        "it's", "say \"hi\"", "x'); DROP TABLE entries; --", "100%_", "?1", "", "semi;colon", "back\\slash",
    };
    KeyValueStore::Open(path);
    for (const auto& key : keys)
        KeyValueStore::Instance().SetString(key, key);
    KeyValueStore::Instance().Save();

    KeyValueStore& store = Reopen();
    EXPECT_EQ(store.Entries().size(), keys.size());
    for (const auto& key : keys)
        EXPECT_EQ(store.GetString(key, "<missing>"), key);
    // Counting through the raw connection shows that the table survived the DROP TABLE key and
    // that no two keys fell together.
    EXPECT_EQ(RawDatabase(path).Text("SELECT count(*) FROM entries"), std::to_string(keys.size()));
}

// How a store file gets broken, and what the log gives as the reason.
struct BrokenFile {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; they return
    // void so that they can use ASSERT.
    void (*make)(const std::string& path);
    // Text that must appear somewhere in the log once the store has been opened on the file.
    const char* reason;
};

// The cases go from no database at all, through a damaged one, to sound databases with the wrong
// content. The last two set user_version=1 and have an entries table, and are turned down for
// their schema.
const BrokenFile kBrokenFiles[] = {
    {"Garbage",
     [](const std::string& path) {
         // A fixed pattern (0, 138, 25, ...) keeps every run the same, and it does not start with
         // the header text of an SQLite file.
         std::string bytes;
         for (int i = 0; i < 10000; ++i)
             bytes.push_back(static_cast<char>((i * 7919) % 251));
         WriteBytes(path, bytes);
         // A companion file beside the garbage, so the test also checks that the "-wal" file is
         // moved along with the main one.
         WriteBytes(path + "-wal", "not a journal either");
     },
     "file is not a database"},
    {"DamagedPages",
     [](const std::string& path) {
         // Builds a real store first and closes it, so the values are written out before the bytes
         // are read back and damaged.
         KeyValueStore::Open(path);
         for (int i = 0; i < 500; ++i)
             KeyValueStore::Instance().SetString(fmt::format("key{}", i), std::string(100, 'v'));
         KeyValueStore::Close();
         // Keep the header page, scribble over the table's pages.
         std::string bytes = ReadBytes(path);
         // 500 values of 100 bytes come to about 50 KB, well over these 12288 bytes, so there are
         // plenty of pages after the first to damage.
         ASSERT_GT(bytes.size(), 3 * 4096u);
         for (std::size_t i = 4096; i < bytes.size(); ++i)
             bytes[i] = static_cast<char>(i * 31);
         WriteBytes(path, bytes);
     },
     "could not be read ("},
    {"OtherProgramsDatabase",
     [](const std::string& path) {
         // The connection closes when the lambda ends, before the test opens the store on the same
         // path.
         RawDatabase db(path);
         db.Execute("CREATE TABLE scores(name TEXT, points INTEGER)");
     },
     "not a store of this game"},
    {"WrongColumns",
     [](const std::string& path) {
         RawDatabase db(path);
         db.Execute("CREATE TABLE entries(name TEXT, amount INTEGER); PRAGMA user_version=1;");
     },
     "wrong schema"},
    {"RightTableWithoutItsKey",
     [](const std::string& path) {
         RawDatabase db(path);
         // The row itself looks usable, but key is not unique in this table: INSERT OR REPLACE
         // would add a second 'dayv3' instead of replacing the first.
         db.Execute("CREATE TABLE entries(key TEXT, value); PRAGMA user_version=1;"
                    "INSERT INTO entries VALUES('dayv3', 4);");
     },
     "wrong schema"},
};

// Adds the parameter to the store fixture, so each TEST_P below runs once for every entry of
// kBrokenFiles, with a new folder each time.
class BrokenStoreFileTest : public KeyValueStoreTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenStoreFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
    GetParam().make(path);
    // Taken after the damage and before Open, as the reference for what the moved file must still
    // contain.
    const std::string original = ReadBytes(path);
    const bool hadWal = fs::exists(path + "-wal");

    // Has to exist before Open, because the report is logged while the file is being opened. It
    // starts after make, so messages from building the file stay out.
    engine::LogCapture log;
    KeyValueStore::Open(path);
    KeyValueStore& store = KeyValueStore::Instance();

    const auto moved = MovedAsideFiles(dir.Path());
    // An ASSERT, because moved[0] and moved[1] are used below. The main file is moved[0], its
    // journal, if there was one, moved[1].
    ASSERT_EQ(moved.size(), hadWal ? 2u : 1u);
    const std::string movedTo = moved[0].string();
    EXPECT_TRUE(log.Contains(fmt::format("Store file {} could not be read (", path))) << log.Text();
    EXPECT_TRUE(log.Contains(GetParam().reason)) << log.Text();
    EXPECT_TRUE(log.Contains(fmt::format("; moved it to {} and started fresh.", movedTo))) << log.Text();
    // Compared inside EXPECT_TRUE, so a failure does not print thousands of binary bytes.
    EXPECT_TRUE(ReadBytes(movedTo) == original) << "moved, never rewritten";
    if (hadWal) {
        EXPECT_EQ(moved[1].string(), movedTo + "-wal");
    }

    // An empty store that works, in a new file at the same place.
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_EQ(store.Path(), path);
    store.SetInt("dayv3", 3);
    store.Save();
    EXPECT_EQ(Reopen().GetInt("dayv3"), 3);
    // Opening the replacement file again must not move anything more, which shows that the new
    // file is accepted as a sound store.
    EXPECT_EQ(MovedAsideFiles(dir.Path()).size(), moved.size());
}

// Only looking at a broken file (the prefs command) reports it and changes nothing: no move, no new file.
TEST_P(BrokenStoreFileTest, ReadingItOnlyReportsIt) {
    GetParam().make(path);
    const std::string original = ReadBytes(path);

    std::string failure;
    // ReadFile works on the path alone and reports through its second argument, unlike Open, which
    // moves the file and starts fresh.
    EXPECT_FALSE(KeyValueStore::ReadFile(path, failure).has_value());

    EXPECT_FALSE(failure.empty());
    EXPECT_TRUE(MovedAsideFiles(dir.Path()).empty());
    EXPECT_TRUE(ReadBytes(path) == original) << "never rewritten";
}

// ValuesIn supplies the table, and the lambda names each run after its entry in place of a bare
// index.
INSTANTIATE_TEST_SUITE_P(Kinds, BrokenStoreFileTest, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(KeyValueStoreTest, ReadingAFileInUseSeesEverySavedValue) {
    std::string failure;
    EXPECT_FALSE(KeyValueStore::ReadFile(path, failure).has_value()) << "no file yet";
    KeyValueStore::Open(path);
    KeyValueStore& store = KeyValueStore::Instance();
    store.SetInt("dayv3", 4);
    store.SetString("moneyv3", "12.50");
    store.Save();
    store.SetInt("levelv3", 2); // not saved yet

    const auto entries = KeyValueStore::ReadFile(path, failure);

    ASSERT_TRUE(entries.has_value()) << failure;
    // Two entries, not three: levelv3 is still pending in the open store, and ReadFile looks only
    // at the file. They come in key order, dayv3 before moneyv3.
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0].key, "dayv3");
    EXPECT_EQ(std::get<std::int64_t>((*entries)[0].value), 4);
    EXPECT_EQ(std::get<std::string>((*entries)[1].value), "12.50");
}

// A look at the saved game leaves its folder exactly as it was (so it works where nothing may be written),
// also beside a journal that is no part of the file, and still sees the saves not yet checkpointed.
TEST_F(KeyValueStoreTest, ReadingChangesNothingInTheFolderAndIgnoresAStrayJournal) {
    KeyValueStore::Open(path);
    KeyValueStore::Instance().SetInt("dayv3", 6);
    // Close writes the pending value, so the file holds dayv3 before the second connection adds
    // its own row.
    KeyValueStore::Close();
    WriteBytes(path + "-journal", std::string(4096, 'j'));
    // Must stay open until the end of the test. Closing the last connection would fold the
    // write-ahead log into the main file and remove it, and there would be no unmerged save left
    // to read.
    RawDatabase writer(path);
    writer.Execute("PRAGMA wal_autocheckpoint=0; INSERT OR REPLACE INTO entries VALUES('levelv3', 3);");
    // Takes a snapshot of each file's name and bytes, sorted because directory order is
    // unspecified. It is called once before the read and once after.
    const auto before = [&] {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            files.emplace_back(entry.path().filename().string(), ReadBytes(entry.path()));
        std::sort(files.begin(), files.end());
        return files;
    };
    const auto folder = before();

    std::string failure;
    const auto entries = KeyValueStore::ReadFile(path, failure);

    ASSERT_TRUE(entries.has_value()) << failure;
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ(std::get<std::int64_t>((*entries)[0].value), 6);
    EXPECT_EQ(std::get<std::int64_t>((*entries)[1].value), 3);
    EXPECT_TRUE(before() == folder) << "nothing created, removed or written";
}

// A store that cannot be written (here something else holds the file's lock for good) is played on from
// what it holds when that can be read, and the log says once that progress will not be saved.
TEST_F(KeyValueStoreTest, AStoreThatCannotBeWrittenSaysSoOnce) {
    // A folder at the path makes opening the file fail, so no save can succeed.
    fs::create_directory(path);
    engine::LogCapture log;
    KeyValueStore::Open(path);
    KeyValueStore::Instance().SetInt("a", 1);
    for (int frame = 0; frame < 3; ++frame)
        KeyValueStore::Instance().Save();
    const std::string line = "progress will not be saved";
    EXPECT_TRUE(log.Contains(line)) << log.Text();
    // The first and last match being the same place means the line occurs once. The check above is
    // needed too, since both searches also agree when nothing is found.
    EXPECT_EQ(log.Text().find(line), log.Text().rfind(line)) << log.Text();
}

TEST_F(KeyValueStoreTest, FileThatCannotBeOpenedIsLeftWhereItIs) {
    // A folder where the file should be says nothing about the player's data: nothing is moved.
    fs::create_directory(path);
    engine::LogCapture log;
    KeyValueStore::Open(path);
    EXPECT_TRUE(log.Contains("could not be opened")) << log.Text();
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(MovedAsideFiles(dir.Path()).empty());
    KeyValueStore::Instance().SetInt("a", 1);
    // Saving with no usable file must not disturb the values in memory, as the read below shows.
    KeyValueStore::Instance().Save();
    EXPECT_EQ(KeyValueStore::Instance().GetInt("a"), 1);
}

TEST_F(KeyValueStoreTest, WithoutAFileTheStoreIsInMemory) {
    // Instance() works without any Open before it; an empty Path() marks the in-memory state.
    KeyValueStore& store = KeyValueStore::Instance();
    EXPECT_TRUE(store.Path().empty());
    store.SetFloat("f", 2.5f);
    store.Save();
    EXPECT_EQ(store.GetFloat("f"), 2.5f);
    // Opening a file keeps the same object serving Instance(), with the file's contents.
    KeyValueStore::Open(path);
    EXPECT_EQ(&KeyValueStore::Instance(), &store);
    // Opening a file replaces the contents, so the value set in memory does not leak into it.
    EXPECT_FALSE(store.HasKey("f"));
    KeyValueStore::OpenInMemory();
    EXPECT_TRUE(store.Path().empty());
}

// The child plays "frames": each one writes the counter and a text key, saves, then reports the frame.
[[noreturn]] void RunFramesUntilKilled(const std::string& path, int reportFd) {
    engine::Log::SetStderrEnabled(false);
    KeyValueStore::Open(path);
    KeyValueStore& store = KeyValueStore::Instance();
    // Goes on from the last saved frame. A new file answers -1, so the first frame is 0; after a
    // kill that left 96 in the file, the next child starts at 97.
    const int first = store.GetInt("counter", -1) + 1;
    for (int i = first; i < first + 1000000; ++i) {
        store.SetInt("counter", i);
        // The text depends only on the frame number, so the parent can work out what to expect.
        // Its length varies from frame to frame, which gives saves of different sizes.
        store.SetString(fmt::format("text_{}", i), fmt::format("frame {} {}", i, std::string(i % 700, 'p')));
        // Must come before the report: the test takes a reported frame as proof that it was saved.
        store.Save();
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i))
            _exit(2);
    }
    _exit(0);
}

// Collects one whole int, since a read may deliver fewer bytes than asked for. It returns false on
// an error or at the end of the pipe, which comes once every writing end is closed and the data is
// used up.
bool ReadReport(int fd, int& value) {
    char* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t count = read(fd, out + got, sizeof value - got);
        if (count <= 0)
            return false;
        got += static_cast<std::size_t>(count);
    }
    return true;
}

// Kills the child if the test stops early.
struct ChildProcess {
    pid_t pid;
    ~ChildProcess() {
        // Excludes 0, the child's own copy and the mark for "already reaped", and -1 from a failed
        // fork. kill() would take those two values as a whole process group and as every process
        // it may signal.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

TEST_F(KeyValueStoreTest, KilledProcessLosesNoSavedFrameAndLeavesTheFileSound) {
    struct Kill {
        int afterReports;
        int delayMicroseconds;
    };
    // Each pair is the number of reports to wait for and an extra delay, so that the kills land at
    // different points of a save.
    const Kill kills[] = {{1, 0}, {97, 0}, {230, 37}, {400, 150}, {120, 411}};
    // Lives outside the loop because all rounds share one file, and each child carries on where
    // the one before it was stopped.
    int lastReported = -1;
    for (const Kill& k : kills) {
        SCOPED_TRACE(fmt::format("kill after {} reports", k.afterReports));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        ChildProcess child{fork()};
        ASSERT_GE(child.pid, 0);
        if (child.pid == 0) {
            close(fds[0]);
            // Never returns, so the child cannot run on into the parent's part of the test.
            RunFramesUntilKilled(path, fds[1]);
        }
        // The parent has to drop its own writing end. Otherwise the pipe would never end after the
        // kill, and the loop that drains it would block for good.
        close(fds[1]);

        int value = 0;
        int received = 0;
        while (received < k.afterReports && ReadReport(fds[0], value)) {
            EXPECT_EQ(value, lastReported + 1);
            lastReported = value;
            ++received;
        }
        // The loop also stops when the pipe ends early. If this fails, the ChildProcess destructor
        // cleans up.
        ASSERT_EQ(received, k.afterReports) << "the child stopped on its own";
        if (k.delayMicroseconds)
            usleep(static_cast<useconds_t>(k.delayMicroseconds));
        kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        // The child has been reaped and its number may be given to another process, so the
        // destructor must not signal it.
        child.pid = 0;
        // Makes sure the kill ended the child, and not an exit of its own.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // Frames reported between our last read and the kill count too.
        while (ReadReport(fds[0], value))
            lastReported = value;
        close(fds[0]);

        // Checked through a separate connection before the store opens the file, so the result
        // describes what the kill left behind.
        EXPECT_EQ(RawDatabase(path).Text("PRAGMA integrity_check"), "ok");
        KeyValueStore& store = Reopen();
        const int counter = store.GetInt("counter", -1);
        // Every reported frame is saved; at most the one frame saved but not yet reported is beyond it.
        EXPECT_GE(counter, lastReported);
        // If the last report was 96, the file may hold 96, or 97 when the kill fell between Save
        // and the report.
        EXPECT_LE(counter, lastReported + 1);
        // Goes back to frame 0 in every round, so damage to frames from earlier rounds would show
        // up too.
        for (int i = 0; i <= counter; ++i)
            ASSERT_EQ(store.GetString(fmt::format("text_{}", i)),
                      fmt::format("frame {} {}", i, std::string(i % 700, 'p')))
                << "frame " << i;
        // Taken from the file and not from the reports, since the next child starts at counter + 1
        // even when that last frame was never reported.
        lastReported = counter;
        // The parent must hold no open SQLite connection when the next round forks, because a
        // connection must not be carried into a child process.
        KeyValueStore::Close();
    }
}

} // namespace
