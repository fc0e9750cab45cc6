// The friend pages on screen: user 42 signed in with real boxes and database against the loopback service, with
// friends 7 "Bob" and 8 "alice", a received request from 10, a sent one to 11 and 12 "Gus" blocked; each test
// puts the relations it needs through `seed`.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <map>
#include <memory>

#include "app/pages/chat/group_chat/src/group_create.h"
#include "app/link_handler/link_handlers.h"
#include "app/pages/friend/contact_invite/contact_invite.h"
#include "app/pages/friend/src/friend_pages.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/invite_links.h"
#include "business_layer/src/providers/contacts/contact_sync.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/contacts/friend_model.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/providers/user/friend_requests.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"
#include "router/src/router.h"
#include "tools/fake_service/routes_account.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_social.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_RightPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_FriendPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_GroupChatPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)

namespace {

using namespace korvella;
using fake::Json;

class FriendTest : public QObject {
  Q_OBJECT

 public:
  FriendTest() {
    fx_ = std::make_unique<api::testing::ApiFixture>();
    fake::installChatAnswers(fx_->opsOf(fake::Host::main), fx_->state);
    fake::installSocialAnswers(fx_->opsOf(fake::Host::main), fx_->opsOf(fake::Host::wallet), fx_->state);
    fake::installAccountAnswers(fx_->opsOf(fake::Host::main), fx_->opsOf(fake::Host::openPlatform), fx_->state);
    fake::installCommunityAnswers(fx_->opsOf(fake::Host::main), fx_->state);  // the own invitation link
    auto& s = fx_->state;
    s.tokens["token-42"] = "42";
    auto put = [&s](const std::string& id, const std::string& name, const std::string& username) {
      s.users[id] = Json{{"user_id", id}, {"nickname", name}, {"username", username}, {"avatar", ""}};
    };
    put("42", "Abcdefghijk", "me");
    put("7", "Bob", "bob");
    put("8", "alice", "alice");
    put("10", "Dara", "dara");
    put("11", "Eli", "eli");
    put("12", "Gus", "gus");
    put("13", "9lives", "nine");
    put("14", "", "");
    s.communities["hall"] = Json{{"community_id", "hall"}, {"name", "Hall"}, {"owner_id", "7"}};
    bl::relationHooks().socketConnected = [] { return true; };
    bl::testing::openImSessionOf42(folder_.path(), keys_.path(), root_);
    // The signed-in user and the user the verification dialog opens for, as a look-up would have stored them.
    for (const char* id : {"42", "7"})
      root_.notifier(bl::userProvider(id)).insertUser(models::UserStruct::fromJson(s.users[id]));
    models::CommunityStruct c;
    c.communityId = "hall";
    c.name = "Hall";
    keepCommunities_ = root_.listen(bl::communitiesProvider, [](const auto*, const auto&) {});
    [](provider::Container& root, models::CommunityStruct community) -> QCoro::Task<> {
      co_await root.notifier(bl::communitiesProvider).add(std::move(community));
    }(root_, std::move(c));
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    utils::setRootRouter(router_.get());
    opening::setInAppHandlersFactory(&links::inAppLinkHandlers);  // what the scanner hands its codes to
    router_->go(QStringLiteral("/friend"));
    bl::toastFunc() = [this](const std::optional<QString>& text) { toasts_ << "error:" + text.value_or(QString()); };
    bl::successToastFunc() = [this](const QString& text) { toasts_ << text; };
  }

  // The relations of 42: friends, one received and one sent request, blocked users; counts follow.
  Q_INVOKABLE void seed(const QStringList& friends, bool requests, const QStringList& blocked) {
    auto& s = fx_->state;
    s.tables["relations"] = Json::object();
    s.tables["friendRequests"] = Json::object();
    for (const auto& f : friends) {
      s.tables["relations"]["42/" + f.toStdString()] = 1;
      s.tables["relations"][f.toStdString() + "/42"] = 1;
    }
    for (const auto& b : blocked) {
      s.tables["relations"]["42/" + b.toStdString()] = 3;
      s.tables["relations"][b.toStdString() + "/42"] = 2;
    }
    if (requests) {
      s.tables["relations"]["42/10"] = 5;
      s.tables["relations"]["10/42"] = 4;
      s.tables["friendRequests"]["r1"] = Json{{"id", "r1"},
                                              {"from", "10"},
                                              {"to", "42"},
                                              {"type", 0},
                                              {"source", 1},
                                              {"validation", "Hi from Dara"},
                                              {"created_at", 1765900800}};
      s.tables["relations"]["42/11"] = 4;
      s.tables["relations"]["11/42"] = 5;
      s.tables["friendRequests"]["r2"] = Json{{"id", "r2"},
                                              {"from", "42"},
                                              {"to", "11"},
                                              {"type", 0},
                                              {"source", 0},
                                              {"validation", ""},
                                              {"created_at", 1765900900}};
    }
    // Each test starts from the service's relations: fresh providers rebuild from it.
    root_.invalidate(bl::relationshipProvider);
    root_.invalidate(bl::numFriendRequestProvider);
    root_.invalidate(bl::friendRequestProvider(models::FriendRequestDirection::received));
    root_.invalidate(bl::friendRequestProvider(models::FriendRequestDirection::sent));
    keepRelations_ = root_.listen(bl::relationshipProvider, [](const auto*, const auto&) {});
    keepCount_ = root_.listen(bl::numFriendRequestProvider, [](const auto*, const auto&) {});
  }
  // The relation state has the service's friends and blocked users.
  Q_INVOKABLE bool settled(int friends, int blocked) {
    const auto& v = root_.read(bl::relationshipApplyProvider);
    return int(v.friends.size()) == friends && int(v.blockedUsers.size()) == blocked &&
           root_.read(bl::numFriendRequestProvider).hasValue();
  }
  // A friend's record changes its nickname, as a profile update from the service does.
  Q_INVOKABLE void rename(const QString& userId, const QString& nickname) {
    const auto& stored = root_.read(bl::userProvider(userId.toStdString()));
    if (!stored) return;
    models::UserStruct u = *stored;
    u.nickname = nickname.toStdString();
    root_.notifier(bl::userProvider(userId.toStdString())).insertUser(std::move(u));
  }
  Q_INVOKABLE QString location() const { return router_->currentLocation(); }
  Q_INVOKABLE void go(const QString& location) { router_->go(location); }
  // The desktop "Pending processing" entry: the friend route with the requests page type.
  Q_INVOKABLE void openRequests() {
    routes::FriendRoute route;
    route.extra = routes::FriendPageType::request;
    route.go(*router_);
  }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  Q_INVOKABLE QStringList toasts() const { return toasts_; }
  // "METHOD path body" of every request whose path holds `part`, in order.
  Q_INVOKABLE QStringList requests(const QString& part) const {
    QStringList out;
    for (const auto& l : fx_->log()) {
      if (!l.request.path.contains(part)) continue;
      QString line = l.request.method + " " + l.request.path;
      if (!l.request.body.isEmpty()) line += " " + QString::fromStdString(l.request.json().dump());
      out << line;
    }
    return out;
  }
  Q_INVOKABLE void refuse(const QString& operation, const QString& message) {
    const std::string op = operation.toStdString();
    fx_->answer(op.c_str(), fake::Answer::fail(1012, message));
  }
  // The signed-in user's phone number; "" for none.
  Q_INVOKABLE void setMyPhone(const QString& phone) {
    const auto& current = bl::loggedInUser().value().user;
    if (!current) return;
    api::LoggedInUser next = *current;
    next.phone = phone.toStdString();
    bl::loggedInUser().setValue({std::make_shared<const api::LoggedInUser>(std::move(next))});
  }
  Q_INVOKABLE bool back() { return router_->pop(); }
  // The own invitation is fetched again by the next page that shows it.
  Q_INVOKABLE void reloadInvitation() { root_.invalidate(bl::fetchMyInvitationLinkProvider); }
  // `count` unregistered address-book entries on an invite page: "Contact i", hash "hash-i".
  Q_INVOKABLE void useContacts(QObject* pageState, int count) {
    auto* state = qobject_cast<app::friends::ContactInvitePageState*>(pageState);
    if (!state) return;
    std::vector<bl::ContactCachedLocalEntry> entries;
    for (int i = 0; i < count; ++i)
      entries.push_back({"Contact " + std::to_string(i), "hash-" + std::to_string(i),
                         "+44 7400 " + std::to_string(100000 + i), "C"});
    state->setEntries(std::move(entries));
  }
  // The invitation limits' clock, `seconds` after a fixed noon.
  Q_INVOKABLE void setContactClock(int seconds) {
    const QDateTime at = QDateTime(QDate(2026, 3, 2), QTime(12, 0)).addSecs(seconds);
    bl::contactClock().now = [at] { return at; };
  }
  // Message-app launches; `present` false: no message app takes the link.
  Q_INVOKABLE void recordSms(bool present) {
    sms_.clear();
    app::friends::contactInvitePorts().openUrl = [this, present](const QUrl& url) {
      if (present) sms_ << url.toString();
      return present;
    };
  }
  Q_INVOKABLE QStringList smsOpened() const { return sms_; }
  Q_INVOKABLE void reset() {
    app::friends::contactInvitePorts().infoToast = [this](const QString& text) { toasts_ << "info:" + text; };
    sms_.clear();
    fx_->clearScriptedAnswers();
    fx_->clearLog();
    toasts_.clear();
    if (realScheduler_) app::friends::searchScheduler() = realScheduler_;
    held_.clear();
  }
  // The panes' searches wait for runSearches() instead of their delay; a newer one under a key replaces the last.
  Q_INVOKABLE void holdSearches() {
    if (!realScheduler_) realScheduler_ = app::friends::searchScheduler();
    app::friends::searchScheduler() = [this](const QString& key, std::chrono::milliseconds, std::function<void()> run) {
      held_[key] = std::move(run);
    };
  }
  // Runs the held searches; answers how many there were.
  Q_INVOKABLE int runSearches() {
    auto held = std::move(held_);
    held_.clear();
    for (auto& [key, run] : held) run();
    return int(held.size());
  }
  // The stored "friend_request" preference: nothing stored when negative.
  Q_INVOKABLE void storeFriendRequest(int value) {
    if (value < 0)
      fx_->state.tables["userSettings"].erase("42");
    else
      fx_->state.tables["userSettings"]["42"]["friend_request"] = value;
    root_.invalidate(bl::userPrefsProvider);
    keepPrefs_ = root_.listen(bl::userPrefsProvider, [](const auto*, const auto&) {});
  }
  Q_INVOKABLE bool prefsLoaded() { return root_.read(bl::userPrefsProvider).hasValue(); }
  // `count` friends "f1".."fN" in the group dialog's picker, without the friend model.
  Q_INVOKABLE void fillFriends(QObject* picker, int count) {
    auto* p = qobject_cast<chat::GroupCreatePicker*>(picker);
    if (!p) return;
    std::vector<bl::FriendInfo> list;
    for (int i = 1; i <= count; ++i) {
      bl::FriendInfo f;
      f.tagIndex = QStringLiteral("F");
      f.user.userId = "f" + std::to_string(i);
      f.user.nickname = "Friend " + std::to_string(i);
      f.user.username = "friend" + std::to_string(i);
      list.push_back(std::move(f));
    }
    p->setFriends(std::move(list));
  }

 private:
  QTemporaryDir folder_;
  QTemporaryDir keys_;
  provider::Container root_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  app::friends::SearchScheduler realScheduler_;
  std::map<QString, std::function<void()>> held_;
  std::unique_ptr<router::Router> router_;
  QStringList sms_;
  provider::Subscription keepCommunities_, keepRelations_, keepCount_, keepPrefs_;
  QStringList toasts_;
};

void setUpFriendQml() {
  qmlRegisterSingletonType<FriendTest>("Korvella.FriendTest", 1, 0, "FriendTest",
                                       [](QQmlEngine*, QJSEngine*) -> QObject* {
                                         static FriendTest* test = new FriendTest;
                                         QQmlEngine::setObjectOwnership(test, QQmlEngine::CppOwnership);
                                         return test;
                                       });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpFriendQml)

#include "friend_qml_setup.moc"
