// The media QML tests: the static modules, pictures in a temporary folder, the gallery's result and a place
// for screenshots.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include "tools/testing/screenshots.h"

#include "app/components/media/src/media_gallery.h"
#include "business_layer/src/l10n/app_localizations.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

QTemporaryDir& folder() {
  static QTemporaryDir dir;
  return dir;
}

class TestMedia : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString result READ result NOTIFY resultChanged)
 public:
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  // A picture of the size with a frame and a cross, so turns and zooms show.
  Q_INVOKABLE QString picture(const QString& name, int width, int height, const QString& color) const {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(color));
    QPainter p(&image);
    p.setPen(QPen(Qt::white, 8));
    p.drawRect(image.rect().adjusted(4, 4, -4, -4));
    p.drawLine(0, 0, width, height);
    p.setBrush(QColor("#FFD166"));
    p.drawEllipse(QRect(width / 8, height / 8, width / 4, height / 4));
    p.end();
    const QString file = folder().filePath(name + ".png");
    image.save(file);
    return file;
  }
  Q_INVOKABLE void open(const QVariantList& media, int index, bool locate) {
    result_.clear();
    emit resultChanged();
    [](TestMedia* self, QVariantList m, int i, bool l) -> QCoro::Task<> {
      const bool located =
          co_await korvella::components::MediaGallery::instance()->show(m, {.index = i, .showLocate = l});
      self->result_ = located ? QStringLiteral("locate") : QStringLiteral("closed");
      emit self->resultChanged();
    }(this, media, index, locate);
  }
  QString result() const { return result_; }

 signals:
  void resultChanged();

 private:
  QString result_;
};

void setUp() {
  korvella::l10n::setLanguage(korvella::l10n::Language::en);
  qmlRegisterSingletonType<TestMedia>("Korvella.MediaTest", 1, 0, "TestMedia",
                                      [](QQmlEngine*, QJSEngine*) -> QObject* { return new TestMedia; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "media_qml_setup.moc"
