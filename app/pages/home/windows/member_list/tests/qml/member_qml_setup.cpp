// The member pane's QML tests: the in-process loopback service with the demo data, a private HOME, the real
// root shell over a root provider container, and a control object for QML (hooks of the member list route,
// call attendees, remarks, overwrites and bot events).
#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <deque>
#include <memory>

#include "app/pages/home/tests/qml/demo_service_setup.h"
#include "app/pages/home/windows/member_list/src/member_list_pane.h"
#include "app/shell/src/root_shell.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_call.h"
#include "business_layer/src/providers/call/tests/call_room_test_support.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"
#include "app/utils/sign_in_ports.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/quest/community_guide_quests.h"
#include "quest_system/src/quest_trigger.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/providers/socket/socket_provider.h"
#include "business_layer/src/providers/user/user_remarks.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/link_utils.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/channels_dao.h"
#include "data_access_layer/src/http/env.h"
#include "data_access_layer/src/http/preferences.h"
#include "provider/src/provider.h"
#include "tools/fake_service/demo_data.h"
#include "tools/fake_service/message_events.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_community_extras.h"
#include "tools/fake_service/routes_member_list.h"
#include "tools/fake_service/routes_social.h"
#include "tools/fake_service/socket_peer.h"
#include "tools/testing/await.h"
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
Q_IMPORT_QML_PLUGIN(Korvella_Home_MemberListPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_CommunityMembersPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_CreateChannelPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ChannelSettingsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_RightPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_ListPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_GroupPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_GroupChatPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Sheets_DmMenuPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ImPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Im_InputPlugin)

namespace {

using namespace korvella;

class MemberTestControl : public QObject {
  Q_OBJECT
 public:
  explicit MemberTestControl(QObject* parent) : QObject(parent) {
    korvella::testing::startDemoService(home_, fx_, peer_);
    provider::Container::setRoot(&root_);
    bl::installUserPrefsLinks();
    shell_ = new shell::RootShell(this);
    utils::setRootRouter(&shell_->router());
    // Kept for the router's whole life: it has no way to drop an observer.
    pushes_ = new Pushes;
    shell_->router().addObserver(pushes_);
    botQuit_ = GlobalEvents::instance().subscribe<GlobalEventBotQuit>(
        this, [this](const GlobalEventBotQuit& e) { botQuits_ << QString::fromStdString(e.botId); });
    guideReports_ = quest::CustomTrigger::instance()->on(
        [this](const quest::QuestTriggerData& d) { guideConditions_.push_back(d.condition); });
  }

  // The scripted call's parts go before the service that uses them.
  ~MemberTestControl() override {
    guideReports_.cancel();
    leaveScriptedCall();
  }

  shell::RootShell* shell() const { return shell_; }

  Q_INVOKABLE QString screenshot(const QString& name) const {
    return korvella::testing::screenshotPath(name + QStringLiteral(".png"));
  }
  Q_INVOKABLE bool signedIn() const { return bool(bl::loggedInUser().value().user); }
  Q_INVOKABLE QString location() const { return shell_->router().currentLocation(); }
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
  Q_INVOKABLE QString userIdOf(const QString& username) const {
    for (const auto& [id, user] : fx_->state.users)
      if (user.value("username", "") == username.toStdString()) return QString::fromStdString(id);
    return {};
  }
  // "start-end" of every member list request, oldest first.
  Q_INVOKABLE QStringList memberPages() const {
    QStringList out;
    for (const auto& r : fx_->log())
      if (r.request.path.endsWith(QLatin1String("/members/list")))
        out << r.request.queryValue(QStringLiteral("start")) + QStringLiteral("-") +
                   r.request.queryValue(QStringLiteral("end"));
    return out;
  }
  // "METHOD path?query body" of every request, oldest first.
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
  // The hook of the member list route for the channel ("" clears it): size, delay_ms, fail_starts.
  Q_INVOKABLE void setMemberHook(const QString& channelId, const QVariantMap& hook) {
    auto& hooks = fx_->state.tables["memberListHooks"];
    if (hook.isEmpty()) {
      hooks.erase(channelId.toStdString());
      return;
    }
    fake::setMemberListHook(fx_->state, channelId.toStdString(),
                            fake::Json::parse(QJsonDocument::fromVariant(hook).toJson().toStdString()));
  }
  // The community's private flag (and another owner when given) in the client's community record.
  Q_INVOKABLE void setPrivate(const QString& communityId, bool on, const QString& ownerId) {
    root_.notifier(bl::communityProvider(bl::CommunityKey{communityId.toStdString()}))
        .updateCommunity([on, owner = ownerId.toStdString()](const models::CommunityStruct& c) {
          auto next = c;
          if (!owner.empty()) next.ownerId = owner;
          next.flags = on ? (next.flags.value_or(0) | 3) : (next.flags.value_or(0) & ~int64_t(3));
          return next;
        });
    // The viewer's community permission follows the new owner.
    if (!ownerId.isEmpty()) root_.invalidate(bl::permissionProvider(bl::PermissionKey{std::nullopt, communityId.toStdString()}));
  }
  Q_INVOKABLE void setRemark(const QString& userId, const QString& remark, const QString& memo) {
    models::UserRemarkStruct r;
    r.userId = userId.toStdString();
    r.remark = remark.toStdString();
    r.intro = memo.toStdString();
    root_.notifier(bl::userRemarkProvider).setUserRemark(r);
  }
  // One field of the user's record as the service reports it ("logoff" 1 for a deleted account, "avatar"); cards
  // read it on their next fetch.
  Q_INVOKABLE void setUserField(const QString& userId, const QString& field, const QVariant& value) {
    fx_->state.users[userId.toStdString()][field.toStdString()] =
        fake::Json::parse(QJsonDocument::fromVariant(QVariantList{value}).toJson(QJsonDocument::Compact).toStdString())[0];
  }
  // The bot's app in the store with commands for everyone, administrators and direct messages.
  Q_INVOKABLE void giveBotCommands(const QString& botId) {
    const std::string app = "790000000000000001";
    const auto command = [&](const char* id, const char* name, int level) {
      return nlohmann::ordered_json{{"command_id", id}, {"name", name}, {"type", 3}, {"app_id", app},
                            {"visible_level", level}, {"version", "1"}};
    };
    fx_->state.tables["appStore"][app] = nlohmann::ordered_json{
        {"app_id", app}, {"name", "Helper"}, {"bot_id", botId.toStdString()}, {"status", 0},
        {"commands", nlohmann::ordered_json::array({command("791", "ping", 0), command("792", "purge", 2),
                                            command("793", "whisper", 1)})}};
  }
  // The bot's app in the store, found by the bot's id, on the market and asking for `permissions`.
  Q_INVOKABLE void listBotApp(const QString& botId, const QString& name, const QString& permissions) {
    fx_->state.tables["appStore"][botId.toStdString()] = nlohmann::ordered_json{
        {"app_id", botId.toStdString()}, {"name", name.toStdString()}, {"bot_id", botId.toStdString()},
        {"bot_username", "helper"},      {"icon", ""},                 {"owner_id", bl::loggedInUserId()},
        {"created_at", 0},               {"status", 0},                {"market", true},
        {"permissions", permissions.toStdString()},                    {"commands", nlohmann::ordered_json::array()}};
  }
  // An overwrite of the member in the channel, in state and database.
  Q_INVOKABLE void giveOverwrite(const QString& channelId, const QString& userId) {
    models::ChannelOverwrite o;
    o.id = userId.toStdString();
    o.channelId = channelId.toStdString();
    o.isUser = true;
    o.allow = 1024;
    root_.notifier(bl::overwritesProvider(channelId.toStdString())).updateOverwrite(o);
  }
  Q_INVOKABLE bool hasOverwrite(const QString& channelId, const QString& userId) {
    return root_.read(bl::overwritesProvider(channelId.toStdString())).contains(userId.toStdString());
  }
  Q_INVOKABLE int storedOverwrites(const QString& channelId, const QString& userId) {
    const auto rows =
        korvella::testing::run([] { return db::currentDatabase().channelOverwriteDao().getChannelOverwrites(); });
    int n = 0;
    for (const auto& o : rows)
      if (o.id == userId.toStdString() && o.channelId == channelId.toStdString()) ++n;
    return n;
  }
  Q_INVOKABLE QStringList botQuits() const { return botQuits_; }
  // How often the guide's custom trigger has carried "understand channel management" for the community.
  Q_INVOKABLE int channelManageReports(const QString& communityId) const {
    const quest::TriggerCondition wanted =
        bl::communityGuideQuestCondition(bl::CommunityGuideQuest::understandChannelManage, communityId.toStdString());
    return int(std::count_if(guideConditions_.begin(), guideConditions_.end(),
                             [&](const quest::TriggerCondition& c) { return quest::conditionEquals(wanted, c); }));
  }
  // The channel as the service keeps it, as JSON text ("" when it has none).
  Q_INVOKABLE QString serviceChannel(const QString& channelId) const {
    auto it = fx_->state.channels.find(channelId.toStdString());
    return it == fx_->state.channels.end() ? QString() : QString::fromStdString(it->second.dump());
  }
  // While on, the main host keeps its answers back; off sends them.
  Q_INVOKABLE void holdAnswers(bool on) { fx_->fakeOf(api::testing::Host::main).holdAnswers(on); }
  void refuse(const char* op, bool on) {
    if (on)
      fx_->answer(op, fake::Answer::fail(1001, QStringLiteral("refused by the service")));
    else
      fx_->clearScriptedAnswers();
  }
  // Any operation by name; off clears every scripted answer.
  Q_INVOKABLE void refuseOperation(const QString& op, bool on) {
    refusedOps_.push_back(op.toStdString());  // the service keeps the name's pointer
    refuse(refusedOps_.back().c_str(), on);
  }
  Q_INVOKABLE void refuseKick(bool on) { refuse("CommunityApi.removeFromCommunity", on); }
  Q_INVOKABLE void refuseMute(bool on) { refuse("CommunityApi.muteMember", on); }
  Q_INVOKABLE void refuseInviteCode(bool on) { refuse("InviteApi.getInviteCode", on); }
  Q_INVOKABLE void refuseSecurityCreate(bool on) { refuse("DmApi.securityCreate", on); }
  Q_INVOKABLE void refuseUserPosts(bool on) { refuse("CircleApi.getUserPostList", on); }
  Q_INVOKABLE void setCallOwner(const QString& channelId, const QString& ownerId) {
    bl::CallInfoUpdate update;
    update.ownerId = ownerId.toStdString();
    root_.notifier(bl::callInfoProvider(channelId.toStdString())).updateState(std::move(update));
  }
  // The service takes bans without keeping them, so later cases find the member still there.
  Q_INVOKABLE void acceptBansWithoutEffect(bool on) {
    if (on)
      fx_->answer("CommunityApi.addToCommunityBlacklist", fake::Answer::ok());
    else
      fx_->clearScriptedAnswers();
  }
  // Likewise for kicks.
  Q_INVOKABLE void acceptKicksWithoutEffect(bool on) {
    if (on)
      fx_->answer("CommunityApi.removeFromCommunity", fake::Answer::ok());
    else
      fx_->clearScriptedAnswers();
  }
  Q_INVOKABLE void refuseDataCardRemoval(bool on) { refuse("CommunityUserDataCardApi.deleteCommunityUserDataCard", on); }
  Q_INVOKABLE void refuseDataCardOrder(bool on) { refuse("CommunityUserDataCardApi.reorderCommunityUserDataCards", on); }
  // Screens made from now on take a phone browser's forms, or the desktop's again.
  Q_INVOKABLE void useMobileBrowser(bool on) {
    router::setPlatform(shell::RootShell::layoutPlatform(on ? QStringLiteral("mobile-browser") : QString()));
  }
  // `count` posts of the user in the circle, newest first ("Post 1" ...).
  Q_INVOKABLE void giveUserPosts(const QString& circleId, const QString& userId, int count) {
    auto& list = fx_->state.tables["userPosts"][(circleId + QLatin1Char('/') + userId).toStdString()];
    list = fake::Json::array();
    for (int i = 1; i <= count; ++i)
      list.push_back(fake::Json{{"post_id", std::to_string(880000 + i)},
                                {"author", fake::Json{{"user_id", userId.toStdString()}}},
                                {"content", "Post " + std::to_string(i)},
                                {"post_type", "image"},
                                {"channel_id", circleId.toStdString()},
                                {"created_at", 1700000000 - i}});
  }
  // The collectibles the user shows: [{name, chain}].
  Q_INVOKABLE void giveShownNfts(const QString& userId, const QVariantList& items) {
    auto& list = fx_->state.tables["shownNfts"][userId.toStdString()];
    list = fake::Json::array();
    int n = 0;
    for (const auto& v : items) {
      const QVariantMap m = v.toMap();
      list.push_back(fake::Json{{"address", "0xA" + std::to_string(++n)},
                                {"chain", m.value(QStringLiteral("chain")).toString().toStdString()},
                                {"name", m.value(QStringLiteral("name")).toString().toStdString()},
                                {"identifier", std::to_string(n)}});
    }
  }
  // The conversation's type as the client holds it (-1 when it holds none).
  Q_INVOKABLE int dmType(const QString& channelId) {
    const auto dm = root_.read(bl::dmProvider(channelId.toStdString()));
    return dm ? int(dm->type) : -1;
  }
  Q_INVOKABLE int cryptoTypeValue() const { return int(models::ChannelType::crypto); }
  // The length of the private key kept for the conversation; 0 when none.
  Q_INVOKABLE int keptKeyLength(const QString& channelId) const {
    const auto key = bl::getCryptoChatKey(channelId.toStdString());
    return key ? int(key->size()) : 0;
  }
  // [length, first byte] of a Base64 text's bytes.
  Q_INVOKABLE QVariantList base64Bytes(const QString& text) const {
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    return {bytes.size(), bytes.isEmpty() ? -1 : int(uchar(bytes[0]))};
  }
  // The invitation link of the personal code the fake made for recommending the user; "" before one exists.
  Q_INVOKABLE QString personalInviteLink(const QString& userId) const {
    for (const auto& [code, invite] : fx_->state.tables["invites"])
      if (invite.value("type", 0) == 2 && invite.value("inviter", "") == userId.toStdString())
        return bl::LinkUtils::getInvitationLink(QString::fromStdString(code));
    return {};
  }
  // A friend request from the viewer to the user, pending on the service and known to the client.
  Q_INVOKABLE void sendFriendRequest(const QString& userId) {
    const std::string me = bl::loggedInUserId(), other = userId.toStdString();
    fx_->state.tables["relations"][me + "/" + other] = 4;     // sent
    fx_->state.tables["relations"][other + "/" + me] = 5;     // received
    db::UsersCompanion patch;
    patch.relation = models::RelationType::friendRequestSent;
    [](QCoro::Task<> t) -> QCoro::Task<> { co_await std::move(t); }(
        root_.notifier(bl::userProvider(other)).patchUser(patch));
  }
  // How many pages on the root stack were opened at a location starting with `prefix`.
  Q_INVOKABLE int pagesAt(const QString& prefix) const {
    int n = 0;
    for (const auto& e : shell_->router().configuration())
      if (e.match.state.uri.startsWith(prefix)) ++n;
    return n;
  }
  Q_INVOKABLE bool popPage() { return shell_->router().pop(); }
  Q_INVOKABLE void pushLocation(const QString& location) { shell_->router().pushLocation(location, {}); }
  // Every location pushed on the root router since the control was made, in order.
  Q_INVOKABLE QStringList pushedLocations() const { return pushes_->uris; }
  // The other side of a one-to-one conversation the client holds.
  Q_INVOKABLE QString dmPartner(const QString& channelId) {
    const auto dm = root_.read(bl::dmProvider(channelId.toStdString()));
    return dm ? QString::fromStdString(dm->recipient) : QString();
  }
  // The member's mute end in the client's member record, in ms since the epoch; 0 when none.
  Q_INVOKABLE double muteUntil(const QString& communityId, const QString& userId) {
    const auto& member = root_.read(
        bl::communityUserProvider(bl::CommunityUserKey{userId.toStdString(), communityId.toStdString()}));
    if (!member || !member->communicationDisableExpire) return 0;
    return double(member->communicationDisableExpire->toMSecsSinceEpoch());
  }
  // The call's attendees as the call state holds them; an empty id is an attendee without one.
  Q_INVOKABLE void setAttendees(const QString& channelId, const QStringList& userIds) {
    auto& call = root_.notifier(bl::callAttendeesProvider(channelId.toStdString()));
    call.clear();
    for (const auto& id : userIds) {
      api::MediaUserStruct u;
      if (!id.isEmpty()) u.userId = id.toStdString();
      call.addMediaUsers(u);
    }
  }
  Q_INVOKABLE void setMuteClock(double nowMs) {
    home::memberListClock() = [nowMs] { return QDateTime::fromMSecsSinceEpoch(qint64(nowMs), Qt::UTC); };
  }
  Q_INVOKABLE void muteMember(const QString& communityId, const QString& userId, double untilMs) {
    auto& member = root_.notifier(
        bl::communityUserProvider(bl::CommunityUserKey{userId.toStdString(), communityId.toStdString()}));
    const QDateTime until = QDateTime::fromMSecsSinceEpoch(qint64(untilMs), Qt::UTC);
    [](bl::CommunityUser* m, QDateTime until) -> QCoro::Task<> {
      // Named first: GCC 12 destroys a capturing lambda inside a co_await expression twice.
      const auto mute = [until](const models::CommunityUserStruct& c) -> bl::CommunityUserState {
        return c.copyWith({}, {}, until);
      };
      co_await m->updateFields(mute);
    }(&member, until);
  }

  // A group call in the channel through the real command service over its scripted engine: the signed-in user
  // and the members given ({userId, mute}) in it, each member's attendee id "att-" and the user id.
  Q_INVOKABLE void joinScriptedCall(const QString& channelId, const QVariantList& members) {
    leaveScriptedCall();
    callRoom_ = std::make_unique<bl::testing::CallRoom>();
    // The service takes the scripted engine when it is next built.
    root_.invalidate(video_room::videoRoomCommandServiceProvider);
    const std::string me = bl::loggedInUserId();
    std::vector<video_room::AttendeeModel> in{video_room::testing::attendee("local", me)};
    for (const auto& m : members) {
      const QVariantMap member = m.toMap();
      const std::string user = member.value("userId").toString().toStdString();
      in.push_back(video_room::testing::attendee("att-" + user, user));
      in.back().mute = member.value("mute").toBool();
    }
    callRoom_->engines.script->room = video_room::testing::snapshotOf(channelId.toStdString(), "local", in);
    callRoom_->start(root_, channelId.toStdString(), video_room::RoomType::group, false, me);
  }
  // What the host asked of the scripted engine over others: "kick:<attendee>", "mute:<attendee>:<true|false>".
  Q_INVOKABLE QStringList scriptedCallActions() const {
    QStringList out;
    if (callRoom_)
      for (const auto& prefix : {"kick:", "mute:"})
        for (const auto& c : callRoom_->calls(prefix)) out << QString::fromStdString(c);
    return out;
  }
  Q_INVOKABLE void leaveScriptedCall() {
    if (!callRoom_) return;
    root_.invalidate(video_room::videoRoomCommandServiceProvider);
    root_.notifier(bl::currentCallSessionProvider).update([](const bl::CallSessionState&) {
      return bl::CallSessionState::idle();
    });
    callRoom_.reset();
  }

 private:
  QTemporaryDir home_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  std::deque<std::string> refusedOps_;
  std::unique_ptr<fake::SocketPeer> peer_;
  provider::Container root_;
  shell::RootShell* shell_ = nullptr;
  GlobalEventSubscription botQuit_;
  QStringList botQuits_;
  quest::Subscription guideReports_;
  std::vector<quest::TriggerCondition> guideConditions_;
  std::unique_ptr<bl::testing::CallRoom> callRoom_;
  struct Pushes final : router::RouteObserver {
    QStringList uris;
    void didPush(const router::StackEntry& e) override { uris << e.match.state.uri; }
  };
  Pushes* pushes_ = nullptr;
};

void setUpMemberQml() {
  auto* control = new MemberTestControl(QCoreApplication::instance());
  qmlRegisterSingletonInstance("Korvella.MemberTest", 1, 0, "TestShell", control->shell());
  qmlRegisterSingletonInstance("Korvella.MemberTest", 1, 0, "MemberTest", control);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpMemberQml)

#include "member_qml_setup.moc"
