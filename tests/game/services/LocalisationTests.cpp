// Localisation: the shipped files, the fallbacks to English and to the key's name, placeholders, and the
// choice of language at start-up.
#include "BuildInfo.h"
#include "game/services/LanguageForcer.h"
#include "game/services/LocalisationExtension.h"
#include "game/services/LocalisationInitializer.h"
#include "game/services/Localiser.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/RemoteConfigStore.h"
#include "platform/base/TextResources.h"
#include "tests/platform/engine/WorldFixture.h"
#include "tests/support/LocaleEnvironment.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <regex>

namespace fs = std::filesystem;
using engine::SystemLanguage;

namespace {

// The path comes from the build settings and not from the TextResources root, so the
// ShippedLocalisation tests read the real files even though other tests here point that root at a
// temporary folder.
fs::path ShippedFolder() {
    return fs::path(engine::build::kAssetsDirectory) / "Localisation";
}

// Every "{…}" of a text, sorted: two texts take the same arguments when these agree.
std::vector<std::string> Placeholders(const std::string& text) {
    // The class between the braces excludes braces, so a match is an innermost pair: "{{0}}"
    // yields "{0}". Being static, the pattern is compiled on the first call and reused for each
    // text after it.
    static const std::regex placeholder(R"(\{[^{}]*\})");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it)
        found.push_back(it->str());
    // A translation may use its arguments in another order, so the order is dropped before
    // comparing. Duplicates stay: a text that uses {0} twice does not agree with one that uses it
    // once.
    std::sort(found.begin(), found.end());
    return found;
}

// Keeps the ASCII digits in their order and joins them, so "20 and 5" gives "205". The bytes of
// accented or Cyrillic letters in UTF-8 lie outside '0' to '9' and are passed over.
std::string DigitsOf(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

// Each search resumes behind the text just put in, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: it would be found at each position and the loop would
// never end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// One language file as read by ReadShipped. The language is the file's name without its extension,
// and the entries are keyed by the names written in the file, not by LocalisationKey values.
struct ShippedFile {
    std::string language;
    std::map<std::string, std::string> entries;
    std::vector<std::string> problems; // lines the game would skip
};

// Reads the file on its own instead of through Localiser::Parse, so that a bad line is reported
// with its number and not silently dropped. A file that cannot be opened gives no entries and no
// problems; the tests notice it by the missing keys.
ShippedFile ReadShipped(const fs::path& path) {
    ShippedFile file{path.stem().string(), {}, {}};
    std::ifstream in(path);
    std::string line;
    // The count goes up in the loop's header, so blank lines, which are skipped by `continue`, are
    // still counted and the reported number matches the one an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty())
            continue;
        std::size_t comma = line.find(',');
        std::string key = line.substr(0, comma);
        // The missing comma has to be caught before the branch that stores the entry: npos + 1
        // wraps to 0, and the whole line would be stored as its own text. With "DAY_X,Day {0}" the
        // comma is at 5, the key is "DAY_X" and the text is "Day {0}". Further commas stay in the
        // text.
        if (comma == std::string::npos || !LocalisationKeyFromName(key) || key == "UNDEFINED")
            file.problems.push_back("line " + std::to_string(number) + " is not a known key: " + line);
        else if (!file.entries.emplace(key, line.substr(comma + 1)).second)
            file.problems.push_back("line " + std::to_string(number) + " repeats " + key);
    }
    return file;
}

// The directory is listed in no particular order, so tests that use this result must not rely on
// which language comes first. Subfolders are not entered.
std::vector<ShippedFile> AllShipped() {
    std::vector<ShippedFile> files;
    for (const auto& entry : fs::directory_iterator(ShippedFolder()))
        if (entry.path().extension() == ".txt")
            files.push_back(ReadShipped(entry.path()));
    return files;
}

TEST(ShippedLocalisation, EveryFileNamesALanguageAndTheTenLanguagesAreThere) {
    std::vector<std::string> languages;
    for (const ShippedFile& file : AllShipped()) {
        EXPECT_TRUE(engine::LanguageFromName(file.language)) << file.language << " is not a language name";
        languages.push_back(file.language);
    }
    // A superset is enough, so adding a language file needs no change here as long as
    // LanguageFromName knows its name.
    EXPECT_THAT(languages, ::testing::IsSupersetOf({"English", "German", "French", "Spanish", "Portuguese",
                                                    "Italian", "Dutch", "Polish", "Turkish", "Russian"}));
}

TEST(ShippedLocalisation, EveryFileHasEveryKeyWithTheEnglishPlaceholdersAndNothingElse) {
    // English is the yardstick for the placeholders, but it also comes up in the loop below, where
    // its own keys are checked for being present and filled.
    const ShippedFile english = ReadShipped(ShippedFolder() / "English.txt");
    for (const ShippedFile& file : AllShipped()) {
        SCOPED_TRACE(file.language);
        EXPECT_THAT(file.problems, ::testing::IsEmpty());
        // Goes by the number of each key, from 1 up to kLocalisationKeyCount - 1, so a key added
        // to the enum is demanded of each file without touching this test.
        for (int k = 1; k < kLocalisationKeyCount; ++k) {
            std::string key(LocalisationKeyName(static_cast<LocalisationKey>(k)));
            auto found = file.entries.find(key);
            // This has to be an assertion that ends the test, because the next lines read through
            // `found`. The first missing key therefore hides whatever is wrong in the files after
            // it.
            ASSERT_NE(found, file.entries.end()) << key << " is missing";
            EXPECT_FALSE(found->second.empty()) << key << " is empty";
            EXPECT_EQ(Placeholders(found->second), Placeholders(english.entries.at(key))) << key;
        }
    }
}

// The exchange tutorial and the chest panel put values into the texts by replacing sample digits, so each
// language must hold exactly those digits.
TEST(ShippedLocalisation, TextsCarryTheSampleAmountsThePanelsReplace) {
    for (const ShippedFile& file : AllShipped()) {
        SCOPED_TRACE(file.language);
        const std::string& body1 = file.entries.at("TUTORIAL_MONEY_EXCHANGE_BODY_1");
        const std::string& body2 = file.entries.at("TUTORIAL_MONEY_EXCHANGE_BODY_2");
        const std::string& keys = file.entries.at("CHEST_POPUP_GET_KEYS");
        EXPECT_EQ(DigitsOf(body1), "5") << body1;
        // A language may name the two amounts in either order: 20 before 5 reads "205", and 5
        // before 20 reads "520".
        EXPECT_THAT(DigitsOf(body2), ::testing::AnyOf("205", "520")) << body2;
        EXPECT_EQ(DigitsOf(keys), "6") << keys;

        // As the exchange panel fills page 2 for an exchange of a 50 into 20s.
        std::string page2 = FormatText(ReplaceAll(ReplaceAll(body2, "20", "{0}"), "5", "{1}"), {50, 20});
        // With "20" turned into {0} and "5" into {1}, the arguments put 50 and 20 in their places.
        // That makes exactly four digits; a sample digit left behind would make more.
        EXPECT_EQ(DigitsOf(page2).size(), 4u) << page2;
        EXPECT_THAT(page2, ::testing::AllOf(::testing::HasSubstr("50"), ::testing::HasSubstr("20"),
                                            ::testing::Not(::testing::HasSubstr("{"))));
    }
}

// A private assets folder, so the fallbacks can be shown with texts the test controls.
class LocaliserTest : public ::testing::Test {
protected:
    // The previous root is kept because the root is shared by the whole process. Each test writes
    // its files after this and then calls Localiser::Init, since Init is what loads them.
    void SetUp() override {
        _previousRoot = engine::TextResources::Root();
        fs::create_directories(_dir.Path() / "Localisation");
        engine::TextResources::SetRoot(_dir.Path().string());
    }
    void TearDown() override {
        // The root goes back first, so that the Init after it no longer looks in the temporary
        // folder and later tests do not start with this test's texts.
        engine::TextResources::SetRoot(_previousRoot);
        Localiser::Init(SystemLanguage::English);
    }
    void Write(const std::string& language, const std::string& text) {
        // Binary mode keeps the line ends exactly as the test gives them. The stream is a
        // temporary that closes at the end of the statement, so the text is on disk before Init
        // reads it.
        std::ofstream(_dir.Path() / "Localisation" / (language + ".txt"), std::ios::binary) << text;
    }

    testing_support::TempDir _dir;
    std::string _previousRoot;
};

TEST_F(LocaliserTest, MissingTextsFallBackToEnglishThenToTheKeyName) {
    Write("English", "CLAIM,Claim\nNEXT,Next\nDAY_X,Day {0}\n");
    // CLAIM is absent and DAY_X is present but empty. Both count as missing, so DAY_X takes the
    // English "Day {0}" and the argument 3 is filled into that.
    Write("German", "NEXT,Weiter\nDAY_X,\n");
    Localiser::Init(SystemLanguage::German);
    EXPECT_EQ(Localiser::Get(LocalisationKey::NEXT), "Weiter");
    EXPECT_EQ(Localiser::Get(LocalisationKey::CLAIM), "Claim") << "missing in German";
    EXPECT_EQ(Localiser::Get(LocalisationKey::DAY_X, 3), "Day 3") << "empty in German";
    EXPECT_EQ(Localiser::Get(LocalisationKey::TAP_TO_PLAY), "TAP_TO_PLAY") << "missing everywhere";

    Localiser::Init(SystemLanguage::Japanese);
    EXPECT_EQ(Localiser::Get(LocalisationKey::NEXT), "Next") << "a language without a file shows English";
}

TEST_F(LocaliserTest, BeforeAnyTextIsLoadedKeysShowTheirNames) {
    Write("English", "");
    Localiser::Init(SystemLanguage::English);
    EXPECT_EQ(Localiser::Get(LocalisationKey::OK), "OK");
    EXPECT_EQ(Localiser::Get(LocalisationKey::GIVE_UP), "GIVE_UP");
}

TEST(LocaliserParse, LinesAreKeyCommaTextAndAnythingElseIsSkipped) {
    Localiser::Table table;
    // The bytes in front are a UTF-8 byte order mark, which must not become part of the first key.
    // The first line also ends in \r\n, which must not reach the text, and the last line has no
    // line end at all. The "\\n" is a backslash and an n in the file and becomes a line break.
    Localiser::Parse("\xEF\xBB\xBF"
                     "NEXT,Weiter, bitte\r\n"
                     "\n"
                     "NOT_A_KEY,ignored\n"
                     "UNDEFINED,ignored\n"
                     "a line without a comma\n"
                     "OK,first\n"
                     "OK,second\n"
                     "RATE_US_BODY,Two\\nlines",
                     table);
    auto text = [&](LocalisationKey key) { return table[static_cast<std::size_t>(key)]; };
    EXPECT_EQ(text(LocalisationKey::NEXT), "Weiter, bitte") << "everything after the first comma";
    EXPECT_EQ(text(LocalisationKey::OK), "second") << "a later line replaces an earlier one";
    EXPECT_EQ(text(LocalisationKey::RATE_US_BODY), "Two\nlines");
    EXPECT_EQ(text(LocalisationKey::UNDEFINED), "");
    int filled =
        static_cast<int>(std::count_if(table.begin(), table.end(), [](auto& t) { return !t.empty(); }));
    // The three are NEXT, OK and RATE_US_BODY. Counting over the whole table shows that none of
    // the skipped lines landed under some other key.
    EXPECT_EQ(filled, 3);
}

TEST(FormatText, PlaceholdersAreFilledInOrderWithTheirPatterns) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const engine::Decimal price = engine::Decimal::Parse("7.5");
    // The arguments are 3, "b", 1.5 and 7.5. A pattern pads or rounds: {0:00} gives "03", {2:00}
    // gives "02" and {3:0.00} gives "7.50". Doubled braces come out as single ones and are not
    // filled. An index past the last argument, a name or an unclosed brace is left as written.
    const std::vector<Case> cases = {
        {"Day {0}", "Day 3"},
        {"{1} before {0}", "b before 3"},
        {"{0:00}:{2:00}:{2}:{3}", "03:02:1.5:7.5"},
        {"{3:0.00} and {0:000}", "7.50 and 003"},
        {"{{0}} stays", "{0} stays"},
        {"{7} has no argument", "{7} has no argument"},
        {"{x} is no placeholder", "{x} is no placeholder"},
        {"unclosed {0", "unclosed {0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatText(c.text, {3, "b", 1.5f, price}), c.expected) << c.text;
}

TEST_F(LocaliserTest, LabelsTakeTheLocalisedText) {
    Write("English", "DAY_X,Day {0}\nOK,OK\n");
    Localiser::Init(SystemLanguage::English);
    // The two local types have nothing in common: one offers a plain `text` member, the other a
    // SetText method. Localize has to work with both.
    struct FieldLabel {
        std::string text;
    } field;
    struct SetterLabel {
        std::string shown;
        void SetText(std::string text) { shown = std::move(text); }
    } setter;
    LocalisationExtension::Localize(field, LocalisationKey::DAY_X, 4);
    LocalisationExtension::Localize(setter, LocalisationKey::OK);
    EXPECT_EQ(field.text, "Day 4");
    EXPECT_EQ(setter.shown, "OK");
}

TEST_F(LocaliserTest, CategoriesUseTheirKeysAndNumbersOutsideTheListShowAsNumbers) {
    Write("English", "CATEGORY_TOYS,Toys\nCATEGORY_PLANTS,Plants\n");
    Localiser::Init(SystemLanguage::English);
    EXPECT_EQ(Localiser::Get(ItemCategory::toys), "Toys");
    EXPECT_EQ(Localiser::Get(ItemCategory::plants), "Plants");
    // No text was written for bags, so the name of its key is shown. The value 42 in the next
    // check has no key at all, and its number is shown instead.
    EXPECT_EQ(Localiser::Get(ItemCategory::bags), "CATEGORY_BAGS");
    EXPECT_EQ(Localiser::Get(static_cast<ItemCategory>(42)), "42");
}

// The language chosen at start-up, with the real store (a file, to show the forced choice survives a
// restart).
class LanguageChoiceTest : public enginetest::WorldTest {
protected:
    void SetUp() override {
        // Makes the device's language German, so that English, Polish or French in the tests below
        // can only come from the rule under test.
        _locale.Set("LANG", "de_DE.UTF-8");
        engine::KeyValueStore::Open(_dir.File("store.sqlite"));
        engine::RemoteConfigStore::Instance().Clear();
    }
    // The override, the remote settings and the store outlive the fixture, so each is put back for
    // the tests that follow. The store leaves its file here, while _dir still exists, because
    // members are destroyed only after TearDown.
    void TearDown() override {
        engine::DeviceInfo::SetLanguageOverride("");
        engine::RemoteConfigStore::Instance().Clear();
        engine::KeyValueStore::OpenInMemory();
        WorldTest::TearDown();
    }

    testing_support::TempDir _dir;
    testing_support::LocaleEnvironment _locale;
};

TEST_F(LanguageChoiceTest, EnglishUnlessLocalisationIsSwitchedOnRemotely) {
    EXPECT_EQ(engine::DeviceInfo::LanguageId(), SystemLanguage::German);
    // The device already reports German, yet English is chosen until the remote value "localised"
    // is "true".
    EXPECT_EQ(LocalisationInitializer::ChooseLanguage(), SystemLanguage::English);
    engine::RemoteConfigStore::Instance().Set("localised", "true");
    EXPECT_EQ(LocalisationInitializer::ChooseLanguage(), SystemLanguage::German);
}

TEST_F(LanguageChoiceTest, AForcedLanguageIsStoredAndChosenAtTheNextStart) {
    engine::RemoteConfigStore::Instance().Set("localised", "true");
    auto& forcer = engine::CreateObject("debug").AddComponent<LanguageForcer>();
    world().StepFrames(1);
    EXPECT_EQ(forcer.Text(), "") << "nothing forced yet";
    forcer.ForceLanguage(SystemLanguage::Polish);
    EXPECT_EQ(forcer.Text(), "Restart app to test: Polish");

    // Saving and opening the same file again stands in for a restart: the store is read back from
    // disk. Polish is then chosen although the device is set to German.
    engine::KeyValueStore::Instance().Save();
    engine::KeyValueStore::Open(_dir.File("store.sqlite"));
    EXPECT_EQ(LocalisationInitializer::ChooseLanguage(), SystemLanguage::Polish);
    // A second forcer starts with the choice already stored, so it reports the language as active
    // and does not ask for a restart as the first one did.
    auto& next = engine::CreateObject("debug again").AddComponent<LanguageForcer>();
    world().StepFrames(1);
    EXPECT_EQ(next.Text(), "Active language: Polish");
}

TEST_F(LanguageChoiceTest, TheCommandLineChoiceWinsOverEverything) {
    // All sources disagree here: the device says German, the store Polish and the override French.
    // The remote switch is left unset, so the override does not depend on it.
    engine::KeyValueStore::Instance().SetInt(LanguageForcer::kForcedLanguageKey,
                                             static_cast<int>(SystemLanguage::Polish));
    ASSERT_TRUE(engine::DeviceInfo::SetLanguageOverride("French"));
    EXPECT_EQ(LocalisationInitializer::ChooseLanguage(), SystemLanguage::French);
}

TEST_F(LanguageChoiceTest, TheInitializerLoadsTheChosenLanguageWhenCreated) {
    const std::string previousRoot = engine::TextResources::Root();
    engine::TextResources::SetRoot(engine::build::kAssetsDirectory);
    engine::RemoteConfigStore::Instance().Set("localised", "true");
    // No frame is stepped after this, so the texts must be loaded by the time AddComponent
    // returns.
    engine::CreateObject("localisation").AddComponent<LocalisationInitializer>();
    EXPECT_EQ(Localiser::Language(), SystemLanguage::German);
    EXPECT_EQ(Localiser::Get(LocalisationKey::DAY_X, 3), "Tag 3");
    Localiser::Init(SystemLanguage::English);
    engine::TextResources::SetRoot(previousRoot);
}

} // namespace
