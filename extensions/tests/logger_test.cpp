/*
 * Checks redact alone against a table of lines, then the level filter and the masking together
 * through the logger.
 */
#include <gtest/gtest.h>

#include "extensions/src/logger.h"
#include "extensions/src/redact.h"
#include "tools/testing/log_capture.h"

namespace korvella::log {
namespace {

struct Case {
  const char* line;
  const char* expected;
};

// GoogleTest finds this through the namespace of Case, so a failing case prints its input line.
void PrintTo(const Case& c, std::ostream* os) { *os << c.line; }

class Redaction : public ::testing::TestWithParam<Case> {};

TEST_P(Redaction, MasksSecrets) { EXPECT_EQ(redact(GetParam().line), GetParam().expected); }

// A masked value ends at &, so user=1 survives, while a URL loses its whole query. The colon in
// count: 3 gets it past the pre-check, but no key matches.
INSTANTIATE_TEST_SUITE_P(
    Lines, Redaction,
    ::testing::Values(
        Case{"plain line without secrets", "plain line without secrets"},
        Case{"authorization: Bearer abc.def", "authorization: ***"},
        Case{"{\"Authorization\":\"tok123\",\"x\":1}", "{\"Authorization\":\"***\",\"x\":1}"},
        Case{"x-signature: 0af3", "x-signature: ***"},
        Case{"{\"password\":\"hunter2\",\"code\":\"123456\"}", "{\"password\":\"***\",\"code\":\"***\"}"},
        Case{"refresh_token=abc&user=1", "refresh_token=***&user=1"},
        Case{"connect ws://h:1/ws?token=secret&a=b failed", "connect ws://h:1/ws?*** failed"},
        Case{"GET https://api.example/v1/x?phone=1 200", "GET https://api.example/v1/x?*** 200"},
        Case{"count: 3", "count: 3"}));

TEST(Logger, WritesRedactedLinesAndHonoursLevel) {
  testing::LogCapture capture;
  setLevel(Level::info);
  debug("hidden");
  info("[Socket] token=abc123 sent");
  // The level is tested when a line is written, so this change cannot bring the hidden one back.
  setLevel(Level::debug);
  const auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[Socket] token=*** sent");
}

}  // namespace
}  // namespace korvella::log
