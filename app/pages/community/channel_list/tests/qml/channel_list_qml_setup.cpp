// The channel picker's and viewable-channels dialog's QML tests: the loopback service answering as user 42, 42's
// real boxes and database, one community seeded into the real store, the real router with the app's routes,
// recorded picks and toasts, and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/pages/community/channel_list/src/community_channel_pages.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "provider/src/qml_bridge.h"
#include "router/src/router.h"
#include "router/src/router_host.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_Community_ChannelListPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)

namespace {

using namespace korvella;
using fake::Json;
using models::ChannelType;

class ChannelListTest : public QObject {
  Q_OBJECT
  Q_PROPERTY(QStringList picks READ picks NOTIFY changed)
  Q_PROPERTY(QStringList toasts READ toasts NOTIFY changed)
  Q_PROPERTY(QObject* routerHost READ routerHost CONSTANT)
 public:
  ChannelListTest() {
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    host_ = std::make_unique<router::RouterHost>(*router_);
    for (auto it = routes::builtScreens().cbegin(); it != routes::builtScreens().cend(); ++it)
      host_->registerScreen(it.key(), it.value());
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
  }

  QObject* routerHost() { return host_.get(); }
  QStringList picks() const { return picks_; }
  QStringList toasts() const { return toasts_; }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  Q_INVOKABLE QString location() const { return router_->currentLocation(); }
  Q_INVOKABLE void clear() {
    picks_.clear();
    toasts_.clear();
    fx_->clearLog();
    emit changed();
  }

  // Community 500, never saved a visitor list: two categories, a hidden staff room, voice, circle and notes.
  Q_INVOKABLE void seed() {
    const uint64_t view = bl::PermissionX::value(bl::Permission::viewChannels);
    auto com = bl::testing::community("500", "42");
    com.name = "Trail Crew";
    auto at = [](std::string id, std::string name, ChannelType type, std::string parent, int64_t position,
                 models::ChannelOverwrites overwrites = {}) {
      auto c = std::const_pointer_cast<models::ChannelStruct>(
          bl::testing::channel("500", std::move(id), type, std::move(overwrites)));
      c->name = std::move(name);
      c->parentId = std::move(parent);
      c->position = position;
      return models::ChannelPtr(c);
    };
    com.channels = std::vector<models::ChannelPtr>{
        at("t-welcome", "welcome", ChannelType::text, "0", 0),
        at("cat-a", "Trips", ChannelType::category, "0", 1),
        at("t-plans", "Trip plans", ChannelType::text, "cat-a", 1),
        at("f-gear", "Gear reviews", ChannelType::forum, "cat-a", 2),
        at("v-camp", "Campfire", ChannelType::voice, "cat-a", 3),
        at("t-staff", "Staff room", ChannelType::text, "cat-a", 4, {{"500", bl::testing::overwrite("t-staff", "500", 0, view)}}),
        at("cat-b", "Around town", ChannelType::category, "0", 2),
        at("t-meet", "Meetups", ChannelType::text, "cat-b", 1),
        at("t-photos", "Photos from the trail", ChannelType::text, "cat-b", 2),
        at("c-stories", "Stories", ChannelType::circle, "0", 3),
    };
    fx_->state.communities["500"] = Json{{"community_id", "500"}, {"name", "Trail Crew"}, {"owner_id", "42"}};
    korvella::testing::run([&] { return root_.notifier(bl::communitiesProvider).add(com); });
  }
  Q_INVOKABLE void openPicker(const QString& title) {
    community_pages::openChannelList("500", title, [this](const models::ChannelStruct& c) {
      picks_ << QString::fromStdString(c.channelId);
      emit changed();
    });
  }
  Q_INVOKABLE void showViewable() { community_pages::showViewableChannelsDialog("500"); }
  Q_INVOKABLE void refuseSaving() {
    fx_->answer("CommunityApi.updateGuestVisibleChannels",
                [](const fake::Request&) { return fake::Answer::fail(1001, "No right to change this"); });
  }
  // The bodies of the visitor-list saves, as JSON text.
  Q_INVOKABLE QStringList patches() const {
    QStringList out;
    for (const auto& l : fx_->log())
      if (l.request.method == QLatin1String("PATCH") && l.request.path == QLatin1String("/v1/communities/500"))
        out << QString::fromStdString(l.request.json().dump());
    return out;
  }
  Q_INVOKABLE QStringList storedGuestList() const {
    QStringList out;
    const auto c = root_.read(bl::communityProvider(bl::CommunityKey{"500"}));
    if (c && c->guestVisibleChannels)
      for (const auto& id : *c->guestVisibleChannels) out << QString::fromStdString(id);
    return out;
  }

 signals:
  void changed();

 private:
  std::unique_ptr<router::Router> router_;
  std::unique_ptr<router::RouterHost> host_;
  QTemporaryDir folder_, keys_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  mutable provider::Container root_;
  QStringList picks_, toasts_;
};

void setUp() {
  provider::ProviderBridge::registerQmlTypes();
  qmlRegisterSingletonType<ChannelListTest>("Korvella.ChannelListTest", 1, 0, "ChannelListTest",
                                            [](QQmlEngine*, QJSEngine*) -> QObject* {
                                              static auto* instance = new ChannelListTest;
                                              QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
                                              return instance;
                                            });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "channel_list_qml_setup.moc"
