// The media QML tests: the static modules, pictures in a temporary folder, the gallery's result and a place
// for screenshots.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QMimeData>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtDBus/QDBusAbstractAdaptor>
#include <QtDBus/QDBusConnection>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtGui/QPainter>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include "tools/testing/qr_reader.h"
#include "tools/testing/screenshots.h"


#include "app/asset_picker/src/asset_picker_state.h"
#include "app/components/image_editor/src/edit_image_controller.h"
#include "app/components/media/src/media_gallery.h"
#include "app/components/media/src/media_saver.h"
#include "app/hooks/hooks.h"
#include "app/utils/permissions/permissions.h"
#include "app/utils/post/file_picking.h"
#include "app/utils/post/post_navigation.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "kvl_design/src/host/ui_host.h"
#include "tools/testing/screen_saver_recorder.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

QTemporaryDir& folder() {
  static QTemporaryDir dir;
  return dir;
}

// A picture of the size with a frame and a cross, so turns and zooms show.
QImage framedPicture(int width, int height, const QString& color) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(QColor(color));
  QPainter p(&image);
  p.setPen(QPen(Qt::white, 8));
  p.drawRect(image.rect().adjusted(4, 4, -4, -4));
  p.drawLine(0, 0, width, height);
  p.setBrush(QColor("#FFD166"));
  p.drawEllipse(QRect(width / 8, height / 8, width / 4, height / 4));
  p.end();
  return image;
}

class TestMedia : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString result READ result NOTIFY resultChanged)
 public:
  ~TestMedia() override {
    korvella::hooks::KeepAwake::setBus(std::nullopt);
    // A named connection outlives its daemon: the next test file's bus must not find the dead one.
    QDBusConnection::disconnectFromBus(QStringLiteral("media-app"));
    QDBusConnection::disconnectFromBus(QStringLiteral("media-saver"));
    korvella::app::asset_picker::AssetPickerState::imageEditing() = nullptr;
  }
  void startBus() {
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!daemon_.waitForStarted(5000) || !daemon_.waitForReadyRead(10000)) return;
    const QString address = QString::fromUtf8(daemon_.readLine()).trimmed();
    bus_ = QDBusConnection::connectToBus(address, "media-app");
    auto service = QDBusConnection::connectToBus(address, "media-saver");
    saver_.serve(service);
    korvella::hooks::KeepAwake::setBus(bus_);
  }
  // The text of the QR code in a picture, "" when none is found.
  Q_INVOKABLE QString decodeQr(const QString& file) const {
    return korvella::testing::readQrCode(file);
  }
  // The save dialog answers `path` from now on; asks counts how often it was shown.
  Q_INVOKABLE void answerSaveDialogWith(const QString& path) {
    korvella::components::saverPorts().saveFileDialog = [this, path](QString) -> QCoro::Task<std::optional<QString>> {
      ++asks_;
      co_return path;
    };
    korvella::components::saverPorts().toast = [this](const QString&, const QString& text) { toasts_ << text; };
  }
  // The scan tile's world: whether a call holds the camera; counts of scanners opened and warnings shown.
  Q_INVOKABLE void scriptScan(bool cameraInCall) {
    using korvella::app::permissions::permissionPorts;
    permissionPorts().cameraOpenInCall = [cameraInCall] { return cameraInCall; };
    permissionPorts().openScanner = [this]() -> QCoro::Task<> {
      ++scanners_;
      co_return;
    };
    permissionPorts().toast = [this](const QString& kind, const QString&) { permissionToasts_ << kind; };
  }
  Q_INVOKABLE int scannersOpened() const { return scanners_; }
  Q_INVOKABLE QStringList permissionToasts() const { return permissionToasts_; }
  Q_INVOKABLE int saveDialogAsks() const { return asks_; }
  Q_INVOKABLE QStringList toasts() const { return toasts_; }
  Q_INVOKABLE QString tempFile(const QString& name) const { return folder().filePath(name); }
  Q_INVOKABLE bool exists(const QString& file) const { return QFile::exists(file); }
  Q_INVOKABLE bool busReady() const { return bus_.isConnected(); }
  Q_INVOKABLE int activeInhibitions() const { return int(saver_.active.size()); }
  // Three seconds of the test pattern at 320 x 240, made once.
  Q_INVOKABLE QString clip() const {
    const QString file = folder().filePath("clip.webm");
    if (!QFile::exists(file)) {
      QProcess::execute("gst-launch-1.0",
                        {"-q", "videotestsrc", "num-buffers=90", "!", "video/x-raw,width=320,height=240,framerate=30/1",
                         "!", "vp8enc", "!", "webmmux", "!", "filesink", "location=" + file});
    }
    return file;
  }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  // A picture of the size with a frame and a cross, so turns and zooms show.
  Q_INVOKABLE QString picture(const QString& name, int width, int height, const QString& color) const {
    const QImage image = framedPicture(width, height, color);
    const QString file = folder().filePath(name + ".png");
    image.save(file);
    return file;
  }
  // A picture in the photo library folder (libraryRoot), in an album subfolder when one is named.
  Q_INVOKABLE QString libraryPicture(const QString& album, const QString& name, const QString& color) const {
    const QString dir = QDir(libraryRoot()).filePath(album);
    QDir().mkpath(dir);
    const QString file = QDir(dir).filePath(name + ".png");
    framedPicture(240, 320, color).save(file);
    return file;
  }
  Q_INVOKABLE QString libraryRoot() const { return folder().filePath("library"); }
  // Two seconds of the test pattern as an MP4 in the library; with `broken`, bytes that are no video.
  Q_INVOKABLE QString libraryClip(const QString& name, bool broken) const {
    QDir().mkpath(libraryRoot());
    const QString file = QDir(libraryRoot()).filePath(name + ".mp4");
    if (broken) {
      QFile f(file);
      if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(4096, 'x'));
      return file;
    }
    QProcess::execute("gst-launch-1.0", {"-q", "videotestsrc", "num-buffers=60", "!",
                                         "video/x-raw,width=320,height=240,framerate=30/1", "!", "x264enc", "!",
                                         "mp4mux", "!", "filesink", "location=" + file});
    return file;
  }
  // The picker's image editor answers at once with a picture of the colour, made outside the library.
  Q_INVOKABLE void scriptPickerEditor(const QString& color) {
    if (color.isEmpty()) {
      korvella::app::asset_picker::AssetPickerState::imageEditing() = nullptr;
      return;
    }
    korvella::app::asset_picker::AssetPickerState::imageEditing() = [color](QString) -> QCoro::Task<std::optional<QString>> {
      const QString out = folder().filePath("edited_image_1.png");
      framedPicture(240, 320, color).save(out);
      co_return out;
    };
  }
  // Post picking through the system open dialog; pickedCount is -1 until it answers.
  Q_INVOKABLE void pickPostFiles(bool multiple) {
    picked_ = -1;
    [](TestMedia* self, bool m) -> QCoro::Task<> {
      const auto files = co_await korvella::app::post::pickFiles("", korvella::app::post::PickFileType::image, m);
      self->picked_ = int(files.size());
    }(this, multiple);
  }
  Q_INVOKABLE int pickedCount() const { return picked_; }
  Q_INVOKABLE QObject* openFileDialog() const {
    auto* host = korvella::design::UiHost::instance();
    if (!host->installed()) return nullptr;
    for (QObject* o : host->layer()->findChildren<QObject*>())
      // The picker's own dialog: a FileDialog carrying its relay.
      if (o->metaObject()->indexOfProperty("fileMode") >= 0 && o->metaObject()->indexOfProperty("relay") >= 0) return o;
    return nullptr;
  }
  Q_INVOKABLE void open(const QVariantList& media, int index, bool locate) { openWith(media, index, locate, {}); }
  // A held key's repeated press, as the system sends it while the key stays down.
  Q_INVOKABLE void pressRepeated(int key) const {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    if (QWindow* window = QGuiApplication::focusWindow()) QCoreApplication::sendEvent(window, &press);
  }
  // An encrypted conversation's gallery: its media key is set.
  Q_INVOKABLE void openEncrypted(const QVariantList& media, int index) {
    openWith(media, index, true, QStringLiteral("c2VjcmV0LWtleQ=="));
  }
  void openWith(const QVariantList& media, int index, bool locate, QString key) {
    result_.clear();
    emit resultChanged();
    [](TestMedia* self, QVariantList m, int i, bool l, QString k) -> QCoro::Task<> {
      const bool located = co_await korvella::components::MediaGallery::instance()->show(
          m, {.index = i, .showLocate = l, .base64Key = k});
      self->result_ = located ? QStringLiteral("locate") : QStringLiteral("closed");
      emit self->resultChanged();
    }(this, media, index, locate, std::move(key));
  }
  // A post's gallery of local pictures, as the post helpers open it.
  Q_INVOKABLE void openPostGallery(const QStringList& files, int index) {
    result_.clear();
    emit resultChanged();
    std::vector<korvella::app::post::Media> media;
    for (const QString& f : files) {
      korvella::app::post::Media m;
      m.localFile = f;
      media.push_back(m);
    }
    [](TestMedia* self, std::vector<korvella::app::post::Media> m, int i) -> QCoro::Task<> {
      co_await korvella::app::post::openGallery({}, i, std::move(m));
      self->result_ = QStringLiteral("closed");
      emit self->resultChanged();
    }(this, std::move(media), index);
  }
  QString result() const { return result_; }

 signals:
  void resultChanged();

 private:
  QString result_;
  int picked_ = -1;
  int asks_ = 0;
  int scanners_ = 0;
  QStringList permissionToasts_;
  QStringList toasts_;
  QProcess daemon_;
  QDBusConnection bus_{QString()};
  korvella::testing::ScreenSaverRecorder saver_;
};

// The image editor's test helpers, apart from TestMedia so that its bus is not started for them.
class TestEditImage : public QObject {
  Q_OBJECT
 public:
  // The picture copied where the image editor may open it (its private folder).
  Q_INVOKABLE QString editablePicture(const QString& name, int width, int height, const QString& color) const {
    const QString target = QDir(korvella::image_editor::privateTempFolder()).filePath(name + ".png");
    QFile::remove(target);
    const QImage image = framedPicture(width, height, color);
    image.save(target);
    return target;
  }
  Q_INVOKABLE QStringList clipboardUrls() const {
    QStringList urls;
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData())
      for (const QUrl& url : data->urls()) urls << url.toLocalFile();
    return urls;
  }
  Q_INVOKABLE QColor pixel(const QString& file, int x, int y) const { return QImage(file).pixelColor(x, y); }
  Q_INVOKABLE QSize imageSize(const QString& file) const { return QImage(file).size(); }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  // The phone editor's photo library for the tests, and what it holds.
  Q_INVOKABLE QString photoFolder() const { return folder().filePath(QStringLiteral("photos")); }
  Q_INVOKABLE QStringList photos() const { return QDir(photoFolder()).entryList(QDir::Files); }
};

void setUp() {
  korvella::l10n::setLanguage(korvella::l10n::Language::en);
  qmlRegisterSingletonType<TestEditImage>("Korvella.MediaTest", 1, 0, "TestEditImage",
                                          [](QQmlEngine*, QJSEngine*) -> QObject* { return new TestEditImage; });
  qmlRegisterSingletonType<TestMedia>("Korvella.MediaTest", 1, 0, "TestMedia", [](QQmlEngine*, QJSEngine*) -> QObject* {
    auto* media = new TestMedia;
    media->startBus();
    return media;
  });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "media_qml_setup.moc"
