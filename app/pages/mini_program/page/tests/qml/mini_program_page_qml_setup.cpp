// The mini-program page's QML tests: the real browser engine, set up before the application object, over the
// demo mini programs the loopback service serves.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "tools/testing/mini_program_pages.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_MiniProgramPlugin)

namespace {

const bool browserReady = korvella::testing::MiniProgramPages::prepareBrowser();

class MiniProgramPageTest : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  Q_INVOKABLE QString base() { return pages_.base(); }
  // The same service under another origin: its pages are not the mini program's.
  Q_INVOKABLE QString otherOrigin() { return base().replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost")); }

 private:
  korvella::testing::MiniProgramPages pages_;
};

void setUp() {
  qmlRegisterSingletonInstance("Korvella.MiniProgramPageTest", 1, 0, "MiniProgramPageTest", new MiniProgramPageTest());
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "mini_program_page_qml_setup.moc"
