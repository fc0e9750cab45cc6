// The creation wizard on screen over the loopback service, signed in as user 1 with a real database, so creating
// builds the template's channels and the invitation step asks the service for the new welcome channel's code.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/components/desktop/src/desktop_chrome.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "provider/src/provider.h"
#include "quest_system/src/quest_system.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_community_extras.h"
#include "tools/testing/screenshots.h"

// Statically linked QML plugins have to be named in the program, or the linker may drop them and
// the imports fail at run time. A page that imports another static module needs its line here too.
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_JoinExistingCommunityPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_CreateCommunityPlugin)

namespace {

using namespace korvella;

// The object the QML tests talk to. It owns the fake service, database, router and provider
// container, and turns what happened in them into strings, counts and flags that QML can compare.
class CreateCommunityQmlTest : public QObject {
  Q_OBJECT
 public:
  // Sets up what lasts for the whole run; what each test needs anew is left to reset, called at
  // the end. The fixture comes first because the answers and the user are put into its state.
  CreateCommunityQmlTest() {
    fx_ = std::make_unique<api::testing::ApiFixture>();
    fake::installChatAnswers(fx_->opsOf(fake::Host::main), fx_->state);
    fake::installCommunityExtrasAnswers(fx_->opsOf(fake::Host::main), fx_->opsOf(fake::Host::openPlatform), fx_->state);
    fx_->state.users["1"] = fake::Json{{"user_id", "1"}, {"nickname", "Ada"}, {"username", "ada_01"}};
    // Set before the database is opened, so that its file lands in the temporary folder.
    db::databaseSettings().folder = folder_.path();
    database_ = db::AppDatabase::defaults("1");
    auto me = std::make_shared<api::LoggedInUser>();
    me->userId = "1";
    bl::loggedInUser().setValue(bl::LoggedInUserValue{me});
    router::setPlatform({true, false});
    // Both the owner here and the root router refer to one instance, so pages that navigate
    // through the root show up in location and topPageKey.
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    utils::setRootRouter(router_.get());
    // Toasts leave the app by two ways, this function and the sign-in port below. Both go into one
    // list, so a test sees them in the order they appeared.
    bl::toastFunc() = [this](const std::optional<QString>& t) { toasts_ << t.value_or(QString()); };
    utils::signInPorts().toast = [this](utils::SignInToast, const QString& t) { toasts_ << t; };
    // Also creates the first container; before this call there is none.
    reset();
  }
  // Called between tests to start with no toasts, guides, logged requests or provider state. With
  // refuse set, creating a community fails with code 1001. The fixture, database and router are
  // kept, so a test that depends on the location has to navigate itself.
  Q_INVOKABLE void reset(bool refuse = false) {
    toasts_.clear();
    quest::QuestSystem::clear();
    fx_->clearScriptedAnswers();
    // Scripted after the old answers are cleared, or it would be wiped with them.
    if (refuse) fx_->answer("CommunityApi.createCommunity", fake::Answer::fail(1001, "community limit reached"));
    fx_->clearLog();
    // The root is taken away before the old container is destroyed by the assignment below, so it
    // never points to a dead container.
    provider::Container::setRoot(nullptr);
    container_ = std::make_unique<provider::Container>();
    provider::Container::setRoot(container_.get());
    models::UserStruct ada;
    ada.userId = "1";
    ada.nickname = "Ada";
    ada.username = "ada_01";
    // The signed-in user's record lived in the old container and has to be put into each new one.
    container_->notifier(bl::userProvider("1")).insertUser(ada);
  }
  Q_INVOKABLE QStringList toasts() const { return toasts_; }
  Q_INVOKABLE QString location() const { return router_->currentLocation(); }
  Q_INVOKABLE void goHome() { router_->go(QStringLiteral("/friend")); }
  // A step's route on top, as a mobile browser opens it; answers the page key the page is shown under.
  Q_INVOKABLE QString push(const QString& location) {
    router_->pushLocation(location);
    return router_->configuration().back().pageKey;
  }
  Q_INVOKABLE QString topPageKey() const { return router_->configuration().back().pageKey; }
  Q_INVOKABLE int homeTab() const { return app::desktop::HomeIndexWindow::instance()->selectedTab(); }
  Q_INVOKABLE void setHomeTab(int tab) { app::desktop::HomeIndexWindow::instance()->setSelectedTab(tab); }
  Q_INVOKABLE int posts(const QString& path) const {
    int n = 0;
    // Counts exact path matches only; a POST to a longer path below it is not included.
    for (const auto& r : fx_->log()) n += r.request.method == "POST" && r.request.path == path ? 1 : 0;
    return n;
  }
  // The bodies of the creations sent, as JSON texts.
  Q_INVOKABLE QStringList creations() const {
    QStringList out;
    for (const auto& r : fx_->log())
      if (r.request.method == "POST" && r.request.path == "/v1/communities")
        out << QString::fromStdString(r.request.json().dump());
    return out;
  }
  Q_INVOKABLE bool hasGuide(const QString& communityId) const {
    // A guide's id ends with a dash and the community id. The dash is part of the comparison, so
    // community "12" does not match a guide ending in "-112".
    for (const auto& c : quest::QuestSystem::root().containers())
      if (c->id().toString().ends_with("-" + communityId.toStdString())) return true;
    return false;
  }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }

 private:
  std::unique_ptr<api::testing::ApiFixture> fx_;
  // Declared before the database, so it is destroyed after this class has released its hold on it.
  QTemporaryDir folder_;
  std::shared_ptr<db::AppDatabase> database_;
  std::unique_ptr<router::Router> router_;
  std::unique_ptr<provider::Container> container_;
  QStringList toasts_;
};

void setUpCreateCommunityQml() {
  // The instance is made when QML first uses CreateTest, not here, and the engine then owns it.
  // The whole environment above is therefore built on that first use.
  qmlRegisterSingletonType<CreateCommunityQmlTest>(
      "Korvella.CreateCommunityTest", 1, 0, "CreateTest",
      [](QQmlEngine*, QJSEngine*) -> QObject* { return new CreateCommunityQmlTest; });
}
}  // namespace

// Runs when the application object is constructed, which is before a test's QML is loaded and its
// import of the module resolved.
Q_COREAPP_STARTUP_FUNCTION(setUpCreateCommunityQml)

#include "create_community_qml_setup.moc"
