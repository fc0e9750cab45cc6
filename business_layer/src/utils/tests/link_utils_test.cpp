/*
 * Checks that links are recognised, built and normalised against made-up hosts for three
 * environments. Recognition runs from one table: each row names a recogniser, whose optional
 * result is wrapped into a common variant and compared with the expected value. Link building is
 * checked against literal text and by feeding built links back into the recognisers. The hosts and
 * the current environment are global, so the fixture installs them afresh before each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "business_layer/src/utils/link_utils.h"
#include "business_layer/src/utils/tests/link_test_hosts.h"

namespace korvella::bl {
namespace {

class LinkUtilsTest : public ::testing::Test {
 protected:
  // Reinstalling also puts the environment back to prod, which matters because one test below
  // switches it to dev.
  void SetUp() override { testing::installLinkTestHosts(); }
};

using Result = std::variant<std::monostate, ActivityCode, CircleCode, QuestionCode, CircleHome, MessageLink, QString>;

// Turns "no match" into monostate, so recognisers with different result types can share one table
// and one comparison.
template <typename T>
Result wrap(const std::optional<T>& v) {
  if (!v) return std::monostate{};
  return *v;
}

// An expected value written as {} is the monostate, meaning that the recogniser must reject the
// text.
struct Row {
  const char* text;
  std::function<Result(const QString&)> recogniser;
  Result expected;
};

const auto activity = [](const QString& t) { return wrap(LinkUtils::extractActivityCode(t)); };
const auto circle = [](const QString& t) { return wrap(LinkUtils::extractCircleCode(t)); };
const auto question = [](const QString& t) { return wrap(LinkUtils::extractQuestionCode(t)); };
const auto home = [](const QString& t) { return wrap(LinkUtils::extractCircleHome(t)); };
// This and the next recogniser both yield a plain QString, so their rows look alike; the
// recogniser column tells them apart.
const auto invite = [](const QString& t) { return wrap(LinkUtils::extractInvitationCode(t)); };
const auto bot = [](const QString& t) { return wrap(LinkUtils::extractBotClientId(t)); };
const auto message = [](const QString& t) { return wrap(LinkUtils::extractMessageLink(t)); };

// Recognisers differ in how strict they are about the path. The circle post link tolerates a
// trailing slash and further segments, while the invitation link takes exactly one segment and
// rejects even "abc/". The circle home link skips empty segments, so doubled slashes pass, but it
// wants a numeric circle id and nothing after it.
TEST_F(LinkUtilsTest, RecognisesLinksByTable) {
  // Shared by the rows where no answer id is recognised: a link that ends at the thread, one that
  // ends at "answer", and one with a slash after the answer id. That last slash turns an answer
  // link into a question link.
  const QuestionCode q2{LinkQuestionType::question, "1", "2", ""};
  // Hosts are matched in different ways. Share and invitation links must be on the current
  // environment's host, prod here, so the share-test and inv-dev rows fail. Web and open-platform
  // hosts of other environments are accepted, as web-dev and open-test show. Invitation links also
  // reject a user name, a port, plain http and surrounding blanks, while the host's letter case
  // does not matter. A message link may sit inside longer text.
  const Row rows[] = {
      {"https://share-prod.example/circle/12/post/34/", circle, CircleCode{"post", "12", "34"}},
      {"https://share-prod.example/circle/12/post/34/more/x", circle, CircleCode{"post", "12", "34"}},
      {"https://share-prod.example/circle/12/posts/34", circle, {}},
      {"https://share-prod.example/circle/12", circle, {}},
      {"https://share-prod.example/question/1/thread/2/answer/3", question,
       QuestionCode{LinkQuestionType::answer, "1", "2", "3"}},
      {"https://share-prod.example/question/1/thread/2/answer/3/", question, q2},
      {"https://share-prod.example/question/1/thread/2/answer", question, q2},
      {"https://share-prod.example/question/1/thread/2", question, q2},
      {"korvella://korvella-share/channels/5/activities/6", activity, ActivityCode{"5", "6"}},
      {"https://other.example/channels/5/activities/6", activity, {}},
      {"korvella://elsewhere/channels/5/activities/6", activity, {}},
      {"https://share-test.example/channels/5/activities/6", activity, {}},
      {"https://share-test.example/circle/12/post/34", circle, {}},
      {"https://WEB-DEV.example/channel/12/circle/34/", home, CircleHome{"12", "34"}},
      {"https://web-prod.example/channels/12/circle/34", home, CircleHome{"12", "34"}},
      {"https://web-prod.example//channels//12/circle/34//", home, CircleHome{"12", "34"}},
      {"https://web-prod.example/channels/12/circle/abc", home, {}},
      {"https://web-prod.example/channels/12/circle/34/x", home, {}},
      {"ftp://web-prod.example/channels/12/circle/34", home, {}},
      {"https://inv-prod.example/abc", invite, QString("abc")},
      {"https://inv-prod.example/abc?x", invite, QString("abc")},
      {"https://inv-prod.example/abc/", invite, {}},
      {"https://inv-prod.example/", invite, {}},
      {"https://inv-dev.example/abc", invite, {}},
      {"https://INV-PROD.example/abc", invite, QString("abc")},
      {"https://inv-prod.example.evil.example/x", invite, {}},
      {"https://inv-prod.example@evil.example/x", invite, {}},
      {"https://user@inv-prod.example/x", invite, {}},
      {"https://inv-prod.example:8443/x", invite, {}},
      {"http://inv-prod.example/x", invite, {}},
      {"https://inv-prod.example/a/b", invite, {}},
      {" https://inv-prod.example/abc", invite, {}},
      {"https://inv-prod.example/abc ", invite, {}},
      {"https://open-test.example/oauth2/authorize?client_id=b%201", bot, QString("b 1")},
      {"https://open-prod.example/oauth2/authorize?client_id=", bot, {}},
      {"https://open-prod.example/oauth2/authorize/?client_id=b1", bot, {}},
      {"https://open-prod.example/oauth2/authorize", bot, {}},
      {"https://elsewhere.example/oauth2/authorize?client_id=b1", bot, {}},
      {"see this: https://chat.example/77/88/99 for details", message, MessageLink{"88", "99"}},
      {"https://chat.example/dm/88/99", message, MessageLink{"88", "99"}},
      {"http://chat.example/77/88/99", message, {}},
      {"https://chat.example/x/88/99", message, {}},
  };
  // Streaming the row's text names the failing link, since every row shares this one expectation.
  for (const Row& row : rows) EXPECT_EQ(row.recogniser(QString::fromUtf8(row.text)), row.expected) << row.text;
}

TEST_F(LinkUtilsTest, BuildsLinksOnTheCurrentEnvironmentsHosts) {
  EXPECT_EQ(LinkUtils::getInvitationLink("abc"), "https://inv-prod.example/abc");
  // The answer id is the first argument but the last path segment: ("3", "1", "2") gives question
  // 1, thread 2, answer 3.
  EXPECT_EQ(LinkUtils::getAnswerPostLink("3", "1", "2"), "https://share-prod.example/question/1/thread/2/answer/3");
  // From here on links are built on the dev hosts. The recognisers follow the same switch, which
  // is why the round trips below still match.
  dal::setEnv(dal::Env::dev);
  EXPECT_EQ(LinkUtils::getActivityLink("5", "6"), "https://share-dev.example/channels/5/activities/6");
  EXPECT_EQ(LinkUtils::extractCircleCode(LinkUtils::getCirclePostLink("12", "34")), (CircleCode{"post", "12", "34"}));
  EXPECT_EQ(LinkUtils::extractQuestionCode(LinkUtils::getQuestionPostLink("1", "2")),
            (QuestionCode{LinkQuestionType::question, "1", "2", ""}));
  // Only the https scheme is dropped for display; an http link keeps its prefix.
  EXPECT_EQ(LinkUtils::getDisplayLink("https://a.example/x"), "a.example/x");
  EXPECT_EQ(LinkUtils::getDisplayLink("http://a.example/x"), "http://a.example/x");
}

TEST_F(LinkUtilsTest, ExclusiveCodes) {
  // Blanks at the ends are ignored, and a blank code is valid. Otherwise the rows accept 5 to 32
  // letters, digits or underscores: "abcd" has 4 and fails, the alphabet plus six digits has 32
  // and passes, and one more makes 33 and fails. A hyphen or an inner line break also fails.
  const std::pair<const char*, bool> rows[] = {
      {"  Ab_12 ", true},   {"", true},     {"   ", true},     {"abcd", false},
      {"abcde", true},      {"ab-cde", false}, {"ab\ncde", false},
      {"abcdefghijklmnopqrstuvwxyz012345", true}, {"abcdefghijklmnopqrstuvwxyz0123456", false},
  };
  for (const auto& [code, valid] : rows) EXPECT_EQ(LinkUtils::isValidExclusiveCode(code), valid) << code;
  EXPECT_EQ(LinkUtils::normalizeExclusiveCode("  Ab_12 "), "ab_12");
}

TEST_F(LinkUtilsTest, UriHelpers) {
  const QUrl page("https://site.example/a/b/page.html");
  // A leading slash replaces the whole path of the page, a bare name replaces just "page.html",
  // and "//" keeps nothing but the scheme. A result that is not http or https, such as a data URL,
  // gives none, as does blank or absent text.
  EXPECT_EQ(UriX::tryResolveHttp(page, QString(" /img/a.png ")), QUrl("https://site.example/img/a.png"));
  EXPECT_EQ(UriX::tryResolveHttp(page, QString("c.png")), QUrl("https://site.example/a/b/c.png"));
  EXPECT_EQ(UriX::tryResolveHttp(page, QString("//cdn.example/x.png")), QUrl("https://cdn.example/x.png"));
  EXPECT_EQ(UriX::tryResolveHttp(page, QString("data:image/png;base64,AAAA")), std::nullopt);
  EXPECT_EQ(UriX::tryResolveHttp(page, QString("  ")), std::nullopt);
  EXPECT_EQ(UriX::tryResolveHttp(page, std::nullopt), std::nullopt);

  // A sign, outer blanks and hex after "0x" are accepted. The 30-digit row exceeds 64 bits, so the
  // check must not depend on the value fitting a machine integer.
  for (const char* yes : {"12", " -12 ", "+7", "0x1F", "123456789012345678901234567890"})
    EXPECT_TRUE(UriX::isNumericPathSegment(yes)) << yes;
  // A sign or "0x" without digits is not a number, and neither are non-ASCII digits. Those are
  // also why the text goes through fromUtf8.
  for (const char* no : {"", "-", "0x", "1.5", "12a", "0xg", "١٢"}) EXPECT_FALSE(UriX::isNumericPathSegment(QString::fromUtf8(no))) << no;

  EXPECT_EQ(UriX::nonEmptyPathSegments(QUrl("https://h.example//a//b/")), (QStringList{"a", "b"}));
  // Unlike the call above, this one keeps empty segments, so a trailing slash shows up as a final
  // "".
  EXPECT_EQ(UriX::pathSegments(QUrl("https://h.example/a/")), (QStringList{"a", ""}));
  EXPECT_TRUE(UriX::isHttpOrHttps(QUrl("HTTPS://h.example")));
  EXPECT_FALSE(UriX::isHttpOrHttps(QUrl("mailto:a@h.example")));
}

}  // namespace
}  // namespace korvella::bl
