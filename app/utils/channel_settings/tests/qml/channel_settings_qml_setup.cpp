// The channel settings sections on screen: user 42 owns community "c" (every right) and is a plain member of
// "o" (none); each holds a few channels and categories, read from the start-up holders into a provider root.
// The app's route table backs the root router, so a row's push lands on its route's location.
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "app/mixins/community_mixins.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "data_access_layer/src/database/preloader.h"
#include "provider/src/provider.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ChannelSettingsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_ComponentsPlugin)

namespace {

using namespace korvella;

provider::Container* testContainer() {
  static auto* container = new provider::Container;
  return container;
}

router::Router* testRouter() {
  static auto* router = new router::Router(routes::appRoutes());
  return router;
}

class ChannelSettingsTest : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString location() const { return testRouter()->currentLocation(); }
  Q_INVOKABLE int depth() const { return static_cast<int>(testRouter()->configuration().size()); }
  // Closes the top page as the link editor does after a save.
  Q_INVOKABLE bool popLinkUpdated(const QString& link) {
    return testRouter()->pop(QVariant::fromValue(mixins::PageBackDueToResourceUpdated<QString>{link}));
  }
  Q_INVOKABLE bool pop(const QVariant& result) { return testRouter()->pop(result); }
  // Link channels are not kept at start-up; the service's channel list brings them.
  Q_INVOKABLE void addLinkChannel(const QString& id, const QString& link) {
    auto c = std::make_shared<models::ChannelStruct>();
    c->communityId = "c";
    c->channelId = id.toStdString();
    c->type = models::ChannelType::link;
    c->name = "Docs";
    c->link = link.toStdString();
    [](QCoro::Task<> t) -> QCoro::Task<> { co_await std::move(t); }(
        testContainer()->notifier(bl::channelsProvider).updateChannels({c}));
  }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  Q_INVOKABLE bool exists(const QString& name) const { return QFile::exists(path(name)); }
};

models::CommunityStruct community(const char* id, const char* owner) {
  models::CommunityStruct c;
  c.communityId = id;
  c.name = id;
  c.ownerId = owner;
  return c;
}

void put(const char* community, const char* id, models::ChannelType type, const char* name, const char* parent = "0") {
  auto c = std::make_shared<models::ChannelStruct>();
  c->communityId = community;
  c->channelId = id;
  c->type = type;
  c->name = name;
  c->parentId = parent;
  if (std::string(id) == "cv") c->mediaProperties = models::MediaProperties{80, 25};
  if (std::string(id) == "ct") c->rateLimitPerUser = 45;  // between stops: shown on the nearest
  db::Preloader::channels.push_back(c);
}

void setUpChannelSettingsQml() {
  auto user = std::make_shared<api::LoggedInUser>();
  user->userId = "42";
  bl::loggedInUser().setValue(bl::LoggedInUserValue{user});
  db::Preloader::communities = {community("c", "42"), community("o", "1")};
  using T = models::ChannelType;
  put("c", "ck", T::category, "Projects");
  put("c", "ct", T::text, "general", "ck");
  put("c", "cv", T::voice, "Lounge", "ck");
  put("c", "ck2", T::category, "Archive");
  put("o", "ot", T::text, "chat");
  put("o", "ov", T::voice, "Talk");
  utils::setRootRouter(testRouter());
  testRouter()->go(QStringLiteral("/friend"));
  auto* container = testContainer();
  provider::Container::setRoot(container);
  static auto keep = container->listen(bl::communitiesProvider, [](const auto*, const auto&) {});
  qmlRegisterSingletonType<ChannelSettingsTest>(
      "Korvella.ChannelSettingsTest", 1, 0, "ChannelSettingsTest",
      [](QQmlEngine*, QJSEngine*) -> QObject* { return new ChannelSettingsTest; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpChannelSettingsQml)

#include "channel_settings_qml_setup.moc"
