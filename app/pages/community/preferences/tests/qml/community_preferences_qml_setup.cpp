// The notification pages' QML tests: the signed-in fixture with a settings document, one community seeded into
// the real store and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlExtensionPlugin>

#include <any>
#include <memory>

#include "app/pages/community/preferences/subscriptions.h"
#include "app/pages/community/tests/community_qml_fixture.h"
#include "app/routes/generated/app_routes.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/preferences/tests/prefs_test_support.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "business_layer/src/providers/preferences/user_community_prefs.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/models/system_time.h"
#include "router/src/page_kind.h"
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
  NotificationTest() : f_([this] { emit changed(); }, true) {}

  QStringList toasts() const { return f_.toasts; }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  Q_INVOKABLE QString location() const { return f_.router->currentLocation(); }
  Q_INVOKABLE void clear() {
    f_.clear();
    emit changed();
  }

  // Community 700 "Korvella Demo": a category muted for good, a text channel of its own level, a voice
  // channel with a level (never an override) and a plain channel. Stored community values: level 1,
  // "@everyone" not suppressed.
  Q_INVOKABLE void seed() {
    f_.fx->state.tables["userSettings"]["42"] = Json::parse(R"({"communities": {"700": {"community_notification": 1,
        "suppress_everyone": false, "suppress_all_mentions": true, "channel_override": {
        "702": {"mute": {"duration": -1}}, "703": {"notification": 2}, "704": {"notification": 0}}}}})");
    prefsWatch_ = f_.root.listen(bl::userPrefsProvider, [](const auto*, const auto&) {});
    korvella::testing::run([this] { return bl::testing::loadedPrefs(&f_.root); });
    // The community's preferences stay held between pages, as the home screen holds them.
    communityPrefsWatch_ = f_.root.listen(bl::userCommunityPrefsProvider("700"), [](const auto*, const auto&) {});
    auto com = bl::testing::community("700", "42");
    com.name = "Korvella Demo";
    auto at = [](std::string id, std::string name, ChannelType type, std::string parent, int64_t position) {
      return community_tests::namedChannel("700", std::move(id), std::move(name), type, std::move(parent), position);
    };
    com.channels = std::vector<models::ChannelPtr>{
        at("701", "general", ChannelType::text, "0", 0),
        at("702", "Archive", ChannelType::category, "0", 1),
        at("703", "announcements-chat", ChannelType::text, "702", 1),
        at("704", "Lounge", ChannelType::voice, "702", 2),
    };
    f_.fx->state.communities["700"] = Json{{"community_id", "700"}, {"name", "Korvella Demo"}, {"owner_id", "42"}};
    korvella::testing::run([&] { return f_.root.notifier(bl::communitiesProvider).add(com); });
  }
  // Two channels of another community sent into "announcements-chat"; the service knows the channels.
  Q_INVOKABLE void seedSubscriptions() {
    auto& subs = f_.fx->state.tables["subscriptions"];
    subs.clear();
    for (const auto& [id, name] : {std::pair{"901", "studio-news"}, std::pair{"902", "release-notes"}})
      subs[std::string(id) + "/703"] = Json{{"id", std::string("s") + id}, {"source_channel_id", id},
                                            {"source_channel_name", name}, {"target_channel_id", "703"},
                                            {"target_channel_name", "announcements-chat"},
                                            {"source_community_name", "Demo Studio"}, {"source_community_icon", ""}};
    for (const char* id : {"701", "703"})
      f_.fx->state.channels[id] = Json{{"channel_id", id}, {"community_id", "700"}, {"name", id}};
  }
  Q_INVOKABLE int subscriptionCount() const { return int(f_.fx->state.tables["subscriptions"].size()); }
  // "METHOD path" of the subscription calls since the last clear.
  Q_INVOKABLE QStringList subscriptionCalls() const {
    QStringList out;
    for (const auto& l : f_.fx->log())
      if (l.request.path.contains(QLatin1String("subscriptions"))) out << l.request.method + " " + l.request.path;
    return out;
  }
  // The title of the confirmation sheet on top of the router; "" when the top is something else.
  Q_INVOKABLE QString confirmationTitle() const {
    const auto& stack = f_.router->configuration();
    if (stack.empty()) return {};
    const auto* sheet = std::any_cast<routes::ConfirmationSheetRoute>(&stack.back().match.route);
    return sheet ? sheet->title.value_or(QString()) : QString();
  }
  // The sheet's "OK" as the sheet runs it: true when it finished (the sheet closes), false when it raised (the
  // sheet stays).
  Q_INVOKABLE bool confirm() {
    const auto ok = std::any_cast<routes::OkAction>(f_.router->configuration().back().match.state.extra);
    try {
      korvella::testing::run([ok] { return ok(); });
    } catch (const std::exception&) {
      return false;
    }
    f_.router->pop();
    return true;
  }
  Q_INVOKABLE void dismiss() { f_.router->pop(); }
  // The location the subscription picker opens at, on a phone's browser or the desktop; closed again.
  Q_INVOKABLE QString pickerLocation(bool phone) {
    router::setPlatform({true, phone});
    app::community_notification::showSubscribeDialog(QStringLiteral("701"));
    router::setPlatform({});
    const QString at = f_.router->currentLocation();
    f_.router->pop();
    return at;
  }
  // The top route closed with `value`, as a sheet's row closes it.
  Q_INVOKABLE void answer(const QVariant& value) { f_.router->pop(value); }
  Q_INVOKABLE void refuse(const QString& operation, const QString& message) {
    f_.fx->answer(operation.toUtf8().constData(), fake::Answer::fail(1001, message));
  }
  Q_INVOKABLE void refuseSettings(const QString& message) {
    f_.fx->answer("UserApi.updateUserPref", fake::Answer::fail(1001, message));
  }
  // The bodies of the settings changes, as JSON text.
  Q_INVOKABLE QStringList patches() const { return f_.patches(QStringLiteral("/v1/users/settings")); }
  // A community mute stored that ends in `seconds`.
  Q_INVOKABLE void storeCommunityMute(int seconds) {
    f_.root.notifier(bl::userCommunityPrefsProvider("700")).updateCommunityPrefs([seconds](auto s) {
      s.communityMute = models::MutePrefs{Duration(std::chrono::seconds(3600)),
                                          models::SystemTime::instance().now().addSecs(seconds)};
      return s;
    });
  }
  Q_INVOKABLE void clearCommunityMute() {
    f_.root.notifier(bl::userCommunityPrefsProvider("700")).updateCommunityPrefs([](auto s) {
      s.communityMute = {};
      return s;
    });
  }
  Q_INVOKABLE bool storedCommunityMuted() const {
    return f_.root.read(bl::userCommunityPrefsProvider("700")).communityMute.isMuted();
  }
  Q_INVOKABLE int storedChannelLevel(const QString& id) const {
    const auto p = f_.root.read(bl::userChannelPrefsProvider(id.toStdString()));
    return p.notification ? models::notificationSettingTypeValue(*p.notification) : -1;
  }

 signals:
  void changed();

 private:
  community_tests::SignedInAs42 f_;
  provider::Subscription prefsWatch_, communityPrefsWatch_;
};

void setUp() {
  community_tests::registerTestSingleton<NotificationTest>("Korvella.NotificationTest", "NotificationTest");
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "community_preferences_qml_setup.moc"
