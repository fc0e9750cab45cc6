// The video QML tests: a short WebM made by GStreamer, a wake lock that records what it holds, and a place for
// screenshots.
#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "kvl_design/src/components/video/video_controller.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

int& heldLocks() {
  static int held = 0;
  return held;
}

class RecordedLock : public QObject {
 public:
  RecordedLock() { ++heldLocks(); }
  ~RecordedLock() override { --heldLocks(); }
};

class TestVideo : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  // Three seconds of the test pattern at 320 x 240, made once.
  Q_INVOKABLE QString clip() {
    const QString file = dir_.filePath("clip.webm");
    if (!QFile::exists(file)) {
      QProcess::execute("gst-launch-1.0", {"-q", "videotestsrc", "num-buffers=90", "!",
                                           "video/x-raw,width=320,height=240,framerate=30/1", "!", "vp8enc", "!",
                                           "webmmux", "!", "filesink", "location=" + file});
    }
    return QUrl::fromLocalFile(file).toString();
  }
  Q_INVOKABLE int heldWakeLocks() const { return heldLocks(); }

 private:
  QTemporaryDir dir_;
};

void setUp() {
  korvella::design::VideoWakeLock::setFactory([] { return std::make_unique<RecordedLock>(); });
  qmlRegisterSingletonType<TestVideo>("Korvella.VideoTest", 1, 0, "TestVideo",
                                      [](QQmlEngine*, QJSEngine*) -> QObject* { return new TestVideo; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "video_qml_setup.moc"
