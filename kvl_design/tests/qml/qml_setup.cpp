// Imports the static design module and gives the QML tests a place for their screenshots.
#include "tools/testing/screenshots.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QCursor>
#include <QtGui/QFontDatabase>
#include <QtGui/QKeyEvent>
#include <QtGui/QRawFont>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickWindow>

#include <utility>

#include "extensions/src/logger.h"
#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"

Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

QStringList& errorLines() {
  static QStringList lines;
  return lines;
}

void collectErrors(korvella::log::Level level, std::string_view line, void*) {
  if (level == korvella::log::Level::error) errorLines().append(QString::fromUtf8(line.data(), qsizetype(line.size())));
}

// An unread record as the rest of the application would expose it, changed by the tests.
class TestBadge : public korvella::provider::Notifier<QVariantMap> {
 public:
  QVariantMap build(korvella::provider::Ref&) override {
    return {{QStringLiteral("badge"), false}, {QStringLiteral("count"), 3}, {QStringLiteral("atCount"), 0}};
  }
  void set(const QVariantMap& value) { setState(value); }
};
const korvella::provider::NotifierProvider<TestBadge> testBadgeProvider{"testBadgeProvider"};

class TestScreens : public QObject {
  Q_OBJECT
 public:
  // A file in the folder that the test command names in KORVELLA_SCREENSHOTS, or in the temporary folder.
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  Q_INVOKABLE void setBadge(const QVariantMap& value) const {
    korvella::provider::globalRef().notifier(testBadgeProvider).set(value);
  }
  // Error lines of the shared logger since the last call.
  Q_INVOKABLE QStringList takeErrors() const { return std::exchange(errorLines(), {}); }
  // A key press the test helpers cannot send: one marked as auto-repeat.
  Q_INVOKABLE void pressKey(QQuickWindow* window, int key, bool autoRepeat) const {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(window, &release);
  }
  // Puts the platform's cursor where a real pointer would rest (the test helpers only send events).
  Q_INVOKABLE void restCursor(QQuickWindow* window, double x, double y) const {
    QCursor::setPos(window->mapToGlobal(QPointF(x, y)).toPoint());
  }
  // Whether the family's font has a glyph of its own at the code point.
  Q_INVOKABLE bool hasGlyph(const QString& family, int codePoint) const {
    const QRawFont raw = QRawFont::fromFont(QFont(family));
    return raw.isValid() && raw.familyName() == family && raw.supportsCharacter(char32_t(codePoint));
  }
  // Deletes what destroy() left for later now, ahead of the calls queued before it, as a torn-down list does.
  Q_INVOKABLE void flushDeletes() const { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

void setUpDesignQml() {
  korvella::log::addSink(&collectErrors, nullptr);
  static auto* container = new korvella::provider::Container;  // the root for the test run
  korvella::provider::Container::setRoot(container);
  korvella::provider::ProviderBridge::expose("testBadgeProvider", testBadgeProvider,
                                             [](const QVariantMap& v) { return QVariant(v); });
  korvella::provider::ProviderBridge::registerQmlTypes();
  qmlRegisterSingletonType<TestScreens>("Korvella.DesignTest", 1, 0, "TestScreens",
                                        [](QQmlEngine*, QJSEngine*) -> QObject* { return new TestScreens; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpDesignQml)

#include "qml_setup.moc"
