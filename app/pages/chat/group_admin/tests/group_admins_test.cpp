// The administrator list and the member picker against the loopback service as user 42 with the real stores:
// known admins read locally, unknown ones fetched once, removal and the admin event, the limit of three.
#include "app/pages/chat/group_admin/src/group_admins.h"

#include "app/pages/chat/group_admin/src/group_admin_links.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/global_events/group_chat_operate_type.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"

namespace korvella::chat {
namespace {

using bl::testing::ImTest;
using bl::testing::settle;
using Json = fake::Json;
using Ids = std::vector<std::string>;

// Each test works on two sides: fx.state is what the service knows, container() is what the app
// has stored locally. The helpers fill one or both, and the gap between them decides whether a
// request is needed.
class GroupAdminsTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    provider::Container::setRoot(&container());
    bl::toastFunc() = [this](const std::optional<QString>& t) { toasts.push_back(t.value_or(QString())); };
    watches.push_back(container().listen(bl::dmsProvider, [](const auto*, const auto&) {}));
    // Ids the service doesn't know are skipped without an error, so asking for 46,47 with only 46
    // on file answers with a single user.
    fx.answer("AccountApi.getUserInfoList", [this](const fake::Request& r) {
      Json list = Json::array();
      for (const auto& id : r.queryValue("user_id").split(',', Qt::SkipEmptyParts))
        if (auto it = fx.state.users.find(id.toStdString()); it != fx.state.users.end()) list.push_back(it->second);
      return fake::Answer::ok(list);
    });
    SelectAdminPicker::debounceMs() = 1;
  }
  // The list and the picker go first, while the container and the root they work with are still in
  // place. The ports and the toast function are cleared because they may hold lambdas that capture
  // a test's locals or this fixture.
  void TearDown() override {
    list.reset();
    picker.reset();
    groupAdminPorts() = {};
    bl::toastFunc() = nullptr;
    watches.clear();
    provider::Container::setRoot(nullptr);
    ImTest::TearDown();
  }
  // The service always learns of the person; the local store does only when known is true. A
  // deleted account is one with logoff 1.
  void person(const std::string& id, const std::string& name, bool known, bool deleted = false) {
    fx.state.users[id] = Json{{"user_id", id}, {"nickname", name}, {"username", name}, {"logoff", deleted ? 1 : 0}};
    if (!known) return;
    models::UserStruct u;
    u.userId = id;
    u.nickname = name;
    u.username = name;
    korvella::testing::run([&] { return container().notifier(bl::userProvider(id)).setUserPartial(u); });
  }
  // Writes the same group to the service and to the local store, so a page starts with both in
  // agreement and a later difference comes from the code under test.
  void group(const std::string& id, const std::string& owner, Ids admins, Ids members) {
    fx.state.dms[id] = Json{{"channel_id", id}, {"type", 4}, {"owner_id", owner}, {"admin_ids", admins},
                            {"member_ids", members}};
    models::DmChannelStruct g;
    g.channelId = id;
    g.type = models::ChannelType::groupChat;
    g.ownerId = owner;
    g.adminIds = admins;
    container().notifier(bl::dmsProvider).add(g);
  }
  void openList(const std::string& id) {
    list = std::make_unique<GroupAdminList>();
    list->setChannelId(QString::fromStdString(id));
    waitFor([&] { return list->loads() > 0; });
  }
  // The admin ids are set before the channel, so they are in place by the time the first load is
  // waited for.
  void openPicker(const std::string& id, QStringList admins) {
    picker = std::make_unique<SelectAdminPicker>();
    picker->setAdminIds(admins);
    picker->setChannelId(QString::fromStdString(id));
    waitFor([&] { return !picker->firstLoad(); });
  }
  void waitFor(const std::function<bool()>& done) {
    bl::testing::waitUntil(done);
  }
  // Reads through the model's role in row order, so comparisons check the order as well as the
  // content.
  Ids shownAdmins() const {
    Ids out;
    for (int i = 0; i < list->count(); ++i)
      out.push_back(list->data(list->index(i), GroupAdminList::UserIdRole).toString().toStdString());
    return out;
  }
  // The log covers the whole test, so the result grows with each post to this group; the bodies
  // come back in the order sent.
  std::vector<Json> adminPosts(const std::string& id) const {
    std::vector<Json> out;
    for (const auto& l : fx.log())
      if (l.request.path == QString::fromStdString("/v1/group/channels/" + id + "/admins"))
        out.push_back(l.request.json());
    return out;
  }

  std::vector<provider::Subscription> watches;
  std::unique_ptr<GroupAdminList> list;
  std::unique_ptr<SelectAdminPicker> picker;
  std::vector<QString> toasts;
};

TEST_F(GroupAdminsTest, KnownAdminsNeedNoRequestAndUnknownOnesAreFetchedOnce) {
  person("43", "Mira", true);
  person("44", "Bea", true);
  group("900", "42", {"43", "44"}, {"42", "43", "44"});
  openList("900");
  EXPECT_EQ(shownAdmins(), (Ids{"43", "44"}));
  EXPECT_EQ(list->countLine(), "Administrator 2/3");
  EXPECT_TRUE(requestsTo("/v1/users/get_info_list").empty());
  list.reset();
  person("46", "Chen", false);  // on the service only; 47 nowhere
  group("901", "42", {"46", "43", "47"}, {"42", "43", "46"});
  openList("901");
  // One request for both unknown admins together. The log still covers the first group, so this
  // also shows that opening 900 asked for nothing.
  ASSERT_EQ(requestsTo("/v1/users/get_info_list").size(), 1u);
  EXPECT_EQ(requestsTo("/v1/users/get_info_list")[0].queryValue("user_id"), "46,47");
  EXPECT_EQ(shownAdmins(), (Ids{"43", "46"}));  // the known first, then the fetched
  // Counts the rows shown, not the ids stored: the group names three admins, but 47 could not be
  // resolved.
  EXPECT_EQ(list->countLine(), "Administrator 2/3");
  EXPECT_EQ(container().read(bl::userProvider("46"))->nickname, "Chen");
}

TEST_F(GroupAdminsTest, RemovingSendsTheListWithoutTheUserAndOnlyThisGroupsEventReloads) {
  person("43", "Mira", true);
  person("44", "Bea", true);
  group("900", "42", {"43", "44"}, {"42", "43", "44"});
  group("901", "42", {"43"}, {"42", "43"});
  openList("900");
  EXPECT_TRUE(list->isOwner());
  // Taken before the foreign event, so a reload caused by group 901 would raise the number.
  const int loads = list->loads();
  GlobalEventGroupChatOperate other;
  other.channelId = "901";
  other.operation = GroupChatOperateType::admin;
  GlobalEvents::instance().fire(std::move(other));
  settle(10);
  EXPECT_EQ(list->loads(), loads);
  list->remove("43");
  waitFor([&] { return list->count() == 1; });
  ASSERT_EQ(adminPosts("900").size(), 1u);
  // The body is the complete remaining list, not the removed id: 43 and 44 without 43 leaves 44.
  EXPECT_EQ(adminPosts("900")[0], (Json{{"admin_ids", {"44"}}}));
  EXPECT_EQ(shownAdmins(), (Ids{"44"}));
  EXPECT_EQ(fx.state.dms["900"]["admin_ids"], (Json{"44"}));
}

TEST_F(GroupAdminsTest, OnlyTheOwnerMayAddOrRemove) {
  person("43", "Mira", true);
  // User 42 is an administrator here but 43 owns the group, so the role of admin alone must not be
  // enough.
  group("900", "43", {"42"}, {"42", "43"});
  person("42", "Me", true);
  openList("900");
  EXPECT_FALSE(list->isOwner());
  std::vector<std::string> opened;
  groupAdminPorts().selectAdmins = [&](const std::string& id, const Ids&) { opened.push_back(id); };
  list->add();
  list->remove("42");
  // Gives a request sent by mistake time to reach the log; without the pause the empty checks
  // below could pass too early.
  settle(10);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(adminPosts("900").empty());
}

TEST_F(GroupAdminsTest, ThePickerAddsUpToThreeLeavingOutTheOwnerAndDeletedAccounts) {
  for (const char* id : {"43", "44", "45", "46", "47"}) person(id, std::string("P") + id, false);
  person("48", "Gone", false, true);
  person("42", "Me", false);
  group("900", "42", {"43"}, {"42", "43", "44", "45", "46", "47", "48"});
  openPicker("900", {"43"});
  // Owner 42 and the deleted 48 are members yet not offered, while 43 stays listed although
  // already an admin.
  EXPECT_EQ(picker->memberIds(), (Ids{"43", "44", "45", "46", "47"}));
  picker->toggle("43");  // an admin already: fixed
  EXPECT_EQ(picker->selectedCount(), 0);
  picker->toggle("44");
  picker->toggle("45");
  picker->toggle("46");
  // The existing admin counts towards the limit: 43 plus 44 and 45 makes three, so the pick of 46
  // was refused.
  EXPECT_EQ(picker->selected(), (Ids{"44", "45"}));
  // Dropping 44 frees one place, which 46 then takes at the end of the selection.
  picker->toggle("44");
  picker->toggle("46");
  EXPECT_EQ(picker->selected(), (Ids{"45", "46"}));
  bool done = false;
  // Connected before confirm() so that the signal cannot be missed.
  QObject::connect(picker.get(), &SelectAdminPicker::done, [&] { done = true; });
  picker->confirm();
  waitFor([&] { return done; });
  ASSERT_EQ(adminPosts("900").size(), 1u);
  // The post carries the existing admin followed by the picks in their order; with the picks alone
  // 43 would be missing from the list.
  EXPECT_EQ(adminPosts("900")[0], (Json{{"admin_ids", {"43", "45", "46"}}}));
  EXPECT_EQ(container().read(bl::dmProvider("900"))->adminIds, (std::optional<Ids>(Ids{"43", "45", "46"})));
}

TEST_F(GroupAdminsTest, WithThreeAdminsEveryPickIsRefusedAndABlankSearchListsEveryone) {
  for (const char* id : {"43", "44", "45", "46"}) person(id, std::string("P") + id, false);
  group("900", "42", {"43", "44", "45"}, {"42", "43", "44", "45", "46"});
  openPicker("900", {"43", "44", "45"});
  // Three admins leave 3 - 3 = 0 places, so even the first pick is refused.
  picker->toggle("46");
  EXPECT_EQ(picker->selectedCount(), 0);
  picker->onSearch("   ");
  // The second request alone is not enough: it is logged before its answer has been taken in, so
  // loading() must have ended too.
  waitFor([&] { return requestsTo("/v1/group/channels/900/members-search").size() == 2 && !picker->loading(); });
  EXPECT_FALSE(picker->searching());
  EXPECT_EQ(requestsTo("/v1/group/channels/900/members-search")[1].queryValue("keyword"), "");
  // The blank search starts over with after at 1 and does not continue from where the first load
  // stopped.
  EXPECT_EQ(requestsTo("/v1/group/channels/900/members-search")[1].queryValue("after"), "1");
  // Five members less the owner.
  EXPECT_EQ(picker->count(), 4);
}

}  // namespace
}  // namespace korvella::chat
