// The adding sheet on screen: the quick-command state of the bot tests (channel "ch1" of "c1" carrying 18
// commands, the community's "Weather Bot" and "Dice") with the application's routes in a root router, so the
// sheet opens in the real dialog host, laid out for a phone's browser.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/pages/robot/tests/robot_test_support.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"
#include "router/src/router_host.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_CommandManagementPlugin)

namespace {

using namespace korvella;

// The bot tests' fixture, set up for the whole program rather than one test.
class Channel final : public robot::testing::ShortcutCommandTest {
 public:
  Channel() { SetUp(); }
  void TestBody() override {}
  using ShortcutCommandTest::fx;
  using ShortcutCommandTest::patches;
};

class CommandAddTest : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* routerHost READ routerHost CONSTANT)
 public:
  CommandAddTest() {
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    host_ = std::make_unique<router::RouterHost>(*router_);
    for (auto it = routes::builtScreens().cbegin(); it != routes::builtScreens().cend(); ++it)
      host_->registerScreen(it.key(), it.value());
    utils::setRootRouter(router_.get());
    router_->go(QStringLiteral("/friend"));
  }
  QObject* routerHost() { return host_.get(); }
  Q_INVOKABLE int depth() const { return int(router_->configuration().size()); }
  // The "commands" of every channel PATCH, each as a list of command ids.
  Q_INVOKABLE QVariantList patches() const {
    QVariantList out;
    for (const auto& p : channel_.patches()) {
      QStringList ids;
      for (const auto& c : p["commands"]) ids << QString::fromStdString(c["command_id"].get<std::string>());
      out.push_back(ids);
    }
    return out;
  }
  Q_INVOKABLE void clearRequests() { channel_.fx.clearLog(); }

 private:
  Channel channel_;
  std::unique_ptr<router::Router> router_;
  std::unique_ptr<router::RouterHost> host_;
};

void setUpCommandAddQml() {
  router::setPlatform({.desktop = false, .mobileBrowser = true});  // a phone's browser
  qmlRegisterSingletonType<CommandAddTest>("Korvella.CommandAddTest", 1, 0, "CommandAddTest",
                                           [](QQmlEngine*, QJSEngine*) -> QObject* { return new CommandAddTest; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpCommandAddQml)

#include "command_add_qml_setup.moc"
