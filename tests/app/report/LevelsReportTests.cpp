// The designer's report through the real binary: a small document's levels with the incomes the level end
// credits, a level that cannot be finished, and documents the validator refuses.
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::RunProgram;
using testing_support::TempDir;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::vector<std::string>> CsvRows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');)
            fields.push_back(cell);
        rows.push_back(fields);
    }
    return rows;
}

int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// A day of two sales: 4 paid with a 5 and 9.99 with a 10. The day's last level credits the tips, 0.6 of
// the day's 13.99 (8.39), so the balance ends at 22.38.
constexpr const char* kTwoSales = R"({"MinimumVersion": "0.1", "InitialCash": {"Cent1": 10, "Dollar1": 10},
    "Unlocks": [], "Days": [{"Levels": [{"Product": 1, "Price": 4, "CashPayment": "1x5"},
                                        {"Product": 2, "Price": 9.99, "CashPayment": "1x10"}]}]})";

TEST(LevelsReport, ASmallDocumentHoldsTheLevelEndsIncomesAndRepeatsByteForByte) {
    TempDir dir;
    const std::string document = dir.File("two-sales.json");
    std::ofstream(document) << kTwoSales;

    auto run = RunProgram({"levels", "report", document, "--seed", "7", "--out", dir.File("a")});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string csv = ReadFile(dir.Path() / "a" / "levels.csv");
    const auto rows = CsvRows(csv);
    ASSERT_EQ(rows.size(), 3u) << csv;
    EXPECT_EQ(rows[0][0], "day");
    EXPECT_EQ(rows[0][13], "outcome");
    // day, level, cumulative level, kind, price, paid, change, income, tips, balance after
    const std::vector<std::string> first{"1",    "1",    "1",    "cash", "4.00",
                                         "5.00", "1.00", "4.00", "0.00", "4.00"};
    const std::vector<std::string> second{"1",     "2",    "2",    "cash", "9.99",
                                          "10.00", "0.01", "9.99", "8.39", "22.38"};
    EXPECT_EQ(std::vector<std::string>(rows[1].begin(), rows[1].begin() + 10), first) << csv;
    EXPECT_EQ(std::vector<std::string>(rows[2].begin(), rows[2].begin() + 10), second) << csv;
    EXPECT_EQ(rows[1][13], "sold");
    EXPECT_EQ(rows[2][13], "sold");
    EXPECT_EQ(rows[1][12], "0") << "no mistakes";

    const std::string summary = ReadFile(dir.Path() / "a" / "summary.txt");
    EXPECT_NE(summary.find("final balance: 22.38\n"), std::string::npos) << summary;
    EXPECT_NE(run.out.find(summary), std::string::npos) << "the summary is printed too";

    const std::string page = ReadFile(dir.Path() / "a" / "report.html");
    EXPECT_EQ(Count(page, "<svg"), 6) << "balance, income, time, pieces, kinds, drawer";
    EXPECT_EQ(Count(page, "<script"), 0);
    EXPECT_EQ(Count(page, "src=\"http"), 0);

    // The same seed again, and compared with itself: the same bytes each time.
    auto again = RunProgram(
        {"levels", "report", document, "--seed", "7", "--compare", document, "--out", dir.File("b")});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(ReadFile(dir.Path() / "b" / "levels.csv"), csv);
    EXPECT_EQ(ReadFile(dir.Path() / "b" / "levels-compared.csv"), csv);
    EXPECT_NE(ReadFile(dir.Path() / "b" / "report.html").find("compared with two-sales.json"),
              std::string::npos);
}

// A one-second clock on the second sale: a player who gives up when time runs out retries for ever.
TEST(LevelsReport, AnUnfinishableLevelIsShownAsStuckAndFailsTheRun) {
    TempDir dir;
    const std::string document = dir.File("clock.json");
    std::ofstream(document) << R"({"MinimumVersion": "0.1", "InitialCash": {"Cent1": 10, "Dollar1": 10},
        "Unlocks": [], "Days": [{"Levels": [{"Product": 1, "Price": 4, "CashPayment": "1x5"},
                                            {"Product": 2, "Price": 9.99, "CashPayment": "1x10",
                                             "TimeLimit": 1}]}]})";
    auto run = RunProgram(
        {"levels", "report", document, "--autoplay-choices", "out-of-time=giveup", "--out", dir.File("out")});
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    const auto rows = CsvRows(ReadFile(dir.Path() / "out" / "levels.csv"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][13], "sold");
    EXPECT_EQ(rows[2][1], "2");
    EXPECT_EQ(rows[2][3], "cash+clock");
    EXPECT_EQ(rows[2][13], "stuck");
    EXPECT_NE(run.out.find("stuck: day 1 level 2 (cash+clock)"), std::string::npos) << run.out;
    EXPECT_NE(ReadFile(dir.Path() / "out" / "report.html").find("stuck in day 1 level 2"), std::string::npos);
}

// The report validates first, with the validator's lines and exit codes, and then writes nothing.
TEST(LevelsReport, ABrokenDocumentExitsAsValidatingDoes) {
    TempDir dir;
    struct Case {
        const char* text;
        int exitCode;
    };
    const Case cases[] = {
        {"{ not json", 2},
        {R"({"MinimumVersion": "0.1", "InitialCash": {}, "Unlocks": [],
             "Days": [{"Levels": [{"Product": 1, "Price": 4, "CashPayment": "1x7"}]}]})",
         1},
    };
    for (const Case& c : cases) {
        const std::string document = dir.File("broken.json");
        std::ofstream(document, std::ios::trunc) << c.text;
        auto validate = RunProgram({"levels", "validate", document});
        auto report = RunProgram({"levels", "report", document, "--out", dir.File("out")});
        EXPECT_EQ(validate.exitCode, c.exitCode) << c.text;
        EXPECT_EQ(report.exitCode, c.exitCode) << c.text;
        EXPECT_EQ(report.out, validate.out);
        EXPECT_EQ(report.err, validate.err);
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out"));
    }
    // Words the command does not know.
    EXPECT_EQ(RunProgram({"levels", "report", dir.File("broken.json")}).exitCode, 2) << "no --out";
    EXPECT_EQ(RunProgram({"levels", "report", dir.File("broken.json"), "--out", dir.File("o"), "--days", "0"})
                  .exitCode,
              2);
    EXPECT_EQ(RunProgram({"levels", "report", dir.File("missing.json"), "--out", dir.File("o")}).exitCode, 2);
}

} // namespace
