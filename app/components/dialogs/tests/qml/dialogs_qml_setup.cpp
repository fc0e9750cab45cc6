// The dialog tests: the application's route table in a real router that is the root router, its QML host,
// the static modules, and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "tools/testing/screenshots.h"
#include "app/components/dialogs/src/dialog_host.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/src/url_launcher.h"
#include "data_access_layer/src/http/preferences.h"
#include "provider/src/provider.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"
#include "router/src/router_host.h"

// Static plugins have to be named in the program to be linked in and registered; an import of a
// module left out here could fail.
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)

namespace {

using namespace korvella;

// Records the addresses it is asked to open.
class RecordingLauncher final : public utils::UrlLauncher {
 public:
  // Answers true at once, so code waiting for the launch goes on without a browser being opened.
  QCoro::Task<bool> launch(QUrl url) override {
    launched.append(url.toString());
    co_return true;
  }
  QStringList launched;
};

class DialogsTest : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* routerHost READ routerHost CONSTANT)
 public:
  explicit DialogsTest(QObject* parent) : QObject(parent) {
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    host_ = std::make_unique<router::RouterHost>(*router_);
    for (auto it = routes::builtScreens().cbegin(); it != routes::builtScreens().cend(); ++it)
      host_->registerScreen(it.key(), it.value());
    // Dialogs pushed without a router go to the root router; it has to be this one for depth() and
    // location() to see them.
    utils::setRootRouter(router_.get());
    utils::setUrlLauncher(launcher_);
    prefsDir_.setAutoRemove(true);
    // A temporary directory keeps the tests away from real settings and is removed with this
    // object.
    dal::Preferences::loadFrom(prefsDir_.filePath(QStringLiteral("preferences.json")));
    reset();
  }
  // The addresses opened so far.
  Q_INVOKABLE QStringList launched() const { return launcher_->launched; }
  // A key of the real preferences file, read back from the disk.
  Q_INVOKABLE QString storedPreference(const QString& key) const {
    dal::Preferences::loadFrom(prefsDir_.filePath(QStringLiteral("preferences.json")));
    // A missing key and a stored empty string both come back as an empty string.
    return dal::Preferences::instance().getString(key).value_or(QString());
  }
  Q_INVOKABLE void clearPreferences() {
    // The file goes before the reload; the other way round the old values would be read back into
    // memory.
    QFile::remove(prefsDir_.filePath(QStringLiteral("preferences.json")));
    dal::Preferences::loadFrom(prefsDir_.filePath(QStringLiteral("preferences.json")));
    launcher_->launched.clear();
  }
  QObject* routerHost() { return host_.get(); }

  Q_INVOKABLE void reset() {
    // Undoes useMobileBrowser() before navigating, so one test's layout does not leak into the
    // next.
    router::setPlatform({});
    router_->go(QStringLiteral("/friend"));
  }
  // The layout of a phone's browser, switched while the table stands, as the running client switches it.
  Q_INVOKABLE void useMobileBrowser() { router::setPlatform({.desktop = true, .mobileBrowser = true}); }
  // The modal-sheet route with a plain body and the given stops (none when negative).
  Q_INVOKABLE void pushSheet(bool scrollControlled, double initial, double max) {
    routes::ModalSheetRoute route;
    route.showDragHandle = true;
    route.isScrollControlled = scrollControlled;
    // Zero counts as a given stop. pushSheet(true, -1, 0.9) leaves initialPosition as the route
    // has it and sets maxPosition to 0.9.
    if (initial >= 0) route.initialPosition = initial;
    if (max >= 0) route.maxPosition = max;
    route.extra.body =
        routes::QmlView{QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Components/LoadingWidget.qml")), {}};
    router_->pushLocation(route.location(), route.extraValue());
  }
  Q_INVOKABLE QString location() const { return router_->currentLocation(); }
  Q_INVOKABLE QString topPageKey() const {
    // back() on an empty stack would be undefined behaviour, hence the check.
    return router_->configuration().empty() ? QString() : router_->configuration().back().pageKey;
  }
  Q_INVOKABLE int depth() const { return static_cast<int>(router_->configuration().size()); }

  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }

  // The C++ confirmation: its result as text once it completes ("true", "false", "none").
  Q_INVOKABLE void confirmFromCpp(bool failOk) {
    // An empty cppResult() means the dialog has not completed yet, so the last run's text must go
    // before the new one starts.
    cppResult_.clear();
    okRuns_ = 0;
    // The returned task is dropped on purpose of the call's shape: a QCoro task starts at once and
    // runs on without its handle, so the outcome is read through cppResult().
    run(failOk);
  }
  Q_INVOKABLE QString cppResult() const { return cppResult_; }
  Q_INVOKABLE int okRuns() const { return okRuns_; }

 private:
  QCoro::Task<void> run(bool failOk) {
    auto onOk = [this, failOk]() -> QCoro::Task<void> {
      // Counted before the throw, so okRuns() includes the refused tries.
      ++okRuns_;
      if (failOk) throw std::runtime_error("refused");
      co_return;
    };
    const QString subtitle = QStringLiteral("Leave **this** place?");
    const QString title = QStringLiteral("Leave");
    const auto result = co_await components::showConfirmationDialog(router_.get(), onOk, subtitle, title);
    // The outer test asks whether there was an answer, the inner one which: an optional holding
    // false gives "false", an empty one "none".
    cppResult_ = result ? (*result ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("none");
  }

  // The launcher port is handed this same object, so launched() sees what the dialogs opened.
  std::shared_ptr<RecordingLauncher> launcher_ = std::make_shared<RecordingLauncher>();
  QTemporaryDir prefsDir_;
  // Declared before host_, which is built on a reference to it: members are destroyed in reverse
  // order, so the host goes first.
  std::unique_ptr<router::Router> router_;
  std::unique_ptr<router::RouterHost> host_;
  QString cppResult_;
  int okRuns_ = 0;
};

void setUpDialogsQml() {
  // Static because setRoot() gets its address and the container has to outlive this function.
  static provider::Container root;
  provider::Container::setRoot(&root);
  qmlRegisterSingletonType<DialogsTest>("Korvella.DialogsTest", 1, 0, "DialogsTest",
                                        [](QQmlEngine* engine, QJSEngine*) -> QObject* {
                                          // The factory runs once per engine, but all engines
                                          // share this instance, so its state carries over between
                                          // them. C++ ownership keeps an engine from deleting it
                                          // on its way out.
                                          static DialogsTest* instance = new DialogsTest(nullptr);
                                          QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
                                          Q_UNUSED(engine);
                                          return instance;
                                        });
}

}  // namespace

// Runs when the application object is constructed, so the type is registered before a test file
// imports it.
Q_COREAPP_STARTUP_FUNCTION(setUpDialogsQml)

#include "dialogs_qml_setup.moc"
