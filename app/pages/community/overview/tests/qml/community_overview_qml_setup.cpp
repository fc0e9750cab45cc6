// The overview and banner pages' QML tests: the loopback service answering as user 42, 42's real database,
// one verified community owned by 42 seeded into the real store, the app's routes on the root router,
// recorded toasts and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/providers/preferences/tests/prefs_test_support.h"
#include "business_layer/src/utils/api_future.h"
#include "provider/src/qml_bridge.h"
#include "router/src/router.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_CommunityOverviewPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;
using fake::Json;
using models::ChannelType;

class OverviewTest : public QObject {
  Q_OBJECT
  Q_PROPERTY(QStringList toasts READ toasts NOTIFY changed)
  Q_PROPERTY(double storedFlagsNow READ storedFlags NOTIFY changed)
 public:
  OverviewTest() {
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
  Q_INVOKABLE void go(const QString& location) { router_->go(location); }
  Q_INVOKABLE void clear() {
    toasts_.clear();
    fx_->clearLog();
    fx_->clearScriptedAnswers();
    emit changed();
  }

  // Community 700 "Korvella Demo" with the given flags and owner: a text channel, a category, a text channel
  // under it and a voice channel; "general" is the welcome channel.
  Q_INVOKABLE void seed(int flags, const QString& owner) {
    auto com = bl::testing::community("700", owner.toStdString(), flags);
    com.name = "Korvella Demo";
    com.description = "A place to try things.";
    com.welcomeChannel = "701";
    auto at = [](std::string id, std::string name, ChannelType type, std::string parent) {
      auto c = std::const_pointer_cast<models::ChannelStruct>(bl::testing::channel("700", std::move(id), type, {}));
      c->name = std::move(name);
      c->parentId = std::move(parent);
      return models::ChannelPtr(c);
    };
    com.channels = std::vector<models::ChannelPtr>{
        at("701", "general", ChannelType::text, "0"),
        at("702", "Archive", ChannelType::category, "0"),
        at("703", "announcements-chat", ChannelType::text, "702"),
        at("704", "Lounge", ChannelType::voice, "702"),
    };
    fx_->state.communities["700"] =
        Json{{"community_id", "700"}, {"name", "Korvella Demo"}, {"owner_id", owner.toStdString()}, {"flags", flags}};
    korvella::testing::run([&] { return root_.notifier(bl::communitiesProvider).add(com); });
    watch_ = root_.listen(bl::communityProvider(bl::CommunityKey{"700"}), [this](const auto*, const auto&) { emit changed(); });
  }
  // A name changed elsewhere, as an update from the service brings it.
  Q_INVOKABLE void renameFromService(const QString& name) {
    root_.notifier(bl::communityProvider(bl::CommunityKey{"700"})).updateCommunity([name](const auto& c) {
      auto next = c;
      next.name = name.toStdString();
      return next;
    });
  }
  Q_INVOKABLE void refuse(int code, const QString& message) {
    fx_->answer("CommunityApi.updateCommunity", fake::Answer::fail(code, message));
  }
  // The bodies of the community updates, as JSON text.
  Q_INVOKABLE QStringList patches() const {
    QStringList out;
    for (const auto& l : fx_->log())
      if (l.request.method == QLatin1String("PATCH") && l.request.path == QLatin1String("/v1/communities/700"))
        out << QString::fromStdString(l.request.json().dump());
    return out;
  }
  Q_INVOKABLE QString clipboard() const { return QGuiApplication::clipboard()->text(); }
  Q_INVOKABLE double storedFlags() const {
    const auto& c = root_.read(bl::communityProvider(bl::CommunityKey{"700"}));
    return c ? double(c->flags.value_or(0)) : -1;
  }

 signals:
  void changed();

 private:
  std::unique_ptr<router::Router> router_;
  QTemporaryDir folder_, keys_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  mutable provider::Container root_;
  provider::Subscription watch_;
  QStringList toasts_;
};

void setUp() {
  provider::ProviderBridge::registerQmlTypes();
  qmlRegisterSingletonType<OverviewTest>("Korvella.OverviewTest", 1, 0, "OverviewTest",
                                         [](QQmlEngine*, QJSEngine*) -> QObject* {
                                           static auto* instance = new OverviewTest;
                                           QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
                                           return instance;
                                         });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "community_overview_qml_setup.moc"
