// The group info and settings pages' QML tests: the loopback service answering as user 42 with its group and
// member routes, user 42's real boxes and database, groups seeded into the real store, the fake object storage,
// a scripted picture picker, recorded page routes and toasts, and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/components/design/src/form_resource.h"
#include "app/pages/chat/group_admin/src/group_admin_links.h"
#include "app/pages/direct_message_page/src/dm_call_seam.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/global_events/group_chat_operate_type.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "business_layer/src/storage/tests/storage_test_support.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"
#include "router/src/router.h"
#include "router/src/router_host.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/testing/screenshots.h"

// Gives the QML tests their backend as one singleton, GroupAdminTest, and imports the static QML
// plugins the pages need. Its constructor starts the router, the loopback service, user 42's
// session and the fake storage, then replaces the page's outgoing links with recorders. A QML test
// seeds groups, users and codes through the invokables, acts on the pages, and reads back routes,
// toasts, stored values and request bodies. The service's answers and the invokables share the
// fixture's state, so what a test adds shows up in the next answer.
Q_IMPORT_QML_PLUGIN(Korvella_Chat_GroupAdminPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_GroupPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_InvitationPagePlugin)

namespace {

using namespace korvella;
using fake::Json;

// One object serves the whole run, so state carries over from test to test. clear() empties the
// routes, the toasts and the request log; codes, users, groups, the scripted picker and replaced
// ports stay.
class GroupAdminTest : public QObject {
  Q_OBJECT
  Q_PROPERTY(QStringList routes READ routes NOTIFY changed)
  Q_PROPERTY(QStringList toasts READ toasts NOTIFY changed)
  Q_PROPERTY(QObject* routerHost READ routerHost CONSTANT)
 public:
  GroupAdminTest() {
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    host_ = std::make_unique<router::RouterHost>(*router_);
    // Screens are registered before the first navigation, so the go() below finds them in place.
    for (auto it = routes::builtScreens().cbegin(); it != routes::builtScreens().cend(); ++it)
      host_->registerScreen(it.key(), it.value());
    utils::setRootRouter(router_.get());
    router_->go(QStringLiteral("/friend"));
    fx_ = std::make_unique<api::testing::ApiFixture>();
    fake::installChatAnswers(fx_->opsOf(fake::Host::main), fx_->state);
    // The service must know the token before the session opens, so that requests made with it
    // count as user 42's.
    fx_->state.tokens["token-42"] = "42";
    bl::testing::openImSessionOf42(folder_.path(), keys_.path(), root_);
    // The callback does nothing; holding the subscription keeps the provider listened to for as
    // long as this object lives, whichever pages come and go.
    keep_ = root_.listen(bl::dmsProvider, [](const auto*, const auto&) {});
    storageFake_.start();
    storage_ = bl::testing::useFakeObjectStorage(storageFake_.url());
    bl::toastFunc() = [this](const std::optional<QString>& t) {
      toasts_ << t.value_or(QString());
      emit changed();
    };
    // Each port notes a line of text such as "settings 909" instead of opening anything, so a test
    // can check a tap without the target page.
    auto& ports = chat::groupAdminPorts();
    ports.push = [this](const QString& location) { record(location); };
    ports.showSettings = [this](const std::string& id) { record("settings " + QString::fromStdString(id)); };
    ports.showAdmins = [this](const std::string& id) { record("admins " + QString::fromStdString(id)); };
    ports.inviteFriends = [this](const std::string& id) { record("invite " + QString::fromStdString(id)); };
    ports.report = [this](const std::string& id) { record("report " + QString::fromStdString(id)); };
    ports.pins = [this](const std::string& id) { record("pins " + QString::fromStdString(id)); };
    // Takes the ids as one comma-separated value and leaves out those the service does not know:
    // "42,7" with only 42 known answers a single entry.
    fx_->answer("AccountApi.getUserInfoList", [this](const fake::Request& r) {
      Json list = Json::array();
      for (const auto& id : r.queryValue("user_id").split(',', Qt::SkipEmptyParts))
        if (auto it = fx_->state.users.find(id.toStdString()); it != fx_->state.users.end()) list.push_back(it->second);
      return fake::Answer::ok(list);
    });
    // The request is not looked at: whichever group asks gets all of codes_, labelled as group
    // 909. The numbers agree with each other, 10 uses at most, 3 made and 7 left.
    fx_->answer("InviteApi.groupInviteList", [this](const fake::Request&) {
      Json list = Json::array();
      for (const auto& c : codes_)
        list.push_back(Json{{"id", "i" + c.toStdString()}, {"user_id", "42"}, {"status", 1}, {"max_count", 10},
                            {"remaining_count", 7}, {"code", c.toStdString()}, {"community_id", ""},
                            {"expired_at", 1900000000}, {"max_age", 604800}, {"channel_id", "909"},
                            {"channel_name", "Trail Crew"}, {"channel_type", 4}, {"used_count", 3},
                            {"inviter", {{"user_id", "42"}, {"nickname", "Sam Reyes"}, {"username", "sam"}}}});
      return fake::Answer::ok(Json{{"list", list}});
    });
    fx_->answer("ChannelApi.getChannelMembersV2", [this](const fake::Request& r) {
      const int start = r.queryValue("start").toInt(), end = r.queryValue("end").toInt();
      Json items = Json::array();
      // `end` is exclusive and cut to the member count. With 7 members, a request for 0 to 50
      // answers ids 1000 to 1006, and one starting at 50 answers no items but still the count of
      // 7. Names repeat after the sixth, so member 1006 is Mira Holt again.
      for (int i = start; i < std::min(end, members_); ++i)
        items.push_back(Json{{"user_id", std::to_string(1000 + i)}, {"nickname", names_.value(i % names_.size())
                                                                                     .toStdString()},
                             {"username", "m" + std::to_string(i)}, {"avatar", ""}});
      return fake::Answer::ok(Json{{"count", members_}, {"items", items}});
    });
  }

  QStringList routes() const { return routes_; }
  QObject* routerHost() { return host_.get(); }
  // What a tap on a group's title in the conversation pane runs.
  Q_INVOKABLE void tapGroupTitle(const QString& id) { dm_page::dmPageLinks().openGroupInfo(id.toStdString()); }
  // The settings and administrator pages open for real (dialogs) from here on.
  Q_INVOKABLE void realDialogs() {
    // The group's own settings page; the desktop dialog has its tests beside it.
    chat::groupAdminPorts().showSettings = [](const std::string& id) { chat::showGroupChatSettingsPage(id); };
    // With the recorder gone no "admins" line reaches `routes`, so a test looks at the opened page
    // instead. Nothing here puts the recorders back, so this holds for the tests that run later
    // too.
    chat::groupAdminPorts().showAdmins = nullptr;
  }
  // The report form and the pinned list open for real from here on.
  Q_INVOKABLE void realReportAndPins() {
    chat::groupAdminPorts().report = nullptr;
    chat::groupAdminPorts().pins = nullptr;
  }
  Q_INVOKABLE QString location() const { return router_->currentMatchedLocation(); }
  // A pending application of the user to the group, on the service.
  Q_INVOKABLE void addApplication(const QString& channelId, const QString& userId) {
    // The key is channel and user joined by a slash, like "909/45", so adding the same application
    // twice leaves one.
    fx_->state.tables["group_applies"][channelId.toStdString() + "/" + userId.toStdString()] =
        Json{{"channel_id", channelId.toStdString()}, {"user_id", userId.toStdString()}};
  }
  Q_INVOKABLE int applyCount(const QString& id) {
    const auto dm = root_.read(bl::dmProvider(id.toStdString()));
    // -1 tells a group missing from the store from one with no applications, which gives 0.
    return dm ? int(dm->applyCount) : -1;
  }
  // Only changes what the next list request answers; a page already open learns of it through
  // inviteGenerated() or a reload of its own.
  Q_INVOKABLE void addInviteCode(const QString& code) { codes_ << code; }
  Q_INVOKABLE void inviteGenerated(const QString& channelId) {
    GlobalEventInviteGenerated e;
    e.groupChannelId = channelId.toStdString();
    GlobalEvents::instance().fire(std::move(e));
  }
  // The user name is the nickname in lower case with its spaces kept: "Mira Holt" becomes "mira
  // holt". An id that is already there is overwritten.
  Q_INVOKABLE void addUser(const QString& id, const QString& name) {
    fx_->state.users[id.toStdString()] =
        Json{{"user_id", id.toStdString()}, {"nickname", name.toStdString()}, {"username", name.toLower().toStdString()}};
  }
  QStringList toasts() const { return toasts_; }
  Q_INVOKABLE void clear() {
    routes_.clear();
    toasts_.clear();
    // Clearing the request log as well makes patches() count from here.
    fx_->clearLog();
    emit changed();
  }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }

  // A group in the store and on the service with `members` members listed; owner and admins by id.
  Q_INVOKABLE void addGroup(const QString& id, const QString& name, const QString& owner, const QStringList& admins,
                            const QStringList& avatarMembers, int members, int inviteMode, int applyCount) {
    // There is one count for all groups, so the latest call decides how many members any group
    // lists. It is independent of `avatarMembers`, which goes into the group's own record.
    members_ = members;
    std::vector<std::string> adminIds, avatars;
    for (const auto& a : admins) adminIds.push_back(a.toStdString());
    for (const auto& a : avatarMembers) avatars.push_back(a.toStdString());
    fx_->state.dms[id.toStdString()] =
        Json{{"channel_id", id.toStdString()}, {"type", 4}, {"name", name.toStdString()},
             {"owner_id", owner.toStdString()}, {"admin_ids", adminIds}, {"member_ids", avatars},
             {"invite_mode", inviteMode}};
    // Takes out the record of an earlier call with this id, so the add below starts the group
    // afresh and no edit from a previous test survives.
    root_.notifier(bl::dmsProvider)._remove(id.toStdString());
    models::DmChannelStruct g;
    g.channelId = id.toStdString();
    g.type = models::ChannelType::groupChat;
    g.name = name.toStdString();
    g.ownerId = owner.toStdString();
    g.adminIds = adminIds;
    g.avatarMembers = avatars;
    g.inviteMode = models::inviteModeFromValue(inviteMode);
    // Pending applications are counted only in the store's record; the service's copy above has no
    // such field, and addApplication() fills the service's side.
    g.applyCount = applyCount;
    root_.notifier(bl::dmsProvider).add(g);
  }
  Q_INVOKABLE QString storedName(const QString& id) {
    const auto dm = root_.read(bl::dmProvider(id.toStdString()));
    // Empty both for a group that is not in the store and for one without a name.
    return dm && dm->name ? QString::fromStdString(*dm->name) : QString();
  }
  // Only announces that the user left: neither the service's group nor the stored one is changed
  // here, so what a test sees afterwards is the listeners' doing.
  Q_INVOKABLE void quitEvent(const QString& channelId, const QString& userId) {
    GlobalEventGroupChatOperate e;
    e.channelId = channelId.toStdString();
    e.operation = GroupChatOperateType::quit;
    e.userId = userId.toStdString();
    GlobalEvents::instance().fire(std::move(e));
  }
  // The bodies of the PATCH requests for one group, as JSON text.
  Q_INVOKABLE QStringList patches(const QString& id) const {
    QStringList out;
    for (const auto& l : fx_->log())
      if (l.request.method == QLatin1String("PATCH") && l.request.path == "/v2/group/channels/" + id)
        out << QString::fromStdString(l.request.json().dump());
    return out;
  }
  // The next pick answers a fresh picture file.
  Q_INVOKABLE void scriptPicture() {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(QColor(0x2f, 0x8f, 0x6f));
    const QString file = folder_.filePath("picked.png");
    image.save(file, "png");
    // The picker outlives this call, so it holds the path by value. It answers at once, from
    // within the request, and goes on giving the same file until another picker is set.
    components::ImagePickerExtension::setPicker(
        [file](double, components::ImagePickerExtension::Answer answer) { answer(file); });
  }

 signals:
  void changed();

 private:
  void record(const QString& what) {
    routes_ << what;
    emit changed();
  }
  // host_ is built on *router_, so router_ is declared first: members are destroyed in reverse
  // order.
  std::unique_ptr<router::Router> router_;
  std::unique_ptr<router::RouterHost> host_;
  QTemporaryDir folder_, keys_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  provider::Container root_;
  provider::Subscription keep_;
  fake::FakeStorage storageFake_;
  std::shared_ptr<bl::S3ObjectStorage> storage_;
  QStringList routes_, toasts_, codes_;
  int members_ = 0;
  QStringList names_{"Mira Holt", "Bea Lind", "Chen Wu", "Dara Oyelaran", "Emil Sorensen", "Farah Nasser"};
};

void setUp() {
  provider::ProviderBridge::registerQmlTypes();
  qmlRegisterSingletonType<GroupAdminTest>("Korvella.GroupAdminTest", 1, 0, "GroupAdminTest",
                                           [](QQmlEngine*, QJSEngine*) -> QObject* {
                                             // Built when QML first asks for it and then shared by
                                             // every engine. CppOwnership keeps an engine that
                                             // shuts down from deleting the object the next one
                                             // will be given.
                                             static auto* instance = new GroupAdminTest;
                                             QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
                                             return instance;
                                           });
}

}  // namespace

// Runs setUp() as the application object is constructed, which puts the types in place before any
// test file is loaded. The singleton itself is not created yet.
Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "group_admin_qml_setup.moc"
