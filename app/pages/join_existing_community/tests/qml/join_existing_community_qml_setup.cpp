// The join dialog on screen over the loopback service, whose code lookup knows "pWdrQev" and refuses "gone"
// with 3100; the application's routes back the root router, so an opened landing page shows as its location.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/link_utils.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "provider/src/provider.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"
#include "tools/testing/screenshots.h"

// The plugins are linked statically, and without these references the linker could drop them and
// the QML imports would not resolve.
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_JoinExistingCommunityPlugin)

namespace {

using namespace korvella;

class JoinExistingCommunityTest : public QObject {
  Q_OBJECT
 public:
  JoinExistingCommunityTest() {
    fx_ = std::make_unique<api::testing::ApiFixture>();
    // Refused codes are counted too, and any path but the known code's gets the error, so a test
    // can tell a failed lookup from one never sent.
    fx_->answer("InviteApi.getCodeInfo", [this](const fake::Request& r) {
      ++lookups_;
      if (r.path != "/v1/invites/pWdrQev") return fake::Answer::fail(3100, "invalid invitation");
      return fake::Answer::ok(fake::Json{{"code", "pWdrQev"}, {"inviter", {{"user_id", "9"}}}});
    });
    router::setPlatform({true, false});
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    router_->go(QStringLiteral("/friend"));
    // The dialog's location lies on top of /friend, so closing it has a page to pop back to.
    router_->pushLocation(QStringLiteral("/create-community-wizard/join"));
    utils::setRootRouter(router_.get());
    provider::Container::setRoot(&container_);
    // A toast without text is recorded as an empty entry, so it still shows in the list.
    bl::toastFunc() = [this](const std::optional<QString>& t) { toasts_ << t.value_or(QString()); };
  }
  Q_INVOKABLE QString location() const { return router_->currentLocation(); }
  // Restores the start location and clears the counters; the router, container and service answers
  // stay the same objects.
  Q_INVOKABLE void reset() {
    router_->go(QStringLiteral("/friend"));
    router_->pushLocation(QStringLiteral("/create-community-wizard/join"));
    toasts_.clear();
    lookups_ = 0;
  }
  Q_INVOKABLE int lookups() const { return lookups_; }
  Q_INVOKABLE QStringList toasts() const { return toasts_; }
  Q_INVOKABLE QString link(const QString& code) const { return bl::LinkUtils::getInvitationLink(code); }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }

 private:
  std::unique_ptr<api::testing::ApiFixture> fx_;
  std::unique_ptr<router::Router> router_;
  provider::Container container_;
  QStringList toasts_;
  int lookups_ = 0;
};

void setUpJoinExistingCommunityQml() {
  // The object is made when a QML engine first asks for JoinTest, so the root router and container
  // are set only from then on; the engine owns it.
  qmlRegisterSingletonType<JoinExistingCommunityTest>(
      "Korvella.JoinExistingCommunityTest", 1, 0, "JoinTest",
      [](QQmlEngine*, QJSEngine*) -> QObject* { return new JoinExistingCommunityTest; });
}
}  // namespace

// Runs when the application object is constructed, before an engine can load a test that imports
// the module.
Q_COREAPP_STARTUP_FUNCTION(setUpJoinExistingCommunityQml)

#include "join_existing_community_qml_setup.moc"
