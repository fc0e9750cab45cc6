// The crop dialog's QML tests: prepared image files, the toasts shown, the size of what came back, and the
// screenshot folder.
#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "app/utils/permissions/permissions.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "tools/testing/screenshots.h"

// Backs the crop dialog's QML tests with a C++ singleton and a startup hook. When the application
// object starts up, the hook sets the language to English and registers the singleton, which an
// engine creates on first use. From then on the permission code's toast port feeds the singleton's
// list. Its other methods write input files into a per-process temporary folder and turn returned
// bytes back into a size.
Q_IMPORT_QML_PLUGIN(Korvella_ImageCropperPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

class CropperTestHooks : public QObject {
  Q_OBJECT
  Q_PROPERTY(QStringList toasts READ toasts NOTIFY toastsChanged)
 public:
  CropperTestHooks() {
    korvella::app::permissions::permissionPorts().toast = [this](const QString& kind, const QString& text) {
      // Kind and text share one string, so kind "error" with text "Too big" is listed as "error:
      // Too big".
      toasts_ << kind + ": " + text;
      emit toastsChanged();
    };
  }
  QStringList toasts() const { return toasts_; }
  Q_INVOKABLE void clearToasts() {
    toasts_.clear();
    emit toastsChanged();
  }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  // A JPEG of a sky over a field with a sun, so the screenshot shows where the frame sits.
  Q_INVOKABLE QString writeImage(const QString& name, int w, int h) const {
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, w, h * 2 / 3, QColor(90, 160, 230));
    // The field takes what the integer division leaves over, so no row stays unpainted: a height
    // of 100 gives 66 rows of sky and 34 of field.
    p.fillRect(0, h * 2 / 3, w, h - h * 2 / 3, QColor(70, 150, 60));
    p.setBrush(QColor(250, 210, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(w * 0.7, h * 0.3), h * 0.12, h * 0.12);
    // The painter has to let go of the image before it is saved.
    p.end();
    const QString file = folder() + "/" + name;
    image.save(file, "JPEG", 90);
    return file;
  }
  Q_INVOKABLE QString writeJunk(const QString& name) const {
    const QString file = folder() + "/" + name;
    QFile f(file);
    if (f.open(QIODevice::WriteOnly)) f.write("not a picture");
    return file;
  }
  // The size of returned bytes as an image; -1 by -1 when they are none.
  Q_INVOKABLE QSize imageSize(const QVariant& bytes) const {
    // A cancelled dialog's null ends here. Bytes that do not decode leave a null image, which
    // measures 0 by 0, so a test can tell the two apart.
    if (bytes.typeId() != QMetaType::QByteArray) return {-1, -1};
    QImage image;
    image.loadFromData(bytes.toByteArray(), "JPEG");
    return image.size();
  }

 signals:
  void toastsChanged();

 private:
  static QString folder() {
    // The lambda runs once, on first use; the process id keeps test programs running side by side
    // out of each other's files.
    static const QString dir = [] {
      const QString d = QDir::temp().filePath("korvella_cropper_qml_" + QString::number(QCoreApplication::applicationPid()));
      QDir().mkpath(d);
      return d;
    }();
    return dir;
  }
  QStringList toasts_;
};

void setUp() {
  korvella::l10n::setLanguage(korvella::l10n::Language::en);
  // The callback runs once for each engine that uses the singleton, and that engine owns the
  // object.
  qmlRegisterSingletonType<CropperTestHooks>("Korvella.CropperTest", 1, 0, "CropperTest",
                                             [](QQmlEngine*, QJSEngine*) -> QObject* { return new CropperTestHooks; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "image_cropper_qml_setup.moc"
