// The call tiles' QML tests: the static modules, a provider root and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_VideoRoomPlugin)

namespace {

class VideoRoomShots : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
};

void setUp() {
  static auto* container = new korvella::provider::Container;
  korvella::provider::Container::setRoot(container);
  korvella::provider::ProviderBridge::registerQmlTypes();
  qmlRegisterSingletonType<VideoRoomShots>("Korvella.VideoRoomTest", 1, 0, "VideoRoomShots",
                                           [](QQmlEngine*, QJSEngine*) -> QObject* { return new VideoRoomShots; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "video_room_qml_setup.moc"
