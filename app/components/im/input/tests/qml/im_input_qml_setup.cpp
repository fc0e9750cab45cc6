// The composer's QML tests: user 42 signed in with real boxes and a real
// database in a private folder, the loopback service answering as that user,
// and a hook that reads the channel's message store.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <map>
#include <memory>

#include "app/components/im/input/src/composer_session.h"
#include "app/components/im/input/src/desktop_trigger_selector.h"
#include "app/components/im/input/tests/draft_row.h"
#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/badges/recent_mention_targets.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/send/message_operations.h"
#include "business_layer/src/providers/im/send/slow_mode.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/http/http_setup.h"
#include "provider/src/async.h"
#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/testing/await.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_Im_InputPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;

constexpr const char* kChannel = "70";
constexpr const char* kSlowChannel = "501";  // a community channel with slow mode

// The rich-text editor's side of a caret menu, as a test drives it: the match it reports and the calls it got.
class RecordingWebSource : public im::DesktopWebTriggerSource {
 public:
  std::optional<im::ActiveTriggerMatch> current;
  QStringList calls;
  std::optional<im::ActiveTriggerMatch> findMatch(const QString& trigger) const override {
    return current && current->trigger == trigger ? current : std::nullopt;
  }
  QCoro::Task<> insertMention(QString id, QString sign, QString display, im::ActiveTriggerMatch m) override {
    calls << QStringLiteral("mention %1 %2 %3 %4-%5").arg(id, sign, display).arg(m.start).arg(m.end);
    co_return;
  }
  QCoro::Task<> insertChannel(QString id, QString display, im::ActiveTriggerMatch m) override {
    calls << QStringLiteral("channel %1 %2 %3-%4").arg(id, display).arg(m.start).arg(m.end);
    co_return;
  }
  void restore() override { calls << QStringLiteral("restore"); }
};

class InputTestHooks : public QObject {
  Q_OBJECT
 public:
  InputTestHooks() {
    fx_ = std::make_unique<api::testing::ApiFixture>();
    fake::installChatAnswers(fx_->opsOf(fake::Host::main), fx_->state);
    fx_->state.dms[kChannel] = fake::Json{{"channel_id", kChannel}, {"recipient_id", "7"}, {"type", 1}};
    fx_->state.tokens["token-42"] = "42";
    fx_->state.channels[kSlowChannel] =
        fake::Json{{"channel_id", kSlowChannel}, {"community_id", "900"}, {"name", "slow"}, {"type", 0}};
    bl::testing::openImSessionOf42(folder_.path(), keys_.path(), root_);
    auto slow = std::make_shared<models::ChannelStruct>();
    slow->channelId = kSlowChannel;
    slow->communityId = "900";
    slow->name = "slow";
    slow->type = models::ChannelType::text;
    slow->rateLimitPerUser = 30;
    channelsWatch_ = root_.listen(bl::channelsProvider, [](const auto*, const auto&) {});  // as the app keeps it
    korvella::testing::await(root_.notifier(bl::channelsProvider).updateChannels({slow}));
    bl::storeLinks().dmChannelOf = [this](const std::string& id) -> std::optional<models::DmChannelStruct> {
      if (const auto it = groups_.find(id); it != groups_.end()) return it->second;
      if (id != kChannel) return std::nullopt;
      models::DmChannelStruct dm;
      dm.channelId = id;
      dm.type = models::ChannelType::directMessage;
      dm.recipient = "7";
      return dm;
    };
    focusWatch_ = GlobalEvents::instance().subscribe<GlobalEventIMFocus>(
        this, [this](const GlobalEventIMFocus& e) { focusEvents_.append(QString::fromStdString(e.channelId)); });
  }

  // The channel ids of the input focus events fired since the last call.
  Q_INVOKABLE QStringList takeFocusEvents() { return std::exchange(focusEvents_, {}); }

  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  Q_INVOKABLE QString channel() const { return QString::fromLatin1(kChannel); }
  Q_INVOKABLE QString slowChannel() const { return QString::fromLatin1(kSlowChannel); }

  // The channel's stored draft as the database holds it: {content, extra}, or empty.
  Q_INVOKABLE QVariantMap draftRow(const QString& key) { return korvella::testing::draftRow(key); }
  // The service refuses every new message (true) or takes them again (false).
  Q_INVOKABLE void refuseSends(bool refuse) {
    if (refuse)
      fx_->answer("MessageApi.sendMessage", fake::Answer::fail(1012, "not allowed"));
    else
      fx_->clearScriptedAnswers();
  }
  // The service refuses every edit (true) or takes them again (false).
  Q_INVOKABLE void refuseEdits(bool refuse) {
    if (refuse)
      fx_->answer("MessageApi.editMessage", fake::Answer::fail(1012, "not yours"));
    else
      fx_->clearScriptedAnswers();
  }
  // The window's record of a message: {content, isEdited}.
  Q_INVOKABLE QVariantMap message(const QString& channelId, const QString& id) {
    const auto& list = root_.read(bl::messagesProvider(channelId.toStdString())).list;
    const auto it = list.find(id.toLongLong());
    if (it == list.end()) return {};
    return {{QStringLiteral("content"), QString::fromStdString(it->second->content)},
            {QStringLiteral("isEdited"), it->second->isEdited}};
  }
  // The slow channel's clock stands at `nowMs`; its countdown ticks every `tickMs`.
  Q_INVOKABLE void setSlowClock(double nowMs, int tickMs) {
    bl::slowModeClock().nowMs = [nowMs] { return int64_t(nowMs); };
    bl::slowModeClock().tick = std::chrono::milliseconds(tickMs);
  }
  Q_INVOKABLE double lastSendTime(const QString& channelId) {
    return double(boxes::Boxes::lastSendMessageTime.get(channelId.toStdString()).value_or(-1));
  }
  // An own rich-text message in the channel's window; its id.
  Q_INVOKABLE QString addRichTextMessage(const QString& channelId) {
    const int64_t id = 610000000000 + int64_t(++richTextCount_);
    auto m = std::make_shared<models::MessageStruct>(
        id, channelId.toStdString(), R"({"content":[{"insert":"A long text\n"}],"title":"Plans"})",
        QDateTime::currentDateTimeUtc());
    m->type = models::MessageType::richText;
    m->author = "42";
    m->postNew();
    auto& store = root_.notifier(bl::messagesProvider(channelId.toStdString()));
    store.addMessageList({m});
    store.notify();
    return QString::number(id);
  }
  // Edit and reply requests as the message menu hands them off.
  Q_INVOKABLE void requestEdit(const QString& channelId, const QString& id, bool inPlace) {
    GlobalEventIMEditMessage e;
    e.channelId = channelId.toStdString();
    e.messageId = id.toLongLong();
    e.editInPlace = inPlace;
    GlobalEvents::instance().fire(std::move(e));
  }
  Q_INVOKABLE void requestReply(const QString& channelId, const QString& id, const QString& author) {
    GlobalEventIMReplyMessage e;
    e.channelId = channelId.toStdString();
    e.messageId = id.toLongLong();
    e.authorId = author.toStdString();
    GlobalEvents::instance().fire(std::move(e));
  }
  // A draft written as an earlier run left it.
  Q_INVOKABLE void putDraft(const QString& key, const QString& content, const QString& extra) {
    korvella::testing::await(
        root_.notifier(bl::draftProvider(key.toStdString())).upsert(content.toStdString(), extra.toStdString()));
  }
  // An encrypted conversation with user 7 whose messages burn after `ttl` seconds (0: never).
  Q_INVOKABLE void addEncryptedDm(const QString& id, int ttl) {
    fx_->answer("SecurityApi.setSelfDestructTtl", fake::Answer::ok());
    models::DmChannelStruct dm;
    dm.channelId = id.toStdString();
    dm.type = models::ChannelType::crypto;
    dm.recipient = "7";
    models::SecurityInfo security;
    security.channelId = dm.channelId;
    security.fromUserId = "42";
    security.toUserId = "7";
    if (ttl > 0) security.destructDuration = std::chrono::seconds(ttl);
    dm.security = security;
    root_.notifier(bl::dmsProvider).add(dm);
  }
  // The timer as a peer's change would set it: locally, nothing sent.
  Q_INVOKABLE void setTtlLocally(const QString& id, int ttl) {
    root_.notifier(bl::dmsProvider).setSelfDestructDuration(id.toStdString(), std::chrono::seconds(ttl), false);
  }
  Q_INVOKABLE QStringList ttlRequests(const QString& id) const {
    QStringList out;
    for (const auto& l : fx_->log())
      if (l.request.path == QStringLiteral("/v1/security/%1/ttl").arg(id)) out << QString::fromUtf8(l.request.body);
    return out;
  }
  Q_INVOKABLE void recall(const QString& channelId, const QString& id) {
    bl::recallMessage(root_, channelId.toStdString(), id.toLongLong(), "42");
  }
  // The window's messages as "content|status", oldest first.
  Q_INVOKABLE QStringList window() {
    QStringList out;
    for (const auto& [id, m] : root_.read(bl::messagesProvider(kChannel)).list)
      out << QString::fromStdString(m->content) + "|" +
                 QString::fromUtf8(models::sendStatusName(m->sendStatus).data(),
                                   qsizetype(models::sendStatusName(m->sendStatus).size()));
    return out;
  }
  // The bodies of the send requests received.
  Q_INVOKABLE QStringList sent(const QString& channelId = QStringLiteral("70")) const {
    QStringList out;
    for (const auto& l : fx_->log())
      if (l.request.path == QStringLiteral("/v2/channels/%1/messages").arg(channelId))
        out << QString::fromUtf8(l.request.body);
    return out;
  }
  // The community's member search for the mention tests: "a" answers late,
  // "ab" at once, "zz" is refused, anything else finds Ann and Abby.
  Q_INVOKABLE void scriptMemberSearch(int lateMs) {
    fx_->answer("CommunityApi.searchCommunityMembers", [lateMs](const fake::Request& r) {
      const QString keyword = r.queryValue(QStringLiteral("keyword"));
      const fake::Json ann = {{"user_id", "8001"}, {"nickname", "Ann"}, {"username", "ann"}};
      const fake::Json abby = {{"user_id", "8002"}, {"nickname", "Abby"}, {"username", "abby"}};
      const fake::Json bot = {{"user_id", "8003"}, {"nickname", "Helper"}, {"username", "helper"}, {"bot", 1}};
      if (keyword == QLatin1String("zz")) return fake::Answer::fail(1001, QStringLiteral("search refused"));
      if (keyword == QLatin1String("a")) {
        auto late = fake::Answer::ok(fake::Json::array({ann}));
        late.delay = std::chrono::milliseconds(lateMs);
        return late;
      }
      if (keyword == QLatin1String("ab")) return fake::Answer::ok(fake::Json::array({abby}));
      if (keyword == QLatin1String("none")) return fake::Answer::ok(fake::Json::array());
      if (r.queryValue(QStringLiteral("exclude_bot")) == QLatin1String("true"))
        return fake::Answer::ok(fake::Json::array({ann, abby}));
      return fake::Answer::ok(fake::Json::array({ann, abby, bot}));
    });
    if (rolesAdded_) return;
    rolesAdded_ = true;
    auto role = [](const char* id, const char* name, models::CommunityRoleType type, bool mentionable) {
      auto r = std::make_shared<models::RoleStruct>();
      r->communityId = "900";
      r->roleId = id;
      r->name = name;
      r->type = type;
      r->mentionable = mentionable;
      r->color = Color::fromRgb(0x2f, 0x80, 0xed);
      return models::RolePtr(r);
    };
    auto& roles = root_.notifier(bl::rolesProvider);
    roles.addRole(role("900", "@everyone", models::CommunityRoleType::everyone, true));
    roles.addRole(role("901", "Mods", models::CommunityRoleType::normal, true));
    roles.addRole(role("902", "Quiet", models::CommunityRoleType::normal, false));
  }
  // A group chat of 42 with Gia, Gus and a bot, owned by 42 or by Gia; the
  // fake's own member search answers for it.
  Q_INVOKABLE void addGroupChat(const QString& id, bool owner) {
    const std::string ch = id.toStdString();
    fx_->state.users["8101"] = fake::Json{{"user_id", "8101"}, {"nickname", "Gia"}, {"username", "gia"}, {"bot", 0}};
    fx_->state.users["8102"] = fake::Json{{"user_id", "8102"}, {"nickname", "Gus"}, {"username", "gus"}, {"bot", 0}};
    fx_->state.users["8103"] =
        fake::Json{{"user_id", "8103"}, {"nickname", "Gbot"}, {"username", "gbot"}, {"bot", 1}};
    fx_->state.dms[ch] = fake::Json{{"channel_id", ch},
                                    {"type", 4},
                                    {"name", "Group"},
                                    {"owner_id", owner ? "42" : "8101"},
                                    {"member_ids", fake::Json::array({"42", "8101", "8102", "8103"})}};
    models::DmChannelStruct dm;
    dm.channelId = ch;
    dm.type = models::ChannelType::groupChat;
    dm.ownerId = owner ? "42" : "8101";
    groups_[ch] = dm;
  }
  Q_INVOKABLE int groupSearches(const QString& id) const {
    int n = 0;
    for (const auto& l : fx_->log())
      if (l.request.path == QStringLiteral("/v1/group/channels/%1/members-search").arg(id)) ++n;
    return n;
  }
  // Community 900's channels for the channel sheet: two text channels, a category and an event channel.
  Q_INVOKABLE void addCommunityChannels() {
    auto channel = [](const char* id, const char* name, models::ChannelType type, int64_t position) {
      auto c = std::make_shared<models::ChannelStruct>();
      c->channelId = id;
      c->communityId = "900";
      c->name = name;
      c->type = type;
      c->position = position;
      return c;
    };
    // Everyone may view the community's channels.
    auto everyone = std::make_shared<models::RoleStruct>();
    everyone->communityId = "900";
    everyone->roleId = "900";
    everyone->name = "@everyone";
    everyone->type = models::CommunityRoleType::everyone;
    everyone->mentionable = true;
    everyone->permissions = bl::PermissionX::viewChannel | bl::PermissionX::sendContent;
    root_.notifier(bl::rolesProvider).addRole(models::RolePtr(everyone));
    korvella::testing::await(root_.notifier(bl::channelsProvider)
                                 .updateChannels({channel("510", "general", models::ChannelType::text, 1),
                                                  channel("511", "Info", models::ChannelType::category, 2),
                                                  channel("512", "help", models::ChannelType::text, 3),
                                                  channel("513", "Meetup", models::ChannelType::event, 4)}));
  }
  // The recording editor source: its match (an empty trigger for none) and what it was asked.
  // A member, not the engine's: without this the engine takes a returned parentless object for its own and its
  // collector deletes it, freeing memory that was never allocated on its own.
  Q_INVOKABLE QObject* webSource() {
    QQmlEngine::setObjectOwnership(&web_, QQmlEngine::CppOwnership);
    return &web_;
  }
  Q_INVOKABLE void webMatch(const QString& trigger, const QString& query, int start, int end) {
    web_.current = trigger.isEmpty() ? std::nullopt : std::optional(im::ActiveTriggerMatch{trigger, query, start, end});
    emit web_.changed();
  }
  Q_INVOKABLE QStringList webCalls() const { return web_.calls; }
  Q_INVOKABLE int memberSearches() const {
    int n = 0;
    for (const auto& l : fx_->log())
      if (l.request.path == QStringLiteral("/v2/communities/900/members/search")) ++n;
    return n;
  }
  // The recent mention targets kept under `key`, "user:id" / "role:id", newest first.
  Q_INVOKABLE QStringList recentTargets(const QString& key) {
    QStringList out;
    const std::string family = key.toStdString();
    const auto list = korvella::testing::await([this, family]() -> QCoro::Task<bl::RecentMentionTargetList> {
      co_return co_await provider::futureOf(root_, bl::recentMentionTargetsProvider(family));
    }());
    for (const auto& t : list)
      out << (t.type == bl::RecentMentionTargetType::role ? QStringLiteral("role:") : QStringLiteral("user:")) +
                 QString::fromStdString(t.id);
    return out;
  }

  // A user record in the store, as a conversation's users are once their profiles are loaded.
  Q_INVOKABLE void putUser(const QString& id, const QString& nickname, const QString& username) {
    models::UserStruct user;
    user.userId = id.toStdString();
    user.nickname = nickname.toStdString();
    user.username = username.toStdString();
    root_.notifier(bl::userProvider(user.userId)).insertUser(user);
  }

  // The last message id of the window.
  Q_INVOKABLE QString newest(const QString& channelId) {
    const auto& list = root_.read(bl::messagesProvider(channelId.toStdString())).list;
    return list.empty() ? QString() : QString::number(list.rbegin()->first);
  }

 private:
  QTemporaryDir folder_, keys_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  provider::Container root_;
  int richTextCount_ = 0;
  provider::Subscription channelsWatch_;
  std::map<std::string, models::DmChannelStruct> groups_;
  RecordingWebSource web_;
  bool rolesAdded_ = false;
  QStringList focusEvents_;
  GlobalEventSubscription focusWatch_;
};

void setUp() {
  provider::ProviderBridge::registerQmlTypes();
  qmlRegisterSingletonType<InputTestHooks>("Korvella.ImInputTest", 1, 0, "ImInputTest",
                                           [](QQmlEngine*, QJSEngine*) -> QObject* { return new InputTestHooks; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "im_input_qml_setup.moc"
