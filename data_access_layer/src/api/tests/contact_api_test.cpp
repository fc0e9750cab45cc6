// The address-book match against the fake: the two operations, the
// chunked lookup and upload, and phone hashes kept out of every log line.
#include "data_access_layer/src/api/contact_api.h"

#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/http/http_setup.h"
#include "tools/testing/log_capture.h"

namespace korvella::api::testing {
namespace {

const std::string kHashA = "9b74c9897bac770ffc029102a200c5de";
const std::string kHashB = "5f4dcc3b5aa765d61d8327deb882cf99";

std::vector<std::string> manyHashes(size_t n, const char* tag) {
  std::vector<std::string> out;
  for (size_t i = 0; i < n; ++i) out.push_back(std::string(tag) + std::to_string(i));
  return out;
}

std::vector<ApiCase> contactCases() {
  return {
      {"ContactApi.list",
       "first page: no after, limit 800; matches with relation",
       okWith(Json{
           {"after", "p2"},
           {"list", Json::array({Json{{"phone_hash", kHashA}, {"relation_type", 4}}, Json{{"phone_hash", kHashB}}})}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ContactApi api(fx.main());
         models::ContactListBody body{{kHashA, kHashB}, std::nullopt, 800};
         auto r = co_await api.list(body);
         EXPECT_EQ(r.data->list.at(0).relationType, std::optional(models::RelationType::friendRequestSent));
         EXPECT_FALSE(r.data->list.at(1).relationType.has_value());
         EXPECT_FALSE(r.data->list.at(1).toJson().contains("relation_type"));
         EXPECT_FALSE(r.data->isLastPage());
       },
       {"POST", "/v1/address-book/list", {}, Json{{"hashes", Json::array({kHashA, kHashB})}, {"limit", 800}}}},
      {"ContactApi.sync",
       "both lists, deleted first, also when empty",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ContactApi api(fx.main());
         models::ContactSyncBody body{{}, {kHashA}};
         co_await api.sync(body);
       },
       {"POST",
        "/v1/address-book/sync",
        {},
        Json{{"deleted_hashes", Json::array()}, {"hashes", Json::array({kHashA})}}}},
  };
}

const RegisterCases kContactCases("ContactApi", contactCases);

TEST_F(ApiTest, ContactApiCases) {
  for (const auto& c : contactCases()) runCase(fx, c);
}

TEST(ContactSyncBatches, SlicesAddedAndRemovedTogether) {
  auto batches = contactSyncBatches(manyHashes(1700, "a"), manyHashes(100, "r"));
  ASSERT_EQ(batches.size(), 3u);
  const std::vector<std::pair<size_t, size_t>> sizes = {{800, 100}, {800, 0}, {100, 0}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(batches[i].hashes.size(), sizes[i].first);
    EXPECT_EQ(batches[i].deletedHashes.size(), sizes[i].second);
  }
  EXPECT_EQ(batches[1].hashes.front(), "a800");
  // Removed hashes go out sorted, added ones in their order.
  auto sorted = contactSyncBatches({"z", "y"}, {"r2", "r10", "r1"});
  ASSERT_EQ(sorted.size(), 1u);
  EXPECT_EQ(sorted[0].deletedHashes, (std::vector<std::string>{"r1", "r10", "r2"}));
  EXPECT_EQ(sorted[0].hashes, (std::vector<std::string>{"z", "y"}));
  EXPECT_TRUE(contactSyncBatches({}, {}).empty());
}

// 1,000 hashes: two chunks; the first chunk pages once by "after".
TEST_F(ApiTest, ContactLookupChunksAndPages) {
  fx.answer("ContactApi.list", [](const fake::Request& r) {
    const Json body = r.json();
    const std::string first = body["hashes"][0].get<std::string>();
    Json page{{"list", Json::array({Json{{"phone_hash", first}}})}};
    if (first == "h0" && !body.contains("after")) page["after"] = "next";
    if (body.contains("after")) page["after"] = "";
    return fake::Answer::ok(page);
  });
  ContactApi api(fx.main());
  std::vector<size_t> perChunk;
  auto items = run([&] {
    return lookupContacts(api, manyHashes(1000, "h"), [&](const auto& chunk) { perChunk.push_back(chunk.size()); });
  });
  EXPECT_EQ(perChunk, (std::vector<size_t>{2, 1}));  // each chunk's items once, after its last page
  const auto log = fx.log();
  ASSERT_EQ(log.size(), 3u);
  std::vector<size_t> counts;
  for (const auto& l : log) {
    const Json body = l.request.json();
    EXPECT_EQ(body["limit"], 800);
    counts.push_back(body["hashes"].size());
  }
  EXPECT_EQ(counts, (std::vector<size_t>{800, 800, 200}));
  EXPECT_EQ(log[1].request.json()["after"], "next");
  EXPECT_EQ(items.size(), 3u);
  EXPECT_TRUE(run([&] { return lookupContacts(api, {}); }).empty());
}

TEST_F(ApiTest, ContactLookupStopsAtARefusal) {
  fx.answer("ContactApi.list", fake::Answer::fail(1010, "too many"));
  ContactApi api(fx.main());
  EXPECT_TRUE(failure<ServiceBusinessError>([&] { return lookupContacts(api, manyHashes(900, "h")); }));
  EXPECT_EQ(fx.log().size(), 1u);
}

// The hashes travel to the service but never into a log line: not through the
// request logger, not through a record's text form, not through a failure.
TEST_F(ApiTest, PhoneHashesStayOutOfLogs) {
  korvella::testing::LogCapture capture;
  dal::addRequestLogging();
  fx.answer("ContactApi.list", okWith(Json{{"list", Json::array({Json{{"phone_hash", kHashA}}})}}));
  fx.answer("ContactApi.sync", fake::Answer::fail(1000 + 1, "bad batch"));
  ContactApi api(fx.main());
  models::ContactListBody body{{kHashA, kHashB}, std::nullopt, 800};
  auto page = run([&] { return api.list(body); });
  models::ContactSyncBody sync{{kHashB}, {kHashA}};
  EXPECT_TRUE(failure<ServiceBusinessError>([&] { return api.sync(sync); }));
  fx.answer("ContactApi.list", okWith(Json{{"list", Json::array({Json{{"phone_hash", 5}}})}}));
  EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.list(body); }));
  log::info(page.toString().toStdString());
  log::info(page.data->toString());
  log::info(body.toString());
  log::info(sync.toString());

  EXPECT_EQ(fx.log().front().request.json()["hashes"][0], kHashA);  // the service does get them
  EXPECT_FALSE(capture.lines().empty());
  for (const auto& line : capture.lines()) {
    EXPECT_EQ(line.find(kHashA), std::string::npos) << line;
    EXPECT_EQ(line.find(kHashB), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace korvella::api::testing
