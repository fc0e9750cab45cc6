// The call side's dialogs on screen: the application's route table in a real root router with its QML host, the
// loopback service's meeting endpoints behind the real opener and session start, and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/routes/generated/app_routes.h"
#include "app/utils/call/video_room.h"
#include "app/utils/call/tests/scripted_call.h"
#include "app/utils/call/video_room_opener.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/call/current_room.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/http/preferences.h"
#include "provider/src/provider.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"
#include "router/src/router_host.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/testing/screenshots.h"

// Statically linked QML plugins need this reference to be linked in and registered; without it
// their imports fail at run time.
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;

// The QML tests' handle on the C++ side. One instance serves every test run in its engine, so
// state carries over from test to test until reset is called.
class CallTest : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* routerHost READ routerHost CONSTANT)
 public:
  explicit CallTest(QObject* parent) : QObject(parent) {
    router::setPlatform({true, false});
    // The dialogs are under test, not the media: joins go to the scripted engine.
    video_room::videoRoomServiceParts() = {scripted_.maker(), nullptr, nullptr};
    fake::installChatAnswers(fx_.opsOf(fake::Host::main), fx_.state);
    // The same token is entered in the service's table and sent as a header, which makes the
    // requests count as user 42's.
    fx_.state.tokens["token-42"] = "42";
    fx_.main()->setHeader("authorization", "token-42");
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    host_ = std::make_unique<router::RouterHost>(*router_);
    for (auto it = routes::builtScreens().cbegin(); it != routes::builtScreens().cend(); ++it)
      host_->registerScreen(it.key(), it.value());
    utils::setRootRouter(router_.get());
    provider::Container::setRoot(&container_);
    // Opening a channel finishes at once and does nothing, so the router's pages stay as the test
    // left them.
    call::videoRoomPorts().openChannel = [](std::string, provider::Container&) -> QCoro::Task<> { co_return; };
    call::VideoRoomOpener::initialize(container_);
    // Comes last because it already uses the router and the container set up above.
    reset();
  }
  // The globals point at members of this object, so they are cleared here, before the members
  // themselves are destroyed.
  ~CallTest() override {
    call::videoRoomPorts() = call::VideoRoomPorts{};
    video_room::videoRoomServiceParts() = {};
    provider::Container::setRoot(nullptr);
    utils::setRootRouter(nullptr);
  }
  QObject* routerHost() { return host_.get(); }
  // Leaves answer_ as it was, so its value means something only while answered() is true.
  Q_INVOKABLE void reset() {
    router_->go(QStringLiteral("/friend"));
    fx_.state.tables.erase("meetingRefusals");
    call::resetVideoRoom(container_);
    answered_ = false;
  }
  Q_INVOKABLE int depth() const { return int(router_->configuration().size()); }
  Q_INVOKABLE QString topPageKey() const {
    // Calling back() on an empty configuration would be undefined, hence the empty key.
    return router_->configuration().empty() ? QString() : router_->configuration().back().pageKey;
  }
  Q_INVOKABLE QString currentRoom() {
    return QString::fromStdString(container_.read(bl::currentRoomIdProvider).value_or(std::string()));
  }
  // A group call the user is in, as a finished start leaves it.
  Q_INVOKABLE void inCall(const QString& room) {
    container_.notifier(bl::currentCallSessionProvider).update([&](const bl::CallSessionState&) {
      return bl::CallSessionState{.lifecycle = bl::CallLifecycleState::joined, .roomId = room.toStdString()};
    });
  }
  Q_INVOKABLE void openGroup(const QString& room) {
    // Cleared before the coroutine starts: it may finish without suspending, and clearing
    // afterwards would wipe out its result.
    answered_ = false;
    // The pointer and the id are parameters so that they live in the coroutine's frame, as
    // openGroup may return while the opener is still waiting.
    [](CallTest* self, std::string id) -> QCoro::Task<> {
      self->answer_ = co_await call::VideoRoomOpener::instance().openSceneVideoRoom(false, id,
                                                                                    call::VideoRoomSceneKind::group);
      // Set after answer_, so a test that polls answered() never reads an old answer.
      self->answered_ = true;
    }(this, room.toStdString());
  }
  // The user's hang-up of `room`, as a call screen's button runs it.
  Q_INVOKABLE void leave(const QString& room) {
    [](provider::Container* c, std::string id) -> QCoro::Task<> {
      (void)co_await call::HangupCoordinator::userHangUp(*c, std::move(id));
    }(&container_, room.toStdString());
  }
  Q_INVOKABLE bool answered() const { return answered_; }
  Q_INVOKABLE bool answer() const { return answer_; }
  Q_INVOKABLE void refuseMeeting(const QString& room, int code) {
    // The refusal holds for this room alone and lasts until reset erases the table.
    fx_.state.tables["meetingRefusals"][room.toStdString()] = fake::Json{{"code", code}, {"message", "refused"}};
  }
  Q_INVOKABLE void start(const QString& room) {
    // Only the channel is filled in; the rest of the request keeps its defaults, and the scene is
    // a group whatever the room.
    call::VideoRoomSceneRequest request;
    request.channelId = room;
    call::initializeVideoRoom(container_, call::Json::object(), request,
                              call::videoRoomSceneProfileOf(call::VideoRoomSceneKind::group));
  }
  // The notice of a voice channel's early refusal: "permission" or "full".
  Q_INVOKABLE void refuse(const QString& why) {
    // Every word other than "permission" shows the room-full notice, a misspelt one included.
    call::showSceneRefusal(why == QLatin1String("permission") ? call::SceneRefusal::missingConnectPermission
                                                              : call::SceneRefusal::roomFull);
  }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }

 private:
  call::testing::ScriptedCall scripted_;  // outlives the container that holds its engines
  api::testing::ApiFixture fx_;
  provider::Container container_;
  std::unique_ptr<router::Router> router_;
  // Declared after the router it refers to, so it is destroyed before it.
  std::unique_ptr<router::RouterHost> host_;
  bool answered_ = false, answer_ = false;
};

void setUpCallQml() {
  dal::Preferences::loadFrom({});
  // The factory runs when an engine first uses the singleton, and passing that engine as parent
  // ties the object's life to it.
  qmlRegisterSingletonType<CallTest>("Korvella.CallTest", 1, 0, "CallTest",
                                     [](QQmlEngine* engine, QJSEngine*) -> QObject* { return new CallTest(engine); });
}

}  // namespace

// Qt calls the function while the application object is constructed, so the type is registered
// before any test's QML loads and no main is needed here.
Q_COREAPP_STARTUP_FUNCTION(setUpCallQml)

#include "call_qml_setup.moc"
