// The channel picker's and viewable-channels dialog's QML tests: the signed-in fixture, the router's host with the
// built screens, one community seeded into the real store, recorded picks and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/pages/community/channel_list/src/community_channel_pages.h"
#include "app/pages/community/tests/community_qml_fixture.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "router/src/router_host.h"
#include "tools/testing/screenshots.h"

// Statically linked QML plugins must be imported by name, or the linker may drop them and the
// engine cannot load their modules.
Q_IMPORT_QML_PLUGIN(Korvella_Community_ChannelListPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)

namespace {

using namespace korvella;
using fake::Json;
using models::ChannelType;

// The bridge between the QML tests and the C++ side: QML calls its methods to seed, open pages and
// set up a refusal, then reads the outcome back. Both lists share one notify signal, so a change
// to either makes bindings on both read again.
class ChannelListTest : public QObject {
  Q_OBJECT
  Q_PROPERTY(QStringList picks READ picks NOTIFY changed)
  Q_PROPERTY(QStringList toasts READ toasts NOTIFY changed)
  Q_PROPERTY(QObject* routerHost READ routerHost CONSTANT)
 public:
  // The host works on the fixture's router, so `f_` has to be complete first. Each built screen is
  // then registered under its key, before a test can open one.
  ChannelListTest() : f_([this] { emit changed(); }, false) {
    host_ = std::make_unique<router::RouterHost>(*f_.router);
    for (auto it = routes::builtScreens().cbegin(); it != routes::builtScreens().cend(); ++it)
      host_->registerScreen(it.key(), it.value());
  }

  QObject* routerHost() { return host_.get(); }
  QStringList picks() const { return picks_; }
  QStringList toasts() const { return f_.toasts; }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  Q_INVOKABLE QString location() const { return f_.router->currentLocation(); }
  Q_INVOKABLE void clear() {
    picks_.clear();
    f_.clear();
    emit changed();
  }

  // Community 500, never saved a visitor list: two categories, a hidden staff room, voice, circle and notes.
  Q_INVOKABLE void seed() {
    const uint64_t view = bl::PermissionX::value(bl::Permission::viewChannels);
    auto com = bl::testing::community("500", "42");
    com.name = "Trail Crew";
    auto at = [](std::string id, std::string name, ChannelType type, std::string parent, int64_t position,
                 models::ChannelOverwrites overwrites = {}) {
      return community_tests::namedChannel("500", std::move(id), std::move(name), type, std::move(parent), position,
                                           std::move(overwrites));
    };
    // By the form's rules five channels are available to visitors: welcome, then two under Trips
    // and two under Around town. The denied staff room, the voice channel and the circle are left
    // out.
    com.channels = std::vector<models::ChannelPtr>{
        at("t-welcome", "welcome", ChannelType::text, "0", 0),
        at("cat-a", "Trips", ChannelType::category, "0", 1),
        at("t-plans", "Trip plans", ChannelType::text, "cat-a", 1),
        at("f-gear", "Gear reviews", ChannelType::forum, "cat-a", 2),
        at("v-camp", "Campfire", ChannelType::voice, "cat-a", 3),
        at("t-staff", "Staff room", ChannelType::text, "cat-a", 4, {{"500", bl::testing::overwrite("t-staff", "500", 0, view)}}),
        at("cat-b", "Around town", ChannelType::category, "0", 2),
        at("t-meet", "Meetups", ChannelType::text, "cat-b", 1),
        at("t-photos", "Photos from the trail", ChannelType::text, "cat-b", 2),
        at("c-stories", "Stories", ChannelType::circle, "0", 3),
    };
    // The service gets the same id, name and owner as the store below, because saves go to the
    // service while the pages read the store.
    f_.fx->state.communities["500"] = Json{{"community_id", "500"}, {"name", "Trail Crew"}, {"owner_id", "42"}};
    korvella::testing::run([&] { return f_.root.notifier(bl::communitiesProvider).add(com); });
  }
  // Each pick is appended, since the picker stays open after one and may report several. The
  // callback holds `this`, so this object must outlive the opened page.
  Q_INVOKABLE void openPicker(const QString& title) {
    community_pages::openChannelList("500", title, [this](const models::ChannelStruct& c) {
      picks_ << QString::fromStdString(c.channelId);
      emit changed();
    });
  }
  Q_INVOKABLE void showViewable() { community_pages::showViewableChannelsDialog("500"); }
  // Call it before the save is pressed; the update request is then answered with failure code 1001
  // and this text.
  Q_INVOKABLE void refuseSaving() {
    f_.fx->answer("CommunityApi.updateGuestVisibleChannels",
                [](const fake::Request&) { return fake::Answer::fail(1001, "No right to change this"); });
  }
  // The bodies of the visitor-list saves, as JSON text.
  Q_INVOKABLE QStringList patches() const { return f_.patches(QStringLiteral("/v1/communities/500")); }
  // An unknown community, a list never saved and a saved empty list all come back empty. A test
  // that has to tell them apart needs patches() as well.
  Q_INVOKABLE QStringList storedGuestList() const {
    QStringList out;
    const auto c = f_.root.read(bl::communityProvider(bl::CommunityKey{"500"}));
    if (c && c->guestVisibleChannels)
      for (const auto& id : *c->guestVisibleChannels) out << QString::fromStdString(id);
    return out;
  }

 signals:
  void changed();

 private:
  // The order of these members matters: `host_` refers to the router inside `f_`, so it is
  // declared later and destroyed earlier.
  community_tests::SignedInAs42 f_;
  std::unique_ptr<router::RouterHost> host_;
  QStringList picks_;
};

void setUp() { community_tests::registerTestSingleton<ChannelListTest>("Korvella.ChannelListTest", "ChannelListTest"); }

}  // namespace

// Runs setUp while the application object is being constructed, so the singleton is registered
// before QML that imports it is loaded.
Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "channel_list_qml_setup.moc"
