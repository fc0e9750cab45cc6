// The desktop shell's component tests: the static modules and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "app/pages/web_pc/components/src/top_tips.h"
#include "provider/src/provider.h"
#include "quill_editor/src/desktop_platform_view_pointer_gate.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_WebPc_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

// Singleton through which the QML tests reach C++ state. Its counters belong to the instance, so a
// new engine starts from zero.
class WebPcTest : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  // The browser views' gate, as the editor view reaches it.
  Q_INVOKABLE int gateHolds() const { return korvella::quill::DesktopPlatformViewPointerGate::instance()->holdCount(); }
  // The tips strip's two tips, counting what their actions do.
  Q_INVOKABLE void showReminder() {
    // The callback captures this, so the tip must be cleared or replaced before this object is
    // destroyed.
    korvella::webpc::TopTipsWidgetNotifier::showEmailVerificationTips([this] { ++outsidePresses; });
  }
  Q_INVOKABLE void showDisplaced() {
    korvella::webpc::TopTipsWidgetNotifier::showVoiceRoomDisplacedTips([this] { ++reconnects; });
  }
  Q_INVOKABLE void clearTips() { korvella::webpc::TopTipsWidgetNotifier::clearTips(); }
  // Without a NOTIFY signal a QML binding does not follow the increments, so tests read the value
  // after the action.
  Q_PROPERTY(int outsidePresses MEMBER outsidePresses)
  Q_PROPERTY(int reconnects MEMBER reconnects)
  int outsidePresses = 0;
  int reconnects = 0;
  Q_INVOKABLE void browserPress() const {
    korvella::quill::DesktopPlatformViewPointerGate::instance()->notifyOutsidePointer();
  }
};

// Sets the root container before any QML is loaded. The container is never deleted, so it outlives
// the objects that use it.
void setUpWebPcQml() {
  static auto* container = new korvella::provider::Container;
  korvella::provider::Container::setRoot(container);
  // The factory runs once per engine, on first use, and that engine owns the object.
  qmlRegisterSingletonType<WebPcTest>("Korvella.WebPcTest", 1, 0, "WebPcTest",
                                      [](QQmlEngine*, QJSEngine*) -> QObject* { return new WebPcTest; });
}

}  // namespace

// Runs when the QCoreApplication is constructed, so the setup needs no call from main.
Q_COREAPP_STARTUP_FUNCTION(setUpWebPcQml)

#include "web_pc_qml_setup.moc"
