// The remote configuration stand-in: values from a JSON object file, overrides, and the typed reads.
#include "platform/base/RemoteConfigStore.h"
#include "tests/support/TempDir.h"

#include <climits>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using engine::RemoteConfigStore;

// Exercises the one process-wide RemoteConfigStore, which holds every value as text and turns it
// into an int, bool or float only when it is read. When the text does not fit the type asked for,
// the caller's default is the answer. A table drives the typed reads, and two further tests cover
// LoadFile: a successful load replaces all values, a failed one changes none. Since the tests
// share the store, TearDown clears it after each of them.
class RemoteConfigStoreTest : public ::testing::Test {
protected:
    void TearDown() override { RemoteConfigStore::Instance().Clear(); }
    RemoteConfigStore& store = RemoteConfigStore::Instance();
    testing_support::TempDir dir;
};

// One stored text and what each typed read makes of it; nothing means "answers the default".
struct TypedReadCase {
    const char* text;
    std::optional<int> asInt;
    std::optional<bool> asBool;
    std::optional<float> asFloat;
};

// The columns are independent of each other. "2147483648" is one past INT_MAX, so it has no int
// but is still a float; "1" is both a number and a bool, while "60" is no bool. Spaces around a
// number are allowed, text after it is not, and 1e40 is too large for a float.
const TypedReadCase kTypedReads[] = {
    {"60", 60, {}, 60.0f},
    {"-7", -7, {}, -7.0f},
    {"+5", 5, {}, 5.0f},
    {" 12 ", 12, {}, 12.0f},
    {"2147483647", INT_MAX, {}, 2147483647.0f},
    {"-2147483648", INT_MIN, {}, -2147483648.0f},
    {"2147483648", {}, {}, 2147483648.0f},
    {"1", 1, true, 1.0f},
    {"0", 0, false, 0.0f},
    {"true", {}, true, {}},
    {"TRUE", {}, true, {}},
    {"False", {}, false, {}},
    {"yes", {}, {}, {}},
    {"2.5", {}, {}, 2.5f},
    {"-0.25", {}, {}, -0.25f},
    {".5", {}, {}, 0.5f},
    {"1e3", {}, {}, 1000.0f},
    {"2E-2", {}, {}, 0.02f},
    {"1,5", {}, {}, {}},
    {"1,000", {}, {}, {}},
    {"", {}, {}, {}},
    {"abc", {}, {}, {}},
    {"12abc", {}, {}, {}},
    {"--1", {}, {}, {}},
    {"+-1", {}, {}, {}},
    {"0x10", {}, {}, {}},
    {"NaN", {}, {}, {}},
    {"Infinity", {}, {}, {}},
    {"1e40", {}, {}, {}},
    {"1e", {}, {}, {}},
    {".", {}, {}, {}},
};

TEST_F(RemoteConfigStoreTest, TypedReadsAnswerTheDefaultForUnreadableText) {
    for (const TypedReadCase& c : kTypedReads) {
        SCOPED_TRACE(std::string("value \"") + c.text + "\"");
        store.Set("key", c.text);
        EXPECT_EQ(store.GetString("key", "default"), c.text);
        // The default -12345 appears nowhere in the table, so it cannot be mistaken for a parsed
        // value.
        EXPECT_EQ(store.GetInt("key", -12345), c.asInt.value_or(-12345));
        // Both defaults, so a read that answers its default cannot pass for a value.
        EXPECT_EQ(store.GetBool("key", true), c.asBool.value_or(true));
        EXPECT_EQ(store.GetBool("key", false), c.asBool.value_or(false));
        EXPECT_EQ(store.GetFloat("key", -0.5f), c.asFloat.value_or(-0.5f));
    }
    // A removed key must answer every default, just as one that was never set.
    store.Remove("key");
    EXPECT_FALSE(store.Has("key"));
    EXPECT_EQ(store.GetString("key", "default"), "default");
    EXPECT_EQ(store.GetInt("key", 3), 3);
    EXPECT_EQ(store.GetBool("key", true), true);
    EXPECT_EQ(store.GetFloat("key", 2.0f), 2.0f);
}

TEST_F(RemoteConfigStoreTest, FileValuesAreKeptAsTheirText) {
    const std::string path = dir.File("remote_config.json");
    std::ofstream(path) << R"({
        "notification_text": "Come back!", "target_fps": 30, "default_delay": 2.5, "auto_slot": false,
        "levels_config": {"Days": [{"Levels": []}]}, "store_order": [3, 1, 2], "empty": "", "gone": null
    })";
    // Set before the load, and missing from the expected map because loading drops it.
    store.Set("old", "value");
    std::string error;
    ASSERT_TRUE(store.LoadFile(path, &error)) << error;

    // Strings lose their quotes, and objects and arrays become compact JSON without spaces. An
    // empty string counts as a value and stays.
    const std::map<std::string, std::string, std::less<>> expected = {
        {"notification_text", "Come back!"},
        {"target_fps", "30"},
        {"default_delay", "2.5"},
        {"auto_slot", "false"},
        {"levels_config", R"({"Days":[{"Levels":[]}]})"},
        {"store_order", "[3,1,2]"},
        {"empty", ""},
    };
    EXPECT_EQ(store.Values(), expected) << "the file replaces every value; a null is no value";
    EXPECT_EQ(store.GetInt("target_fps", 60), 30);
    EXPECT_EQ(store.GetFloat("default_delay", 0), 2.5f);
    // The default is true, so the false must come from the stored text.
    EXPECT_EQ(store.GetBool("auto_slot", true), false);

    store.Set("target_fps", "45");
    EXPECT_EQ(store.GetInt("target_fps", 60), 45) << "a command-line override wins";
}

TEST_F(RemoteConfigStoreTest, UnreadableFilesLeaveTheValuesAsTheyWere) {
    const std::string notJson = dir.File("broken.json");
    std::ofstream(notJson) << R"({"target_fps": )";
    const std::string array = dir.File("array.json");
    // This is valid JSON, so it gets past the parser and is refused only because its top level is
    // not an object.
    std::ofstream(array) << "[1, 2]";
    store.Set("target_fps", "30");

    struct Case {
        std::string path;
        const char* fragment;
    };
    const Case cases[] = {
        {dir.File("missing.json"), "cannot be read"},
        {notJson, "parse error"},
        {array, "not a JSON object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(store.LoadFile(c.path, &error)) << c.path;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        // The default 60 differs from the stored 30, so a store emptied by the failed load would
        // be noticed.
        EXPECT_EQ(store.GetInt("target_fps", 60), 30);
    }
}

} // namespace
