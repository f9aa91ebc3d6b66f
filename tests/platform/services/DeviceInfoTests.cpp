// The device language from locales and the environment, and the command line's override.
#include "platform/services/DeviceInfo.h"
#include "tests/support/LocaleEnvironment.h"

#include <cstdlib>
#include <gtest/gtest.h>

using engine::SystemLanguage;

namespace {

// Checks how locales, names and numbers become a SystemLanguage, and then how DeviceInfo picks one
// for the device. An override wins; without one, the first non-empty variable of LC_ALL,
// LC_MESSAGES and LANG decides. The conversions fail differently: an unknown locale falls back to
// English, an unknown name gives no value, and a number out of range gives Unknown.
TEST(DeviceInfo, LocalesMapOntoLanguages) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // Encoding and modifier, the parts after the dot and the @, don't count, and the region may
    // follow an underscore or a hyphen. Among these cases the region matters only for Chinese,
    // where it selects the script.
    const Case cases[] = {
        {"de_DE.UTF-8", SystemLanguage::German},
        {"fr_CA", SystemLanguage::French},
        {"pt_BR.utf8", SystemLanguage::Portuguese},
        {"ru_RU.UTF-8@euro", SystemLanguage::Russian},
        {"tr", SystemLanguage::Turkish},
        {"nb_NO", SystemLanguage::Norwegian},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh-TW", SystemLanguage::ChineseTraditional},
        {"en_GB.UTF-8", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"", SystemLanguage::English},
        {"xx_YY", SystemLanguage::English},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(DeviceInfo, NamesAndNumbersGoBothWays) {
    // The round trip also requires every language to have a name of its own: with two alike, one
    // of them would read back as the other.
    for (int n = 0; n < engine::kSystemLanguageCount; ++n) {
        auto language = static_cast<SystemLanguage>(n);
        EXPECT_EQ(engine::LanguageFromName(engine::LanguageName(language)), language);
        EXPECT_EQ(engine::LanguageFromNumber(n), language);
    }
    EXPECT_EQ(engine::LanguageFromName("german"), SystemLanguage::German);
    EXPECT_FALSE(engine::LanguageFromName("Klingon"));
    EXPECT_EQ(engine::LanguageFromNumber(-1), SystemLanguage::Unknown);
    EXPECT_EQ(engine::LanguageFromNumber(1000), SystemLanguage::Unknown);
}

// The override outlives a test, so it is cleared after each; _locale supplies the environment
// variables the tests set.
class DeviceLanguageTest : public ::testing::Test {
protected:
    void TearDown() override { engine::DeviceInfo::SetLanguageOverride(""); }
    testing_support::LocaleEnvironment _locale;
};

TEST_F(DeviceLanguageTest, TheFirstNonEmptyLocaleVariableDecides) {
    EXPECT_EQ(engine::DeviceInfo::Language(), "English") << "no locale at all";
    _locale.Set("LANG", "it_IT.UTF-8");
    _locale.Set("LC_MESSAGES", "nl_NL.UTF-8");
    // Set but empty counts as not set, so LC_MESSAGES decides here, ahead of LANG.
    _locale.Set("LC_ALL", "");
    EXPECT_EQ(engine::DeviceInfo::Language(), "Dutch");
    _locale.Set("LC_ALL", "pl_PL.UTF-8");
    EXPECT_EQ(engine::DeviceInfo::Language(), "Polish");
}

TEST_F(DeviceLanguageTest, TheOverrideTakesNamesOrLocalesAndRefusesAnythingElse) {
    _locale.Set("LANG", "it_IT.UTF-8");
    EXPECT_TRUE(engine::DeviceInfo::SetLanguageOverride("Spanish"));
    EXPECT_EQ(engine::DeviceInfo::Language(), "Spanish");
    EXPECT_TRUE(engine::DeviceInfo::SetLanguageOverride("ru_RU"));
    EXPECT_EQ(engine::DeviceInfo::LanguageId(), SystemLanguage::Russian);
    // An unknown locale in the environment would mean English, but an override that is neither a
    // name nor a known locale is refused and the previous one stays.
    EXPECT_FALSE(engine::DeviceInfo::SetLanguageOverride("Elvish"));
    EXPECT_EQ(engine::DeviceInfo::LanguageId(), SystemLanguage::Russian) << "a refused name changes nothing";
    // The empty text is accepted: it removes the override, and LANG decides again.
    EXPECT_TRUE(engine::DeviceInfo::SetLanguageOverride(""));
    EXPECT_EQ(engine::DeviceInfo::Language(), "Italian");
}

} // namespace
