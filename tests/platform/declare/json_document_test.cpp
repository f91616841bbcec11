#include "platform/declare/json_document.hpp"

#include <gtest/gtest.h>

#include <string>

#include "json_document_compare.hpp"

namespace antariksa {
namespace {

// Texts at the edges of the grammar; each must be accepted or refused as the general parser
// does, and read to the same values.
TEST(JsonDocumentTest, AcceptsAndReadsExactlyWhatTheGeneralParserDoes) {
  const std::string texts[] = {
      // whole numbers at the edges of their types, fractions, exponents
      "0", "-0", "7", "-7", "9223372036854775807", "9223372036854775808", "-9223372036854775808",
      "-9223372036854775809", "18446744073709551615", "18446744073709551616", "1.5", "-0.0", "1e5",
      "1E+5", "2.5e-3", "1e-400", "1e400", "-1e400", "01", "1.", ".5", "-", "+1", "1e", "1e+",
      "0x10", "1.5x",
      // at the edges of what a value holds in itself rather than among the document's numbers
      "4294967295", "4294967296", "-2147483648", "-2147483649", "0.1", "0.25", "-1.5e3",
      "3.4028234663852886e38", "3.5e38", "1e-45", "[0.1, 2, -3, 4294967296, 0.5]",
      // literals
      "true", "false", "null", "tru", "nul", "truex", "True",
      // strings, escapes and UTF-8
      R"("")", R"("a\"b\\c\/d\b\f\n\r\t")", R"("\u0041\u00e9\u20AC")", R"("\ud83c\udf0d")",
      R"("\u0000")", R"("\ud83c")", R"("\udf0d")", R"("\ud83c\u0041")", R"("\u12")", R"("\x")",
      "\"Bumi kita indah \xF0\x9F\x8C\x8D\"", "\"\xC3\xA9\"", "\"\xC0\xAF\"", "\"\xED\xA0\x80\"",
      "\"\xF4\x90\x80\x80\"", "\"\xE2\x82\"", "\"\xFF\"", "\"tab\there\"", "\"line\nbreak\"",
      "\"\x7F\"", "\"open",
      // lists and objects
      "[]", "{}", "[1, [2, [3, []]], {}]", R"({"b": 1, "a": [true, null], "c": {"d": "e"}})",
      "[[], 1, [2, 3]]", "[[1], 2]", R"([{}, [[]], [4], {"a": [5]}])",
      "[1,]", "[,1]", "[1 2]", R"({"a" 1})", R"({"a": 1,})", R"({1: 2})", R"({"a": })", "[", "{",
      "]", "[1]]", R"({"a": 1}})", "",
      // keys met again, some sharing a slot of the reader's table of recent keys ("type" and
      // "tepe"), escaped, or repeated after another key took their slot
      R"([{"type": 1, "name": "a"}, {"tepe": 2, "type": 3}, {"type": {"t\u0079pe": []}}])",
      R"([{"ab": 1}, {"ab": 2, "": 3}, {"": 4, "ab": 5}, {"a": {"ab": 6}}])",
      // space and what may lead or follow
      " \t\r\n[ 1 , 2 ]\n ", "\xEF\xBB\xBF{}", "\xEF\xBB{}", " \xEF\xBB\xBF{}", "[1] x", "[1] [2]",
      "\f[]", "/* c */ []"};
  for (const std::string& text : texts) EXPECT_EQ(disagreement(text), "") << text;
}

TEST(JsonDocumentTest, KeepsMembersInKeyOrderAndTellsOfAKeyGivenTwice) {
  JsonDocument document;
  ASSERT_EQ(document.read(R"({"name": "A", "components": [], "active": true})"),
            JsonDocument::Reading::Read);
  const JsonView root = document.root();
  ASSERT_EQ(root.size(), 3u);
  EXPECT_EQ(root.member(0).key, "active");
  EXPECT_EQ(root.member(1).key, "components");
  EXPECT_EQ(root.member(2).key, "name");
  JsonView found = root;
  ASSERT_TRUE(root.find("name", found));
  EXPECT_EQ(found.string(), "A");
  EXPECT_FALSE(root.find("nama", found));

  EXPECT_EQ(document.read(R"([{"a": 1, "b": {"c": 1, "c": 2}}])"),
            JsonDocument::Reading::RepeatedKey);
  // Large objects too, in any order.
  std::string keys;
  for (int i = 19; i >= 0; --i)
    keys += (keys.empty() ? "\"k" : ", \"k") + std::to_string(100 + i) + "\": 0";
  ASSERT_EQ(document.read("{" + keys + "}"), JsonDocument::Reading::Read);
  ASSERT_EQ(document.root().size(), 20u);
  for (size_t i = 0; i < 20; ++i)
    EXPECT_EQ(document.root().member(i).key, "k" + std::to_string(100 + i));
  EXPECT_EQ(document.read("{" + keys + ", \"k107\": 1}"), JsonDocument::Reading::RepeatedKey);

  // A fault in the text outweighs a repeated key, as it stops the general parser first.
  EXPECT_EQ(document.read(R"([{"a": 1, "a": 2}, ])"), JsonDocument::Reading::NotJson);
}

TEST(JsonDocumentTest, RefusesANulByteWhereverItIs) {
  JsonDocument document;
  for (const std::string& text :
       {std::string("[1]\0", 4), std::string("[\"a\0\"]", 6), std::string("[1,\0 2]", 7)}) {
    EXPECT_EQ(document.read(text), JsonDocument::Reading::NotJson) << text;
  }
}

TEST(JsonDocumentTest, NestsFarDeeperThanTheCallStackCould) {
  constexpr int kDepth = 200'000;
  const std::string text = std::string(kDepth, '[') + std::string(kDepth, ']');
  JsonDocument document;
  ASSERT_EQ(document.read(text), JsonDocument::Reading::Read);
  JsonView inner = document.root();
  for (int i = 1; i < kDepth; ++i) inner = inner[0];
  EXPECT_EQ(inner.size(), 0u);
  EXPECT_EQ(document.read(std::string(kDepth, '[')), JsonDocument::Reading::NotJson);
}

}  // namespace
}  // namespace antariksa
