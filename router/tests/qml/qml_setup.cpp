// A router over a small table of placeholder routes, for the QML tests.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "router/src/router.h"
#include "router/src/router_host.h"

// Refers to the plugin classes of statically linked QML modules; without such a reference the
// linker may drop them and their imports fail at run time.
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)

namespace {

using namespace korvella::router;

// Both callbacks copy what they capture, since the node outlives the arguments. No screen name is
// set, so such a route shows the placeholder unless the caller adds one.
RouteNode testEntry(const QString& name, const QString& path, PageSpec page) {
  RouteNode n;
  n.name = name;
  n.path = path;
  n.reader = [name](const RouteState&) { return Parsed<std::any>::ok(name); };
  n.page = [page](const RouteState&, const std::any&) { return page; };
  return n;
}

// Lets the QML tests swap the screens behind the fixed route table while the router keeps running.
// It borrows the host, which has to outlive it.
class RouterTestControl : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)
 public:
  explicit RouterTestControl(RouterHost* host) : host_(host) {}
  // The shell route draws a screen of its own under the stack, as the client's home does; off by default.
  Q_INVOKABLE void useShellScreen(bool on) {
    // Switching off registers an empty address; screenUrl then answers the same as for a name that
    // was never registered.
    host_->registerScreen(QStringLiteral("TestShellScreen"),
                          on ? QUrl::fromLocalFile(QStringLiteral(ROUTER_TEST_DIR "/TestShellScreen.qml")) : QUrl());
    host_->registerScreen(QStringLiteral("TestListScreen"),
                          on ? QUrl::fromLocalFile(QStringLiteral(ROUTER_TEST_DIR "/TestListScreen.qml")) : QUrl());
  }
  // A shell screen whose file is missing: it fails to load.
  Q_INVOKABLE void useMissingShellScreen() {
    // Unlike the empty address, this one counts as a built screen, so the failure appears only
    // when the view tries to load it.
    host_->registerScreen(QStringLiteral("TestShellScreen"),
                          QUrl::fromLocalFile(QStringLiteral(ROUTER_TEST_DIR "/MissingShellScreen.qml")));
  }
  QString screenshotDir() const {
    // Makes the directory on each read, so a test can save into it at once; mkpath also succeeds
    // when it already exists.
    QDir().mkpath(QStringLiteral(ROUTER_SCREENSHOT_DIR));
    return QStringLiteral(ROUTER_SCREENSHOT_DIR);
  }

 private:
  RouterHost* host_;
};

void setUpRouterQml() {
  DialogSettings covering;
  covering.barrierDismissible = false;
  covering.hideWhenCovered = true;
  PageSpec formSheet{PageKind::modalSheet};
  formSheet.sheet = SheetForm::compact;
  // Copied after the compact form is set, so the two sheets differ only in whether the barrier
  // closes them.
  PageSpec fixedSheet = formSheet;
  fixedSheet.dialog.barrierDismissible = false;
  PageSpec rising{PageKind::standard};
  rising.fullscreenDialog = true;
  RouteNode shell;
  shell.name = "HomeShellRoute";
  shell.shell = true;
  shell.screen = QStringLiteral("TestShellScreen");
  shell.children = {testEntry("HomeRoute", "/", {PageKind::standard}),
                    testEntry("PaneRoute", "/pane/:id", {PageKind::noTransition})};
  std::vector<RouteNode> routes = {
      shell,
      testEntry("ThingRoute", "/thing/:id", {PageKind::standard}),
      testEntry("CoveringDialogRoute", "/cover-dialog", {PageKind::dialog, covering}),
      testEntry("PlainDialogRoute", "/plain-dialog", {PageKind::dialog}),
      testEntry("SheetRoute", "/sheet", {PageKind::modalSheet}),
      testEntry("FormSheetRoute", "/form-sheet", formSheet),
      testEntry("FixedSheetRoute", "/fixed-sheet", fixedSheet),
      testEntry("SwipeRoute", "/swipe/:id", {PageKind::swipeable}),
      testEntry("FadeRoute", "/fade", {PageKind::fade}),
      testEntry("RisingRoute", "/rise", rising),
  };
  RouteNode list = testEntry("ListRoute", "/list", {PageKind::standard});
  list.screen = QStringLiteral("TestListScreen");
  routes.push_back(list);
  // Reads only with a "flag" of "true" or "false", as the table's bool parameters do.
  RouteNode strict = testEntry("StrictRoute", "/strict", {PageKind::standard});
  // Without a "flag" the loop finds nothing to object to and "/strict" reads. With "flag=1" the
  // read fails, which gives the QML tests an error page on demand.
  strict.reader = [](const RouteState& s) {
    for (const auto& [k, v] : s.queryParameters)
      if (k == "flag" && v != "true" && v != "false")
        return Parsed<std::any>::fail(QStringLiteral("Cannot convert \"%1\" into a bool.").arg(v));
    return Parsed<std::any>::ok(0);
  };
  routes.push_back(strict);
  auto* router = new Router(std::move(routes), QCoreApplication::instance());
  // Navigates before the host is built, so the stack already holds HomeRoute when the host first
  // sees the router.
  router->go("/");
  auto* host = new RouterHost(*router, QCoreApplication::instance());
  qmlRegisterSingletonInstance("Korvella.RouterTest", 1, 0, "RouterTestHost", host);
  // These are the objects themselves, not factories, so the QML code of this process shares one
  // router: pages and screens left behind by one test are there for the next.
  qmlRegisterSingletonInstance("Korvella.RouterTest", 1, 0, "RouterTestControl", new RouterTestControl(host));
}

}  // namespace

// Runs while the application object is being constructed. By then instance() can serve as the
// parent above, and the singletons are registered before a test loads any QML.
Q_COREAPP_STARTUP_FUNCTION(setUpRouterQml)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)

#include "qml_setup.moc"
