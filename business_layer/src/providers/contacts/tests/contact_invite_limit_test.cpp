// Invitation limits over user 42's real database and an injected clock.
#include <QtCore/QTemporaryDir>

#include "business_layer/src/providers/contacts/contact_invite_limit.h"
#include "business_layer/src/providers/contacts/contact_sync.h"
#include "business_layer/src/providers/user/tests/user_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/http/http_result.h"
#include "tools/testing/await.h"

namespace korvella::bl {
namespace {

using korvella::testing::run;

class ContactInviteLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::openDatabaseOf42(folder.path());
    testing::signInAs42();
    now = QDateTime(QDate(2026, 3, 2), QTime(23, 0));
    contactClock().now = [this] { return now; };
    service = container.read(contactInviteLimitProvider);
  }
  void TearDown() override {
    contactClock() = ContactClock{};
    loggedInUser().setValue({});
    run([] { return db::currentDatabase().close(); });
    db::databaseSettings() = db::DatabaseSettings{};
  }
  // The refusal's code, or 0 when allowed.
  int record(const std::string& hash) {
    auto e = korvella::testing::failure<dal::HttpBusinessError>([&] { return service->recordInvite(hash); });
    return e ? e->code : 0;
  }
  int check(const std::string& hash) {
    auto e = korvella::testing::failure<dal::HttpBusinessError>([&] { return service->checkInviteAllowed(hash); });
    return e ? e->code : 0;
  }
  ContactInviteLimitSnapshot stored() {
    return run([] { return SqlContactInviteLimitStore().load("42"); });
  }
  void store(ContactInviteLimitSnapshot s) {
    run([s] { return SqlContactInviteLimitStore().save(s, "42"); });
  }
  void advanceSeconds(int s) { now = now.addSecs(s); }

  QTemporaryDir folder;
  provider::Container container;
  std::shared_ptr<const ContactInviteLimitService> service;
  QDateTime now;
};

TEST_F(ContactInviteLimitTest, FivePerMinuteThenRefusedAndNotCounted) {
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(record("h" + std::to_string(i)), 0) << i;
    advanceSeconds(10);
  }
  EXPECT_EQ(check("h9"), ContactInviteLimitService::kTooFrequent);
  auto refusal = korvella::testing::failure<dal::HttpBusinessError>([&] { return service->recordInvite("h9"); });
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->message, "You are sending invitations too frequently. Please try again later.");
  EXPECT_EQ(stored().inviteCountToday, 5);
  advanceSeconds(11);  // the first one is now 60 s old
  EXPECT_EQ(record("h9"), 0);
  EXPECT_EQ(stored().inviteCountToday, 6);
  EXPECT_EQ(stored().recentInviteTimestamps.size(), 5u);  // pruned on save
}

TEST_F(ContactInviteLimitTest, DailyCountAndRepeatedContactResetOnTheNextLocalDay) {
  store({30, "2026-03-02", {}, {}});
  EXPECT_EQ(record("new"), ContactInviteLimitService::kDailyLimit);
  store({3, "2026-03-02", {"seen"}, {}});
  EXPECT_EQ(record("seen"), ContactInviteLimitService::kAlreadyInvited);
  EXPECT_EQ(check("other"), 0);

  advanceSeconds(3600);  // past local midnight
  EXPECT_EQ(record("seen"), 0);
  const auto s = stored();
  EXPECT_EQ(s.inviteDayKey, "2026-03-03");
  EXPECT_EQ(s.inviteCountToday, 1);
  EXPECT_EQ(s.invitedPhoneHashesToday, (std::set<std::string>{"seen"}));
}

TEST_F(ContactInviteLimitTest, EmptyHashOrNobodySignedInPassesAndStoresNothing) {
  store({30, "2026-03-02", {}, {}});
  EXPECT_EQ(record(""), 0);
  EXPECT_EQ(stored().inviteCountToday, 30);
  loggedInUser().setValue({});
  EXPECT_EQ(record("h"), 0);
  EXPECT_EQ(check("h"), 0);
  testing::signInAs42();
  EXPECT_EQ(stored().inviteCountToday, 30);
  EXPECT_TRUE(stored().invitedPhoneHashesToday.empty());
}

TEST_F(ContactInviteLimitTest, FutureTimesCountAsRecent) {
  const QDateTime later = now.addSecs(3600);
  store({5, "2026-03-02", {}, {later, later, later, later, later}});
  EXPECT_EQ(check("h"), ContactInviteLimitService::kTooFrequent);
}

TEST_F(ContactInviteLimitTest, TwoRecordsAtTheLimitLetOneThrough) {
  store({4, "2026-03-02", {}, {now, now, now, now}});
  auto first = service->recordInvite("a");
  auto second = service->recordInvite("b");
  int refused = 0;
  for (auto* t : {&first, &second})
    if (korvella::testing::failure<dal::HttpBusinessError>([t] { return std::move(*t); })) ++refused;
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(stored().inviteCountToday, 5);
}

}  // namespace
}  // namespace korvella::bl
