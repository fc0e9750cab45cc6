// The message menu's QML tests: user 42 signed in with real boxes and a real database, the loopback service
// answering as that user in direct message 70 with user 7, the application's routes in a root router for the
// dialogs, and hooks that put messages into the service and the channel's window.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/components/im/src/im_rows.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/im/channel/chat_pin.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/translation_dao.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/get_message_result.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"
#include "router/src/router.h"
#include "router/src/router_host.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_community_extras.h"
#include "tools/testing/await.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_ImPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;
constexpr const char* kChannel = "70";
// Community 900's text channel, and a group chat of 42 (its owner), 7 and others.
constexpr const char* kCommunityChannel = "510";
constexpr const char* kGroup = "80";

class MenusTest : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* routerHost READ routerHost CONSTANT)
 public:
  MenusTest() {
    fx_ = std::make_unique<api::testing::ApiFixture>();
    fake::installChatAnswers(fx_->opsOf(fake::Host::main), fx_->state);
    fake::installCommunityExtrasAnswers(fx_->opsOf(fake::Host::main), fx_->opsOf(fake::Host::openPlatform),
                                        fx_->state);
    fx_->state.dms[kChannel] = fake::Json{{"channel_id", kChannel}, {"recipient_id", "7"}, {"type", 1}};
    fx_->state.tokens["token-42"] = "42";
    for (const auto& [id, name] : {std::pair{"42", "Me"}, std::pair{"7", "Seven"}})
      fx_->state.users[id] = fake::Json{{"user_id", id}, {"username", name}, {"nickname", name},
                                        {"avatar", ""},  {"gender", 0},      {"bot", 0}};
    bl::testing::openImSessionOf42(folder_.path(), keys_.path(), root_);
    bl::storeLinks().dmChannelOf = [this](const std::string& id) -> std::optional<models::DmChannelStruct> {
      if (id == kGroup) {
        models::DmChannelStruct group;
        group.channelId = id;
        group.type = models::ChannelType::groupChat;
        group.ownerId = "42";
        return group;
      }
      if (id != kChannel) return std::nullopt;
      models::DmChannelStruct dm;
      dm.channelId = id;
      dm.type = models::ChannelType::directMessage;
      dm.recipient = "7";
      dm.clearHistoryMessageId = clearHistory_;
      return dm;
    };
    // A fixed "now": 2026-03-10 15:00 UTC.
    im::ImRows::clock() = [] { return QDateTime(QDate(2026, 3, 10), QTime(15, 0), Qt::UTC); };
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    host_ = std::make_unique<router::RouterHost>(*router_);
    for (auto it = routes::builtScreens().cbegin(); it != routes::builtScreens().cend(); ++it)
      host_->registerScreen(it.key(), it.value());
    utils::setRootRouter(router_.get());
    router_->go(QStringLiteral("/friend"));
    // Service refusals show as the running client shows them.
    bl::toastFunc() = [](const std::optional<QString>& text) {
      if (text && !text->trimmed().isEmpty()) design::Toast::instance()->warning(*text);
    };
  }
  QObject* routerHost() { return host_.get(); }
  Q_INVOKABLE int depth() const { return static_cast<int>(router_->configuration().size()); }
  Q_INVOKABLE void popAll() {
    while (router_->configuration().size() > 1 && router_->canPop() && router_->pop()) {
    }
  }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }

  // A message from its service JSON: kept by the service and put into its channel's loaded window.
  Q_INVOKABLE im::ImMessage put(const QString& json) {
    const fake::Json j = fake::Json::parse(json.toStdString());
    fx_->state.messages[j.at("message_id").get<std::string>()] = j;
    const auto m = models::GetMessageResult::fromJson(j).toMessageData().message;
    auto& store = root_.notifier(bl::messagesProvider(m->channelId));
    store.addMessageList({m});
    store.notify();
    // The service lists a new pin; the client's pin list learns it on its next fetch.
    if (j.contains("pin_list_id")) root_.invalidate(bl::chatPinProvider(m->channelId));
    return im::ImMessage(m);
  }
  // The window's present copy of a message.
  Q_INVOKABLE im::ImMessage held(const QString& id, const QString& channel = QString::fromLatin1(kChannel)) {
    const auto& list = root_.read(bl::messagesProvider(channel.toStdString())).list;
    const auto it = list.find(id.toLongLong());
    return it == list.end() ? im::ImMessage() : im::ImMessage(it->second);
  }
  Q_INVOKABLE void clearWindow() {
    for (const char* channel : {kChannel, kCommunityChannel, kGroup}) {
      auto& store = root_.notifier(bl::messagesProvider(channel));
      store.mutableCurrent().list.clear();
      store.notify();
    }
    fx_->state.messages.clear();
    root_.invalidate(bl::chatPinProvider(kChannel));
  }
  // Conversation 70's window holds its whole history: nothing older or newer to load.
  Q_INVOKABLE void completeWindow() {
    auto& store = root_.notifier(bl::messagesProvider(kChannel));
    store.mutableCurrent().historyState = {false, false};
    store.mutableCurrent().moreState = {false, false};
    store.notify();
  }
  Q_INVOKABLE QString communityChannel() const { return QString::fromLatin1(kCommunityChannel); }
  Q_INVOKABLE QString groupChat() const { return QString::fromLatin1(kGroup); }
  // 42 a member of community 900, owned by 7, as the service lists it: its roles and channel come through the
  // client's own community fetch; 42 holds the "Mods" role (manage messages) when `manager`, else none.
  Q_INVOKABLE void joinCommunity(bool manager) {
    if (!fx_->state.communities.count("900")) {
      fx_->state.communities["900"] = fake::Json{{"community_id", "900"}, {"name", "Guild"}, {"icon", ""},
                                                 {"description", ""},     {"owner_id", "7"},   {"flags", 0}};
      fake::Json everyone = fake::chat::everyoneRole("900");
      everyone["permissions"] = std::to_string(bl::PermissionX::viewChannel | bl::PermissionX::sendContent |
                                               bl::PermissionX::addReactions);
      fx_->state.roles["900"] = everyone;
      fx_->state.roles["901"] = fake::Json{{"community_id", "900"}, {"role_id", "901"}, {"name", "Mods"},
                                           {"color", 0}, {"mentionable", false}, {"visible", true},
                                           {"permissions", std::to_string(bl::PermissionX::manageMessages)},
                                           {"position", 1}, {"type", 0}};
      fx_->state.channels[kCommunityChannel] = fake::Json{
          {"channel_id", kCommunityChannel}, {"community_id", "900"}, {"name", "general"},
          {"type", 0},                       {"parent_id", ""},      {"position", 0}};
      // The app keeps these stores watched for the whole session.
      keep_.push_back(root_.listen(bl::communitiesProvider, [](const auto*, const auto&) {}));
      keep_.push_back(root_.listen(bl::channelsProvider, [](const auto*, const auto&) {}));
      keep_.push_back(root_.listen(bl::rolesProvider, [](const auto*, const auto&) {}));
      korvella::testing::await(root_.notifier(bl::communitiesProvider).addCommunity("900"));
    }
    const std::vector<std::string> roles = manager ? std::vector<std::string>{"901"} : std::vector<std::string>{};
    fx_->state.members[fake::FakeState::memberKey("900", "42")] =
        fake::Json{{"user_id", "42"}, {"community_id", "900"}, {"roles", roles}};
    root_.notifier(bl::communityUserProvider(bl::CommunityUserKey{"42", "900"})).setUserRoles(roles);
  }
  // The last body sent to `path`, as JSON text; "" when none.
  Q_INVOKABLE QString lastBody(const QString& path) const {
    QString out;
    for (const auto& l : fx_->log())
      if (l.request.path == path) out = QString::fromUtf8(l.request.body);
    return out;
  }
  // A community's sticker library on the service: `groups` packs of two stickers, an empty pack and one sticker
  // of no group.
  Q_INVOKABLE void stickerLibrary(const QString& communityId, int groups) {
    const std::string community = communityId.toStdString();
    const auto sticker = [](const std::string& id) {
      return fake::Json{{"sticker_id", id}, {"name", "s" + id}, {"image", "attachments/stickers/" + id + ".png"},
                        {"user_id", "42"}, {"position", 0}};
    };
    const auto group = [&](const std::string& id, const std::string& name, int position, fake::Json stickers) {
      return fake::Json{{"group_id", id}, {"community_id", community}, {"name", name},
                        {"position", position}, {"stickers", std::move(stickers)}};
    };
    fake::Json list = fake::Json::array();
    list.push_back(group("0", "Ungrouped Emojis", 0, fake::Json::array({sticker("u1")})));
    list.push_back(group("190", "Empty pack", 0, fake::Json::array()));
    for (int i = 0; i < groups; ++i) {
      const std::string id = std::to_string(200 + i);
      list.push_back(group(id, "Pack " + std::to_string(i), groups - i,
                           fake::Json::array({sticker(id + "a"), sticker(id + "b")})));
    }
    fx_->state.tables["communityStickers"][community] = fake::Json{{"groups", list}};
  }
  // The users the service holds as reacting with `name`.
  Q_INVOKABLE int reactorCount(const QString& messageId, const QString& name) {
    const fake::Json& list = fx_->state.tables["reactors"][messageId.toStdString() + "/" + name.toStdString()];
    return list.is_array() ? int(list.size()) : 0;
  }
  // Users 1000.. reacting with `name` to a message, as the service holds them.
  Q_INVOKABLE void reactors(const QString& messageId, const QString& name, int count, bool withMe) {
    fake::Json list = fake::Json::array();
    if (withMe) list.push_back("42");
    for (int i = 0; i < count; ++i) {
      const std::string id = std::to_string(1000 + i);
      fx_->state.users[id] = fake::Json{{"user_id", id}, {"username", "member" + id}, {"nickname", "Member " + std::to_string(i + 1)},
                                       {"avatar", ""}, {"gender", 0}, {"bot", 0}};
      list.push_back(id);
    }
    fx_->state.tables["reactors"][messageId.toStdString() + "/" + name.toStdString()] = list;
  }
  // Scripted refusals of one operation; "" clears them all.
  Q_INVOKABLE void refuse(const QString& operation) {
    if (operation.isEmpty()) {
      fx_->clearScriptedAnswers();
      return;
    }
    fx_->answer(operation.toStdString().c_str(), fake::Answer::fail(1012, QStringLiteral("Not allowed")));
  }
  Q_INVOKABLE int requests(const QString& method, const QString& path) const {
    int n = 0;
    for (const auto& l : fx_->log())
      if (l.request.method == method && l.request.path == path) ++n;
    return n;
  }
  Q_INVOKABLE QStringList queries(const QString& path) const {
    QStringList out;
    for (const auto& l : fx_->log())
      if (l.request.path == path) out << l.request.queryValue(QStringLiteral("after"));
    return out;
  }
  // The conversation's history cleared up to this message id; 0 for none.
  Q_INVOKABLE void setClearHistory(const QString& id) {
    clearHistory_ = id.toLongLong() ? std::optional<int64_t>(id.toLongLong()) : std::nullopt;
  }
  // Conversation 70 with user 7 in the client's list, where forwarding offers it.
  Q_INVOKABLE void listConversation() {
    models::UserStruct seven;
    seven.userId = "7";
    seven.nickname = "Seven";
    root_.notifier(bl::userProvider("7")).insertUser(seven);
    models::DmChannelStruct dm;
    dm.channelId = kChannel;
    dm.type = models::ChannelType::directMessage;
    dm.recipient = "7";
    root_.notifier(bl::dmsProvider).add(dm);
  }
  Q_INVOKABLE QString clipboard() const { return QGuiApplication::clipboard()->text(); }
  // The channel's automatic translation, as its preferences hold it.
  Q_INVOKABLE void autoTranslate(bool on) {
    auto prefs = root_.read(bl::userChannelPrefsProvider(kChannel));
    prefs.translate.autoTranslate = on;
    root_.notifier(bl::userChannelPrefsProvider(kChannel)).set(prefs);
  }
  // The service keeps its answers back until released.
  Q_INVOKABLE void holdAnswers(bool hold) { fx_->fakeOf(fake::Host::main).holdAnswers(hold); }
  Q_INVOKABLE int heldAnswers() const { return fx_->fakeOf(fake::Host::main).heldAnswers(); }
  // Whether the translation table holds a row for the message.
  Q_INVOKABLE bool storedTranslation(const QString& messageId) const {
    return korvella::testing::run([id = messageId.toLongLong()] {
             return db::currentDatabase().translationDao().getTranslation(id);
           }).has_value();
  }

 private:
  QTemporaryDir folder_, keys_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  provider::Container root_;
  std::optional<int64_t> clearHistory_;
  std::vector<provider::Subscription> keep_;
  std::unique_ptr<router::Router> router_;
  std::unique_ptr<router::RouterHost> host_;
};

void setUp() {
  provider::ProviderBridge::registerQmlTypes();
  qmlRegisterSingletonType<MenusTest>("Korvella.MenusTest", 1, 0, "MenusTest",
                                      [](QQmlEngine*, QJSEngine*) -> QObject* { return new MenusTest; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "menus_qml_setup.moc"
