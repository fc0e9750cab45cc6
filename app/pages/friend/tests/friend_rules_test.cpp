/*
 * Checks the friend page rules as plain function calls, with hand-made records in place of a
 * store, a service or a screen. The user helper builds the records that the blocked-list and
 * subtitle tests share. Messages are compared as whole English strings, so these tests also depend
 * on the wording the localizations give.
 */
#include <gtest/gtest.h>

#include "app/pages/friend/src/friend_rules.h"
#include "business_layer/src/providers/contacts/contact_sync.h"

namespace korvella::app::friends {
namespace {

TEST(FriendPagesFirstPane, RouteTypeWinsElseFriendsOrAdd) {
  EXPECT_EQ(firstPane(std::nullopt, true), FriendPane::all);
  EXPECT_EQ(firstPane(std::nullopt, false), FriendPane::add);
  EXPECT_EQ(firstPane(1, true), FriendPane::request);
  // Page type 2 opens the blocked list although there are no friends; hasFriends matters only
  // without a usable page type.
  EXPECT_EQ(firstPane(2, false), FriendPane::block);
}

TEST(FriendRequestChoices, SwitchesGiveTheStoredValue) {
  using C = RequestChoice;
  struct Case {
    int64_t old;
    C choice;
    bool on;
    int64_t want;
  } cases[] = {
      {7, C::communityMembers, false, 2},
      {7, C::all, false, 6},
      {2, C::all, true, 7},
      {2, C::communityMembers, true, 6},
      {0, C::friendsOfFriends, true, 2},
      // Bits the client does not know survive everything but "all" on.
      {15, C::friendsOfFriends, false, 12},
      {9, C::all, true, 7},
  };
  // Worked through: 7 with "all" off is 7 & ~1 = 6, and 2 with communityMembers on is 2 | 4 = 6,
  // which leaves the "all" bit unset although both groups are on.
  for (const auto& c : cases)
    EXPECT_EQ(requestChoiceValue(c.old, c.choice, c.on), c.want) << c.old << " " << int64_t(c.choice) << c.on;
  EXPECT_FALSE(requestChoiceOn(6, C::all));
  EXPECT_TRUE(requestChoiceOn(6, C::communityMembers));
}

models::UserStruct user(std::string id, std::string username, std::string nickname) {
  models::UserStruct u;
  u.userId = std::move(id);
  u.username = std::move(username);
  u.nickname = std::move(nickname);
  return u;
}

TEST(BlockedFilter, BlankListsAllLoadedRecordsMatchIgnoringCase) {
  // The ids are unsorted, so the results below also show that the blocked order is kept.
  const std::vector<std::string> blocked{"3", "1", "2"};
  auto loaded = [](const std::string& id) -> std::optional<models::UserStruct> {
    if (id == "1") return user("1", "gus", "Gustav");
    if (id == "3") return user("3", "hana", "Hana");
    return std::nullopt;  // "2" is not loaded
  };
  EXPECT_EQ(filterBlocked(blocked, "   ", loaded), blocked);
  EXPECT_EQ(filterBlocked(blocked, "GUS", loaded), std::vector<std::string>{"1"});
  // Id 3 matches by user name and by nickname but is listed once; id 1 matches through "Gustav"
  // alone.
  EXPECT_EQ(filterBlocked(blocked, "a", loaded), (std::vector<std::string>{"3", "1"}));
  // The keyword equals a blocked id, yet without a loaded record there is nothing to compare it
  // with.
  EXPECT_EQ(filterBlocked(blocked, "2", loaded), std::vector<std::string>{});
  EXPECT_EQ(filterBlocked(blocked, "hana ", loaded), std::vector<std::string>{});
}

TEST(FriendRequestSubtitle, ContactNamesComeFromTheAddressBook) {
  models::FriendRequestStruct request;
  request.user = user("7", "dara", "Dara");
  request.from = models::AddFriendFrom::contacts;
  bl::ContactSyncState contacts;
  contacts.localEntries = {{"Blank", "h1", "", ""}, {"   ", "h1", "", ""}, {"Dara Home", "h2", "", ""}};
  models::ContactListItem other{"h2", std::nullopt, user("8", "x", "X")};
  models::ContactListItem blankOnly{"h1", std::nullopt, user("7", "dara", "Dara")};
  models::ContactListItem named{"h2", std::nullopt, user("7", "dara", "Dara")};
  // The first match has the hash of a named entry but belongs to user 8, so it is passed over; h1
  // then gives the name before the last match is reached.
  contacts.matchedResult = {other, blankOnly, named};
  // A blank later entry does not replace the name of the same hash.
  EXPECT_EQ(findFriendRequestContactName(&contacts, request), QString("Blank"));
  contacts.matchedResult = {other, named};
  EXPECT_EQ(friendRequestSubtitle(request, &contacts), QString("From contacts: Dara Home"));
  EXPECT_EQ(friendRequestSubtitle(request, nullptr), QString("Add from contacts"));
  contacts.localEntries = {{"   ", "h2", "", ""}};
  EXPECT_EQ(findFriendRequestContactName(&contacts, request), std::nullopt);
  request.from = models::AddFriendFrom::usernameSearch;
  EXPECT_EQ(friendRequestSubtitle(request, &contacts), std::nullopt);
}

TEST(FriendVerification, DefaultTextAndLimits) {
  // Eleven letters are cut to ten plus the dots, while "Hall" fits and stays whole.
  EXPECT_EQ(defaultVerification(QString("Abcdefghijk"), QString("Hall")), QString("I am Abcdefghij... from \"Hall\""));
  EXPECT_EQ(defaultVerification(QString("Mo"), std::nullopt), QString("I am Mo"));
  EXPECT_EQ(defaultVerification(std::nullopt, QString("Hall")), QString());
  // The limit itself is allowed: 200 passes, 201 gives the message.
  EXPECT_EQ(verificationError(QString(200, 'a')), QString());
  EXPECT_EQ(verificationError(QString(201, 'a')), QString("The maximum length cannot be greater than 200 characters"));
  EXPECT_EQ(remarkError(QString(28, 'a')), QString());
  EXPECT_EQ(remarkError(QString(29, 'a')), QString("The maximum length cannot be greater than 28 characters"));
}

}  // namespace
}  // namespace korvella::app::friends
