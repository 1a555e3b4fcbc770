/*
 * Feeds JSON texts to the parser and checks the values read back, the exactness of numbers and the
 * refusal of malformed input. A document is parsed first and then read through its root value,
 * whose lookups and typed readers give an empty result instead of failing when something is absent
 * or of another kind. The number and refusal tests are tables run through one loop, with the text
 * printed when a case fails.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonText.h"

namespace {

using engine::JsonDocument;
using engine::JsonValue;

// Builds arrays inside one another: Nested(2) is "[[]]", two levels deep.
std::string Nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

TEST(JsonTextTest, ReadsEveryKindInTheTextsOrder) {
    JsonDocument doc;
    ASSERT_TRUE(doc.Parse("\xEF\xBB\xBF {\"b\": [1, -2, 2.5, \"x\\n\\u00e9\\ud83d\\ude00\", true, null, {}, []], "
                          "\"a\": {\"k\": false}, \"b\": 7}\r\n\t"));
    const JsonValue root = doc.Root();
    ASSERT_TRUE(root.IsObject());
    EXPECT_EQ(root.Size(), 3u);
    std::vector<std::string> keys;
    for (const JsonValue member : root) keys.emplace_back(member.Key());
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "b"}));
    // The last of two members of one name is the one found.
    EXPECT_EQ(root.Find("b").AsInteger(), 7);
    EXPECT_EQ(root.Find("a").Find("k").AsBool(), false);
    EXPECT_FALSE(root.Find("c").Exists());
    // Looking inside a missing value gives another missing value, so a chain of lookups needs no
    // check at each link.
    EXPECT_FALSE(root.Find("c").Find("d").Exists());

    // Iteration reaches the first "b", the array, which Find cannot return because the later "b"
    // hides it.
    const JsonValue list = *root.begin();
    ASSERT_TRUE(list.IsArray());
    ASSERT_EQ(list.Size(), 8u);
    std::vector<JsonValue> items;
    for (const JsonValue item : list) items.push_back(item);
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[0].AsInteger(), 1);
    EXPECT_EQ(items[1].AsInteger(), -2);
    EXPECT_FALSE(items[2].AsInteger());
    EXPECT_EQ(items[2].AsNumber(), 2.5);
    EXPECT_EQ(items[3].AsString(), "x\n\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(items[4].AsBool(), true);
    EXPECT_TRUE(items[5].IsNull());
    EXPECT_TRUE(items[6].IsObject());
    EXPECT_EQ(items[6].Size(), 0u);
    EXPECT_TRUE(items[7].IsArray());
    EXPECT_EQ(items[7].begin(), items[7].end());
    // A reader of the wrong kind gives nothing; a scalar iterates as empty.
    EXPECT_FALSE(items[3].AsNumber());
    EXPECT_FALSE(items[0].AsString());
    EXPECT_EQ(items[0].Size(), 0u);
    EXPECT_EQ(items[0].begin(), items[0].end());
}

TEST(JsonTextTest, WholeNumbersStayExactWithin64Bits) {
    struct Case {
        std::string text;
        // Empty where the text is a valid number that AsInteger must not give, either because it
        // is out of range or because of how it is written.
        std::optional<int64_t> integer;
        double number;
    };
    const Case cases[] = {
        {"0", 0, 0},
        {"-0", 0, 0},
        {"9223372036854775807", std::numeric_limits<int64_t>::max(), 9223372036854775807.0},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min(), -9223372036854775808.0},
        // Past 64 bits signed: still a number, no longer a whole one.
        {"9223372036854775808", std::nullopt, 9223372036854775808.0},
        {"18446744073709551615", std::nullopt, 18446744073709551615.0},
        {"18446744073709551616", std::nullopt, 18446744073709551616.0},
        {"-9223372036854775809", std::nullopt, -9223372036854775809.0},
        {"1e2", std::nullopt, 100},
        {"1.0", std::nullopt, 1},
        {"-1.5E-3", std::nullopt, -0.0015},
        {"1e-400", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        JsonDocument doc;
        ASSERT_TRUE(doc.Parse(c.text)) << c.text;
        // The spelling decides as well as the value: 1e2 and 1.0 equal whole numbers, yet a
        // fraction or an exponent makes AsInteger give nothing.
        EXPECT_EQ(doc.Root().AsInteger(), c.integer) << c.text;
        // Too small a number, 1e-400, is accepted and reads as 0, whereas the overflowing 1e400 is
        // refused in the next test.
        EXPECT_EQ(doc.Root().AsNumber(), c.number) << c.text;
    }
}

TEST(JsonTextTest, RefusesAnythingButExactlyOneValue) {
    // The elements are std::string because two cases contain a NUL byte, which has to be part of
    // the text with its length counted; a plain C string would end there.
    const std::string refused[] = {
        "",
        " ",
        "1 2",
        "[1] x",
        "{} {}",
        "[1,]",
        "[,1]",
        "{\"a\":1,}",
        "{\"a\" 1}",
        "{1: 2}",
        "{\"a\"}",
        "[1",
        "[1}",
        "{\"a\": 1]",
        "\"open",
        "tru",
        "nul",
        "True",
        "01",
        "-",
        "1.",
        ".5",
        "1e",
        "+1",
        "0x10",
        "NaN",
        "1e400",  // no finite double
        "-1e400",
        "\"tab\there\"",
        "\"\\x\"",
        "\"\\u12\"",
        "\"\\ud800\"",         // a high surrogate alone
        "\"\\udc00\"",         // a low surrogate alone
        "\"\\ud800\\u0041\"",  // a high surrogate paired with no low one
        "\"\xC0\xAF\"",        // overlong
        "\"\xED\xA0\x80\"",    // an encoded surrogate
        "\"\xF4\x90\x80\x80\"",  // past U+10FFFF
        "\"\xE2\x82\"",        // cut short
        "\"\x80\"",
        "// comment\n1",
        std::string("[1]") + '\0',
        std::string("\"a") + '\0' + "b\"",
        Nested(65),
        "{\"a\": " + Nested(64) + "}",
    };
    // A fresh document for each text keeps one case from affecting the next.
    for (const std::string& text : refused) {
        JsonDocument doc;
        EXPECT_FALSE(doc.Parse(text)) << text;
        EXPECT_FALSE(doc.Root().Exists()) << text;
    }
    JsonDocument doc;
    // Depth 64 is the deepest accepted. An object counts as a level like an array, so 63 arrays
    // inside one object pass, while the 64 inside an object listed above make 65 and are refused.
    EXPECT_TRUE(doc.Parse(Nested(64)));
    EXPECT_TRUE(doc.Parse("{\"a\": " + Nested(63) + "}"));
    // A failed parse leaves nothing of an earlier one.
    EXPECT_FALSE(doc.Parse("[1"));
    EXPECT_FALSE(doc.Root().Exists());
}

}  // namespace
