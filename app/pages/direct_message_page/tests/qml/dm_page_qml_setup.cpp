// The direct-message pane's QML tests: the loopback service with its conversation, relation and user answers,
// user 42's real boxes and database, conversations seeded into the real store, recorded call and page entry
// the real call opener over a scripted engine, and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>
#include <string>
#include <vector>

#include "app/pages/direct_message_page/src/dm_call_seam.h"
#include "app/pages/direct_message_page/tests/scripted_call_engine.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/call/video_room.h"
#include "app/utils/call/video_room_opener.h"
#include "app/utils/format/mixins.h"
#include "app/utils/sign_in_ports.h"
#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/detached_task.h"
#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"
#include "router/src/router.h"
#include "router/src/router_host.h"
#include "tools/fake_service/routes_account.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_social.h"
#include "tools/testing/await.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_DirectMessagePagePlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ImPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Im_InputPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;
using fake::Json;

constexpr const char* kPartner = "7";

class DmPaneTest : public QObject {
  Q_OBJECT
  Q_PROPERTY(QStringList calls READ calls NOTIFY changed)
  Q_PROPERTY(QObject* routerHost READ routerHost CONSTANT)
 public:
  DmPaneTest() {
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    host_ = std::make_unique<router::RouterHost>(*router_);
    for (auto it = routes::builtScreens().cbegin(); it != routes::builtScreens().cend(); ++it)
      host_->registerScreen(it.key(), it.value());
    utils::setRootRouter(router_.get());
    router_->go(QStringLiteral("/friend"));
    fx_ = std::make_unique<api::testing::ApiFixture>();
    fake::installChatAnswers(fx_->opsOf(fake::Host::main), fx_->state);
    fake::installSocialAnswers(fx_->opsOf(fake::Host::main), fx_->opsOf(fake::Host::wallet), fx_->state);
    fake::installAccountAnswers(fx_->opsOf(fake::Host::main), fx_->opsOf(fake::Host::openPlatform), fx_->state);
    fx_->state.tokens["token-42"] = "42";
    bl::testing::openImSessionOf42(folder_.path(), keys_.path(), root_);
    keep_ = root_.listen(bl::dmsProvider, [](const auto*, const auto&) {});
    relations_ = root_.listen(bl::relationshipProvider, [](const auto*, const auto&) {});

    bl::toastFunc() = [this](const std::optional<QString>& text) { errorToasts_ << text.value_or(QString()); };
    engine_ = std::make_shared<dm_page::testing::ScriptedCallEngine>();
    call::VideoRoomOpener::initialize(root_);
    auto& ports = call::videoRoomPorts();
    ports.router = [this] { return router_.get(); };
    ports.navigatorMounted = [] { return true; };
    ports.desktopLayout = [] { return true; };
    ports.networkDown = [] { return false; };
    ports.openChannel = [](std::string, provider::Container&) -> QCoro::Task<> { co_return; };
  }

  // What the call engine was asked, in order: "join <channel> camera|no-camera microphone|no-microphone",
  // "leave <channel>".
  QStringList calls() const {
    QStringList out;
    for (const auto& e : engine_->events) out << QString::fromStdString(e);
    return out;
  }
  Q_INVOKABLE void clearCalls() {
    engine_->events.clear();
    emit changed();
  }
  Q_INVOKABLE void holdLeave(bool on) { engine_->holdLeave(on); }
  QObject* routerHost() { return host_.get(); }
  Q_INVOKABLE QString currentRoom() {
    return QString::fromStdString(root_.read(bl::currentRoomIdProvider).value_or(std::string()));
  }
  Q_INVOKABLE int meetingRequests(const QString& method, const QString& channelId) const {
    const QString path = method == "POST" ? QStringLiteral("/v1/channels/%1/meetings").arg(channelId)
                                          : QStringLiteral("/v1/channels/%1/attendees").arg(channelId);
    return int(fx_->fakeOf(fake::Host::main).requests(method, path).size());
  }
  // Calls ended for both sides: the meeting deleted.
  Q_INVOKABLE int meetingEnds(const QString& channelId) const {
    const QString path = QStringLiteral("/v2/channels/%1/meetings").arg(channelId);
    return int(fx_->fakeOf(fake::Host::main).requests("DELETE", path).size());
  }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  // Pages on the root navigator whose location starts with `prefix`.
  Q_INVOKABLE int pagesAt(const QString& prefix) const {
    int n = 0;
    for (const auto& e : router_->configuration())
      if (e.match.state.uri.startsWith(prefix)) ++n;
    return n;
  }
  Q_INVOKABLE bool popPage() { return router_->pop(); }
  Q_INVOKABLE bool addFriendRunning(const QString& userId) const { return utils::AddFriendGuard::isRunning(userId); }

  // A conversation with user 7 in the store. kind: "plain", "crypto-waiting", "crypto-removed", "group",
  // "group-banned".
  Q_INVOKABLE void addConversation(const QString& channelId, const QString& kind) {
    models::DmChannelStruct dm;
    dm.channelId = channelId.toStdString();
    dm.recipient = kPartner;
    dm.type = kind.startsWith("crypto") ? models::ChannelType::crypto
              : kind == "group"         ? models::ChannelType::groupChat
                                        : models::ChannelType::directMessage;
    if (kind == "group-banned") {
      dm.type = models::ChannelType::groupChat;
      dm.banExpiryTime = QDateTime::currentDateTimeUtc().addDays(3);
    }
    if (dm.type == models::ChannelType::groupChat) {
      dm.name = "Trail crew";
      dm.avatarMembers = std::vector<std::string>{kPartner, "42"};
    }
    if (dm.type == models::ChannelType::crypto) {
      models::SecurityInfo s;
      s.channelId = dm.channelId;
      s.fromUserId = "42";
      s.toUserId = kPartner;
      s.status = kind == "crypto-removed" ? models::SecurityStatus::destroy : models::SecurityStatus::create;
      dm.security = s;
      // The service has nothing newer to say.
      fx_->state.dms[dm.channelId] = Json{{"channel_id", dm.channelId}, {"security", s.toJson()}};
    }
    root_.notifier(bl::dmsProvider).add(dm);
  }
  // Messages of the conversation on the service, oldest first, alternating between the partner and the user.
  Q_INVOKABLE QStringList addHistory(const QString& channelId, const QStringList& texts) {
    auto& st = fx_->state;
    QStringList ids;
    for (int i = 0; i < texts.size(); ++i) {
      const std::string id = st.newId();
      ids << QString::fromStdString(id);
      const bool mine = i % 2 == 1;
      st.messages[id] = Json{{"message_id", id},
                             {"channel_id", channelId.toStdString()},
                             {"author", Json{{"user_id", mine ? "42" : kPartner},
                                             {"nickname", mine ? "Me" : "Mira Holt"},
                                             {"username", mine ? "me" : "mira"}}},
                             {"content", texts[i].toStdString()},
                             {"type", 0}};
    }
    return ids;
  }
  // The message pinned by the user on the service, as the conversation's pin list gives it.
  Q_INVOKABLE void pinOnService(const QString& messageId) {
    auto& m = fx_->state.messages.at(messageId.toStdString());
    m["pin_list_id"] = fx_->state.newId();
    m["pin_id"] = "42";
  }
  // Whether the service holds the message as deleted for its caller.
  Q_INVOKABLE bool deletedForMe(const QString& messageId) const {
    const auto it = fx_->state.messages.find(messageId.toStdString());
    return it != fx_->state.messages.end() && it->second.contains("deleted_user") &&
           !it->second["deleted_user"].empty();
  }
  // The partner's record: relation "stranger", "friend", "sent", "blockedByOther"; deleted account; bot.
  Q_INVOKABLE void setPartner(const QString& relation, bool deleted, bool bot) {
    models::UserStruct u;
    u.userId = kPartner;
    u.nickname = "Mira Holt";
    u.username = "mira";
    u.accountDeleted = deleted;
    u.bot = bot;
    if (relation == "friend")
      u.relation = models::RelationType::friend_;
    else if (relation == "sent")
      u.relation = models::RelationType::friendRequestSent;
    else if (relation == "blockedByOther")
      u.relation = models::RelationType::blockedByOther;
    else
      u.relation = models::RelationType::stranger;
    root_.notifier(bl::userProvider(kPartner)).insertUser(u);
  }
  // The user blocks the partner, here and on the service.
  Q_INVOKABLE void blockPartner() {
    fx_->state.tables["relations"]["42/7"] = 3;
    fx_->state.tables["relations"]["7/42"] = 2;
    root_.notifier(bl::relationshipProvider).updateBlockUserId(kPartner);
  }
  // The user unblocks the partner, here and on the service; no-op when not blocked.
  Q_INVOKABLE void unblockPartner() {
    if (!partnerBlocked()) return;
    (void)root_.notifier(bl::relationshipProvider).userUnblock(kPartner);
  }
  Q_INVOKABLE bool partnerBlocked() { return root_.read(bl::isBlockedProvider(kPartner)); }
  Q_INVOKABLE void setCurrentRoom(const QString& id) {
    bl::stageCurrentCallRoom(root_, id.isEmpty() ? std::nullopt : std::optional(id.toStdString()));
  }
  // The conversation's call record: a running call's message ("" for none) and its switches.
  Q_INVOKABLE void setRunningCall(const QString& channelId, const QString& messageId, bool cameraOn = false,
                                  bool microphoneOn = true) {
    root_.notifier(bl::callInfoProvider(channelId.toStdString()))
        .updateState(bl::CallInfoUpdate{
            .messageId = messageId.toStdString(), .cameraOn = cameraOn, .microphoneOn = microphoneOn});
    // A running call has its meeting on the service, which a later joiner is added to.
    fx_->state.tables["meetings"][channelId.toStdString()] =
        Json{{"meeting_id", "m-" + channelId.toStdString()}, {"message_id", messageId.toStdString()}};
  }
  // `userId` is in the channel's call on the service.
  Q_INVOKABLE void inCallOnService(const QString& channelId, const QString& userId) {
    const std::string c = channelId.toStdString(), u = userId.toStdString();
    fx_->state.tables["media"][c + "/" + u] =
        Json{{"user_id", u}, {"channel_id", c}, {"video_active", 0}, {"audio_active", 1}};
  }
  // The client asks the service who is in the channel's call, as the conversation list does for a running call.
  Q_INVOKABLE void fetchAttendees(const QString& channelId) {
    (void)root_.notifier(bl::callAttendeesProvider(channelId.toStdString())).fetchMediaUsers();
  }
  Q_INVOKABLE int attendees(const QString& channelId) {
    return int(root_.read(bl::callAttendeesProvider(channelId.toStdString())).users.size());
  }
  Q_INVOKABLE int groupCallCreations() const { return groupCallCreations_; }
  // Records the group-call picker instead of opening its route.
  Q_INVOKABLE void recordGroupCallPicker() {
    dm_page::dmPageLinks().createGroupCall = [this](const std::string&) { ++groupCallCreations_; };
  }
  // Records the users a new group is started with instead of opening the create dialog.
  Q_INVOKABLE void recordGroupCreate() {
    dm_page::dmPageLinks().createGroupWith = [this](const std::vector<std::string>& ids) {
      QStringList users;
      for (const auto& id : ids) users << QString::fromStdString(id);
      groupCreates_ << users.join(QLatin1Char(','));
    };
  }
  Q_INVOKABLE QStringList groupCreates() const { return groupCreates_; }
  // The plain conversation with the partner on the service too.
  Q_INVOKABLE void serveConversation(const QString& channelId) {
    const std::string id = channelId.toStdString();
    fx_->state.dms[id] =
        Json{{"channel_id", id}, {"type", 3}, {"flags", 0}, {"peer_ids", Json::array({"42", kPartner})}};
  }
  // The service refuses operation `id` (as "DmApi.patchDirectMessage") with `message` until restored.
  Q_INVOKABLE void refuse(const QString& id, const QString& message) {
    fx_->answer(id.toUtf8().constData(), fake::Answer::fail(1001, message));
  }
  Q_INVOKABLE void restoreAnswers() {
    for (auto host : {fake::Host::main, fake::Host::wallet}) fx_->opsOf(host).clearOverrides();
  }
  // The service's refusals the client showed, in order.
  Q_INVOKABLE QStringList errorToasts() const { return errorToasts_; }
  // The partner among the user's friends or not, with `relation` on the partner's record; friendshipDone()
  // tells when both hold.
  Q_INVOKABLE void setFriendship(bool friends, const QString& relation) {
    wantFriend_ = friends;
    wantRelation_ = relation;
    auto& r = root_.notifier(bl::relationshipProvider);
    korvella::runDetached(friends ? r.addFriend(kPartner) : r.deleteFriend(kPartner));
  }
  Q_INVOKABLE bool friendshipDone() {
    if (root_.read(bl::isFriendProvider(kPartner)) != wantFriend_) return false;
    const auto user = root_.read(bl::userProvider(kPartner));
    const auto want = wantRelation_ == "friend" ? models::RelationType::friend_
                      : wantRelation_ == "sent" ? models::RelationType::friendRequestSent
                                                : models::RelationType::stranger;
    // The relation the list change writes on the record may land after ours: ours is put back.
    if (!user || user->relation != want) {
      setPartner(wantRelation_, false, false);
      return false;
    }
    return true;
  }
  Q_INVOKABLE bool listed(const QString& channelId) {
    return root_.read(bl::dmProvider(channelId.toStdString())).has_value();
  }
  // The stored mute of the conversation: its duration in seconds, or "none".
  Q_INVOKABLE QString muteOf(const QString& channelId) {
    const auto mute = bl::UserPrefsSelector::dmMute(root_.read(bl::userPrefsProvider), channelId.toStdString());
    if (!mute.duration) return QStringLiteral("none");
    return QString::number(std::chrono::duration_cast<std::chrono::seconds>(*mute.duration).count());
  }
  Q_INVOKABLE void watchPrefs() {
    prefs_ = root_.listen(bl::userPrefsProvider, [](const auto*, const auto&) {});
  }
  // The bodies of the requests to `path`, as JSON text, in order.
  Q_INVOKABLE QStringList bodies(const QString& method, const QString& path) const {
    QStringList out;
    for (const auto& r : fx_->fakeOf(fake::Host::main).requests(method, path)) out << QString::fromUtf8(r.body);
    return out;
  }
  Q_INVOKABLE QString topLocation() const {
    const auto& c = router_->configuration();
    return c.empty() ? QString() : c.back().match.state.uri;
  }
  Q_INVOKABLE void goHome() { router_->go(QStringLiteral("/friend")); }
  Q_INVOKABLE void push(const QString& location) { router_->pushLocation(location); }
  // While held, the service's answers wait; releasing sends them.
  Q_INVOKABLE void holdAnswers(bool hold) { fx_->fakeOf(fake::Host::main).holdAnswers(hold); }
  Q_INVOKABLE int unblockRequests() const {
    return int(fx_->fakeOf(fake::Host::main)
                   .requests(QStringLiteral("DELETE"), QStringLiteral("/v2/relations/blocks"))
                   .size());
  }

 signals:
  void changed();

 private:
  std::unique_ptr<router::Router> router_;
  std::unique_ptr<router::RouterHost> host_;
  QTemporaryDir folder_, keys_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  provider::Container root_;
  provider::Subscription keep_, relations_, prefs_;
  std::shared_ptr<dm_page::testing::ScriptedCallEngine> engine_;
  int groupCallCreations_ = 0;
  QStringList groupCreates_, errorToasts_;
  bool wantFriend_ = false;
  QString wantRelation_;
};

void setUp() {
  provider::ProviderBridge::registerQmlTypes();
  qmlRegisterSingletonType<DmPaneTest>("Korvella.DmPaneTest", 1, 0, "DmPaneTest",
                                       [](QQmlEngine*, QJSEngine*) -> QObject* {
                                         static auto* instance = new DmPaneTest;
                                         QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
                                         return instance;
                                       });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "dm_page_qml_setup.moc"
