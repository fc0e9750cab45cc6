/*
 * Drives the HTTP clients against a fake service and checks the headers and bodies that arrive
 * there. A test registers its routes, runs a call through dio() or a sibling client, then reads
 * the recorded requests back in the order of the calls. Signatures are judged by checkSignatures,
 * which gives an empty text when it has nothing to report. Two plain tests cover the time and
 * encoding helpers without a service.
 */
#include <gtest/gtest.h>

#include <QtCore/QUuid>

#include "data_access_layer/src/http/tests/http_test_support.h"

namespace korvella::dal::testing {
namespace {

// The three digits after the milliseconds appear only when they are not all zero: 120355 gives
// .120355, 120000 gives .120, and 7 is padded to .000007.
TEST(RequestTimeText, MicrosecondsOnlyWhenNotZero) {
  struct Row {
    const char* iso;
    int micros;
    const char* text;
  };
  for (const Row& row : {Row{"2025-03-01T08:05:09Z", 120355, "2025-03-01 08:05:09.120355Z"},
                         Row{"2025-03-01T08:05:09Z", 120000, "2025-03-01 08:05:09.120Z"},
                         Row{"1999-12-31T23:59:59Z", 7, "1999-12-31 23:59:59.000007Z"},
                         Row{"2024-02-29T00:00:00Z", 0, "2024-02-29 00:00:00.000Z"}})
    EXPECT_EQ(requestTimeText(instant(row.iso, row.micros)), row.text) << row.text;
}

// A space must become %20 and not a plus, and a character outside ASCII is escaped byte by byte in
// UTF-8, so é gives %C3%A9.
TEST(SignatureEncoding, KeepsOnlyTheUnreservedComponentCharacters) {
  EXPECT_EQ(encodeUriComponent(QStringLiteral("aZ09-_.!~*'() /?&=+:é")), "aZ09-_.!~*'()%20%2F%3F%26%3D%2B%3A%C3%A9");
}

class SignedRequests : public TransportTest {};

TEST_F(SignedRequests, GetAndPostCarryASignatureTheServiceAccepts) {
  service.route("GET", "/v2/channels/:id/messages", fake::Answer::ok(Json::array()));
  service.route("POST", "/v1/users/:id/remark", fake::Answer::ok());
  setAuthorization(QStringLiteral("token-abc"));

  run([&] { return dio()->get(QStringLiteral("/v2/channels/1/messages"),
                            {{"limit", "50"}, {"before", "123"}, {"q", "two words"}}); });
  run([&] { return dio()->post(QStringLiteral("/v1/users/42/remark"),
                             RequestBody::json(Json{{"remark", "héllo"}, {"list", {1, 2}}})); });
  run([&] { return dio()->post(QStringLiteral("/v1/users/42/remark"), RequestBody::text(QStringLiteral("plain text"))); });

  const auto requests = service.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(checkSignatures(), QString());
  EXPECT_EQ(requests[0].header("authorization"), "token-abc");
  // The text is compared exactly, so keys must stay in insertion order (remark before list) and é
  // must travel as raw UTF-8, not as an escape.
  EXPECT_EQ(requests[1].body, R"({"remark":"héllo","list":[1,2]})");
  EXPECT_EQ(requests[2].body, "plain text");
  for (const auto& r : requests) {
    EXPECT_EQ(r.header("x-appkey"), kTestAppKey.toUtf8());
    // 32 hex digits and 4 hyphens; the form with braces would have 38 characters.
    EXPECT_EQ(r.header("x-nonce").size(), 36);
    EXPECT_TRUE(QUuid::fromString(QString::fromLatin1(r.header("x-nonce"))).version() == QUuid::Random);
    EXPECT_FALSE(r.headers.contains("secret"));
    EXPECT_EQ(r.header("x-request-time").back(), 'Z');
  }
  // A wrong secret is refused: the check is not vacuous.
  EXPECT_NE(fake::SignatureCheck(kTestAppKey, QStringLiteral("another-secret")).verify(requests), QString());
}

TEST_F(SignedRequests, SignedOutRequestSignsAnEmptyAuthorization) {
  service.route("GET", "/v1/ping", fake::Answer::ok());
  run([&] { return dio()->get(QStringLiteral("/v1/ping")); });
  const auto r = service.requests().at(0);
  EXPECT_FALSE(r.headers.contains("authorization"));
  EXPECT_EQ(check.inputOf(r).authorization, QString());
  EXPECT_EQ(checkSignatures(), QString());
}

TEST_F(SignedRequests, OpenPlatformAndWalletClientsDoNotSign) {
  service.route("GET", "/api/apps", fake::Answer::ok());
  service.route("GET", "/assets", fake::Answer::ok());
  // The route is /api/apps while the call asks for /apps, so this client's base address must
  // supply the /api prefix.
  run([&] { return openApiDio()->get(QStringLiteral("/apps")); });
  run([&] { return walletApiDio()->get(QStringLiteral("/assets")); });
  for (const auto& r : service.requests()) {
    EXPECT_FALSE(r.headers.contains("x-signature")) << r.path.toStdString();
    EXPECT_FALSE(r.headers.contains("x-appkey"));
  }
  // Index 0 is the open platform call and 1 the wallet call. Both must exist for at(), so an empty
  // list cannot slip through the loop above.
  EXPECT_EQ(service.requests().at(0).header("x-locale"), "en_US");
  EXPECT_NE(service.requests().at(0).header("user-agent"), "korvella-test");
  EXPECT_EQ(service.requests().at(1).header("user-agent"), "korvella-test");
}

// Nonce and time found once with python3-xxhash so that the digest starts
// with two zero nibbles (kept as test data).
class LeadingZeroDigest : public TransportTest {
  // A fixed nonce and time make the digest repeatable; changing either one calls for a new
  // expected signature below.
  void customize(TransportSettings& s) override {
    s.nonce = [] { return QStringLiteral("00000000-0000-4000-8000-000000000155"); };
    s.clock = [] { return instant("2025-03-01T08:05:09Z", 120355); };
  }
};

TEST_F(LeadingZeroDigest, IsSentWithoutLeadingZeros) {
  service.route("GET", "/v1/ping", fake::Answer::ok());
  run([&] { return dio()->get(QStringLiteral("/v1/ping"), {{"limit", "50"}}); });
  const auto r = service.requests().at(0);
  EXPECT_EQ(r.header("x-request-time"), "2025-03-01 08:05:09.120355Z");
  // 14 hex digits where a full 64-bit digest has 16: the two leading zeros are dropped, not padded
  // back.
  EXPECT_EQ(r.header("x-signature"), "85c467679cf66d");
  EXPECT_EQ(checkSignatures(), QString());
}

}  // namespace
}  // namespace korvella::dal::testing
