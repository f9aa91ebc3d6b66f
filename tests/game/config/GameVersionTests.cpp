// Reading and ordering build versions.
#include "BuildInfo.h"
#include "game/config/GameVersion.h"

#include <gtest/gtest.h>

namespace {

// Checks that version texts are read strictly, with nothing trimmed or repaired, and that the
// resulting versions order by number. Parse gives an empty result for text it can't read, so the
// other tests dereference it with texts known to be readable.
TEST(GameVersionTests, ReadsTwoToFourNonNegativeParts) {
    const struct {
        const char* text;
        std::vector<int> parts;
    } readable[] = {{"1.0", {1, 0}},
                    {"2.10.3", {2, 10, 3}},
                    {"0.1.0.7", {0, 1, 0, 7}},
                    {"2147483647.0", {2147483647, 0}}};
    for (const auto& c : readable) {
        const auto version = GameVersion::Parse(c.text);
        ASSERT_TRUE(version) << c.text;
        EXPECT_EQ(version->Parts(), c.parts);
        EXPECT_EQ(version->ToString(), c.text);
    }
    // 2147483648 is one more than an int holds and must be refused, not wrapped; signs and spaces
    // are refused too.
    for (const char* text : {"", "1", "1.2.3.4.5", "1..2", "1.", ".1", "-1.0", "+1.0", "1.0 ", " 1.0", "1.a",
                             "2147483648.0", "1,0", "v1.0"})
        EXPECT_FALSE(GameVersion::Parse(text)) << '"' << text << '"';
}

TEST(GameVersionTests, ComparesPartByPartAndAMissingPartIsLower) {
    const struct {
        const char* lower;
        const char* higher;
    } cases[] = {
        {"1.9.3", "2.0"}, {"1.0", "1.0.0"}, {"1.2", "1.10"}, {"1.0.0", "1.0.0.0"}, {"0.9.9.9", "1.0"}};
    for (const auto& c : cases)
        EXPECT_LT(*GameVersion::Parse(c.lower), *GameVersion::Parse(c.higher))
            << c.lower << " < " << c.higher;
    EXPECT_EQ(*GameVersion::Parse("1.2.3"), *GameVersion::Parse("1.2.3"));
}

// Other code dereferences this result unchecked, such as kBuildBelowOne in the adaptor tests.
TEST(GameVersionTests, TheBuildVersionIsReadable) {
    EXPECT_TRUE(GameVersion::Parse(engine::build::kVersion));
}

} // namespace
