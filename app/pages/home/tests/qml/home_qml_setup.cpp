// The home screen's QML tests: the in-process loopback service filled with the demo data (its socket answering
// binds), a private HOME, the real root shell over a root provider container, and a control object for QML.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <memory>

#include <QtCore/QRandomGenerator>
#include <QtGui/QAccessible>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include "app/components/im/input/src/im_attach_controller.h"
#include "app/pages/home/components/src/channel_list_pane.h"
#include "app/pages/home/src/chat_pane_gate.h"
#include "app/utils/opening/opening_dialogs.h"
#include "app/global_events/src/session_processors.h"
#include "app/pages/home/src/jump_community.h"
#include "app/pages/home/src/visitor_mode.h"
#include "app/pages/home/tests/qml/demo_service_setup.h"
#include "app/shell/src/root_shell.h"
#include "business_layer/src/offline/offline_utils.h"
#include "app/src/scheme_links.h"
#include "app/utils/auth_route_manager.h"
#include "app/utils/sign_in_ports.h"
#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/badges/badges.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_call.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/im/channel/channel_feature_links.h"
#include "business_layer/src/providers/im/dm_order.h"
#include "business_layer/src/providers/im/event_calendar_exposed.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/im/send/attachment_send.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/providers/socket/socket_provider.h"
#include "business_layer/src/providers/user/login_state.h"
#include "business_layer/src/quest/community_guide_quests.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/storage/object_storage.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/http/env.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/http/preferences.h"
#include "business_layer/src/utils/api_future.h"
#include "kvl_design/src/components/image/app_image.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"
#include "tools/fake_service/demo_data.h"
#include "tools/fake_service/message_events.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_community_extras.h"
#include "tools/fake_service/routes_content.h"
#include "tools/fake_service/routes_social.h"
#include "tools/fake_service/routes_storage.h"
#include "tools/fake_service/socket_peer.h"
#include "tools/testing/screenshots.h"
#include "ws/src/socket_connection.h"

Q_IMPORT_QML_PLUGIN(Korvella_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_SignInPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_HomePlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Home_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_ListPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_GroupPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_GroupChatPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Sheets_DmMenuPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ImPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Im_InputPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_CreateCommunityPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_JoinExistingCommunityPlugin)

namespace {

using namespace korvella;

class HomeTestControl : public QObject {
  Q_OBJECT
 public:
  explicit HomeTestControl(QObject* parent) : QObject(parent) {
    korvella::testing::startDemoService(home_, fx_, peer_);
    fake::installContentAnswers(fx_->opsOf(fake::Host::main));

    provider::Container::setRoot(&root_);
    bl::installUserPrefsLinks();
    // As the client's start-up does: socket unpins and recalls reach an open pin list.
    bl::installChannelFeatureLinks(root_);
    bl::installCallStateLinks(root_);

    // Service refusals show as the running client shows them.
    bl::toastFunc() = [](const std::optional<QString>& text) {
      if (text && !text->trimmed().isEmpty()) design::Toast::instance()->warning(*text);
    };

    shell_ = new shell::RootShell(this);
    utils::setRootRouter(&shell_->router());
  }

  shell::RootShell* shell() const { return shell_; }

  Q_INVOKABLE QString screenshot(const QString& name) const {
    return korvella::testing::screenshotPath(name + QStringLiteral(".png"));
  }
  Q_INVOKABLE QString location() const { return shell_->router().currentLocation(); }
  Q_INVOKABLE bool signedIn() const { return bool(bl::loggedInUser().value().user); }
  Q_INVOKABLE int binds() const { return int(peer_->received(1).size()); }
  // "METHOD path?query body" of every request the main host received, oldest first.
  Q_INVOKABLE QStringList requests() const {
    QStringList out;
    for (const auto& r : fx_->log()) {
      QStringList pairs;
      for (const auto& [k, v] : r.request.query) pairs << k + QStringLiteral("=") + v;
      const QString query = pairs.isEmpty() ? QString() : QStringLiteral("?") + pairs.join(QLatin1Char('&'));
      out << r.request.method + QStringLiteral(" ") + r.request.path + query + QStringLiteral(" ") +
                 QString::fromUtf8(r.request.body);
    }
    return out;
  }
  Q_INVOKABLE void clearRequests() { fx_->clearLog(); }
  // Fetches the conversations now, as a shown conversation list would have.
  Q_INVOKABLE void refreshDms() {
    dmWatch_ = root_.listen(bl::dmsProvider, [](const auto*, const auto&) {});  // kept mounted while it fetches
    (void)root_.notifier(bl::dmsProvider).refresh();
  }
  // A one-to-one conversation of the demo user with mira on the service, active now; its channel id.
  Q_INVOKABLE QString addDirectMessage() {
    std::string me, mira;
    for (const auto& [key, account] : fx_->state.accounts)
      if (account.email == "demo@korvella.local") me = account.userId;
    for (const auto& [id, user] : fx_->state.users)
      if (user.value("username", "") == "mira") mira = id;
    const std::string id = fx_->state.newId();
    fx_->state.dms[id] = fake::Json{{"channel_id", id},
                                    {"type", 3},
                                    {"flags", 0},
                                    {"peer_ids", fake::Json::array({me, mira})},
                                    {"top_sort", QDateTime::currentSecsSinceEpoch()}};
    return QString::fromStdString(id);
  }
  // A group chat of the demo user and mira (mira owns it) on the service, active now, banned until 2031 when
  // asked; its channel id.
  Q_INVOKABLE QString addGroupChat(const QString& name, bool banned) {
    const std::string me = demoUserId(), mira = miraId();
    const std::string id = fx_->state.newId();
    fx_->state.dms[id] = fake::Json{{"channel_id", id},
                                    {"type", 4},
                                    {"name", name.toStdString()},
                                    {"owner_id", mira},
                                    {"member_ids", fake::Json::array({me, mira})},
                                    {"top_sort", QDateTime::currentSecsSinceEpoch()}};
    if (banned) fx_->state.dms[id]["ban_expire"] = 1924992000;
    return QString::fromStdString(id);
  }
  // The demo user's own leave of a group (from another device), as the group's quit message over the socket.
  Q_INVOKABLE void pushOwnGroupQuit(const QString& channelId) {
    fake::pushPeerMessage(fx_->state, channelId.toStdString(), demoUserId(), "", 8);
  }
  std::string demoUserId() const {
    for (const auto& [key, account] : fx_->state.accounts)
      if (account.email == "demo@korvella.local") return account.userId;
    return {};
  }
  // What a tap on a conversation row writes.
  Q_INVOKABLE void selectDirectMessage(const QString& channelId) {
    bl::selectedDirectMessage().setValue(channelId.isEmpty() ? std::nullopt : std::optional<QString>(channelId));
  }
  Q_INVOKABLE int dmCount() { return int(root_.read(bl::sortedDmChannelIdsProvider).size()); }
  Q_INVOKABLE QString firstDm() {
    const auto ids = root_.read(bl::sortedDmChannelIdsProvider);
    return ids.empty() ? QString() : QString::fromStdString(ids.front());
  }
  // The first listed conversation, other than the open one, holding more than `n` messages on the fake ("" when
  // none does): the open one clears its unread at once.
  Q_INVOKABLE QString dmWithMessages(int n) {
    const QString open = selectedDm();
    for (const auto& id : root_.read(bl::sortedDmChannelIdsProvider)) {
      if (QString::fromStdString(id) == open) continue;
      int count = 0;
      for (const auto& [mid, m] : fx_->state.messages) count += m.value("channel_id", "") == id;
      if (count > n) return QString::fromStdString(id);
    }
    return {};
  }
  // The group's invite mode in the conversation store (2: the owner confirms joins).
  Q_INVOKABLE void setInviteMode(const QString& channelId, int mode) {
    auto dm = root_.read(bl::dmProvider(channelId.toStdString()));
    if (!dm) return;
    dm->inviteMode = models::inviteModeFromValue(mode);
    root_.notifier(bl::dmsProvider).updateChannel(*dm);
  }
  Q_INVOKABLE QString selectedDm() const { return bl::selectedDirectMessage().value().value_or(QString()); }
  Q_INVOKABLE QString userIdOf(const QString& username) const {
    for (const auto& [id, user] : fx_->state.users)
      if (user.value("username", "") == username.toStdString()) return QString::fromStdString(id);
    return {};
  }

  // A fresh owner's guide for the community in the quest engine, its first `done` tasks reported; none for -1.
  Q_INVOKABLE void buildGuide(const QString& communityId, int done) {
    quest::QuestSystem::clear();
    if (done < 0) return;
    bl::registerQuestTriggers();
    quest::QuestSystem::addQuestContainers({bl::buildCommunityGuideSequence(communityId.toStdString())});
    for (int i = 0; i < done; ++i)
      bl::reportCommunityGuideStep(communityId.toStdString(), static_cast<bl::CommunityGuideQuest>(i));
  }
  // Ids the demo data keeps under tables["demo"]: "guild", "mentionChannel", "bannedOwned", "bannedMember".
  Q_INVOKABLE QString demoId(const QString& name) const {
    auto& demo = fx_->state.tables["demo"];
    auto it = demo.find(name.toStdString());
    return it == demo.end() ? QString() : QString::fromStdString(it->second.get<std::string>());
  }
  Q_INVOKABLE QString channelIdByName(const QString& communityId, const QString& name) const {
    for (const auto& [id, c] : fx_->state.channels)
      if (c.value("community_id", "") == communityId.toStdString() && c.value("name", "") == name.toStdString())
        return QString::fromStdString(id);
    return {};
  }
  Q_INVOKABLE bool channelOnService(const QString& channelId) const {
    return fx_->state.channels.count(channelId.toStdString()) > 0;
  }
  // The service forgets the channel, so that deleting or copying it is refused.
  Q_INVOKABLE void forgetOnService(const QString& channelId) { fx_->state.channels.erase(channelId.toStdString()); }
  // The service forgets the membership, so that leaving is refused.
  Q_INVOKABLE void forgetMembership(const QString& communityId) {
    for (const auto& [key, account] : fx_->state.accounts)
      if (account.email == "demo@korvella.local")
        fx_->state.members.erase(fake::FakeState::memberKey(communityId.toStdString(), account.userId));
  }
  Q_INVOKABLE int requestCount(const QString& method, const QString& path) const {
    return int(fx_->fakeOf(fake::Host::main).requests(method, path).size());
  }
  // An unread message that mentions the user, counted locally.
  Q_INVOKABLE void giveMention(const QString& channelId) {
    bl::IncreaseCountArgs args;
    args.atMessageIds = {++mentionSeq_};
    root_.notifier(bl::readStateProvider(channelId.toStdString())).increaseCount(args);
  }
  // Mutes the channel for good through the preferences store, as its menu does.
  Q_INVOKABLE void muteForever(const QString& channelId) {
    models::MutePrefs mute;
    mute.duration = std::chrono::seconds(-1);
    runLogged(root_.notifier(bl::userPrefsProvider).userUpdateDMMute(channelId.toStdString(), mute));
  }
  // Runs a request to its end, a refusal only logged.
  static void runLogged(QCoro::Task<> request) {
    [](QCoro::Task<> task) -> QCoro::Task<> {
      try {
        co_await std::move(task);
      } catch (const std::exception& e) {
        qWarning("mute failed: %s", e.what());
      }
    }(std::move(request));
  }
  // Another member's message in the channel, pushed over the event socket.
  Q_INVOKABLE void pushPeerMessage(const QString& channelId, const QString& text) {
    fake::pushPeerMessage(fx_->state, channelId.toStdString(), miraId(), text.toStdString(), 0);
  }
  std::string miraId() const {
    for (const auto& [id, user] : fx_->state.users)
      if (user.value("username", "") == "mira") return id;
    return {};
  }
  // Another member pins the channel's newest message over the event socket; its id.
  Q_INVOKABLE QString peerPinNewest(const QString& channelId) {
    std::string newest;
    for (const auto& [id, m] : fx_->state.messages)
      if (m.value("channel_id", "") == channelId.toStdString() && (newest.empty() || std::stoll(id) > std::stoll(newest)))
        newest = id;
    if (newest.empty() || !fake::pushPeerPin(fx_->state, newest, miraId(), true)) return {};
    return QString::fromStdString(newest);
  }
  Q_INVOKABLE void peerUnpin(const QString& messageId) { fake::pushPeerPin(fx_->state, messageId.toStdString(), miraId(), false); }
  Q_INVOKABLE int badgeCount(const QString& channelId) {
    const auto badge = root_.read(bl::channelBadgeStateProvider(channelId.toStdString()));
    return badge.count + badge.atCount;
  }
  Q_INVOKABLE QString communityIdByName(const QString& name) const {
    for (const auto& [id, c] : fx_->state.communities)
      if (c.value("name", "") == name.toStdString()) return QString::fromStdString(id);
    return {};
  }
  // The channel's read position at its `unread`-th newest message on the service, with that many unread.
  // The service exposes `count` events, the first (when a title is given) with status code `status`; the pane's
  // copy is fetched again, as an exposed-events push would make it.
  Q_INVOKABLE void exposeEvents(const QString& channelId, int count, int status, const QString& title) {
    fake::Json list = fake::Json::array();
    if (!title.isEmpty())
      list.push_back(fake::Json{{"activity_id", "7101"}, {"channel_id", channelId.toStdString()},
                                {"title", title.toStdString()}, {"status", status}, {"type", 0}});
    fx_->answer("EventApi.getEventExposed", fake::Answer::ok(fake::Json{{"activity_count", count}, {"list", list}}));
    root_.invalidate(bl::eventCalendarExposedProvider(channelId.toStdString()));
  }
  Q_INVOKABLE void setUnread(const QString& channelId, int unread) {
    std::vector<int64_t> ids;
    for (const auto& [id, m] : fx_->state.messages)
      if (m.value("channel_id", "") == channelId.toStdString()) ids.push_back(std::stoll(id));
    std::sort(ids.begin(), ids.end());
    if (int(ids.size()) <= unread) return;
    bl::SetReadStateArgs args;
    args.readId = ids[ids.size() - 1 - size_t(unread)];
    args.count = unread;
    root_.notifier(bl::readStateProvider(channelId.toStdString())).setReadState(args);
  }
  Q_INVOKABLE bool favorited(const QString& channelId) {
    return root_.read(bl::userChannelPrefsProvider(channelId.toStdString())).flags & 1;
  }
  Q_INVOKABLE bool hidden(const QString& channelId) {
    return root_.read(bl::userChannelPrefsProvider(channelId.toStdString())).flags & 2;
  }
  // As a screen reader would turn it on or off.
  Q_INVOKABLE void setAccessibilityActive(bool on) { QAccessible::setActive(on); }
  Q_INVOKABLE QString selectedChannel() const {
    return bl::selectedCommunityAndChannel().value().channelId.value_or(QString());
  }
  // Pauses invitations of the community until `untilMs` on the pane's clock.
  Q_INVOKABLE void pauseInvites(const QString& communityId, double untilMs) {
    const QDateTime until = QDateTime::fromMSecsSinceEpoch(qint64(untilMs), Qt::UTC);
    root_.notifier(bl::communityProvider(bl::CommunityKey{communityId.toStdString()}))
        .updateCommunity([until](const models::CommunityStruct& c) {
          auto next = c;
          next.invitePause = until;
          return next;
        });
  }
  // A community owned by mira that the demo user belongs to, with the channels of the chat pane's gates:
  // "lobby" (members may send), "quiet" (nobody may send) and the notice channel "news" (nobody may send).
  // Before sign-in, so that the start-up fetches it.
  Q_INVOKABLE QString addGatedCommunity() {
    std::string me, mira;
    for (const auto& [key, account] : fx_->state.accounts)
      if (account.email == "demo@korvella.local") me = account.userId;
    for (const auto& [id, user] : fx_->state.users)
      if (user.value("username", "") == "mira") mira = id;
    auto& st = fx_->state;
    const std::string id = st.newId();
    st.communities[id] = fake::Json{
        {"community_id", id}, {"name", "Reading Room"}, {"icon", ""}, {"owner_id", mira}, {"description", "Gates."}};
    st.roles[id] = fake::chat::everyoneRole(id);
    st.roles[id]["permissions"] = "3072";
    for (const auto& user : {me, mira})
      st.members[fake::FakeState::memberKey(id, user)] =
          fake::Json{{"user_id", user}, {"community_id", id}, {"roles", fake::Json::array()}};
    int position = 0;
    for (const char* name : {"lobby", "quiet", "news"}) {
      const std::string channel = st.newId();
      st.channels[channel] = fake::Json{{"channel_id", channel}, {"community_id", id},    {"name", name}, {"type", 0},
                                        {"parent_id", ""},       {"position", position++}};
      if (std::string(name) != "lobby")
        st.channels[channel]["overwrites"] = fake::Json::array(
            {fake::Json{{"id", id}, {"channel_id", channel}, {"allow", "0"}, {"deny", "2048"}, {"is_user", false}}});
      if (std::string(name) == "news") st.channels[channel]["flags"] = 1;
      fake::addDemoMessage(st, channel, id, mira, std::string("Hello from #") + name);
    }
    return QString::fromStdString(id);
  }
  // The user's own speaking ban in the community ending at `untilMs`.
  Q_INVOKABLE void muteMe(const QString& communityId, double untilMs) {
    const QDateTime until = QDateTime::fromMSecsSinceEpoch(qint64(untilMs), Qt::UTC);
    root_.notifier(bl::communityProvider(bl::CommunityKey{communityId.toStdString()}))
        .updateCommunity([until](const models::CommunityStruct& c) {
          auto next = c;
          models::CommunityUserStruct member = next.member.value_or(models::CommunityUserStruct{});
          member.communicationDisableExpire = until;
          next.member = member;
          return next;
        });
  }
  // A moderator's mute of the user (seconds > 0) or its lifting, sent to the service, which tells every socket.
  Q_INVOKABLE void muteMeOnService(const QString& communityId, int seconds) {
    auto& community = root_.notifier(bl::communityProvider(bl::CommunityKey{communityId.toStdString()}));
    QCoro::Task<> request = seconds > 0 ? community.muteMember(demoUserId(), {{"communication_disable_expire", seconds},
                                                                             {"reson", ""}})
                                        : community.unMuteMember(demoUserId());
    runLogged(std::move(request));
  }
  Q_INVOKABLE void setChatClock(double nowMs) {
    opening::MuteCountdown::clock() = [nowMs] { return QDateTime::fromMSecsSinceEpoch(qint64(nowMs), Qt::UTC); };
  }
  // Joins refused by the service until switched off.
  Q_INVOKABLE void refuseJoins(bool refuse) {
    if (refuse)
      fx_->answer("InviteApi.joinCommunityById", fake::Answer::fail(1001, QStringLiteral("join refused")));
    else
      fx_->clearScriptedAnswers();
  }
  // The sign-in catch-up of these conversations, as the client's start-up runs it: their read positions come
  // from the service. Returns at once; `caughtUp` turns true when it has ended.
  Q_INVOKABLE void catchUp(const QStringList& channelIds) {
    caughtUp_ = false;
    std::vector<std::string> ids;
    for (const auto& id : channelIds) ids.push_back(id.toStdString());
    [](HomeTestControl* self, provider::Container& c, std::vector<std::string> list) -> QCoro::Task<> {
      try {
        co_await bl::OfflineUtils::fetchDmOfflineMessages(c, std::move(list), nullptr);
      } catch (const std::exception& e) {
        qWarning("catch-up failed: %s", e.what());
      }
      self->caughtUp_ = true;
    }(this, root_, std::move(ids));
  }
  Q_INVOKABLE bool caughtUp() const { return caughtUp_; }
  // Pages of messages refused by the service until switched off.
  Q_INVOKABLE void refuseMessagePages(bool refuse) {
    if (refuse)
      fx_->answer("MessageApi.getMessages", fake::Answer::fail(1001, QStringLiteral("pages refused")));
    else
      fx_->clearScriptedAnswers();
  }
  // Leaving a community refused by the service until switched off.
  Q_INVOKABLE void refuseLeaves(bool refuse) {
    if (refuse)
      fx_->answer("CommunityApi.leaveCommunity", fake::Answer::fail(1001, QStringLiteral("leave refused")));
    else
      fx_->clearScriptedAnswers();
  }
  // Loads a community of the service into the community state, as a join does.
  Q_INVOKABLE void fetchCommunity(const QString& communityId) {
    [](QCoro::Task<std::optional<models::CommunityStruct>> task) -> QCoro::Task<> {
      try {
        co_await std::move(task);
      } catch (const std::exception& e) {
        qWarning("fetch failed: %s", e.what());
      }
    }(root_.notifier(bl::communitiesProvider).addCommunity(communityId.toStdString()));
  }
  // The service's answer for the invitation `code`: mira invites to that channel of that community.
  Q_INVOKABLE void answerInviteCode(const QString& code, const QString& communityId, const QString& channelId) {
    fx_->answer("InviteApi.getCodeInfo",
                fake::Answer::ok(fake::Json{{"code", code.toStdString()},
                                            {"inviter", {{"user_id", miraId()}, {"username", "mira"}}},
                                            {"community", fx_->state.communities.at(communityId.toStdString())},
                                            {"channel", fx_->state.channels.at(channelId.toStdString())}}));
  }
  // A link from the platform's link listener, as a second start hands it over.
  Q_INVOKABLE void incomingLink(const QString& link) { app::SchemeLinks::instance().onIncomingLink(link); }
  // What opening an unjoined community does on the desktop.
  // A call in `roomId` as the current session holds it ("" ends it).
  Q_INVOKABLE void stageCall(const QString& roomId) {
    bl::stageCurrentCallRoom(root_, roomId.isEmpty() ? std::nullopt : std::optional(roomId.toStdString()));
  }
  Q_INVOKABLE void openVisitor(const QString& communityId) {
    home::openLandscapeVisitorCommunity(communityId.toStdString());
  }
  // One request through each shared client (main, open platform, wallet) to "/probe".
  Q_INVOKABLE void probeHosts() {
    for (const auto& client : {dal::dio(), dal::openApiDio(), dal::walletApiDio()})
      if (client)
        [](std::shared_ptr<dal::HttpClient> c) -> QCoro::Task<> {
          try {
            co_await c->get(QStringLiteral("/probe"));
          } catch (const std::exception&) {  // the fake answers an unknown path with an error
          }
        }(client);
  }
  // The authorization header of the newest "/probe" on the host (0 main, 1 open platform, 2 wallet); "-" for none.
  Q_INVOKABLE QString probeAuthorization(int host) const {
    QString out = QStringLiteral("-");
    for (const auto& r : fx_->fakeOf(fake::Host(host)).requests())  // the open platform's base has a path prefix
      if (r.method == QLatin1String("GET") && r.path.endsWith(QLatin1String("/probe")))
        out = QString::fromUtf8(r.header("authorization"));
    return out;
  }
  Q_INVOKABLE QString token() const {
    const auto& user = bl::loggedInUser().value().user;
    return user ? QString::fromStdString(user->token) : QString();
  }
  Q_INVOKABLE int selfInfoFetches() const { return requestCount(QStringLiteral("GET"), QStringLiteral("/v1/users")); }
  // The session processors' clock, `days` ahead of now (0: the real clock again).
  Q_INVOKABLE void setSessionClockAhead(int days) {
    if (days == 0) {
      global_events::sessionPorts().now = nullptr;
      return;
    }
    const QDateTime at = QDateTime::currentDateTime().addDays(days);
    global_events::sessionPorts().now = [at] { return at; };
  }
  // Event socket connections the fake holds open.
  Q_INVOKABLE int openSockets() const { return fx_->fakeOf(fake::Host::main).openConnections(); }
  Q_INVOKABLE bool boxesOpen() const { return boxes::Boxes::opened; }
  // A jump to the community from elsewhere in the app.
  Q_INVOKABLE void jump(const QString& communityId) { home::jumpCommunity(communityId.toStdString()); }
  // The body of the newest preference update that carried the community order ("" for none).
  Q_INVOKABLE QString lastCommunitySort() const {
    QString body;
    for (const auto& r : fx_->fakeOf(fake::Host::main).requests("PATCH", "/v1/users/settings"))
      if (r.body.contains("community_sort")) body = QString::fromUtf8(r.body);
    return body;
  }
  Q_INVOKABLE bool communityHeld(const QString& communityId) {
    return root_.read(bl::communitiesProvider).contains(communityId.toStdString());
  }
  Q_INVOKABLE QString visitorCommunity() const {
    return bl::visitorCommunityAndChannel().value().communityId.value_or(QString());
  }
  Q_INVOKABLE QString visitorChannel() const {
    return bl::visitorCommunityAndChannel().value().channelId.value_or(QString());
  }
  // A user joins or leaves the channel's call, as the socket's media events record it.
  Q_INVOKABLE void joinCall(const QString& channelId, const QString& userId) {
    api::MediaUserStruct user;
    user.userId = userId.toStdString();
    root_.notifier(bl::callAttendeesProvider(channelId.toStdString())).addMediaUsers(user);
  }
  Q_INVOKABLE void leaveCall(const QString& channelId, const QString& userId) {
    root_.notifier(bl::callAttendeesProvider(channelId.toStdString())).removeMediaUsers(userId.toStdString());
  }
  Q_INVOKABLE void setPaneClock(double nowMs) {
    home::channelPaneClock() = [nowMs] { return QDateTime::fromMSecsSinceEpoch(qint64(nowMs), Qt::UTC); };
  }

  // Files go to the fake object storage, which takes `bytesPerTick` body bytes every 10 ms (0: full speed).
  Q_INVOKABLE bool useStorage(int bytesPerTick) {
    if (!storage_) {
      storage_ = std::make_unique<fake::FakeStorage>();
      if (!storage_->start()) return false;
      bl::S3StorageSettings s;
      s.endpoint = storage_->url();
      s.identityEndpoint = QUrl(storage_->url().toString() + "/");
      s.identityPoolId = "fake-region:pool";
      s.bucket = "korvella-test";
      s.region = "fake-region";
      bl::setObjectStorage(std::make_shared<bl::S3ObjectStorage>(s));
      bl::FileUploader::setCdnUrl(storage_->url().toString() + "/korvella-test/public/");
      design::AppImage::setCdnUrl(bl::FileUploader::kCDNUrl());
      bl::installAttachmentSend();
    }
    storage_->setThrottle(bytesPerTick);
    return true;
  }
  Q_INVOKABLE int storedObjects() const { return storage_ ? int(storage_->objects().size()) : 0; }
  // A picture in the private HOME; its path.
  // A grainy band at the bottom keeps it from compressing to almost nothing, so the upload takes a while.
  Q_INVOKABLE QString writePicture(const QString& name, int width, int height) const {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(64, 140, 220));
    QPainter painter(&picture);
    painter.fillRect(QRect(width / 4, height / 6, width / 2, height / 3), QColor(250, 190, 60));
    painter.end();
    for (int y = height * 2 / 3; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const int grain = int(QRandomGenerator::global()->bounded(60));
        picture.setPixel(x, y, qRgb(30 + grain, 90 + grain, 60 + grain));
      }
    const QString path = QDir(home_.path()).filePath(name);
    return picture.save(path) ? path : QString();
  }
  Q_INVOKABLE void scriptPick(const QStringList& paths) const { im::ImAttachController::scriptPick(paths); }
  // "status|url of the first attachment" of the channel's newest message.
  Q_INVOKABLE QString newestAttachment(const QString& channelId) {
    const auto& list = root_.read(bl::messagesProvider(channelId.toStdString())).list;
    if (list.empty()) return {};
    const auto& m = list.rbegin()->second;
    const auto status = models::sendStatusName(m->sendStatus);
    const std::string url = m->attachments && !m->attachments->empty() ? m->attachments->front()->uploadedFilename : "";
    return QString::fromUtf8(status.data(), qsizetype(status.size())) + "|" + QString::fromStdString(url);
  }

 private:
  std::unique_ptr<fake::FakeStorage> storage_;
  QTemporaryDir home_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  std::unique_ptr<fake::SocketPeer> peer_;
  provider::Container root_;
  std::optional<provider::Subscription> dmWatch_;
  shell::RootShell* shell_ = nullptr;
  int64_t mentionSeq_ = 900000;
  bool caughtUp_ = true;
};

void setUpHomeQml() {
  // As the client's start-up does.
  provider::ProviderBridge::registerQmlTypes();
  auto* control = new HomeTestControl(QCoreApplication::instance());
  qmlRegisterSingletonInstance("Korvella.HomeTest", 1, 0, "TestShell", control->shell());
  qmlRegisterSingletonInstance("Korvella.HomeTest", 1, 0, "HomeTest", control);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpHomeQml)

#include "home_qml_setup.moc"
