// The channel settings sections on screen: user 42 owns community "c" (every right) and is a plain member of
// "o" (none); each holds a few channels and categories, read from the start-up holders into a provider root.
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/database/preloader.h"
#include "provider/src/provider.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ChannelSettingsPlugin)

namespace {

using namespace korvella;

class ChannelSettingsTest : public QObject {
  Q_OBJECT
 public:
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
  static auto* container = new provider::Container;
  provider::Container::setRoot(container);
  static auto keep = container->listen(bl::communitiesProvider, [](const auto*, const auto&) {});
  qmlRegisterSingletonType<ChannelSettingsTest>(
      "Korvella.ChannelSettingsTest", 1, 0, "ChannelSettingsTest",
      [](QQmlEngine*, QJSEngine*) -> QObject* { return new ChannelSettingsTest; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpChannelSettingsQml)

#include "channel_settings_qml_setup.moc"
