// JSON records filled by field name, and parsing with the parser's message.
#include "platform/base/Json.h"

#include <gtest/gtest.h>

namespace {

using engine::FromJson;
using engine::Json;
using engine::ParseJson;
using engine::ToJson;

// Sends two record types, Piece and the Drawer that nests it, through reading, writing and
// parsing. Each record names its fields once in a MapFields template, and both FromJson and ToJson
// work from that list. Several reading tests go through Read, which parses the text, fails the
// test on a parse error and hands back a Drawer to compare as a whole. The last two tests look at
// ParseJson itself: the error text it gives, and the nesting depth it accepts.
enum class PieceKind { None, Coin, Banknote };

// Stays an aggregate, so the tests can write expected values as {5.0f, 2, PieceKind::Banknote};
// reordering the members would change what those braces mean. The member initialisers are also the
// values a missing field must read as.
struct Piece {
    float Value = 0;
    int Count = 0;
    PieceKind Kind = PieceKind::None;
    template <class M>
    void MapFields(M& m) {
        m("Value", Value);
        m("Count", Count);
        m("Kind", Kind);
    }
    bool operator==(const Piece&) const = default;
};

struct Drawer {
    std::string Name;
    bool Locked = false;
    long long Serial = 0;
    std::vector<int> Days;
    std::vector<Piece> Pieces;
    Piece Main;
    std::optional<Piece> Spare;
    template <class M>
    void MapFields(M& m) {
        m("Name", Name);
        m("Locked", Locked);
        m("Serial", Serial);
        m("Days", Days);
        m("Pieces", Pieces);
        m("Main", Main);
        m("Spare", Spare);
    }
    bool operator==(const Drawer&) const = default;
};

// A parse failure is recorded by the EXPECT and an empty Drawer is returned. Without that EXPECT,
// a test that expects Drawer{} would pass on text that never parsed.
Drawer Read(std::string_view text) {
    std::string error;
    auto json = ParseJson(text, &error);
    EXPECT_TRUE(json) << text << ": " << error;
    return json ? FromJson<Drawer>(*json) : Drawer{};
}

TEST(JsonTest, FillsFieldsByExactNameAndIgnoresOthers) {
    // Spare comes first here although Drawer lists it last, so key order must not matter. The Name
    // inside Unknown must not reach the drawer's own Name.
    const Drawer drawer = Read(R"({
        "Spare": {"Value": 0.25, "Count": 4, "Kind": 1},
        "Name": "front", "Locked": true, "Serial": 9007199254740993,
        "Days": [1, 2, 3],
        "Pieces": [{"Value": 5, "Count": 2, "Kind": 2}, {"Count": 1}],
        "Main": {"Value": 1.5, "Extra": [1, 2]},
        "Unknown": {"Name": "not this one"}
    })");
    // The serial is 2^53 + 1, which a double cannot hold: reading it through a double would give
    // 9007199254740992. The second piece gives only Count, so its other fields keep their
    // defaults.
    const Drawer expected{"front",
                          true,
                          9007199254740993LL,
                          {1, 2, 3},
                          {{5.0f, 2, PieceKind::Banknote}, {0.0f, 1, PieceKind::None}},
                          {1.5f, 0, PieceKind::None},
                          Piece{0.25f, 4, PieceKind::Coin}};
    EXPECT_EQ(drawer, expected);
}

TEST(JsonTest, MissingAndMistypedFieldsReadAsZeroValues) {
    const char* documents[] = {
        "{}",
        "[]",
        "null",
        R"("a string")",
        // Names are case-sensitive.
        R"({"name": "front", "LOCKED": true, "days": [1], "spare": {}})",
        // Every field with the wrong type; numbers and booleans given as text are not converted.
        R"({"Name": 5, "Locked": "true", "Serial": "12", "Days": {"0": 1}, "Pieces": 3, "Main": [1],
            "Spare": 7})",
        R"({"Name": null, "Locked": 1, "Serial": true, "Days": null, "Pieces": null, "Main": null,
            "Spare": null})",
    };
    for (const char* document : documents)
        EXPECT_EQ(Read(document), Drawer{}) << document;
}

TEST(JsonTest, ArrayElementsOfAnotherTypeReadAsZero) {
    // A wrong element becomes a zero value instead of being dropped, so seven elements in give
    // seven out and positions hold. Fractions are cut toward zero: 3.9 gives 3 and -3.9 gives -3.
    const Drawer drawer = Read(R"({"Days": [1, "2", true, 3.9, -3.9, null, [4]],
                                   "Pieces": [{"Count": 2}, 5, "x", {"Count": "3"}]})");
    EXPECT_EQ(drawer.Days, (std::vector<int>{1, 0, 0, 3, -3, 0, 0}));
    EXPECT_EQ(drawer.Pieces, (std::vector<Piece>{{0, 2}, {}, {}, {}}));
}

TEST(JsonTest, NumbersThatDoNotFitTheFieldReadAsZero) {
    struct Case {
        const char* document;
        Piece expected;
    };
    // The range is judged after the fraction is cut: 2147483647.5 becomes 2147483647 and fits,
    // while 2147483648.0 does not. The largest unsigned 64-bit number must read as 0, not wrap to
    // -1, yet it is a fine float.
    const Case cases[] = {
        {R"({"Count": 2147483647})", {0, 2147483647}},
        {R"({"Count": -2147483648})", {0, -2147483647 - 1}},
        {R"({"Count": 2147483648})", {}},
        {R"({"Count": -2147483649})", {}},
        {R"({"Count": 1e20})", {}},
        {R"({"Count": 2147483647.5})", {0, 2147483647}},
        {R"({"Count": 2147483648.0})", {}},
        {R"({"Count": 18446744073709551615})", {}},
        {R"({"Value": 1e300})", {}},
        {R"({"Value": -3.4e38})", {-3.4e38f}},
        {R"({"Value": 18446744073709551615})", {1.8446744e19f}},
        {R"({"Kind": 2})", {0, 0, PieceKind::Banknote}},
        {R"({"Kind": 1e10})", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromJson<Piece>(Json::parse(c.document)), c.expected) << c.document;
}

TEST(JsonTest, WrittenRecordsReadBackTheSame) {
    // The final {} leaves Spare empty. 0.1f must come back bit for bit, because the defaulted
    // comparison allows no rounding difference.
    const Drawer drawer{"back", true, -5, {7, 8}, {{0.1f, 3, PieceKind::Coin}}, {20, 1, PieceKind::Banknote},
                        {}};
    const Json json = ToJson(drawer);
    EXPECT_TRUE(json.at("Spare").is_null()) << "an absent record is written as null";
    // Enums are written as their number, so reordering PieceKind would change the meaning of
    // records already written.
    EXPECT_EQ(json.at("Main").at("Kind"), 2);
    EXPECT_EQ(json.size(), 7u) << "every field is written";
    EXPECT_EQ(FromJson<Drawer>(*ParseJson(json.dump())), drawer);

    Drawer withSpare = drawer;
    withSpare.Spare = Piece{0.5f, 1, PieceKind::Coin};
    EXPECT_EQ(FromJson<Drawer>(ToJson(withSpare)), withSpare);
}

TEST(JsonTest, ParseErrorsGiveTheParsersMessageAndByte) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // Bytes are counted from 1. In {"a": tru} the closing brace is byte 10, where the literal
    // breaks off; "[1, 2" has five bytes, so its error is at byte 6, one past the end.
    const Case cases[] = {
        {R"({"a": tru})", "(byte 10)"},    {"", "unexpected end of input"}, {"[1, 2", "(byte 6)"},
        {R"({"a": 1} x)", "syntax error"}, {"\"\xff\"", "invalid string"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ParseJson(c.text, &error), std::nullopt) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << ": " << error;
        EXPECT_NE(error.find("parse error at line 1"), std::string::npos) << error;
        // The JSON library starts its messages with a bracketed exception name, which must not
        // show up in the text handed to the caller.
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    }
    EXPECT_EQ(ParseJson("{\"a\": [1, 2.5, \"x\"]}"), Json::parse(R"({"a": [1, 2.5, "x"]})"));
    EXPECT_EQ(ParseJson("bad"), std::nullopt) << "the error text is optional";
}

TEST(JsonTest, DeeplyNestedDocumentsAreRefused) {
    // nested(3) gives "[[[]]]", so the argument is exactly the number of open levels.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(ParseJson(nested(engine::kMaxJsonDepth)));
    std::string error;
    // Refusal comes at the first bracket over the limit, the 257th, and not after all 100000 have
    // been taken in.
    EXPECT_EQ(ParseJson(nested(100000), &error), std::nullopt);
    EXPECT_NE(error.find("nesting deeper than 256 levels (byte 257)"), std::string::npos) << error;
    // Brackets inside strings are text.
    EXPECT_TRUE(ParseJson("[\"" + std::string(1000, '[') + "\\\"{\"]"));
}

} // namespace
