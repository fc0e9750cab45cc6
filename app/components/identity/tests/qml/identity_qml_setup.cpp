// The identity views' QML tests: the static modules, a provider root, the media cache in a temporary
// folder, a loopback image server and a place for screenshots.
#include "tools/testing/screenshots.h"
#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "data_access_layer/src/database/preloader.h"
#include "kvl_design/src/components/image/app_image.h"
#include "kvl_design/src/components/image/media_image_cache.h"
#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"
#include "tools/fake_service/fake_service.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

// Paints a 96 by 96 picture with a on the ground and b on a simple figure. Different colour pairs
// make the served pictures easy to tell apart in a screenshot.
QByteArray picture(QColor a, QColor b) {
  QImage image(96, 96, QImage::Format_ARGB32);
  image.fill(a);
  QPainter p(&image);
  p.setBrush(b);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRect(24, 16, 48, 48));
  p.drawRect(QRect(12, 70, 72, 26));
  // The painter has to let go of the image before it is encoded.
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The bytes are PNG for each picture, including the banner served under a path ending in .jpg.
  image.save(&buffer, "PNG");
  return bytes;
}

// What the conversation state and the unread badges expose under these names, set by the tests.
class TestDraft : public korvella::provider::Notifier<bool> {
 public:
  explicit TestDraft(std::string) {}
  bool build(korvella::provider::Ref&) override { return false; }
  void set(bool v) { setState(v); }
};
const korvella::provider::NotifierFamily<TestDraft, std::string> testDraftProvider{"testDraftProvider"};

// Like TestDraft, but holds a whole map, which is empty until a test sets one.
class TestBadgeState : public korvella::provider::Notifier<QVariantMap> {
 public:
  explicit TestBadgeState(std::string) {}
  QVariantMap build(korvella::provider::Ref&) override { return {}; }
  void set(const QVariantMap& v) { setState(v); }
};
const korvella::provider::NotifierFamily<TestBadgeState, std::string> testBadgeStateProvider{"testBadgeStateProvider"};

// What QML tests use to reach the C++ side. It has no members of its own: the image server and the
// provider container are shared by the whole process, so it makes no difference which instance a
// test gets.
class TestScreens : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  // How many times the image server was asked for a path.
  Q_INVOKABLE int requests(const QString& path) const {
    // The server lives as long as the process, so requests made by earlier tests may be included.
    // Compare with a count taken before the step under test.
    return int(service()->requests(QStringLiteral("GET"), path).size());
  }

  Q_INVOKABLE void setDraft(const QString& channelId, bool stored) const {
    // Works through the root container, which setUp() has to install first.
    korvella::provider::globalRef().notifier(testDraftProvider(channelId.toStdString())).set(stored);
  }
  Q_INVOKABLE void setBadge(const QString& channelId, const QVariantMap& badge) const {
    korvella::provider::globalRef().notifier(testBadgeStateProvider(channelId.toStdString())).set(badge);
  }

  // Makes, starts and fills the server on the first call; later calls return the same one. It is
  // never deleted.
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

// Runs once, in an order that matters: the cache folder is set before the image cacher is used,
// and the server is started to learn its address. The folder and the cache are static because they
// must last as long as the process; QTemporaryDir deletes its folder when destroyed.
void setUp() {
  static QTemporaryDir cacheDir;
  korvella::bl::CacheStore::setRoot(cacheDir.path());
  static korvella::design::MediaImageCache cache(korvella::bl::imageCacher());
  korvella::design::AppImage::setImageCacher(&cache);
  // The slash is added because user records hold relative addresses: "images/avatar/a.png" then
  // asks the server for "/images/avatar/a.png", which is a route above.
  korvella::design::AppImage::setCdnUrl(TestScreens::service()->httpUrl().toString() + QStringLiteral("/"));
  // Users for the live avatars: a picture, an NFT picture, a deleted account.
  auto me = std::make_shared<korvella::api::LoggedInUser>();
  me->userId = "42";
  korvella::bl::loggedInUser().setValue({me});
  auto user = [](std::string id, std::string avatar) {
    korvella::models::UserStruct u;
    u.userId = std::move(id);
    u.nickname = "User " + u.userId;
    u.username = "user" + u.userId;
    u.avatar = std::move(avatar);
    return u;
  };
  korvella::db::Preloader::users.push_back(user("501", "images/avatar/a.png"));
  auto nft = user("502", "images/avatar/b.png");
  nft.nftCardShow = true;
  // Two addresses joined by a comma; the server has both.
  nft.avatarNft = "images/avatar/c.png,images/avatar/a.png";
  korvella::db::Preloader::users.push_back(nft);
  auto gone = user("503", "images/avatar/a.png");
  gone.accountDeleted = true;
  korvella::db::Preloader::users.push_back(gone);
  // A user without any picture address.
  korvella::db::Preloader::users.push_back(user("504", ""));
  static auto* container = new korvella::provider::Container;
  korvella::provider::Container::setRoot(container);
  // QML passes keys as QVariant, while both families are keyed by std::string.
  auto key = [](const QVariant& v) { return v.toString().toStdString(); };
  korvella::provider::ProviderBridge::exposeFamily("channelRichTextDraft", testDraftProvider, key,
                                                   [](bool v) { return QVariant(v); });
  korvella::provider::ProviderBridge::exposeFamily("channelBadgeState", testBadgeStateProvider, key,
                                                   [](const QVariantMap& v) { return QVariant(v); });
  korvella::provider::ProviderBridge::registerQmlTypes();
  // The engine owns the object returned here, so each engine gets a new one.
  qmlRegisterSingletonType<TestScreens>("Korvella.ComponentsTest", 1, 0, "TestScreens",
                                        [](QQmlEngine*, QJSEngine*) -> QObject* { return new TestScreens; });
}

}  // namespace

// Runs setUp() while the application object is being constructed, so all of it is in place before
// the first QML engine exists.
Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "identity_qml_setup.moc"
