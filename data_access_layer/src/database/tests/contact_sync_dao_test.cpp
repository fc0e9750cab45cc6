// Contact sync tables on a real encrypted file, including a 50,000-entry address book.
#include <gtest/gtest.h>

#include "data_access_layer/src/database/dao/contact_sync_dao.h"
#include "data_access_layer/src/database/tests/dao_test_fixture.h"

namespace korvella::db::contact_tests {

using models::ContactListItem;
using models::RelationType;
using testing::await;

std::string contactHash(int i) { return "h" + std::to_string(100000 + i); }

ContactLocalRecord contactRecord(int i) { return {"name " + std::to_string(i), contactHash(i), "+1555" + std::to_string(i), "A"}; }

ContactListItem contactMatch(int i, std::optional<RelationType> relation = RelationType::stranger) {
  ContactListItem item;
  item.phoneHash = contactHash(i);
  item.relationType = relation;
  if (i % 2 == 0) {
    models::UserStruct user;
    user.userId = std::to_string(9000 + i);
    user.nickname = "n";
    item.user = user;
  }
  return item;
}

class ContactSyncDaoTest : public testing::DaoTest {
 protected:
  ContactSyncDao& dao() { return db.contactSyncDao(); }
  int64_t countFor(const std::string& table, const std::string& owner) {
    return std::get<int64_t>(one("SELECT COUNT(*) AS n FROM " + table + " WHERE user_id = ?", {owner})["n"]);
  }
};

TEST_F(ContactSyncDaoTest, LargeAddressBookReplacesAndSyncsByDelta) {
  constexpr int kRows = 50000;
  std::vector<ContactLocalRecord> records;
  std::vector<ContactListItem> items;
  for (int i = 0; i < kRows; ++i) {
    records.push_back(contactRecord(i));
    items.push_back(contactMatch(i));
  }
  await(dao().replaceAll("43", std::nullopt, {contactRecord(1)}, {contactMatch(1)}));
  await(dao().replaceAll("42", QDateTime::fromMSecsSinceEpoch(1'700'000'000'999), records, items));
  EXPECT_EQ(countFor("contact_local_entries", "42"), kRows);
  EXPECT_EQ(countFor("contact_matched_results", "42"), kRows);

  // The delta sync: one transaction of its own; 40,000 hashes are more than
  // one statement may bind.
  std::vector<ContactLocalRecord> current(records.begin() + 40000, records.end());
  std::vector<std::string> gone;
  for (int i = 0; i < 40000; ++i) gone.push_back(contactHash(i));
  const std::vector<ContactListItem> changed{contactMatch(40000, RelationType::friend_), contactMatch(40001, std::nullopt)};
  await(db.sql().run([&](Connection& c) {
    c.transaction([&] {
      ContactSyncDao::replaceLocalEntriesOn(c, "42", current);
      ContactSyncDao::deleteMatchedResultsOn(c, "42", gone);
      ContactSyncDao::upsertMatchedResultsOn(c, "42", changed);
      ContactSyncDao::upsertMetaOn(c, "42", QDateTime::fromMSecsSinceEpoch(1'700'000'100'000));
    });
  }));
  EXPECT_EQ(countFor("contact_local_entries", "42"), 10000);
  const auto matched = await(dao().getMatchedResults("42"));
  ASSERT_EQ(matched.size(), 10000u);
  for (const auto& m : matched) {
    if (m.phoneHash == contactHash(40000)) {
      EXPECT_EQ(m.relationType, RelationType::friend_);
      EXPECT_EQ(m.user->userId, "49000");
    }
    if (m.phoneHash == contactHash(40001)) {
      EXPECT_FALSE(m.relationType);
      EXPECT_FALSE(m.user);
    }
  }
  EXPECT_EQ(await(dao().getMeta("42"))->lastSyncAt, QDateTime::fromMSecsSinceEpoch(1'700'000'100'000));

  // The asynchronous delete takes a long list too; the other owner is untouched.
  std::vector<std::string> rest;
  for (int i = 40000; i < kRows; ++i) rest.push_back(contactHash(i));
  rest.push_back(contactHash(1));
  await(dao().deleteMatchedResults("42", rest));
  EXPECT_EQ(countFor("contact_matched_results", "42"), 0);
  EXPECT_EQ(countFor("contact_matched_results", "43"), 1);
  EXPECT_EQ(await(dao().getLocalEntries("43")), (std::vector<ContactLocalEntry>{
                                                     {"43", contactHash(1), "name 1", "+15551", "A"}}));
}

TEST_F(ContactSyncDaoTest, FailedReplaceLeavesTheEntriesAndDuplicateMatchesKeepTheLater) {
  await(dao().replaceLocalEntries("42", {contactRecord(1)}));
  EXPECT_THROW(await(dao().replaceLocalEntries("42", {contactRecord(2), contactRecord(2)})), SqlError);
  EXPECT_EQ(await(dao().getLocalEntries("42")).at(0).phoneHash, contactHash(1));
  EXPECT_THROW(await(dao().replaceAll("42", std::nullopt, {contactRecord(3), contactRecord(3)}, {contactMatch(1)})),
               SqlError);
  EXPECT_TRUE(await(dao().getMatchedResults("42")).empty()) << "replaceAll undoes all three parts";
  EXPECT_FALSE(await(dao().getMeta("42")));

  await(dao().replaceMatchedResults("42", {contactMatch(1, RelationType::stranger), contactMatch(1, RelationType::blockedByMe)}));
  const auto matched = await(dao().getMatchedResults("42"));
  ASSERT_EQ(matched.size(), 1u);
  EXPECT_EQ(matched[0].relationType, RelationType::blockedByMe);

  await(dao().replaceLocalEntries("42", {}));
  EXPECT_TRUE(await(dao().getLocalEntries("42")).empty());
  const auto ran = await(db.sql().run([](Connection& c) { return c.statementsRun(); }));
  await(dao().upsertMatchedResults("42", {}));
  await(dao().deleteMatchedResults("42", {}));
  EXPECT_EQ(await(db.sql().run([](Connection& c) { return c.statementsRun(); })), ran) << "empty lists run nothing";
}

TEST_F(ContactSyncDaoTest, MetaAndInviteCountersKeepEachOther) {
  EXPECT_EQ(await(dao().getInviteLimitState("42")), InviteLimitState{});
  await(dao().upsertMeta("42", QDateTime::fromMSecsSinceEpoch(1'700'000'000'750)));
  EXPECT_EQ(await(dao().getInviteLimitState("42")), InviteLimitState{}) << "a row from upsertMeta only";

  const auto t1 = QDateTime::fromMSecsSinceEpoch(1'700'000'005'123);
  const auto t2 = QDateTime::fromMSecsSinceEpoch(1'700'000'001'000);
  await(dao().upsertInviteLimitState("42", std::string("2024-05-01"), 2, {"hb", "ha"}, {t1, t2}));
  const auto row = one("SELECT * FROM contact_sync_metas WHERE user_id = '42'");
  EXPECT_EQ(std::get<std::string>(row["recent_invite_timestamps"]), "[1700000005123,1700000001000]") << "saved unsorted";
  EXPECT_EQ(std::get<std::string>(row["invited_phone_hashes_today"]), "[\"ha\",\"hb\"]");
  EXPECT_EQ(std::get<int64_t>(row["last_sync_at"]), 1'700'000'000) << "kept, whole seconds";

  const auto state = await(dao().getInviteLimitState("42"));
  EXPECT_EQ(state.inviteCountToday, 2);
  EXPECT_EQ(state.inviteDayKey, "2024-05-01");
  EXPECT_EQ(state.invitedPhoneHashesToday, (std::set<std::string>{"ha", "hb"}));
  EXPECT_EQ(state.recentInviteTimestamps, (std::vector<QDateTime>{t2, t1}));

  await(dao().upsertMeta("42", std::nullopt));
  const auto meta = await(dao().getMeta("42"));
  EXPECT_FALSE(meta->lastSyncAt);
  EXPECT_EQ(meta->inviteCountToday, 2) << "counters kept";
  exec("UPDATE contact_sync_metas SET invited_phone_hashes_today = 'null' WHERE user_id = '42'");
  EXPECT_EQ(await(dao().getMeta("42"))->invitedPhoneHashesToday, std::vector<std::string>{});
}

TEST_F(ContactSyncDaoTest, UnreadableStoredMatchesReadLeniently) {
  struct Case {
    SqlValue relation;
    SqlValue user;
    std::optional<RelationType> expectedRelation;
    bool hasUser;
  };
  const std::vector<Case> cases{
      {nullptr, nullptr, std::nullopt, false},
      {int64_t(9), std::string(""), RelationType::stranger, false},
      {int64_t(5), std::string("{not json"), RelationType::friendRequestReceived, false},
      {int64_t(1), std::string("[1]"), RelationType::friend_, false},
      {int64_t(1), std::string("{\"user_id\":\"5\",\"nickname\":\"n\",\"username\":\"u\",\"avatar\":\"a\"}"),
       RelationType::friend_, true},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    exec("INSERT INTO contact_matched_results (user_id, phone_hash, relation_type, user) VALUES (?, ?, ?, ?)",
         {std::string("o") + std::to_string(i), std::string("h"), cases[i].relation, cases[i].user});
    const auto matched = await(dao().getMatchedResults("o" + std::to_string(i)));
    ASSERT_EQ(matched.size(), 1u);
    EXPECT_EQ(matched[0].relationType, cases[i].expectedRelation) << i;
    EXPECT_EQ(matched[0].user.has_value(), cases[i].hasUser) << i;
  }
}

}  // namespace korvella::db::contact_tests
