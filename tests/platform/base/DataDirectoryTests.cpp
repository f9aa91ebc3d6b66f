// Where the player's files live: the default folder and a chosen one.
#include "platform/base/DataDirectory.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace {

using engine::DataDirectory;
namespace fs = std::filesystem;

// Sets (or unsets) an environment variable for the test's duration.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may not survive a change to the environment.
        if (const char* old = std::getenv(name))
            _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment() {
        // An empty optional means the variable was not set at all, which differs from being set to
        // an empty string, so it is removed instead of restored.
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    // Kept as a pointer and used again in the destructor, so the name must outlive this object;
    // the callers pass literals.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataDirectoryTest, DefaultFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdgDataHome;
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/data", "/srv/data/exact-change"},
        {nullptr, "/home/player/.local/share/exact-change"},
        {"", "/home/player/.local/share/exact-change"},
        // Relative values are invalid by the XDG rules and ignored.
        {"relative/data", "/home/player/.local/share/exact-change"},
    };
    ScopedEnvironment home("HOME", "/home/player");
    for (const Case& c : cases) {
        // Built anew for each case and undone at the end of the iteration, so no case sees
        // another's value.
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(DataDirectory::DefaultPath(), c.expected) << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
    }
}

TEST(DataDirectoryTest, SetCreatesTheFolderWithItsParents) {
    testing_support::TempDir dir;
    const fs::path folder = dir.Path() / "a" / "b" / "exact-change";
    // The slash at the end must not reach Path(), which is expected without it.
    ASSERT_TRUE(DataDirectory::Set(folder.string() + "/"));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(DataDirectory::Path(), folder.string());
    EXPECT_EQ(DataDirectory::FileOf("store.sqlite"), (folder / "store.sqlite").string());
}

TEST(DataDirectoryTest, SetFailsWhenTheFolderCannotBeCreated) {
    testing_support::TempDir dir;
    // A successful Set comes first so that the failures below have a folder to leave in place.
    ASSERT_TRUE(DataDirectory::Set(dir.File("good")));
    std::ofstream(dir.File("a-file")) << "x";
    EXPECT_FALSE(DataDirectory::Set(dir.File("a-file/sub")));
    EXPECT_FALSE(DataDirectory::Set(dir.File("a-file")));
    EXPECT_FALSE(DataDirectory::Set(""));
    EXPECT_EQ(DataDirectory::Path(), dir.File("good")) << "the previous folder stays";
}

} // namespace
