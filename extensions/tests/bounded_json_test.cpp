#include <gtest/gtest.h>

#include "extensions/src/bounded_json.h"

using namespace korvella;

namespace {

std::string nested(int depth, char open = '[', char close = ']') {
  return std::string(size_t(depth), open) + std::string(size_t(depth), close);
}

TEST(BoundedJson, NestingIsCountedOutsideStringsOnly) {
  struct Case {
    std::string text;
    bool within;
  };
  const Case cases[] = {
      {nested(256), true},
      {nested(257), false},
      {std::string(300, '{'), false},                 // unclosed: still too deep before any parser would fail
      {"[\"" + std::string(300, '[') + "\"]", true},  // brackets inside a string
      {R"(["\"[[[[", 1])", true},                     // an escaped quote does not end the string
      {"]]]]" + nested(3), true},                     // stray closers do not lend depth
      {R"(["\\",)" + nested(257) + "]", false},       // an escaped backslash does not escape the closing quote
      {R"(["\\\"",)" + nested(256) + "]", false},    // but a quote after an odd run of them is escaped
      {R"(["[[[)", true},                             // a string never closed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(json::nestingWithin(c.text, 256), c.within);
  }
  EXPECT_FALSE(json::nestingWithin(R"({"a":[{"b":1}]})", 2));
  EXPECT_TRUE(json::nestingWithin(R"({"a":[{"b":1}]})", 3));
}

TEST(BoundedJson, ParseReportsWhyItDiscarded) {
  json::BoundedParse outcome{};
  auto deep = json::parseBounded(nested(20000), &outcome);
  EXPECT_TRUE(deep.is_discarded());
  EXPECT_EQ(outcome, json::BoundedParse::tooDeep);

  EXPECT_TRUE(json::parseBounded("[1,", &outcome).is_discarded());
  EXPECT_EQ(outcome, json::BoundedParse::invalid);

  const auto ok = json::parseBounded(R"({"b":1,"a":[2]})", &outcome);
  EXPECT_EQ(outcome, json::BoundedParse::ok);
  EXPECT_EQ(ok.dump(), R"({"b":1,"a":[2]})");  // object order kept
}

}  // namespace
