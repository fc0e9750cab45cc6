// The form and row tests: the static modules, a provider root, the error line the application installs at
// start-up, and a place for screenshots.
#include "tools/testing/screenshots.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "app/components/design/src/form_resource.h"
#include "provider/src/provider.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)

namespace {

class FormsTest : public QObject {
  Q_OBJECT
 public:
  // A file in the folder that the test command names in KORVELLA_SCREENSHOTS, or in the temporary folder.
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  // The next picks answer `file`, or nothing (a cancelled pick) when it is null.
  Q_INVOKABLE void setNextPick(const QVariant& file) const {
    const std::optional<QString> answer =
        file.isNull() || !file.isValid() ? std::nullopt : std::optional<QString>(file.toString());
    korvella::components::ImagePickerExtension::setPicker(
        [answer](double, korvella::components::ImagePickerExtension::Answer done) { done(answer); });
  }
  // A small picture with a transparent corner, written to the temporary folder.
  Q_INVOKABLE QString writePicture(const QString& name) const {
    QImage image(120, 120, QImage::Format_ARGB32);
    image.fill(QColor(0x2E, 0x7D, 0x5B));
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(QRect(0, 0, 40, 40), Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setBrush(QColor(0xF2, 0xC1, 0x4E));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(40, 30, 50, 50));
    p.end();
    const QString file = QDir::temp().filePath(name);
    image.save(file, "PNG");
    return file;
  }
};

void setUpFormsQml() {
  static auto* container = new korvella::provider::Container;
  korvella::provider::Container::setRoot(container);
  qmlRegisterSingletonType<FormsTest>("Korvella.FormsTest", 1, 0, "FormsTest",
                                      [](QQmlEngine*, QJSEngine*) -> QObject* { return new FormsTest; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpFormsQml)

#include "design_qml_setup.moc"
