// Text resources by name, whole-file reads and atomic writes.
#include "platform/base/Log.h"
#include "platform/base/TextResources.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using engine::TextResources;
namespace fs = std::filesystem;

// Covers looking up a text by name under an asset root, refusing names that would lead out of it,
// reading whole files and replacing them atomically. The tests put real files on disk through this
// helper, which creates missing parent folders and writes in binary mode so that line endings and
// zero bytes arrive unchanged. The fixture points the shared root at a folder of its own and puts
// the previous root back afterwards, so a test sees just the files it wrote.
void Write(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

class TextResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old root must be read before SetRoot replaces it, or TearDown would have nothing to
        // restore.
        _previousRoot = TextResources::Root();
        TextResources::SetRoot(root.string());
    }
    void TearDown() override { TextResources::SetRoot(_previousRoot); }

    testing_support::TempDir dir;
    // Declared after dir because members are initialised in order. Being a subfolder, it leaves
    // room in dir for files outside the assets.
    fs::path root = dir.Path() / "assets";

private:
    std::string _previousRoot;
};

TEST_F(TextResourcesTest, LoadTriesJsonThenTxtThenTheBareName) {
    Write(root / "both.json", "json");
    Write(root / "both.txt", "txt");
    Write(root / "text.txt", "text");
    Write(root / "text", "bare");
    Write(root / "bare", "only bare");
    Write(root / "Localisation" / "English.txt", "BUTTON_OK,OK\n");

    EXPECT_EQ(TextResources::Load("both"), "json");
    EXPECT_EQ(TextResources::Load("text"), "text");
    EXPECT_EQ(TextResources::Load("bare"), "only bare");
    EXPECT_EQ(TextResources::Load("Localisation/English"), "BUTTON_OK,OK\n");
    EXPECT_EQ(TextResources::PathOf("serverconfig.json"), (root / "serverconfig.json").string());

    engine::LogCapture log;
    EXPECT_EQ(TextResources::Load("missing"), std::nullopt);
    EXPECT_TRUE(log.Contains("Text resource \"missing\" was not found")) << log.Text();
}

TEST_F(TextResourcesTest, NamesReachingOutsideTheAssetsAreRefused) {
    Write(dir.Path() / "secret.txt", "outside");
    Write(root / "sub" / "inside.txt", "inside");
    // Names are refused even when they end at the root itself, as "sub/.." does. The explicit
    // length 24 keeps the text after the zero byte, where a plain C string would end at
    // "sub/inside".
    const std::string refused[] = {
        "../secret",
        "sub/../../secret",
        "..",
        "sub/..",
        (dir.Path() / "secret").string(),
        "/etc/hostname",
        "..\\secret",
        std::string("sub/inside\0/../../secret", 24),
        "",
    };
    for (const std::string& name : refused) {
        // A fresh capture for each name, so that an earlier refusal cannot satisfy the check.
        engine::LogCapture log;
        EXPECT_EQ(TextResources::Load(name), std::nullopt) << name;
        EXPECT_TRUE(log.Contains("was refused")) << name << ": " << log.Text();
    }
    EXPECT_EQ(TextResources::Load("sub/inside"), "inside");
    EXPECT_EQ(TextResources::Load("./sub/inside"), "inside");
}

TEST_F(TextResourcesTest, ReadTextFileKeepsEveryByteAndFailsOnNonFiles) {
    const std::string bytes("line\r\n\0binary\xff", 14);
    Write(dir.Path() / "data.bin", bytes);
    EXPECT_EQ(engine::ReadTextFile(dir.File("data.bin")), bytes);
    // An empty file gives an empty string, distinct from the nullopt of a file that cannot be
    // read.
    Write(dir.Path() / "empty.txt", "");
    EXPECT_EQ(engine::ReadTextFile(dir.File("empty.txt")), "");
    EXPECT_EQ(engine::ReadTextFile(dir.File("missing.txt")), std::nullopt);
    EXPECT_EQ(engine::ReadTextFile(dir.Path().string()), std::nullopt) << "a folder";
}

TEST_F(TextResourcesTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    const std::string path = dir.File("remote_config.json");
    ASSERT_TRUE(engine::WriteTextFileAtomically(path, "first"));
    ASSERT_TRUE(engine::WriteTextFileAtomically(path, "second, longer"));
    EXPECT_EQ(engine::ReadTextFile(path), "second, longer");
    ASSERT_TRUE(engine::WriteTextFileAtomically(path, ""));
    EXPECT_EQ(engine::ReadTextFile(path), "");

    engine::LogCapture log;
    EXPECT_FALSE(engine::WriteTextFileAtomically(dir.File("no-folder/file.txt"), "x"));
    EXPECT_TRUE(log.Contains("Could not write")) << log.Text();
    // A folder in the way: the rename fails and the temporary is cleaned up.
    fs::create_directory(dir.File("taken"));
    Write(dir.Path() / "taken" / "keep", "x");
    EXPECT_FALSE(engine::WriteTextFileAtomically(dir.File("taken"), "x"));

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, hence the sort. The exact list would show a leftover
    // temporary as an extra name.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"remote_config.json", "taken"}));
}

} // namespace
