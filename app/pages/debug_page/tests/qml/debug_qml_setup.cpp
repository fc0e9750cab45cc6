// The developer pages' QML tests: the in-process loopback service, a private HOME, the real root shell with
// its debug dock, a signed-in account with its database and boxes, and a control object that seeds and reads
// the stored data.
#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/pages/debug_page/src/debug_tools.h"
#include "app/shell/src/root_shell.h"
#include "app/sign_in/tests/qml/signed_out_start.h"
#include "app/utils/sign_in_ports.h"
#include "boxes/src/boxes.h"
#include "business_layer/src/providers/user/login_state.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/database/dao/users_dao.h"
#include "data_access_layer/src/http/preferences.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"
#include "tools/testing/screenshots.h"

// Builds one process-wide test fixture while the application object is constructed and hands it to
// QML as two singletons, TestShell and DebugTest. The control object owns the temporary HOME, the
// provider container, the loopback fixture and the shell, so they share one lifetime. Its
// constructor points the environment and the global hooks at them. After that, tests drive
// everything through invokable methods that block until the asynchronous work behind them is
// finished.
Q_IMPORT_QML_PLUGIN(Korvella_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DeveloperPlugin)

namespace {

using namespace korvella;

class DebugTestControl : public QObject {
  Q_OBJECT
 public:
  // The order matters: HOME is redirected before anything is built that may resolve a path from
  // it. The XDG variables are cleared because, when set, they take precedence over HOME and would
  // lead back to the real user's folders.
  explicit DebugTestControl(QObject* parent) : QObject(parent) {
    home_.setAutoRemove(true);
    qputenv("HOME", home_.path().toUtf8());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"}) qunsetenv(name);
    fx_ = std::make_unique<api::testing::ApiFixture>();
    // Code that looks up Container::root() finds this container from here on, so it comes before
    // the shell and the developer pages are created.
    provider::Container::setRoot(&container_);
    shell_ = new shell::RootShell(this);
    utils::setRootRouter(&shell_->router());
    // Absent or blank text shows nothing; any other text becomes a warning toast.
    bl::toastFunc() = [](const std::optional<QString>& text) {
      if (text && !text->trimmed().isEmpty()) design::Toast::instance()->warning(*text);
    };
    developer::installDeveloperPages();
    secrets_ = korvella::testing::signedOutStart(home_.path());
    // The account must match the credentials in signIn(), or the login is refused.
    fx_->state.addUser("ann", "ann@example.org", "s3cret@1", "7400123456", 44);
  }

  shell::RootShell* shell() const { return shell_; }

  // Can be called repeatedly: with a user already present it returns true without a request.
  // Otherwise it blocks on the login, and any code but success gives false.
  Q_INVOKABLE bool signIn() {
    if (bl::loggedInUser().value().user) return true;
    models::SignInBody body;
    body.email = "ann@example.org";
    body.password = "s3cret@1";
    return QCoro::waitFor(bl::login(body)) == bl::kCodeSuccess;
  }
  Q_INVOKABLE QString screenshot(const QString& name) const {
    return korvella::testing::screenshotPath(name + QStringLiteral(".png"));
  }
  // A missing key gives an invalid QVariant, which QML sees as undefined, so a test can tell it
  // from a stored empty string.
  Q_INVOKABLE QVariant preference(const QString& key) const {
    const auto v = dal::Preferences::instance().getString(key);
    return v ? QVariant(*v) : QVariant();
  }
  // The experimental switches as the provider holds them.
  Q_INVOKABLE QVariantMap switches() const {
    QVariantMap out;
    for (const auto& [name, on] : container_.read(bl::experimentalFeaturesProvider)) out.insert(QString::fromStdString(name), on);
    return out;
  }
  Q_INVOKABLE void setSwitch(const QString& name, bool on) {
    auto& n = container_.notifier(bl::experimentalFeaturesProvider);
    // Only the exact name debugDock selects that switch; every other name sets highlightMentionMe.
    n.toggle(name == QLatin1String("debugDock") ? bl::ExperimentalFeature::debugDock : bl::ExperimentalFeature::highlightMentionMe, on);
  }
  // Drops the provider and builds it again from what was stored, as a restart does.
  Q_INVOKABLE void rebuildSwitches() { container_.invalidate(bl::experimentalFeaturesProvider); }

  // One stored message, one stored user and one cached image and file.
  Q_INVOKABLE void seed() {
    auto& db = db::currentDatabase();
    // The id 7001 is what messageStored() looks for, and author 11 ties the message to the user
    // inserted below.
    auto m = std::make_shared<models::MessageStruct>(7001, "900", "kept text", QDateTime::fromSecsSinceEpoch(1'700'000'000));
    m->author = "11";
    QCoro::waitFor(db.messageDao().insertMessage(*m, {}));
    models::UserStruct u;
    u.userId = "11";
    u.nickname = "Kept";
    db.usersDao().insertUser(u);
    // imageCached() and fileCached() look up these same two keys, so change them together.
    bl::imageCacher().putFile(QStringLiteral("https://img.example/a.png"), QByteArray("png"));
    bl::fileCacher().putFile(QStringLiteral("https://files.example/a.pdf"), QByteArray("pdf"));
  }
  Q_INVOKABLE bool messageStored() const {
    return QCoro::waitFor(db::currentDatabase().messageDao().getSingleMessage(7001)) != nullptr;
  }
  // Counts all stored users, not just the seeded one.
  Q_INVOKABLE int usersStored() const { return int(QCoro::waitFor(db::currentDatabase().usersDao().getUsers()).size()); }
  Q_INVOKABLE bool boxesOpen() const { return boxes::Boxes::opened; }
  Q_INVOKABLE void logLine(const QString& line) const { log::info(line.toStdString()); }
  Q_INVOKABLE bool imageCached() const {
    return bl::imageCacher().getFileFromCache(QStringLiteral("https://img.example/a.png")).has_value();
  }
  Q_INVOKABLE bool fileCached() const {
    return bl::fileCacher().getFileFromCache(QStringLiteral("https://files.example/a.pdf")).has_value();
  }

 private:
  // Declared first and therefore destroyed last of the members, so the folder is removed only
  // after the fixture and the secret store are released.
  QTemporaryDir home_;
  // Mutable so that the const switches() can read providers through it.
  mutable provider::Container container_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  std::shared_ptr<secure_store::FileSecureStore> secrets_;
  shell::RootShell* shell_ = nullptr;
};

// Parenting the control to the application keeps both registered instances alive beyond this
// function; the QML engine does not own them.
void setUpDebugQml() {
  auto* control = new DebugTestControl(QCoreApplication::instance());
  qmlRegisterSingletonInstance("Korvella.DebugTest", 1, 0, "TestShell", control->shell());
  qmlRegisterSingletonInstance("Korvella.DebugTest", 1, 0, "DebugTest", control);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpDebugQml)

#include "debug_qml_setup.moc"
