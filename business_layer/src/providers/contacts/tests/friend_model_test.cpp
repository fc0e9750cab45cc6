// The friends list over the real relations, users and display-name providers.
#include <QtCore/QTemporaryDir>

#include "business_layer/src/providers/contacts/friend_model.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/tests/user_test_support.h"
#include "business_layer/src/providers/user/user_remarks.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/database/app_database.h"
#include "provider/src/microtask.h"
#include "tools/testing/await.h"

namespace korvella::bl {
namespace {

using korvella::testing::run;
using Ids = std::vector<std::string>;

Ids idsOf(const std::vector<FriendInfo>& list) {
  Ids out;
  for (const auto& f : list) out.push_back(f.user.userId);
  return out;
}
std::vector<QString> tagsOf(const std::vector<FriendInfo>& list) {
  std::vector<QString> out;
  for (const auto& f : list) out.push_back(f.tagIndex);
  return out;
}

// Feeds the friends model through the real providers: a test inserts users, relations and remarks,
// lets the updates run, and reads the resulting list.
class FriendModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::openDatabaseOf42(folder.path());
    testing::signInAs42();
    // The hooks are global, so they are reset before this test sets its own.
    relationHooks() = RelationHooks{};
    relationHooks().socketConnected = [] { return false; };
  }
  void TearDown() override {
    sub.close();
    loggedInUser().setValue({});
    run([] { return db::currentDatabase().close(); });
    db::databaseSettings() = db::DatabaseSettings{};
  }
  // Alternates between draining the microtasks and running the event loop for 5 ms, since work
  // done in one can queue work in the other. Ten rounds let such chains run out.
  static void settle() {
    for (int i = 0; i < 10; ++i) {
      provider::microtask::drain();
      QTest::qWait(5);
    }
  }
  // A friend without a nickname gets no username either, so that the display name is blank.
  void addFriend(const std::string& id, const std::string& nickname) {
    const std::string username = nickname.empty() ? "" : "u" + id;
    // The user goes in before the relation, so the friend's name is already known when the
    // relation appears.
    c.notifier(userProvider(id)).insertUser(models::UserStruct{.userId = id, .nickname = nickname, .username = username});
    run([&] { return c.notifier(relationshipProvider).addFriend(id); });
  }
  const FriendModelState& model() { return c.read(friendModelProvider); }

  QTemporaryDir folder;
  provider::Container c;
  provider::Subscription sub;
};

// The names are added in mixed order, so the list can only come out right by sorting. Letters come
// first and "#" last. Under L, 李四 reads as "li si" and stands before "Lz"; under Z, "Zed" stands
// before 张三, "zhang san".
TEST_F(FriendModelTest, SortedByTagThenKeyThenNameThenIdWithSearch) {
  sub = c.listen(relationshipApplyProvider, [](const auto*, const auto&) {});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !c.read(relationshipProvider).isLoading(); }, 10000));
  const std::vector<std::pair<std::string, std::string>> friends = {
      {"20", "9lives"}, {"11", "alice"}, {"30", "Zed"}, {"12", "bob"}, {"21", ""},       {"10", "Alice"},
      {"31", "张三"},   {"22", "#tag"},  {"13", "Lz"},  {"14", "李四"}, {"23", "  "},
  };
  for (const auto& [id, name] : friends) addFriend(id, name);
  // The remark takes the place of the nickname "bob". The tag is B either way, so it is the search
  // for "budd" below that proves the remark is used.
  c.notifier(userRemarkProvider).setUserRemark({.userId = "12", .remark = "buddy"});
  settle();
  // Holds the model's subscription until the test ends, so the searches and the later rename act
  // on one watched model.
  auto keep = c.listen(friendModelProvider, [](const auto*, const auto&) {});

  EXPECT_EQ(idsOf(model().allFriends()), (Ids{"10", "11", "12", "14", "13", "30", "31", "21", "23", "22", "20"}));
  EXPECT_EQ(tagsOf(model().allFriends()),
            (std::vector<QString>{"A", "A", "B", "L", "L", "Z", "Z", "#", "#", "#", "#"}));
  EXPECT_EQ(model().shownFriends(), model().allFriends());

  const struct {
    QString text;
    // "ali" finds both spellings of Alice, so case does not count, and "u3" finds friends by
    // username. For "0u", id 20 followed by username u20 would match if the two were simply
    // joined.
    Ids shown;
  } searches[] = {{"ali", {"10", "11"}}, {"budd", {"12"}}, {"u3", {"30", "31"}}, {"nobody", {}},
                  {"0u", {}}};  // no match across the end of one field and the start of the next
  for (const auto& s : searches) {
    c.notifier(friendModelProvider).search(s.text);
    EXPECT_EQ(idsOf(model().shownFriends()), s.shown) << s.text.toStdString();
    // A search narrows only the shown list; the full one keeps its size.
    EXPECT_EQ(model().allFriends().size(), friends.size());
  }
  c.notifier(friendModelProvider).search("");
  EXPECT_EQ(model().shownFriends(), model().allFriends());

  // The search is left active on purpose: the rename has to rebuild the list and drop the filter,
  // not just move one row.
  c.notifier(friendModelProvider).search("ali");
  c.notifier(userProvider("30")).insertUser(models::UserStruct{.userId = "30", .nickname = "Amy", .username = "u30"});
  settle();
  EXPECT_EQ(model().shownFriends().size(), friends.size());  // a new name shows everyone again
  EXPECT_EQ(idsOf(model().allFriends()).front(), "10");
  EXPECT_EQ(model().allFriends()[2].user.userId, "30");  // "amy" after "alice"
}

// The ids follow the input order, so the expected 4, 5, 3, 2, 1 cannot come from leaving the list
// alone or from sorting by id. A key that is the start of another sorts before it, as "wa" does
// before "wang".
TEST(FriendSort, ChineseNamesSortByPinyinAmongLatinOnes) {
  std::vector<FriendSortEntry> entries;
  for (const auto& [name, id] : std::vector<std::pair<QString, std::string>>{
           {"王五", "1"}, {"wang", "2"}, {"Wa", "3"}, {"阿", "4"}, {"安", "5"}})
    entries.push_back(makeFriendSortEntry(name, models::UserStruct{.userId = id}));
  sortFriends(entries);
  Ids ids;
  for (const auto& e : entries) ids.push_back(e.friendResult.userId);
  EXPECT_EQ(ids, (Ids{"4", "5", "3", "2", "1"}));  // a, an, wa, wang, wang wu
}

}  // namespace
}  // namespace korvella::bl
