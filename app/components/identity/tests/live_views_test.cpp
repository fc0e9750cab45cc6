// The live identity views over the real stores: users, members, roles, channels and overwrites on user 42's
// database and the loopback service; the QML views drawn for a screenshot.
#include <QtCore/QDir>
#include <QtQml/QQmlComponent>
#include <QtTest/QSignalSpy>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include "tools/testing/screenshots.h"
#include "app/components/identity/src/live_views.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/providers/user/users_store.h"
#include "provider/src/qml_bridge.h"

// The QML modules are linked in statically. Naming their plugins here keeps the linker from
// dropping them, and QML imports of these modules would fail without it.
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace korvella::components {
namespace {

using korvella::testing::run;
using bl::testing::channel;
using bl::testing::overwrite;
using bl::testing::role;
using models::UserStruct;

// Builds a user whose username differs from the nickname, so a view that showed the wrong one
// would fail. The username is built from u.nickname because the parameter has been moved from by
// then.
UserStruct user(std::string id, std::string nickname, bool bot = false, int64_t flags = 0) {
  UserStruct u;
  u.userId = std::move(id);
  u.nickname = std::move(nickname);
  u.username = u.nickname + "_account";
  u.bot = bot;
  u.flags = flags;
  return u;
}

// Makes a role of community c1 with a colour. The rgb value has no alpha; the opaque byte is added
// here, so 0x0000FF is stored as 0xFF0000FF. The position ranks the role: 5 stands above 1.
models::RolePtr colored(std::string id, int64_t position, uint32_t rgb) {
  auto r = std::const_pointer_cast<models::RoleStruct>(role("c1", std::move(id), 0, position));
  r->color = Color{0xFF000000u | rgb};
  return r;
}

// Fixture for views on real stores. A test puts records in with putUser and putMember, calls
// settle() so the change reaches the views, then makes a view with live() or nickname() and reads
// it. After each later change to a store, settle() has to run again before the view is checked.
class LiveViews : public bl::testing::CommunityStateTest {
 protected:
  // The base goes first, since keep() listens through the container the fixture inherits from it.
  void SetUp() override {
    CommunityStateTest::SetUp();
    provider::ProviderBridge::registerQmlTypes();
    keep(bl::rolesProvider);
    keep(bl::channelsProvider);
  }
  // The stores hold what the test puts in while something watches them, as the screens do.
  template <class P>
  void keep(const P& p) {
    // The callback does nothing on purpose. What counts is the returned Subscription, which has to
    // be stored for the listening to last.
    held.push_back(c.listen(p, [](const auto*, const auto&) {}));
  }
  // Listens before inserting, so the record has a watcher from the start. Calling it again with
  // the same id puts the new record in place of the old one, which is how tests change a user; the
  // extra subscription does no harm.
  void putUser(const UserStruct& u) {
    keep(bl::userProvider(u.userId));
    c.notifier(bl::userProvider(u.userId)).insertUser(u);
  }
  // Gives a user roles in c1, the community all tests here use. The ids refer to roles added to
  // rolesProvider separately, and their order in the list carries no rank.
  void putMember(const std::string& userId, std::vector<std::string> roles) {
    keep(bl::communityUserProvider({userId, "c1"}));
    models::CommunityUserStruct m;
    m.roles = std::move(roles);
    c.notifier(bl::communityUserProvider({userId, "c1"})).takeRemote(m);
  }
  // The subscriptions belong to the inherited container, so they are released before the base
  // tears it down.
  void TearDown() override {
    held.clear();
    CommunityStateTest::TearDown();
  }
  std::vector<provider::Subscription> held;
  // Makes a view the way the QML engine does: classBegin, then the properties, then
  // componentComplete. Setting properties in between matters, because a view acts on its keys once
  // it is complete or first read. The caller owns the view, and as a local of the test body it is
  // gone before TearDown runs.
  template <class T>
  std::unique_ptr<T> live(std::function<void(T&)> setUp) {
    auto view = std::make_unique<T>();
    view->classBegin();
    setUp(*view);
    view->componentComplete();
    settle();
    return view;
  }
  // An empty communityId means the name is shown outside a community, as in a direct message.
  std::unique_ptr<LiveNickname> nickname(const QString& userId, const QString& communityId = {}) {
    return live<LiveNickname>([&](LiveNickname& v) {
      v.setUserId(userId);
      v.setCommunityId(communityId);
    });
  }
};

TEST_F(LiveViews, TheServiceBotIsFixedAndNeverLookedUp) {
  // Cleared after the fixture's own set-up, so that the empty log at the end speaks for these two
  // views alone.
  fx.clearLog();
  auto name = nickname("1", "c1");
  auto avatar = live<LiveAvatar>([](LiveAvatar& v) { v.setUserId("1"); });
  EXPECT_EQ(name->name(), "Zadovad");
  EXPECT_TRUE(name->isBot());
  // No role colour, although the view was given a community.
  EXPECT_FALSE(name->roleColor().isValid());
  EXPECT_TRUE(avatar->reserved());
  EXPECT_TRUE(fx.log().empty());
}

// A view moved to another user and back (a reused row) shows each user's own name, not the one before.
TEST_F(LiveViews, ANameMovedBetweenUsersShowsEachUsersOwn) {
  putUser(user("7", "Ann"));
  settle();
  auto view = nickname("7");
  EXPECT_EQ(view->name(), "Ann");
  // One view goes through three states: the fixed service bot, no user at all, and back to a
  // stored user. The last step would fail if the view kept anything from the two before it.
  for (const char* id : {"1", "", "7"}) {
    // Made anew for each step, so the count starts at zero and each move has to report a change of
    // its own.
    QSignalSpy changed(view.get(), &LiveBase::changed);
    view->setUserId(id);
    settle();
    // The first character tells the cases apart. For the empty id it is the terminating zero,
    // which picks the empty name here and makes hasName() false below.
    EXPECT_EQ(view->name(), *id == '7' ? "Ann" : *id == '1' ? "Zadovad" : "") << id;
    EXPECT_EQ(view->hasName(), *id != 0) << id;
    EXPECT_GE(changed.count(), 1) << id;
  }
}

TEST_F(LiveViews, BotTagByBotFlagAndOfficialBit) {
  struct Case {
    const char* id;
    bool bot;
    int64_t flags;
    bool tag, official;
  };
  // Bit 1 of the flags marks an official bot. 701 has 2, so it gets the tag without the mark; 702
  // has the bit but is no bot, so it gets neither.
  const Case cases[] = {{"700", true, 1, true, true}, {"701", true, 2, true, false}, {"702", false, 1, false, false}};
  for (const Case& k : cases) {
    putUser(user(k.id, "n", k.bot, k.flags));
    settle();
    auto view = nickname(k.id);
    EXPECT_EQ(view->isBot(), k.tag) << k.id;
    EXPECT_EQ(view->isBot() && view->isOfficial(), k.official) << k.id;
  }
}

TEST_F(LiveViews, RoleColourFollowsTheHighestRoleOnlyInACommunity) {
  putUser(user("7", "Ann"));
  c.notifier(bl::rolesProvider).addRole(colored("high", 5, 0xFF0000));
  c.notifier(bl::rolesProvider).addRole(colored("low", 1, 0x0000FF));
  // The lower role comes first in the list, so a red name proves that the position decides and not
  // the order.
  putMember("7", {"low", "high"});
  settle();

  auto dm = nickname("7");
  EXPECT_EQ(dm->name(), "Ann");
  EXPECT_FALSE(dm->roleColor().isValid()) << "a direct message is never coloured";

  auto inCommunity = nickname("7", "c1");
  // QColor made from a plain number ignores the alpha byte, so 0xFF0000 here is opaque red and
  // equals the stored 0xFFFF0000.
  EXPECT_EQ(inCommunity->roleColor(), QColor(0xFF0000));

  // The role changes, the user does not: the name is recoloured.
  c.notifier(bl::rolesProvider).updateRole("high", Color{0xFF00FF00u}, false, std::nullopt, std::nullopt);
  settle();
  EXPECT_EQ(inCommunity->roleColor(), QColor(0x00FF00));

  // A highest role without colour leaves the style alone; the lower role's colour is not taken.
  c.notifier(bl::rolesProvider).updateRole("high", Color{0xFF000000u}, false, std::nullopt, std::nullopt);
  settle();
  // Opaque black counts as no colour, so 0xFF000000 leads to an invalid QColor. The blue of the
  // role below would be valid and fail here.
  EXPECT_FALSE(inCommunity->roleColor().isValid());
}

TEST_F(LiveViews, AnUnrelatedUserChangeDoesNotRebuildTheName) {
  putUser(user("8", "Bo", true));
  settle();
  auto view = nickname("8");
  ASSERT_EQ(view->name(), "Bo");
  // The revision goes up when the view rebuilds, so an equal number later proves that nothing was
  // redone. Comparing the name alone could not show that.
  const int before = view->revision();
  auto changed = user("8", "Bo", true);
  // The avatar and the introduction are part of the user's record but not of what a name shows.
  changed.avatar = "images/avatar/new.png";
  changed.introduction = "hello";
  putUser(changed);
  settle();
  EXPECT_EQ(view->revision(), before);

  // The user stays a bot throughout, so the difference that concerns the name is the official bit.
  putUser(user("8", "Bo", true, 1));
  settle();
  EXPECT_GT(view->revision(), before);
  EXPECT_TRUE(view->isOfficial());
}

TEST_F(LiveViews, AUserTheStateLacksFallsBackToTheGivenRecord) {
  // Neither the store nor the view has anything for this id, so there is no name at all.
  auto none = nickname("900");
  EXPECT_FALSE(none->hasName());
  auto given = live<LiveNickname>([](LiveNickname& v) {
    v.setUserId("901");
    v.setFallbackName("Given");
    v.setFallbackBot(true);
  });
  EXPECT_EQ(given->name(), "Given");
  EXPECT_TRUE(given->isBot());
  // A row reused for another record hands over a new fallback: the shown name and tag follow it.
  const int before = given->revision();
  // No settle() follows these setters: a new fallback has to show at once, without waiting for the
  // stores.
  given->setFallbackName("Other");
  given->setFallbackBot(false);
  EXPECT_EQ(given->name(), "Other");
  EXPECT_FALSE(given->isBot());
  EXPECT_GT(given->revision(), before);
  // The state's own name wins over any fallback.
  putUser(user("902", "Kept"));
  settle();
  auto known = live<LiveNickname>([](LiveNickname& v) { v.setUserId("902"); });
  known->setFallbackName("Ignored");
  EXPECT_EQ(known->name(), "Kept");
}

// A view's item reads it while the item is still being made: the view answers with the state at once and has no
// change to report when it completes, unless a key or the fallback changed after that read.
TEST_F(LiveViews, AViewReadWhileBeingMadeShowsTheStateAtOnce) {
  putUser(user("7", "Ann"));
  putUser(user("8", "Bob"));
  settle();
  // One course of events between the first read and completion. afterRead runs in that gap, shown
  // is the name expected at the end, and changes is how many change signals the view may send in
  // total.
  struct Case {
    const char* name;
    std::function<void(LiveNickname&)> afterRead;
    QString shown;
    int changes;
  };
  const Case cases[] = {
      {"keys set before the read", [](LiveNickname&) {}, "Ann", 0},
      {"user changed after the read", [](LiveNickname& v) { v.setUserId("8"); }, "Bob", 1},
      {"fallback given after the read of an unknown user",
       [](LiveNickname& v) {
         // Two setters, yet one signal: changes made before completion are reported together.
         v.setUserId("903");
         v.setFallbackName("Given");
       },
       "Given", 1},
  };
  for (const Case& k : cases) {
    // Built by hand, because live() completes the view before the test could read it.
    LiveNickname view;
    view.classBegin();
    view.setUserId("7");
    // Set up before the first read, so a signal sent by the read itself would be counted too.
    QSignalSpy changed(&view, &LiveBase::changed);
    EXPECT_EQ(view.name(), "Ann") << k.name;
    k.afterRead(view);
    view.componentComplete();
    EXPECT_EQ(view.name(), k.shown) << k.name;
    EXPECT_EQ(changed.count(), k.changes) << k.name;
  }
  // The avatar as well.
  LiveAvatar avatar;
  avatar.classBegin();
  avatar.setUserId("7");
  QSignalSpy changed(&avatar, &LiveBase::changed);
  // The user is already stored, so the avatar is loaded before it is complete.
  EXPECT_TRUE(avatar.loaded());
  avatar.componentComplete();
  EXPECT_EQ(changed.count(), 0);
}

TEST_F(LiveViews, AvatarsOfDeletedAndNftUsers) {
  auto gone = user("9", "Gone");
  gone.accountDeleted = true;
  // The deleted account still has a picture on record, so the view has to report the deletion
  // regardless of it.
  gone.avatar = "images/avatar/a.png";
  putUser(gone);
  auto nft = user("10", "Nifty");
  nft.avatar = "images/avatar/plain.png";
  nft.nftCardShow = true;
  nft.avatarNft = "a,b";
  putUser(nft);
  settle();
  auto g = live<LiveAvatar>([](LiveAvatar& v) { v.setUserId("9"); });
  auto n = live<LiveAvatar>([](LiveAvatar& v) { v.setUserId("10"); });
  EXPECT_TRUE(g->loaded());
  EXPECT_TRUE(g->deleted());
  EXPECT_TRUE(n->isNft());
  // The view hands on the NFT address whole, with both parts around the comma, and prefers it to
  // the plain avatar, which is set as well.
  EXPECT_EQ(n->url(), "a,b");
}

TEST_F(LiveViews, RolesAndChannelsByTheirOwnRecordOnly) {
  // The everyone role has the id of its community, c1. The overwrite on ch2 below names the same
  // id, so it concerns all members.
  c.notifier(bl::rolesProvider).addRole(role("c1", "c1", 0, 0, models::CommunityRoleType::everyone));
  c.notifier(bl::rolesProvider).addRole(colored("mod", 3, 0x123456));
  auto everyone = live<LiveRoleName>([](LiveRoleName& v) { v.setRoleId("c1"); });
  auto mod = live<LiveRoleName>([](LiveRoleName& v) { v.setRoleId("mod"); });
  auto missing = live<LiveRoleName>([](LiveRoleName& v) { v.setRoleId("404"); });
  EXPECT_TRUE(everyone->isEveryone());
  EXPECT_EQ(mod->name(), "role mod");
  EXPECT_EQ(mod->roleColor(), QColor(0x123456));
  EXPECT_FALSE(missing->exists());


  run([&] {
    return c.notifier(bl::channelsProvider)
        .updateChannels({channel("c1", "ch1"),
                         channel("c1", "ch2", models::ChannelType::text,
                                 {{"c1", overwrite("ch2", "c1", 0, bl::PermissionX::viewChannel)}})});
  });
  settle();
  auto name = live<LiveChannelName>([](LiveChannelName& v) { v.setChannelId("ch1"); });
  EXPECT_EQ(name->name(), "channel ch1");
  const int before = name->revision();
  // Changes ch2 while a view shows ch1. This record carries no overwrites, yet ch2 is expected to
  // be private afterwards, so an update without them must leave the stored ones in place.
  run([&] { return c.notifier(bl::channelsProvider).updateChannel(channel("c1", "ch2", models::ChannelType::voice)); });
  settle();
  EXPECT_EQ(name->revision(), before) << "another channel's change";
  EXPECT_FALSE(channelIsPrivate(c, "ch1"));
  EXPECT_TRUE(channelIsPrivate(c, "ch2"));
}

TEST_F(LiveViews, NamesAndAvatarsScreenshot) {
  putUser(user("7", "Ann"));
  putUser(user("700", "Helper", true, 1));
  putUser(user("701", "Weather", true));
  auto gone = user("9", "Gone");
  gone.accountDeleted = true;
  putUser(gone);
  c.notifier(bl::rolesProvider).addRole(colored("high", 5, 0xE07A5F));
  putMember("7", {"high"});
  c.notifier(bl::rolesProvider).addRole(role("c1", "c1", 0, 0, models::CommunityRoleType::everyone));
  settle();

  QQuickView view;
  view.setResizeMode(QQuickView::SizeViewToRootObject);
  // KORVELLA_IDENTITY_GALLERY has to be defined by the build as a string literal with a local file
  // path.
  view.setSource(QUrl::fromLocalFile(QStringLiteral(KORVELLA_IDENTITY_GALLERY)));
  // Stops the test here if loading failed, since there would be no root object for the checks
  // below. value(0) is fine with an empty error list, where it gives a default error.
  ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
  view.show();
  settle();
  // Leaves the window time to draw before it is inspected and grabbed.
  QTest::qWait(200);
  auto* root = view.rootObject();
  // Accepts null, so calls can be nested: a missing outer item is reported as a failure and passed
  // on as null instead of being dereferenced. Callers therefore test the result before using it.
  auto find = [](QObject* in, const char* name) {
    auto* found = in ? in->findChild<QQuickItem*>(name) : nullptr;
    EXPECT_NE(found, nullptr) << name;
    return found;
  };
  // Counts only the visible direct children; each match adds 1, as the condition is a bool.
  auto avatars = [](QQuickItem* stack) {
    int n = 0;
    if (stack)
      for (auto* child : stack->childItems()) n += child->objectName() == "stackAvatar" && child->isVisible();
    return n;
  };
  auto* stack8 = find(root, "stack8");
  auto* stack9 = find(root, "stack9");
  auto* stack1 = find(root, "stack1");
  EXPECT_EQ(avatars(stack8), 8);
  EXPECT_EQ(avatars(stack9), 7);
  EXPECT_EQ(avatars(stack1), 1);
  if (auto* more = find(stack9, "stackMore")) {
    EXPECT_TRUE(more->isVisible());
  }
  if (auto* more = find(stack8, "stackMore")) {
    EXPECT_FALSE(more->isVisible());
  }
  // Repeated slots are child items, not child objects.
  auto slot = [](QQuickItem* stack) -> QQuickItem* {
    for (auto* child : stack ? stack->childItems() : QList<QQuickItem*>())
      if (child->objectName() == "stackAvatar") return child;
    return nullptr;
  };
  // border.width is a grouped property, which QObject::property() can't resolve, hence
  // QQmlProperty. The avatar count of 1 checked above makes sure that there is a slot to read.
  EXPECT_EQ(QQmlProperty::read(slot(stack1), "border.width").toReal(), 0) << "one avatar has no ring";
  EXPECT_EQ(QQmlProperty::read(slot(stack9), "border.width").toReal(), 0.5);

  if (auto* name = find(find(root, "reservedName"), "nickname")) {
    EXPECT_EQ(name->property("text").toString(), "Zadovad");
  }
  if (auto* name = find(find(root, "annInCommunity"), "nickname")) {
    // Ann holds the role "high" in c1, so her name takes exactly its colour.
    EXPECT_EQ(name->property("color").value<QColor>(), QColor(0xE07A5F));
  }
  if (auto* name = find(find(root, "everyoneRole"), "roleName")) {
    EXPECT_EQ(name->property("text").toString(), "everyone");
  }

  EXPECT_TRUE(view.grabWindow().save(korvella::testing::screenshotPath("identity_names_and_avatars.png")));
}

}  // namespace
}  // namespace korvella::components
