// The overview and banner pages' QML tests: the signed-in fixture, one verified community seeded into the real
// store and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/pages/community/tests/community_qml_fixture.h"
#include "app/utils/permissions/image_cropping.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/preferences/tests/prefs_test_support.h"
#include "business_layer/src/utils/api_future.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/testing/screenshots.h"

// A static library's plugin is dropped by the linker unless something refers to it; these macros
// make that reference, so that the QML tests can import the modules.
Q_IMPORT_QML_PLUGIN(Korvella_CommunityOverviewPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;
using fake::Json;
using models::ChannelType;

// The object through which the QML tests drive the fixture and look at its state. One signal
// serves both properties, so a new toast also makes QML read the stored flags again, and the other
// way round.
class OverviewTest : public QObject {
  Q_OBJECT
  Q_PROPERTY(QStringList toasts READ toasts NOTIFY changed)
  Q_PROPERTY(double storedFlagsNow READ storedFlags NOTIFY changed)
 public:
  OverviewTest() : f_([this] { emit changed(); }, true) {}

  QStringList toasts() const { return f_.toasts; }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  Q_INVOKABLE QString location() const { return f_.router->currentLocation(); }
  Q_INVOKABLE void go(const QString& location) { f_.router->go(location); }
  // The signal is emitted here too, so that bindings on the toasts read them again after the
  // clearing.
  Q_INVOKABLE void clear() {
    f_.clear();
    emit changed();
  }

  // Community 700 "Korvella Demo" with the given flags and owner: a text channel, a category, a text channel
  // under it and a voice channel; "general" is the welcome channel.
  Q_INVOKABLE void seed(int flags, const QString& owner) {
    auto com = bl::testing::community("700", owner.toStdString(), flags);
    com.name = "Korvella Demo";
    com.description = "A place to try things.";
    com.welcomeChannel = "701";
    // Fills in the community id, which the channels share; the last argument is the parent, "0"
    // for a channel outside any category.
    auto at = [](std::string id, std::string name, ChannelType type, std::string parent) {
      return community_tests::namedChannel("700", std::move(id), std::move(name), type, std::move(parent));
    };
    com.channels = std::vector<models::ChannelPtr>{
        at("701", "general", ChannelType::text, "0"),
        at("702", "Archive", ChannelType::category, "0"),
        at("703", "announcements-chat", ChannelType::text, "702"),
        at("704", "Lounge", ChannelType::voice, "702"),
    };
    // The fake service gets a community with the same id, name, owner and flags as the local one.
    // The description, the welcome channel and the channels are set on the local side only.
    f_.fx->state.communities["700"] =
        Json{{"community_id", "700"}, {"name", "Korvella Demo"}, {"owner_id", owner.toStdString()}, {"flags", flags}};
    korvella::testing::run([&] { return f_.root.notifier(bl::communitiesProvider).add(com); });
    // The subscription lives in a member, as it would otherwise end with this call. A second
    // seed() replaces it.
    watch_ = f_.root.listen(bl::communityProvider(bl::CommunityKey{"700"}), [this](const auto*, const auto&) { emit changed(); });
  }
  // A name changed elsewhere, as an update from the service brings it.
  Q_INVOKABLE void renameFromService(const QString& name) {
    // The function gets the current community and returns a changed copy, so the flags, channels
    // and other fields keep their values.
    f_.root.notifier(bl::communityProvider(bl::CommunityKey{"700"})).updateCommunity([name](const auto& c) {
      auto next = c;
      next.name = name.toStdString();
      return next;
    });
  }
  // Makes the fake service turn down the community update with this code and message, for tests of
  // the failure path.
  Q_INVOKABLE void refuse(int code, const QString& message) {
    f_.fx->answer("CommunityApi.updateCommunity", fake::Answer::fail(code, message));
  }
  // The bodies of the community updates, as JSON text.
  Q_INVOKABLE QStringList patches() const { return f_.patches(QStringLiteral("/v1/communities/700")); }
  // The open-file dialog and the crop dialog answer at once with a small square picture.
  Q_INVOKABLE void scriptPicture() {
    // The ports are held by reference, so the functions set below are the ones the page under test
    // calls later.
    auto& ports = app::permissions::croppingPorts();
    ports.temporaryFolder = f_.folder.path();
    const QString path = f_.folder.filePath(QStringLiteral("icon.png"));
    // A real PNG is written to the fixture's folder, because the picked file is handed on as a
    // path and must be readable there.
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(QColor(90, 160, 230));
    image.save(path, "PNG");
    // Both functions keep their own copy of the path, since they are called after scriptPicture()
    // has returned.
    ports.pickImage = [path]() -> QCoro::Task<std::optional<app::permissions::PickedFile>> {
      co_return app::permissions::PickedFile{path, QStringLiteral("icon.png"), QStringLiteral("image/png")};
    };
    // The crop settings and the picked file are ignored: the result is the bytes of the icon file,
    // uncropped.
    ports.cropImage = [path](app::permissions::DesktopImageCropperConfig,
                             app::permissions::PickedFile) -> QCoro::Task<std::optional<QByteArray>> {
      QFile file(path);
      file.open(QIODevice::ReadOnly);
      co_return file.readAll();
    };
  }
  Q_INVOKABLE QString clipboard() const { return QGuiApplication::clipboard()->text(); }
  // Tells a missing community from one without flags: -1 when the store has no community 700, 0
  // when its flags are unset, else their value. After seed(4, "42") it gives 4.
  Q_INVOKABLE double storedFlags() const {
    const auto& c = f_.root.read(bl::communityProvider(bl::CommunityKey{"700"}));
    return c ? double(c->flags.value_or(0)) : -1;
  }

 signals:
  void changed();

 private:
  // Declared before the subscription and so destroyed after it: the watch ends while the fixture's
  // container still exists.
  community_tests::SignedInAs42 f_;
  provider::Subscription watch_;
};

void setUp() { community_tests::registerTestSingleton<OverviewTest>("Korvella.OverviewTest", "OverviewTest"); }

}  // namespace

// Qt runs the function while the application object is being constructed, so the singleton is
// registered before a test's QML is loaded.
Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "community_overview_qml_setup.moc"
