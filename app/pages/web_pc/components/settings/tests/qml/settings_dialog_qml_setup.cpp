// The settings dialog on screen: user 42 signed in with real boxes and database against the loopback service,
// owning "Korvella Demo" (c1, with a text channel, a voice channel and a category) and a plain member of "Demo
// Studio" (c2); the real root shell hosts the routes; the notification permission is scripted.
#include "business_layer/src/providers/community/community_stickers.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/pages/chat/group_chat/src/invite_link_settings.h"
#include "app/pages/web_pc/components/settings/src/settings_dialog_opener.h"
#include "app/shell/src/root_shell.h"
#include "app/utils/account_utils.h"
#include "app/utils/permissions/permissions.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/community/role_settings.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "business_layer/src/providers/preferences/user_community_prefs.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/providers/user/feedback_reasons.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "business_layer/src/providers/user/tests/user_test_support.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/http/preferences.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"
#include "router/src/router.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_community_extras.h"
#include "tools/fake_service/routes_social.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RolesPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RobotPlugin)

namespace {

using namespace korvella;
using app::permissions::Permission;
using app::permissions::PermissionStatus;
using fake::Json;

// The system's answer for notifications, as the test sets it; every other permission is granted.
class ScriptedPermissions final : public app::permissions::PermissionService {
 public:
  PermissionStatus notification = PermissionStatus::granted;
  QCoro::Task<PermissionStatus> status(Permission p) override { co_return answer(p); }
  QCoro::Task<PermissionStatus> request(Permission p) override { co_return answer(p); }
  QCoro::Task<std::map<Permission, PermissionStatus>> requestAll(std::vector<Permission> list) override {
    std::map<Permission, PermissionStatus> out;
    for (Permission p : list) out[p] = answer(p);
    co_return out;
  }
  QCoro::Task<> openAppSettings() override { co_return; }

 private:
  PermissionStatus answer(Permission p) const {
    return p == Permission::notification ? notification : PermissionStatus::granted;
  }
};

class SettingsDialogTest : public QObject {
  Q_OBJECT
 public:
  explicit SettingsDialogTest(QObject* parent) : QObject(parent) {
    fx_ = std::make_unique<api::testing::ApiFixture>();
    fake::installChatAnswers(fx_->opsOf(fake::Host::main), fx_->state);
    fake::installCommunityAnswers(fx_->opsOf(fake::Host::main), fx_->state);
    fake::installCommunityExtrasAnswers(fx_->opsOf(fake::Host::main), fx_->opsOf(fake::Host::openPlatform), fx_->state);
    fake::installSocialAnswers(fx_->opsOf(fake::Host::main), fx_->opsOf(fake::Host::wallet), fx_->state);
    auto& s = fx_->state;
    s.tokens["token-42"] = "42";
    s.users["42"] = Json{{"user_id", "42"}, {"nickname", "Me"}, {"username", "me42"}};
    dal::Preferences::loadFrom(folder_.filePath(QStringLiteral("prefs.json")));
    bl::testing::openImSessionOf42(folder_.path(), keys_.path(), root_);
    app::permissions::PermissionService::install(permissions_);
    keep_.push_back(root_.listen(bl::communitiesProvider, [](const auto*, const auto&) {}));
    keep_.push_back(root_.listen(bl::channelsProvider, [](const auto*, const auto&) {}));
    keep_.push_back(root_.listen(bl::userPrefsProvider, [](const auto*, const auto&) {}));
    keep_.push_back(root_.listen(bl::commonSettingProvider, [](const auto*, const auto&) {}));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.4.0"));
    shell_ = new shell::RootShell(this);
    utils::setRootRouter(&shell_->router());
    bl::toastFunc() = [](const std::optional<QString>& text) {
      if (text && !text->trimmed().isEmpty()) design::Toast::instance()->warning(*text);
    };
    reset();
  }

  shell::RootShell* shell() const { return shell_; }

  // Both communities and their channels, the owner as at the start, no scripted answers, an empty log.
  Q_INVOKABLE void reset() {
    // A test may have signed out.
    bl::testing::signInAs42();
    dal::setAuthorization(QStringLiteral("token-42"));
    // A sign-out of an earlier test ended this session on the service.
    fx_->state.tokens["token-42"] = "42";
    fx_->clearScriptedAnswers();
    bl::DizuzuravEdarozizX::setUserAgentForTesting(QString());
    useLayout(QString());
    // Each test adds the invitation codes it counts.
    fx_->state.tables["invites"].clear();
    fx_->state.tables["formItems"].clear();
    storeUser42();
    // The feedback's issue types (no type 5) and its acceptance.
    listFeedbackReasons(false);
    fx_->answer("ReportApi.feedback", fake::Answer::ok());
    permissions_->notification = PermissionStatus::granted;
    dal::Preferences::instance().remove(QStringLiteral("openNotificationFlag"));
    auto& s = fx_->state;
    s.communities["c1"] = Json{{"community_id", "c1"}, {"name", "Korvella Demo"}, {"owner_id", "42"}};
    s.communities["c2"] = Json{{"community_id", "c2"}, {"name", "Demo Studio"}, {"owner_id", "7"}};
    for (const char* id : {"c1", "c2"}) addCommunity(s.communities[id]);
    std::vector<models::ChannelPtr> channels;
    for (const auto& [id, name, type, parent] :
         {std::tuple{"text-1", "general", 0, "cat-1"}, std::tuple{"voice-1", "Lounge", 1, "cat-1"},
          std::tuple{"cat-1", "Text Channels", 127, "0"}}) {
      Json channel{{"channel_id", id}, {"community_id", "c1"}, {"name", name}, {"type", type}, {"parent_id", parent}};
      s.channels[id] = channel;
      channels.push_back(models::ChannelStruct::fromJson(channel));
    }
    QCoro::waitFor(root_.notifier(bl::channelsProvider).updateChannels(std::move(channels)));
    fx_->clearLog();
  }

  Q_INVOKABLE void open(int item, int kind, const QString& channelId, const QString& communityId) {
    webpc::settings::showUserSettingsDialog(webpc::settings::SettingsItemType(item),
                                            webpc::settings::SettingsType(kind), channelId, communityId);
  }
  Q_INVOKABLE QString location() const { return shell_->router().currentLocation(); }
  Q_INVOKABLE void go(const QString& location) { shell_->router().go(location); }
  Q_INVOKABLE int depth() const { return int(shell_->router().configuration().size()); }
  Q_INVOKABLE bool pop() { return shell_->router().pop(); }
  // The community's owner changes as an event from another device would change it.
  Q_INVOKABLE void setOwner(const QString& communityId, const QString& ownerId) {
    root_.notifier(bl::communityProvider(bl::CommunityKey{communityId.toStdString()}))
        .updateCommunityOwner(ownerId.toStdString());
  }
  Q_INVOKABLE bool hasCommunity(const QString& communityId) {
    return root_.read(bl::communityProvider(bl::CommunityKey{communityId.toStdString()})).has_value();
  }
  // "granted", "denied" or "permanentlyDenied".
  Q_INVOKABLE void notificationPermission(const QString& answer) {
    permissions_->notification = answer == QLatin1String("granted")  ? PermissionStatus::granted
                                 : answer == QLatin1String("denied") ? PermissionStatus::denied
                                                                     : PermissionStatus::permanentlyDenied;
  }
  // The stored "openNotificationFlag": true, false or undefined when never written.
  Q_INVOKABLE QVariant notificationFlag() const {
    const auto v = dal::Preferences::instance().get(QStringLiteral("openNotificationFlag"));
    return v && v->is_boolean() ? QVariant(v->get<bool>()) : QVariant();
  }
  // The stored media record as the state holds it.
  Q_INVOKABLE QVariantMap media() {
    const auto& v = root_.read(bl::userPrefsProvider);
    if (!v.hasValue()) return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(v.value().media.toJson().dump())).toVariant().toMap();
  }
  Q_INVOKABLE bool prefsLoaded() { return root_.read(bl::userPrefsProvider).hasValue(); }
  Q_INVOKABLE void storeMedia(const QVariantMap& media) {
    QCoro::waitFor(
        root_.notifier(bl::userPrefsProvider)
            .userUpdateFields(Json{{"media", Json::parse(QJsonDocument::fromVariant(media).toJson().toStdString())}}));
    fx_->clearLog();
  }
  Q_INVOKABLE void refuse(const QString& operation, const QString& message, int code = 1012) {
    const std::string op = operation.toStdString();
    fx_->answer(op.c_str(), fake::Answer::fail(code, message));
  }
  // Group chat g1 of the signed-in user, in the store and on the service, with `pending` people applying.
  Q_INVOKABLE void addGroup(int inviteMode, int pending) {
    auto& s = fx_->state;
    s.dms["g1"] = Json{{"channel_id", "g1"}, {"type", 4}, {"name", "Weekend Hikers"}, {"owner_id", "42"},
                       {"admin_ids", Json::array()}, {"member_ids", Json::array({"42", "7"})},
                       {"invite_mode", inviteMode}};
    s.tables["group_applies"].clear();
    for (int i = 0; i < pending; ++i) {
      const std::string user = std::to_string(500 + i);
      s.users[user] = Json{{"user_id", user}, {"nickname", "Hiker " + std::to_string(i + 1)},
                           {"username", "hiker" + std::to_string(i + 1)}};
      s.tables["group_applies"]["g1/" + user] = Json{{"channel_id", "g1"}, {"user_id", user}};
    }
    root_.notifier(bl::dmsProvider)._remove("g1");
    models::DmChannelStruct g;
    g.channelId = "g1";
    g.type = models::ChannelType::groupChat;
    g.name = "Weekend Hikers";
    g.ownerId = "42";
    g.avatarMembers = {"42", "7"};
    g.inviteMode = models::inviteModeFromValue(inviteMode);
    g.applyCount = pending;
    root_.notifier(bl::dmsProvider).add(g);
    fx_->clearLog();
  }
  Q_INVOKABLE QVariantMap storedGroup() {
    const auto dm = root_.read(bl::dmProvider("g1"));
    if (!dm) return {};
    return {{"name", QString::fromStdString(dm->name.value_or(std::string()))},
            {"inviteMode", models::inviteModeValue(dm->inviteMode)},
            {"applyCount", qlonglong(dm->applyCount)}};
  }
  // The application went away on the service, as when another admin answered it first.
  Q_INVOKABLE void dropApplication(const QString& userId) {
    fx_->state.tables["group_applies"].erase("g1/" + userId.toStdString());
  }
  Q_INVOKABLE bool isGroupMember(const QString& userId) {
    for (const auto& id : fx_->state.dms["g1"]["member_ids"])
      if (id == userId.toStdString()) return true;
    return false;
  }
  // The common settings offer an update (or none) from the next fetch on, which starts now.
  Q_INVOKABLE void offerUpdate(bool offered) {
    Json info = Json::object();
    if (offered)
      info["upgrade"] = Json{{"is_upgrade", true}, {"version", "9.9.9"}, {"is_enforce", false}, {"content", ""}};
    fx_->answer("CommonApi.getCommonSettingsInfo", fake::Answer::ok(info));
    root_.invalidate(bl::commonSettingProvider);
  }
  Q_INVOKABLE QVariantList requests(const QString& path) const {
    QVariantList out;
    for (const auto& e : fx_->log()) {
      if (e.request.path != path) continue;
      out.append(QVariantMap{{"method", e.request.method},
                             {"path", e.request.path},
                             {"body", QJsonDocument::fromJson(e.request.body).toVariant()}});
    }
    return out;
  }
  // The signed-in record's sign-in ways, and the password the service checks.
  Q_INVOKABLE void setAccount(const QString& email, bool verified, const QString& phone, const QString& password) {
    api::LoggedInUser::Changes c;
    c.email = email.toStdString();
    c.emailVerified = verified;
    c.phone = phone.toStdString();
    utils::AccountUtils::updateUser(c);
    fx_->state.accounts["42"].password = password.toStdString();
  }
  // The last code the service sent for the business type to the address or number.
  Q_INVOKABLE QString code(const QString& bType, const QString& content) const {
    const auto it = fx_->state.codes.find(fake::FakeState::codeKey(bType.toStdString(), content.toStdString()));
    return it == fx_->state.codes.end() ? QString() : QString::fromStdString(it->second);
  }
  Q_INVOKABLE QString nickname() const {
    const auto it = fx_->state.users.find("42");
    return it == fx_->state.users.end() ? QString() : QString::fromStdString(it->second.value("nickname", ""));
  }
  // The feedback's issue types, with the ban appeal (5) or without; the list kept from an earlier fetch goes.
  Q_INVOKABLE void listFeedbackReasons(bool withAppeal) {
    Json list = Json::array({Json{{"id", 1}, {"text", "Account problem"}}, Json{{"id", 2}, {"text", "Suggestion"}}});
    if (withAppeal) list.push_back(Json{{"id", 5}, {"text", "Ban appeal"}});
    fx_->answer("ReportApi.feedbackReasonList", fake::Answer::ok(list));
    root_.invalidate(bl::feedbackReasonProvider);
  }
  // The store: `count` seeded apps (those with "user.info" among them), then "Dice", which asks for a text and
  // a voice right and, outside the groups, to manage bots; c1 has added the first `added` of them.
  Q_INVOKABLE void seedStore(int count, int added) {
    auto& s = fx_->state;
    s.tables["appStore"].clear();
    s.tables["addedApps"].clear();
    s.tables["userApps"].clear();
    fake::seedStoreApps(s, "7", count, "c1");
    s.tables["appStore"]["800000000000000001"] =
        Json{{"app_id", "800000000000000001"}, {"name", "Dice"}, {"bot_id", "810000000000000001"}, {"bot_username", "dice"}, {"icon", ""},
             {"owner_id", "7"}, {"status", 0}, {"created_at", 1700000000}, {"market", true},
             {"permissions", std::to_string((uint64_t{1} << 11) | (uint64_t{1} << 20) | (uint64_t{1} << 8))},
             {"privacy_policy", "javascript:alert(1)"}, {"terms_of_service", "https://example.com/terms"}};
    s.users["810000000000000001"] = Json{{"user_id", "810000000000000001"}, {"nickname", "Dice"}, {"username", "dice"},
                                         {"bot", 1}};
    Json list = Json::array();
    int n = 0;
    for (const auto& [id, app] : s.tables["appStore"])
      if (n++ < added) list.push_back(Json{{"appid", id}, {"user_id", "42"}, {"community_id", "c1"},
                           {"created_at", "2026-12-01T10:00:00Z"}, {"app_type", "bot"}});
    s.tables["addedApps"]["c1"] = list;
    fx_->clearLog();
  }
  // c1's stickers: `ungrouped` of no group, then one group "g<i>" per count; the page loads them anew.
  Q_INVOKABLE void seedStickers(int ungrouped, const QVariantList& groups) {
    const auto stickers = [](const std::string& prefix, int n) {
      Json list = Json::array();
      for (int i = 0; i < n; ++i)
        list.push_back(Json{{"sticker_id", prefix + std::to_string(i)}, {"name", prefix + std::to_string(i)},
                            {"image", ""}, {"user_id", "42"}, {"position", n - i}});
      return list;
    };
    Json all = Json::array({Json{{"group_id", "0"}, {"stickers", stickers("u", ungrouped)}}});
    for (int g = 0; g < groups.size(); ++g)
      all.push_back(Json{{"group_id", std::to_string(700 + g)}, {"community_id", "c1"}, {"name", "g" + std::to_string(g)},
                         {"position", g + 1}, {"stickers", stickers("g" + std::to_string(g) + "s", groups[g].toInt())}});
    fx_->state.tables["communityStickers"]["c1"] = Json{{"groups", all}};
    root_.invalidate(bl::communityStickersProvider("c1"));
    fx_->clearLog();
  }
  Q_INVOKABLE int requestCount(const QString& method, const QString& path) const {
    int n = 0;
    for (const auto& e : fx_->log()) n += e.request.method == method && e.request.path == path;
    return n;
  }
  // The named query value of the newest request to `path`.
  Q_INVOKABLE QString lastQuery(const QString& path, const QString& key) const {
    QString out;
    for (const auto& e : fx_->log())
      if (e.request.path == path) out = e.request.queryValue(key);
    return out;
  }
  // c1's roles (everyone, "Helpers", the administrator role "Admins") and channel 9001 "staff" with its
  // overwrites: none for
  // everyone, one for Helpers and one for member 7 that allows the view and denies 8192.
  Q_INVOKABLE void seedChannelPermissions() {
    auto& roles = root_.notifier(bl::rolesProvider);
    const auto role = [](const char* id, const char* name, int64_t position, uint64_t permissions,
                         models::CommunityRoleType type = models::CommunityRoleType::normal) {
      auto r = std::make_shared<models::RoleStruct>();
      r->communityId = "c1";
      r->roleId = id;
      r->name = name;
      r->position = position;
      r->permissions = permissions;
      r->type = type;
      r->color = Color{0xFF3BA55Cu};
      return r;
    };
    for (const char* id : {"c1", "r1", "r9"}) roles.deleteRole(id);
    roles.addRole(role("c1", "everyone", 0, 3072, models::CommunityRoleType::everyone));
    roles.addRole(role("r1", "Helpers", 1, 0));
    roles.addRole(role("r9", "Admins", 2, 8));
    fx_->state.users["7"] = Json{{"user_id", "7"}, {"nickname", "Mira"}, {"username", "mira"}};
    fx_->state.members[fake::FakeState::memberKey("c1", "7")] = Json{{"user_id", "7"}, {"community_id", "c1"}, {"roles", Json::array()}};
    fx_->state.members[fake::FakeState::memberKey("c1", "42")] = Json{{"user_id", "42"}, {"community_id", "c1"}, {"roles", Json::array()}};
    Json staff{{"channel_id", "9001"}, {"community_id", "c1"}, {"name", "staff"}, {"type", 0}, {"parent_id", "cat-1"}};
    fx_->state.channels["9001"] = staff;
    QCoro::waitFor(root_.notifier(bl::channelsProvider).updateChannels({models::ChannelStruct::fromJson(staff)}));
    // An earlier test may have made it private.
    root_.notifier(bl::overwritesProvider("9001")).deleteOverwrite("c1");
    root_.notifier(bl::overwritesProvider("9001"))
        .updateOverwrites(models::ChannelOverwrites{{"r1", models::ChannelOverwrite{0, 0, false, "r1", "9001"}},
                                                    {"7", models::ChannelOverwrite{1024, 8192, true, "7", "9001"}}});
    fx_->clearLog();
  }
  // {allow, deny} of the stored overwrite, empty without one.
  Q_INVOKABLE QVariantMap overwrite(const QString& channelId, const QString& id) {
    const auto* o = root_.read(bl::overwritesProvider(channelId.toStdString())).find(id.toStdString());
    if (!o) return {};
    return {{"allow", QString::number(o->allow)}, {"deny", QString::number(o->deny)}};
  }
  // Channels of c1: {id: "parent/position"}.
  Q_INVOKABLE QVariantMap placesOfChannels() {
    QVariantMap out;
    for (const auto& [id, ch] : root_.read(bl::channelsProvider))
      if (ch && ch->communityId == "c1")
        out[QString::fromStdString(id)] = QString::fromStdString(ch->parentId) + "/" + QString::number(ch->position);
    return out;
  }
  // The roles of c1 (Mods 3, Helpers 2, a bot role 1) with members 7 (Mods) and 8, 9 (Helpers), on the service and
  // in the roles state.
  Q_INVOKABLE void putRoles() {
    // The channel permission tests' roles would stand among these.
    for (const char* id : {"r1", "r9"}) root_.notifier(bl::rolesProvider).deleteRole(id);
    auto& s = fx_->state;
    auto role = [](const char* id, const char* name, int64_t color, int position, int type) {
      return Json{{"community_id", "c1"}, {"role_id", id},       {"name", name},         {"color", color},
                  {"permissions", "1024"}, {"position", position}, {"type", type}, {"mentionable", false},
                  {"visible", true}};
    };
    s.roles["c1"] = role("c1", "everyone", 0, 0, 1);
    s.roles["mods"] = role("mods", "Mods", 0x3BA55C, 3, 0);
    s.roles["helpers"] = role("helpers", "Helpers", 0xE67E22, 2, 0);
    s.roles["bots"] = role("bots", "Bots", 0x5B88F9, 1, 4);
    for (const auto& [id, name, roleId] : {std::tuple{"7", "Seven", "mods"}, std::tuple{"8", "Eight", "helpers"},
                                           std::tuple{"9", "Nine", "helpers"}, std::tuple{"42", "Me", ""}}) {
      if (std::string(id) != "42") s.users[id] = Json{{"user_id", id}, {"nickname", name}, {"username", name}};
      Json roles = Json::array();
      if (*roleId) roles.push_back(roleId);
      s.members[fake::FakeState::memberKey("c1", id)] = Json{{"user_id", id}, {"community_id", "c1"}, {"roles", roles}};
    }
    keep_.push_back(root_.listen(bl::rolesProvider, [](const auto*, const auto&) {}));
    for (const char* id : {"c1", "mods", "helpers", "bots"})
      root_.notifier(bl::rolesProvider).addRole(models::RoleStruct::fromJson(s.roles[id]));
    // Counts asked anew: a test may have had them refused.
    root_.invalidate(bl::communityRolesSettingsProvider("c1"));
    fx_->clearLog();
  }
  // Another category of c1, empty, at `position` among the top level.
  Q_INVOKABLE void addCategory(const QString& id, const QString& name, int position) {
    Json channel{{"channel_id", id.toStdString()}, {"community_id", "c1"}, {"name", name.toStdString()},
                 {"type", 127},                    {"parent_id", "0"},     {"position", position}};
    fx_->state.channels[id.toStdString()] = channel;
    QCoro::waitFor(root_.notifier(bl::channelsProvider).updateChannels({models::ChannelStruct::fromJson(channel)}));
  }
  Q_INVOKABLE void removeChannel(const QString& id) {
    fx_->state.channels.erase(id.toStdString());
    QCoro::waitFor(root_.notifier(bl::channelsProvider).delete_(id.toStdString()));
  }
  // A change of the role's permissions as the service would push it.
  Q_INVOKABLE void pushRolePermissions(const QString& roleId, const QString& permissions) {
    root_.notifier(bl::rolesProvider)
        .updateRole(roleId.toStdString(), std::nullopt, false, std::nullopt, permissions.toULongLong());
  }
  Q_INVOKABLE QString rolePosition(const QString& roleId) {
    const auto role = bl::RolesSelector::role(root_.read(bl::rolesProvider), roleId.toStdString());
    return role ? QString::number(role->position) : QString();
  }
  // An invitation code of c1's general channel; `maxUses` 0 for no limit, `maxAge` 0 for no end.
  Q_INVOKABLE void addInvite(const QString& code, int maxUses, int uses, int maxAge) {
    fx_->state.tables["invites"][code.toStdString()] =
        Json{{"code", code.toStdString()}, {"inviter", "42"}, {"community_id", "c1"}, {"channel_id", "text-1"},
             {"max_uses", maxUses}, {"uses", uses}, {"max_age", maxAge}, {"expired_at", maxAge ? 1800000000 : 0}};
  }
  // The codes the service holds for the channel.
  Q_INVOKABLE QStringList inviteCodes(const QString& channelId) const {
    QStringList out;
    for (const auto& [code, invite] : fx_->state.tables["invites"])
      if (invite.value("channel_id", "") == channelId.toStdString()) out << QString::fromStdString(code);
    return out;
  }
  // A code of the group chat "g1" (no community).
  Q_INVOKABLE void addGroupInvite(const QString& code) {
    fx_->state.tables["invites"][code.toStdString()] =
        Json{{"code", code.toStdString()}, {"inviter", "42"}, {"community_id", ""}, {"channel_id", "g1"}, {"max_uses", 0}, {"uses", 0},
             {"max_age", 0}, {"expired_at", 0}};
  }
  // c1's claim-role questions (after putRoles): a single and a multiple choice, and one of a kind not shown.
  Q_INVOKABLE void seedClaimQuestions() {
    auto answer = [](const char* content, const char* type, int sort, const char* role) {
      return Json{{"content", content}, {"type", type}, {"sort", sort},
                  {"ext", Json{{"role_ids", Json::array({role})}}.dump()}};
    };
    auto question = [](const char* id, const char* title, const char* type, int sort, int max, Json answers) {
      return Json{{"id", id}, {"title", title}, {"type", type}, {"sort", sort}, {"max_selectable", max},
                  {"answers", std::move(answers)}, {"community_id", "c1"}};
    };
    fx_->state.tables["formItems"]["c1"] = Json::array(
        {question("q1", "What brings you here?", "radio", 0, 0,
                  Json::array({answer("I help others", "radio", 0, "helpers"), answer("I keep order", "radio", 1, "mods")})),
         question("q2", "Which corners do you like?", "checkbox", 1, 0,
                  Json::array({answer("Art", "checkbox", 0, "helpers"), answer("Music", "checkbox", 1, "helpers"),
                               answer("Games", "checkbox", 2, "mods")})),
         question("q3", "A poll from a newer client", "unknown", 2, 0, Json::array())});
  }
  // "Demo Studio" (c2, owned by 7) offers c1's claim-role questions to user 42, who joined after they were switched on.
  Q_INVOKABLE void offerClaimRoles() {
    seedClaimQuestions();
    fx_->state.tables["formItems"]["c2"] = fx_->state.tables["formItems"]["c1"];
    models::CommunityStruct c = *root_.read(bl::communitiesProvider).find("c2");
    c.claimRole = QDateTime::currentDateTimeUtc().addDays(-1);
    c.joinedAt = QDateTime::currentDateTimeUtc();
    QCoro::waitFor(root_.notifier(bl::communitiesProvider).add(std::move(c)));
    // Not claimed yet, whatever an earlier test submitted.
    root_.notifier(bl::userCommunityPrefsProvider("c2")).updateCommunityPrefs([](const bl::UserCommunityPrefsState& p) {
      auto next = p;
      next.claimedRole = std::nullopt;
      return next;
    });
  }
  // The layout the routes choose by, as KORVELLA_LAYOUT sets it ("phone", "mobile-browser"; empty: the desktop).
  Q_INVOKABLE void useLayout(const QString& value) { router::setPlatform(shell::RootShell::layoutPlatform(value)); }
  // Answers as the service gives them again, without the rest of reset().
  Q_INVOKABLE void clearRefusals() { fx_->clearScriptedAnswers(); }
  // The link settings of `channelId` as a phone's browser opens them; the desktop's forms again from reset().
  Q_INVOKABLE void openPhoneLinkSettings(const QString& channelId) {
    bl::DizuzuravEdarozizX::setUserAgentForTesting(QStringLiteral("Mozilla/5.0 (Linux; Android 14) Mobile"));
    [](std::string id) -> QCoro::Task<> {
      auto shown = chat::openInviteLinkSettings(std::move(id));
      co_await std::move(shown);
    }(channelId.toStdString());
  }
  // The next answer of `operation` closes the connection without a word.
  Q_INVOKABLE void dropNext(const QString& operation) {
    fake::Answer a;
    a.dropConnection = true;
    fx_->answer(operation.toStdString().c_str(), a);
  }
  // One field of a store app, e.g. the rights it asks for.
  Q_INVOKABLE void setAppField(const QString& appId, const QString& key, const QString& value) {
    fx_->state.tables["appStore"][appId.toStdString()][key.toStdString()] = value.toStdString();
  }
  Q_INVOKABLE QString screenshot(const QString& name) const {
    return korvella::testing::screenshotPath(name + QStringLiteral(".png"));
  }

 private:
  // The signed-in user's record, as the profile pages read it from the store.
  void storeUser42() {
    fx_->state.users["42"] = Json{{"user_id", "42"}, {"nickname", "Me"}, {"username", "me42"}};
    root_.notifier(bl::userProvider("42")).insertUser(models::UserStruct::fromJson(fx_->state.users["42"]));
  }
  void addCommunity(const Json& json) {
    models::CommunityStruct c;
    c.communityId = json["community_id"].get<std::string>();
    c.name = json["name"].get<std::string>();
    c.ownerId = json["owner_id"].get<std::string>();
    QCoro::waitFor(root_.notifier(bl::communitiesProvider).add(std::move(c)));
  }

  QTemporaryDir folder_;
  QTemporaryDir keys_;
  provider::Container root_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  std::shared_ptr<ScriptedPermissions> permissions_ = std::make_shared<ScriptedPermissions>();
  std::vector<provider::Subscription> keep_;
  shell::RootShell* shell_ = nullptr;
};

void setUpSettingsDialogQml() {
  auto* control = new SettingsDialogTest(QCoreApplication::instance());
  qmlRegisterSingletonInstance("Korvella.SettingsDialogTest", 1, 0, "TestShell", control->shell());
  qmlRegisterSingletonInstance("Korvella.SettingsDialogTest", 1, 0, "SettingsDialogTest", control);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpSettingsDialogQml)

#include "settings_dialog_qml_setup.moc"
