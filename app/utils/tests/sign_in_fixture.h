// What the sign-in tests share: the loopback service with Ann (e-mail and a
// Chinese phone), a private HOME with preferences and a file secure store, the
// real route table on a root router, and recording toasts and panels.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include "app/routes/generated/app_routes.h"
#include "app/utils/auth_route_manager.h"
#include "app/utils/login_register_inputs.h"
#include "app/utils/sign_in_ports.h"
#include "boxes/src/boxes.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/login_state.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/http/preferences.h"

namespace korvella::utils::testing {

using korvella::testing::run;

// SetUp puts process-wide state (environment, preferences, secure store, account hooks, root
// router, sign-in ports) into a known condition, and TearDown detaches what points back into the
// fixture. Derived tests read the recorded toasts, tips and confirms, and set the two answers
// beforehand.
class SignInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    ASSERT_TRUE(home.isValid());
    // HOME has to change before the preferences and the secure store are set up. With the XDG
    // variables unset, the preferences file falls under HOME/.config, where preferencesFileText()
    // looks for it.
    qputenv("HOME", home.path().toUtf8());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"}) qunsetenv(name);
    dal::Preferences::loadFrom({});
    secrets = std::make_shared<secure_store::FileSecureStore>(secure_store::FileSecureStore::defaultFolder());
    secure_store::setDefaultSecureStore(secrets);
    bl::accountHooks() = bl::AccountHooks{};
    // An empty hook stands in for closing a socket, as these tests open none.
    bl::accountHooks().destroySocket = [] {};
    bl::loggedInUser().setValue({});
    // Waiting for the queued write here keeps one left by an earlier test from landing in the
    // middle of this one.
    run([] { return bl::flushLoggedInUserWrites(); });
    bl::dropSignUpBody();
    annId = fx.state.addUser("ann", "ann@example.org", "s3cret!", "13800138000", 86);

    router = std::make_unique<router::Router>(routes::appRoutes());
    router->go(QStringLiteral("/mobile-login"));
    // The root router is held as a plain pointer while the fixture owns the object, so TearDown
    // clears it before the member is destroyed.
    setRootRouter(router.get());
    AuthRouteManager::dispose();
    // The region is fixed before the country is selected, so the outcome does not depend on the
    // machine's locale.
    osRegion() = [] { return QStringLiteral("CN"); };
    LoginRegisterInputs::selectRememberedCountry();
    signInPorts().toast = [this](SignInToast kind, const QString& text) { toasts.push_back({kind, text}); };
    // Title and message are joined with a bar so that one string comparison covers both. The
    // answer is read when the tip is shown, so a test may change it up to that moment.
    signInPorts().showTip = [this](QString title, QString message) -> QCoro::Task<bool> {
      tips.push_back(title + "|" + message);
      co_return tipAnswer;
    };
    signInPorts().confirm = [this](SignInConfirm c) -> QCoro::Task<bool> {
      confirms.push_back(c);
      co_return confirmAnswer;
    };
    // Toasts raised by the business layer land in the same list as those of the sign-in ports,
    // marked as warnings; a missing text is stored as an empty one.
    bl::toastFunc() = [this](const std::optional<QString>& text) {
      toasts.push_back({SignInToast::warning, text.value_or(QString())});
    };
  }
  void TearDown() override {
    // The callbacks capture this fixture, so they are dropped first, before anything they record
    // into goes away.
    bl::toastFunc() = {};
    signInPorts() = SignInPorts{};
    setRootRouter(nullptr);
    AuthRouteManager::dispose();
    bl::loggedInUser().setValue({});
    run([] { return bl::flushLoggedInUserWrites(); });
    if (db::currentDatabasePointer()) run([] { return db::currentDatabase().close(); });
    run([] { return boxes::Boxes::close(); });
  }

  // The requests of one path, in order.
  std::vector<fake::Request> requestsTo(const QString& path) const {
    std::vector<fake::Request> out;
    for (const auto& e : fx.log())
      if (e.request.path == path) out.push_back(e.request);
    return out;
  }
  QString location() const { return router->currentMatchedLocation(); }
  // "/" lands on the friends page of the desktop layout.
  bool atHome() const { return location() == QStringLiteral("/") || location() == QStringLiteral("/friend"); }
  static QByteArray preferencesFileText() {
    QFile file(QDir(qEnvironmentVariable("HOME")).filePath(".config/korvella/preferences.json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  struct Toast {
    SignInToast kind;
    QString text;
  };
  // Members are destroyed in reverse order, so the service declared first outlives the router and
  // the temporary home.
  api::testing::ApiFixture fx;
  QTemporaryDir home;
  std::shared_ptr<secure_store::FileSecureStore> secrets;
  std::string annId;
  std::unique_ptr<router::Router> router;
  std::vector<Toast> toasts;
  std::vector<QString> tips;
  std::vector<SignInConfirm> confirms;
  bool tipAnswer = true;
  bool confirmAnswer = true;
};

}  // namespace korvella::utils::testing
