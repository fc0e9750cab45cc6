// The notification pages' QML tests: the loopback service answering as user 42 with a settings document,
// 42's real database, one community seeded into the real store, the app's routes on the root router,
// recorded toasts and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "boxes/src/boxes.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/providers/preferences/tests/prefs_test_support.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "business_layer/src/providers/preferences/user_community_prefs.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/models/system_time.h"
#include "provider/src/qml_bridge.h"
#include "router/src/router.h"
#include "boxes/src/secure_store.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_CommunityPreferencesPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;
using fake::Json;
using models::ChannelType;

class NotificationTest : public QObject {
  Q_OBJECT
  Q_PROPERTY(QStringList toasts READ toasts NOTIFY changed)
 public:
  NotificationTest() {
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    utils::setRootRouter(router_.get());
    router_->go(QStringLiteral("/friend"));
    fx_ = std::make_unique<api::testing::ApiFixture>();
    fake::installChatAnswers(fx_->opsOf(fake::Host::main), fx_->state);
    fx_->state.tokens["token-42"] = "42";
    bl::testing::openDatabaseOf42(folder_.path());
    auto& boxSettings = boxes::boxesSettings();
    boxSettings = boxes::BoxesSettings{};
    boxSettings.documentsFolder = folder_.path();
    boxSettings.secureStore = std::make_shared<secure_store::FileSecureStore>(keys_.path());
    korvella::testing::await(boxes::openDatabase("42"));
    bl::testing::signInAs42();
    fx_->main()->setHeader("authorization", "token-42");
    provider::Container::setRoot(&root_);
    bl::toastFunc() = [this](const std::optional<QString>& t) {
      toasts_ << t.value_or(QString());
      emit changed();
    };
    bl::successToastFunc() = [this](const QString& t) {
      toasts_ << t;
      emit changed();
    };
  }

  QStringList toasts() const { return toasts_; }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  Q_INVOKABLE QString location() const { return router_->currentLocation(); }
  Q_INVOKABLE void clear() {
    toasts_.clear();
    fx_->clearLog();
    fx_->clearScriptedAnswers();
    emit changed();
  }

  // Community 700 "Korvella Demo": a category muted for good, a text channel of its own level, a voice
  // channel with a level (never an override) and a plain channel. Stored community values: level 1,
  // "@everyone" not suppressed.
  Q_INVOKABLE void seed() {
    fx_->state.tables["userSettings"]["42"] = Json::parse(R"({"communities": {"700": {"community_notification": 1,
        "suppress_everyone": false, "suppress_all_mentions": true, "channel_override": {
        "702": {"mute": {"duration": -1}}, "703": {"notification": 2}, "704": {"notification": 0}}}}})");
    prefsWatch_ = root_.listen(bl::userPrefsProvider, [](const auto*, const auto&) {});
    korvella::testing::run([this] { return bl::testing::loadedPrefs(&root_); });
    // The community's preferences stay held between pages, as the home screen holds them.
    communityPrefsWatch_ = root_.listen(bl::userCommunityPrefsProvider("700"), [](const auto*, const auto&) {});
    auto com = bl::testing::community("700", "42");
    com.name = "Korvella Demo";
    auto at = [](std::string id, std::string name, ChannelType type, std::string parent, int64_t position) {
      auto c = std::const_pointer_cast<models::ChannelStruct>(bl::testing::channel("700", std::move(id), type, {}));
      c->name = std::move(name);
      c->parentId = std::move(parent);
      c->position = position;
      return models::ChannelPtr(c);
    };
    com.channels = std::vector<models::ChannelPtr>{
        at("701", "general", ChannelType::text, "0", 0),
        at("702", "Archive", ChannelType::category, "0", 1),
        at("703", "announcements-chat", ChannelType::text, "702", 1),
        at("704", "Lounge", ChannelType::voice, "702", 2),
    };
    fx_->state.communities["700"] = Json{{"community_id", "700"}, {"name", "Korvella Demo"}, {"owner_id", "42"}};
    korvella::testing::run([&] { return root_.notifier(bl::communitiesProvider).add(com); });
  }
  // Two channels of another community sent into "announcements-chat"; the service knows the channels.
  Q_INVOKABLE void seedSubscriptions() {
    auto& subs = fx_->state.tables["subscriptions"];
    subs.clear();
    for (const auto& [id, name] : {std::pair{"901", "studio-news"}, std::pair{"902", "release-notes"}})
      subs[std::string(id) + "/703"] = Json{{"id", std::string("s") + id}, {"source_channel_id", id},
                                            {"source_channel_name", name}, {"target_channel_id", "703"},
                                            {"target_channel_name", "announcements-chat"},
                                            {"source_community_name", "Demo Studio"}, {"source_community_icon", ""}};
    for (const char* id : {"701", "703"})
      fx_->state.channels[id] = Json{{"channel_id", id}, {"community_id", "700"}, {"name", id}};
  }
  Q_INVOKABLE int subscriptionCount() const { return int(fx_->state.tables["subscriptions"].size()); }
  // "METHOD path" of the subscription calls since the last clear.
  Q_INVOKABLE QStringList subscriptionCalls() const {
    QStringList out;
    for (const auto& l : fx_->log())
      if (l.request.path.contains(QLatin1String("subscriptions"))) out << l.request.method + " " + l.request.path;
    return out;
  }
  Q_INVOKABLE void refuse(const QString& operation, const QString& message) {
    fx_->answer(operation.toUtf8().constData(), fake::Answer::fail(1001, message));
  }
  Q_INVOKABLE void refuseSettings(const QString& message) {
    fx_->answer("UserApi.updateUserPref", fake::Answer::fail(1001, message));
  }
  // The bodies of the settings changes, as JSON text.
  Q_INVOKABLE QStringList patches() const {
    QStringList out;
    for (const auto& l : fx_->log())
      if (l.request.method == QLatin1String("PATCH") && l.request.path == QLatin1String("/v1/users/settings"))
        out << QString::fromStdString(l.request.json().dump());
    return out;
  }
  // A community mute stored that ends in `seconds`.
  Q_INVOKABLE void storeCommunityMute(int seconds) {
    root_.notifier(bl::userCommunityPrefsProvider("700")).updateCommunityPrefs([seconds](auto s) {
      s.communityMute = models::MutePrefs{Duration(std::chrono::seconds(3600)),
                                          models::SystemTime::instance().now().addSecs(seconds)};
      return s;
    });
  }
  Q_INVOKABLE void clearCommunityMute() {
    root_.notifier(bl::userCommunityPrefsProvider("700")).updateCommunityPrefs([](auto s) {
      s.communityMute = {};
      return s;
    });
  }
  Q_INVOKABLE bool storedCommunityMuted() const {
    return root_.read(bl::userCommunityPrefsProvider("700")).communityMute.isMuted();
  }
  Q_INVOKABLE int storedChannelLevel(const QString& id) const {
    const auto p = root_.read(bl::userChannelPrefsProvider(id.toStdString()));
    return p.notification ? models::notificationSettingTypeValue(*p.notification) : -1;
  }

 signals:
  void changed();

 private:
  std::unique_ptr<router::Router> router_;
  QTemporaryDir folder_, keys_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  mutable provider::Container root_;
  provider::Subscription prefsWatch_, communityPrefsWatch_;
  QStringList toasts_;
};

void setUp() {
  provider::ProviderBridge::registerQmlTypes();
  qmlRegisterSingletonType<NotificationTest>("Korvella.NotificationTest", 1, 0, "NotificationTest",
                                             [](QQmlEngine*, QJSEngine*) -> QObject* {
                                               static auto* instance = new NotificationTest;
                                               QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
                                               return instance;
                                             });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "community_preferences_qml_setup.moc"
