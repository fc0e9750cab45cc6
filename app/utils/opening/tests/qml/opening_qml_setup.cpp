// The opening dialogs on screen: the application's route table in a real root router with its QML host, the
// static modules, a movable clock for the countdown, and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/routes/generated/app_routes.h"
#include "app/utils/opening/opening_dialogs.h"
#include "app/utils/sign_in_ports.h"
#include "data_access_layer/src/http/preferences.h"
#include "router/src/router.h"
#include "router/src/router_host.h"
#include "tools/testing/qr_reader.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_OpeningPlugin)

namespace {

using namespace korvella;

class OpeningTest : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* routerHost READ routerHost CONSTANT)
 public:
  explicit OpeningTest(QObject* parent) : QObject(parent) {
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    host_ = std::make_unique<router::RouterHost>(*router_);
    for (auto it = routes::builtScreens().cbegin(); it != routes::builtScreens().cend(); ++it)
      host_->registerScreen(it.key(), it.value());
    utils::setRootRouter(router_.get());
    opening::MuteCountdown::clock() = [this] { return base_.addSecs(offset_); };
    reset();
  }
  QObject* routerHost() { return host_.get(); }
  Q_INVOKABLE void reset() {
    router_->go(QStringLiteral("/friend"));
    offset_ = 0;
  }
  Q_INVOKABLE int depth() const { return int(router_->configuration().size()); }
  Q_INVOKABLE QString topPageKey() const {
    return router_->configuration().empty() ? QString() : router_->configuration().back().pageKey;
  }
  Q_INVOKABLE void showNoPermission() const { opening::showChannelNoPermissionDialog(); }
  Q_INVOKABLE void showDownload(bool isDefaultStyle) const { opening::showQrDownloadDialog(isDefaultStyle); }
  Q_INVOKABLE void showMuted(int secondsLeft) const { opening::showMutedVoiceNotice("c", base_.addSecs(secondsLeft)); }
  Q_INVOKABLE void advanceClock(int seconds) { offset_ += seconds; }
  // The test clock's time `seconds` from now.
  Q_INVOKABLE QDateTime clockIn(int seconds) const { return base_.addSecs(offset_ + seconds); }
  Q_INVOKABLE int moduleCount(const QString& text) const { return int(opening::qrModules(text).size()); }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  // The store addresses the dialog shows, as configured.
  Q_INVOKABLE QString appStoreUrl() const { return opening::qrDownloadSettings().appStoreUrl; }
  Q_INVOKABLE QString googlePlayUrl() const { return opening::qrDownloadSettings().googlePlayUrl; }
  // What a QR reader makes of the picture in `file`; empty when it finds no code.
  Q_INVOKABLE QString decodeQr(const QString& file) const { return korvella::testing::readQrCode(file); }
  // A file of this run only: parallel runs share the screenshot folder.
  Q_INVOKABLE QString scratchPath(const QString& name) const { return scratch_.filePath(name); }

 private:
  std::unique_ptr<router::Router> router_;
  std::unique_ptr<router::RouterHost> host_;
  QDateTime base_ = QDateTime::currentDateTimeUtc();
  QTemporaryDir scratch_;
  int offset_ = 0;
};

void setUpOpeningQml() {
  dal::Preferences::loadFrom({});
  qmlRegisterSingletonType<OpeningTest>(
      "Korvella.OpeningTest", 1, 0, "OpeningTest",
      [](QQmlEngine* engine, QJSEngine*) -> QObject* { return new OpeningTest(engine); });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpOpeningQml)

#include "opening_qml_setup.moc"
