// The identity views' QML tests: the static modules, a provider root, the media cache in a temporary
// folder, a loopback image server and a place for screenshots.
#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "business_layer/src/storage/file_cache_manager.h"
#include "kvl_design/src/components/image/app_image.h"
#include "kvl_design/src/components/image/media_image_cache.h"
#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"
#include "tools/fake_service/fake_service.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

QByteArray picture(QColor a, QColor b) {
  QImage image(96, 96, QImage::Format_ARGB32);
  image.fill(a);
  QPainter p(&image);
  p.setBrush(b);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRect(24, 16, 48, 48));
  p.drawRect(QRect(12, 70, 72, 26));
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

class TestScreens : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString path(const QString& name) const {
    QString dir = qEnvironmentVariable("KORVELLA_SCREENSHOTS");
    if (dir.isEmpty()) dir = QDir::tempPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return QDir(dir).filePath(name);
  }
  // How many times the image server was asked for a path.
  Q_INVOKABLE int requests(const QString& path) const {
    return int(service()->requests(QStringLiteral("GET"), path).size());
  }

  static korvella::fake::FakeService* service() {
    static auto* s = [] {
      auto* fake = new korvella::fake::FakeService;
      fake->start();
      const QList<QPair<QString, QByteArray>> images{
          {"/images/avatar/a.png", picture(QColor(0x4F9DDE), QColor(0xFFE1C4))},
          {"/images/avatar/b.png", picture(QColor(0xE07A5F), QColor(0xF4F1DE))},
          {"/images/avatar/c.png", picture(QColor(0x81B29A), QColor(0x3D405B))},
          {"/images/icon/k.png", picture(QColor(0x6D597A), QColor(0xEAAC8B))},
          {"/images/banners/20241213-175952.jpg", picture(QColor(0x264653), QColor(0x2A9D8F))},
      };
      for (const auto& [path, bytes] : images) fake->route("GET", path, korvella::fake::Answer{.body = bytes});
      return fake;
    }();
    return s;
  }
};

void setUp() {
  static QTemporaryDir cacheDir;
  korvella::bl::CacheStore::setRoot(cacheDir.path());
  static korvella::design::MediaImageCache cache(korvella::bl::imageCacher());
  korvella::design::AppImage::setImageCacher(&cache);
  korvella::design::AppImage::setCdnUrl(TestScreens::service()->httpUrl().toString() + QStringLiteral("/"));
  static auto* container = new korvella::provider::Container;
  korvella::provider::Container::setRoot(container);
  korvella::provider::ProviderBridge::registerQmlTypes();
  qmlRegisterSingletonType<TestScreens>("Korvella.ComponentsTest", 1, 0, "TestScreens",
                                        [](QQmlEngine*, QJSEngine*) -> QObject* { return new TestScreens; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "identity_qml_setup.moc"
