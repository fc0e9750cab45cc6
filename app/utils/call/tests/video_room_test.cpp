// Opening and starting calls over user 42's real stores and database, the loopback service's meeting endpoints,
// the application's route table in a real root router, a scripted permission service and a scripted engine.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <mutex>

#include "app/routes/generated/app_routes.h"
#include "app/utils/call/video_room.h"
#include "app/utils/call/video_room_opener.h"
#include "app/utils/permissions/permissions.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/call/video_room_state.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/providers/im/dms.h"
#include "data_access_layer/src/http/connectivity_service.h"
#include "data_access_layer/src/http/http_result.h"
#include "extensions/src/logger.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"
#include "tools/fake_service/demo_data.h"
#include "video_room/src/application/video_room_command_service.h"
#include "app/utils/call/tests/scripted_call.h"
#include "app/pages/video_room/components/video_room_lifecycle_coordinator.h"
#include "app/pages/video_room/views/desktop_video_room_scene.h"
#include "app/pages/video_room/providers/screen_share_permission_provider.h"
#include "business_layer/src/providers/call/current_room.h"

namespace korvella::call {
namespace {

using app::permissions::Permission;
using app::permissions::PermissionService;
using app::permissions::PermissionStatus;
using models::ChannelType;
using P = bl::PermissionX;
using bl::testing::channel;
using bl::testing::overwrite;
using bl::testing::role;

class ScriptedPermissions final : public PermissionService {
 public:
  // This is the one call that writes to `asked`; `request` and `requestAll` leave no trace there.
  // A test that compares `asked` is therefore checking which permissions were looked up, in order
  // and with repeats, not which prompts were raised.
  QCoro::Task<PermissionStatus> status(Permission p) override {
    asked.push_back(p);
    co_return answer(p);
  }
  QCoro::Task<PermissionStatus> request(Permission p) override { co_return answer(p); }
  QCoro::Task<std::map<Permission, PermissionStatus>> requestAll(std::vector<Permission> list) override {
    std::map<Permission, PermissionStatus> out;
    for (auto p : list) out[p] = answer(p);
    co_return out;
  }
  QCoro::Task<> openAppSettings() override { co_return; }
  PermissionStatus answer(Permission p) const {
    return refused.contains(p) ? PermissionStatus::permanentlyDenied : PermissionStatus::granted;
  }
  // Read at the moment of the question, so a test can change it between two openings and the next
  // answer follows.
  std::set<Permission> refused;
  std::vector<Permission> asked;
};

using ScriptedEngine = testing::ScriptedCall;

// Reports a fixed wifi link, so the connectivity service built on it does not depend on the
// network of the machine running the tests. The opener's own network check is separate and goes
// through the `networkDown` port.
class SteadyConnection final : public dal::ConnectivitySource {
 public:
  QStringList current() override { return {"wifi"}; }
};

// Log sink that keeps lines containing "[VideoRoom][" and drops the rest, so tests can expect an
// exact number of lines. It is a plain function, so the target vector arrives through `context`,
// which must point to a std::vector<std::string> that outlives the registration.
void collect(log::Level, std::string_view line, void* context) {
  if (line.find("[VideoRoom][") != std::string_view::npos)
    static_cast<std::vector<std::string>*>(context)->emplace_back(line);
}

// Base fixture for the call tests: a desktop with user 42 signed in, a home route, one community
// with four voice channels, and two conversations with user 7. User-visible notices end up in
// `shown_`, log lines in `lines_` and engine actions in `engine_->events`, so a test drives the
// opener or the coordinators and then compares these lists.
class VideoRoomTest : public bl::testing::CommunityStateTest {
 protected:
  // The order matters. The base set-up provides the container and the service; the router,
  // permissions, engine and ports come next; the Preloader is filled before the stores are
  // listened to; and the opener is initialised last, when what it reads is in place.
  void SetUp() override {
    CommunityStateTest::SetUp();
    // With true as the first value the opener takes the desktop path, which starts the session
    // without pushing a call route. The phone test replaces this with {false, false}.
    router::setPlatform({true, false});
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    router_->go(routes::HomeRoute{}.location());
    utils::setRootRouter(router_.get());
    permissions_ = std::make_shared<ScriptedPermissions>();
    PermissionService::install(permissions_);
    // The cache is static and so outlives a test. Without clearing it, an answer given in an
    // earlier test could stand in for a question to the new scripted service, and `asked` would
    // come out short.
    app::permissions::SystemPermissionAction::clearPermissionCache();
    engine_ = std::make_shared<ScriptedEngine>();
    connectivity_ = std::make_unique<dal::ConnectivityService>(std::make_unique<SteadyConnection>(), QUrl());
    // The engine maker replaces the real engine. The connectivity service is handed over as a raw
    // pointer and stays owned by the fixture, so TearDown has to empty these parts before
    // `connectivity_` is destroyed.
    video_room::videoRoomServiceParts() = {engine_->maker(), nullptr, connectivity_.get()};
    log::addSink(&collect, &lines_);
    auto& p = videoRoomPorts();
    // Ports are global, so they start again from their defaults here. Ports that are not assigned
    // below, such as `appResumed` and `askHangUpOption`, keep the default until a test sets them.
    p = VideoRoomPorts{};
    // The lambda reads the member when it is called, so flipping `networkDown_` or `mounted_` in
    // the middle of a test takes effect at once.
    p.networkDown = [this] { return networkDown_; };
    p.navigatorMounted = [this] { return mounted_; };
    // The notice ports below all write to `shown_`, with a prefix that tells them apart: "toast",
    // "dialog", "permission" or "conversation". One comparison then checks the kind of notice, its
    // text, the order and that nothing else appeared.
    p.warningToast = [this](const QString& text) { shown_.push_back("toast " + text.toStdString()); };
    p.noticeDialog = [this](const QString& title, const QString& text, bool) {
      shown_.push_back("dialog " + title.toStdString() + ": " + text.toStdString());
    };
    p.showPermissionNotice = [this](QString text) -> QCoro::Task<> {
      shown_.push_back("permission " + text.toStdString());
      co_return;
    };
    p.openChannel = [this](std::string id, provider::Container&) -> QCoro::Task<> {
      shown_.push_back("conversation " + id);
      co_return;
    };

    // These rights go to the everyone role, whose id equals the community's id "c". User 42 is not
    // the owner (that is "1"), so the rights really are evaluated, and an overwrite can take one
    // away.
    constexpr uint64_t kVoice = P::viewChannel | P::readMessageHistory | P::connect | P::speak;
    db::Preloader::communities = {bl::testing::community("c", "1")};
    db::Preloader::roles = {role("c", "c", kVoice, 0, models::CommunityRoleType::everyone)};
    // The channel is copied before it is changed, because the helper's object is not edited in
    // place. The limit of 1 set here is already used up by attendee "9", added further down, which
    // makes "full" refuse user 42.
    auto full = std::make_shared<models::ChannelStruct>(*channel("c", "full", ChannelType::voice));
    full->mediaProperties = models::MediaProperties{64, 1};
    db::Preloader::channels = {channel("c", "voice", ChannelType::voice), channel("c", "voice2", ChannelType::voice),
                               channel("c", "locked", ChannelType::voice), full};
    db::Preloader::channelOverwrites = db::OverwritesByChannel();
    // Allows nothing and denies `connect` for the everyone role in "locked". The other rights from
    // the role remain, so an opening there fails on the connect right alone.
    db::Preloader::channelOverwrites.add(overwrite("locked", "c", 0, P::connect));
    // The two subscriptions keep the channel and conversation stores alive for the whole test.
    // They start after the Preloader is filled, and `settle` lets the loading finish before
    // conversations are added on top.
    keepChannels_ = c.listen(bl::channelsProvider, [](const auto*, const auto&) {});
    keepDms_ = c.listen(bl::dmsProvider, [](const auto*, const auto&) {});
    settle();
    // Both conversations have the recipient "7", one encrypted and one plain. That shared
    // recipient is what lets an opening of "secret7" end up in "dm7".
    for (const auto& [id, type] : {std::pair{"secret7", ChannelType::crypto}, {"dm7", ChannelType::directMessage}}) {
      models::DmChannelStruct dm;
      dm.channelId = id;
      dm.recipient = "7";
      dm.type = type;
      c.notifier(bl::dmsProvider).add(dm);
    }
    api::MediaUserStruct other;
    other.userId = "9";
    c.notifier(bl::callAttendeesProvider("full")).addMediaUsers(other);
    // Ties the shared opener instance to this test's container; `VideoRoomOpener::instance()` is
    // used from then on.
    VideoRoomOpener::initialize(c);
    settle();
  }
  // Undoes the set-up roughly in reverse. The ports and the log sink hold pointers into this
  // fixture, so they are removed while it still exists, and the subscriptions are dropped before
  // the base class takes down the container.
  void TearDown() override {
    // A start still on its way in finishes before the container and the service it talks to go.
    (void)QTest::qWaitFor([&] { return engine_->idle(); }, 5000);
    settle();
    // Needs the same function and context pair that was registered. A sink left behind would write
    // into `lines_` after the fixture is gone.
    log::removeSink(&collect, &lines_);
    videoRoomPorts() = VideoRoomPorts{};
    video_room::videoRoomServiceParts() = {};
    PermissionService::install(nullptr);
    keepDms_ = {};
    keepChannels_ = {};
    // The global pointer is cleared before the router it points to is destroyed, so nothing can
    // reach a dead router through it.
    utils::setRootRouter(nullptr);
    router_.reset();
    router::setPlatform({});
    CommunityStateTest::TearDown();
  }

  // Runs one opening to its end and returns its result. The task is built inside `run` from a
  // factory rather than passed in ready-made, so the opening does not begin before `run` calls the
  // factory. It blocks until the opening finishes, so openings that wait for a confirmation sheet
  // are started as separate tasks instead.
  bool open(std::function<QCoro::Task<bool>(VideoRoomOpener&)> make) {
    return korvella::testing::run([make] { return make(VideoRoomOpener::instance()); });
  }
  // With `switchChannel` false, a call running elsewhere is replaced without a question, as in the
  // service-move test. Left at true, that situation raises the confirmation sheet, which nobody
  // could answer while this helper blocks.
  bool openChannel(std::string id, bool camera = true, bool switchChannel = true) {
    return open([=](VideoRoomOpener& o) { return o.openChannelVideoRoom(id, camera, true, switchChannel); });
  }
  // A call joined in `room`, as the desktop opening leaves it.
  void joinedIn(const std::string& room) {
    // The camera is off here, so opening needs the microphone permission alone and the call starts
    // without video.
    ASSERT_TRUE(openChannel(room, false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lifecycle() == bl::CallLifecycleState::joined; }, 10000));
    engine_->events.clear();
    permissions_->asked.clear();
    shown_.clear();
    lines_.clear();
  }
  // The executor logs this message when its last phase is done. Waiting for it is stricter than
  // waiting for an entry in `engine_->leaves`, which can appear while later clean-up is still
  // running.
  bool hangUpFinished() const {
    return std::any_of(lines_.begin(), lines_.end(), [](const std::string& l) {
      return l.find("message=hangup_executor_completed_all_phases") != std::string::npos;
    });
  }
  // Empty when the session has no lifecycle value. Comparing the optional with a state is false in
  // that case, so the waits built on it simply go on polling.
  std::optional<bl::CallLifecycleState> lifecycle() { return c.read(bl::currentCallSessionProvider).lifecycle; }
  std::optional<std::string> room() { return c.read(bl::currentRoomIdProvider); }
  // Collects the `reason` field of the blocked-opening lines in log order, repeats included.
  // Comparing the result with a one-element vector thus proves that the opening was refused once
  // and for that reason.
  std::vector<std::string> blockedReasons() const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
      if (auto at = l.find("[VideoRoom][vr.open.blocked]"); at != std::string::npos) {
        out.push_back(ScriptedEngine::field(l, "reason"));
      }
    return out;
  }
  // The path of the topmost page without its query string: a call page pushed with
  // "channel-id=voice" still gives "/video-room/channel". Tests that need the query read
  // `state.uri` instead.
  QString topLocation() const { return router_->configuration().back().match.state.matchedLocation; }
  // Polls the event loop for up to ten seconds and returns false on a timeout, so callers wrap it
  // in ASSERT_TRUE before they touch the top page.
  bool waitForTop(const char* path) {
    return QTest::qWaitFor([&] { return topLocation() == QLatin1String(path); }, 10000);
  }

  std::unique_ptr<router::Router> router_;
  std::shared_ptr<ScriptedPermissions> permissions_;
  std::shared_ptr<ScriptedEngine> engine_;
  std::unique_ptr<dal::ConnectivityService> connectivity_;
  std::vector<std::string> lines_, shown_;
  // `networkDown_` feeds the opener's network check. `mounted_` tells the code whether a navigator
  // exists to show a notice on; the start-failure tests set it to false.
  bool networkDown_ = false, mounted_ = true;
  provider::Subscription keepChannels_, keepDms_;
};

TEST_F(VideoRoomTest, ADesktopOpeningOpensTheConversationAndJoinsTheServicesMeeting) {
  // The camera defaults to on here, so both media permissions are needed, and the scripted service
  // grants them.
  ASSERT_TRUE(openChannel("voice"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return lifecycle() == bl::CallLifecycleState::joined; }, 10000));
  EXPECT_EQ(shown_, std::vector<std::string>{"conversation voice"});
  EXPECT_EQ(room(), "voice");
  // An exact match on the events also shows that the engine joined once and did not leave and
  // rejoin on the way.
  EXPECT_EQ(engine_->events, std::vector<std::string>{"join voice"});
  EXPECT_EQ(fx.state.tables["meetings"].count("voice"), 1u);
  EXPECT_EQ(router_->configuration().size(), 1u) << "the desktop pushes no call route";
  // Every opening logs with a fresh version-4 trace id.
  ASSERT_FALSE(lines_.empty());
  // "traceId=" is 8 characters long, so `at + 8` is where the value starts, and 36 is the length
  // of a UUID written with hyphens and without braces. QUuid::Random is Qt's name for version 4; a
  // malformed id would parse to a null UUID and fail the comparison.
  const auto at = lines_.front().find("traceId=");
  ASSERT_NE(at, std::string::npos);
  const QUuid trace(QString::fromStdString(lines_.front().substr(at + 8, 36)));
  EXPECT_EQ(trace.version(), QUuid::Random);
  EXPECT_TRUE(blockedReasons().empty());
}

// The refusals: one "vr.open.blocked" each, with what the user sees.
TEST_F(VideoRoomTest, RefusalsLogTheirReasonAndShowTheirNotice) {
  const auto t = [](QString s) { return s.toStdString(); };
  // `arrange` runs after the reset, so it states just what differs from a working opening. An
  // empty `shown` means the refusal is silent, as for a restore of a room that is not running.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::function<QCoro::Task<bool>(VideoRoomOpener&)> open;
    const char* reason;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"restore of a room not running", [] {},
       [](VideoRoomOpener& o) { return o.restoreSceneVideoRoom("voice", VideoRoomSceneKind::channel); },
       "restore_not_available", {}},
      {"network down", [this] { networkDown_ = true; },
       [](VideoRoomOpener& o) { return o.openChannelVideoRoom("voice"); }, "no_network",
       {"toast " + t(l10n::tr().connectivityNetworkError())}},
      {"no connect permission", [] {}, [](VideoRoomOpener& o) { return o.openChannelVideoRoom("locked"); },
       "scene_preconditions_failed", {"dialog Tips: You don't have permission to connect to this channel"}},
      {"room at its user limit", [] {}, [](VideoRoomOpener& o) { return o.openChannelVideoRoom("full"); },
       "scene_preconditions_failed",
       {"dialog Prompt: Room joining failed, the maximum number of people has been reached"}},
      {"microphone refused", [this] { permissions_->refused = {Permission::microphone}; },
       [](VideoRoomOpener& o) { return o.openChannelVideoRoom("voice", false); }, "permission_denied",
       {"permission " + t(l10n::tr().callNoMediaAccess())}},
      {"camera refused", [this] { permissions_->refused = {Permission::camera}; },
       [](VideoRoomOpener& o) { return o.openChannelVideoRoom("voice", true); }, "permission_denied",
       {"permission " + t(l10n::tr().callNoMediaAccess())}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    networkDown_ = false;
    permissions_->refused.clear();
    permissions_->asked.clear();
    shown_.clear();
    lines_.clear();
    k.arrange();
    EXPECT_FALSE(open(k.open));
    // Lets late work run before the checks, so a second notice or a stray engine join would be
    // caught.
    settle();
    EXPECT_EQ(blockedReasons(), std::vector<std::string>{k.reason});
    EXPECT_EQ(shown_, k.shown);
    // Two rows, "locked" and "full", share this reason. For them the log must also hold the line
    // of the precondition check itself, with allowed=false; the other refusals are decided
    // elsewhere and are not checked for it.
    if (std::string(k.reason) == "scene_preconditions_failed") {
      const bool refusedLine = std::any_of(lines_.begin(), lines_.end(), [](const std::string& l) {
        return l.find("[VideoRoom][vr.scene.preconditions_checked] ") != std::string::npos &&
               l.find("allowed=false") != std::string::npos;
      });
      EXPECT_TRUE(refusedLine);
    }
    // A refusal may not leave a current room behind. If it did, the next opening would be treated
    // as a switch from a running call.
    EXPECT_EQ(room(), std::nullopt);
    EXPECT_TRUE(engine_->events.empty());
  }
  // The rows above take this text from the localisations, so they would still pass if the wording
  // changed. Comparing with the literal here pins the sentence the user reads.
  EXPECT_EQ(l10n::tr().callNoMediaAccess(),
            "Korvella does not have access to your microphone and camera. You can allow access in the settings");
}

// With the camera off, the check must not touch the camera permission, whether the microphone is
// refused or granted. The second half also shows that a refusal is not remembered: `asked` is
// emptied in between, and the microphone is looked up again.
TEST_F(VideoRoomTest, WithTheCameraOffOnlyTheMicrophoneIsAsked) {
  permissions_->refused = {Permission::microphone};
  EXPECT_FALSE(openChannel("voice", false));
  EXPECT_EQ(permissions_->asked, std::vector<Permission>{Permission::microphone});
  permissions_->refused.clear();
  permissions_->asked.clear();
  EXPECT_TRUE(openChannel("voice", false));
  EXPECT_EQ(permissions_->asked, std::vector<Permission>{Permission::microphone});
}

// Starts a second opening during a running call and answers No. The opening runs as its own task
// because it stays suspended until the sheet is closed, and the test has to close it.
TEST_F(VideoRoomTest, ACallElsewhereAsksFirstAndNoKeepsIt) {
  joinedIn("voice");
  // `answer` begins as true, the opposite of the expected result, so the later EXPECT_FALSE can
  // pass only if the opening really returned false.
  bool done = false, answer = true;
  auto task = [&]() -> QCoro::Task<> {
    answer = co_await VideoRoomOpener::instance().openChannelVideoRoom("voice2");
    done = true;
  }();
  ASSERT_TRUE(waitForTop("/confirm"));
  // std::any_cast throws if the top page is of another route type, so this line checks the type as
  // well as fetching the sheet's texts.
  const auto sheet = std::any_cast<routes::ConfirmationSheetRoute>(router_->configuration().back().match.route);
  EXPECT_EQ(sheet.subtitle, l10n::tr().callSwitchDisconnect());
  EXPECT_EQ(sheet.okText, QStringLiteral("Yes"));
  EXPECT_EQ(sheet.cancelText, QStringLiteral("No"));
  EXPECT_TRUE(sheet.dangerous);
  // Popping with false is the answer No. The value given to `pop` becomes the result the suspended
  // opening receives.
  router_->pop(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
  EXPECT_FALSE(answer);
  EXPECT_EQ(blockedReasons(), std::vector<std::string>{"switch_cancelled"});
  EXPECT_EQ(room(), "voice");
  EXPECT_EQ(lifecycle(), bl::CallLifecycleState::joined);
  // The running call must not notice the question: no leave, no second join, and the session is
  // still joined in "voice".
  EXPECT_TRUE(engine_->events.empty());
}

// The counterpart with the answer Yes. The order in the event list is the point: the engine leaves
// "voice" before it joins "voice2", so two calls never overlap.
TEST_F(VideoRoomTest, YesHangsUpTheRunningCallBeforeTheNewOneStarts) {
  joinedIn("voice");
  bool done = false, answer = false;
  auto task = [&]() -> QCoro::Task<> {
    answer = co_await VideoRoomOpener::instance().openChannelVideoRoom("voice2");
    done = true;
  }();
  ASSERT_TRUE(waitForTop("/confirm"));
  router_->pop(true);
  // Waiting for `joined` alone would not do, since the old call is in that state when the sheet is
  // answered. `done` adds that the opening has returned.
  ASSERT_TRUE(QTest::qWaitFor([&] { return done && lifecycle() == bl::CallLifecycleState::joined; }, 10000));
  EXPECT_TRUE(answer);
  EXPECT_EQ(engine_->events, (std::vector<std::string>{"leave voice", "join voice2"}));
  ASSERT_EQ(engine_->leaves.size(), 1u);
  EXPECT_EQ(engine_->leaves[0].reason, LeavingReason::hangUp);
  // Although the user pressed Yes, the hang-up counts as the system's, because it is a consequence
  // of the opening and not a press of the hang-up button.
  EXPECT_EQ(engine_->leaves[0].source, HangupSource::system);
  EXPECT_EQ(room(), "voice2");
}

// The service's move: no prompt, and the running call's media state whatever was asked (the camera stays off).
TEST_F(VideoRoomTest, AServiceMoveHangsUpWithoutAskingAndKeepsTheMediaState) {
  joinedIn("voice");
  // Sets the running call's media state before the move, with camera and microphone both off.
  // These are the values that have to turn up in "voice2".
  c.notifier(bl::callInfoProvider("voice")).updateState({.cameraOn = false, .microphoneOn = false});
  // Asks for the camera on, so the test can tell the requested state from the carried one. The
  // last argument, false, selects the move without a prompt.
  EXPECT_TRUE(openChannel("voice2", true, false));
  ASSERT_TRUE(QTest::qWaitFor([&] { return lifecycle() == bl::CallLifecycleState::joined; }, 10000));
  EXPECT_EQ(engine_->events, (std::vector<std::string>{"leave voice", "join voice2"}));
  EXPECT_EQ(router_->configuration().size(), 1u);
  const bl::CallInfoState moved = c.read(bl::callInfoProvider("voice2"));
  EXPECT_FALSE(moved.cameraOn);
  EXPECT_FALSE(moved.microphoneOn);
  // The camera permission is not looked up because the carried state keeps the camera off. The
  // microphone is looked up even though it is muted.
  EXPECT_EQ(permissions_->asked, std::vector<Permission>{Permission::microphone});
}

TEST_F(VideoRoomTest, TheSameRoomWithItsRouteShownIsNotOpenedAgain) {
  joinedIn("voice");
  // The desktop opening pushes no call route, so the test adds one by hand. The refusal that
  // follows needs both conditions: the same room is running and its page is already in the stack.
  router_->pushLocation(QStringLiteral("/video-room/channel?channel-id=voice"));
  EXPECT_FALSE(openChannel("voice"));
  EXPECT_EQ(blockedReasons(), std::vector<std::string>{"route_already_visible_same_room"});
  EXPECT_TRUE(engine_->events.empty());
  // Restoring the running room's screen is allowed: the session is joined.
  EXPECT_TRUE(VideoRoomOpener::instance().isVideoRoomRouteInStack());
  // The page is closed before the restore, so the running session alone decides. The same restore
  // without a running room is refused in the table of refusals.
  router_->pop();
  EXPECT_TRUE(open([](VideoRoomOpener& o) { return o.restoreSceneVideoRoom("voice", VideoRoomSceneKind::channel); }));
}

// An encrypted conversation has no call of its own: the opener looks for the plain conversation
// with the same recipient. The first half finds "dm7" for "secret7"; the second has no plain
// conversation with "8" in the store and must get a new one.
TEST_F(VideoRoomTest, AnEncryptedConversationsCallOpensInThePlainOne) {
  ASSERT_TRUE(open([](VideoRoomOpener& o) {
    return o.openDirectMessageVideoRoom(false, "secret7");
  }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return lifecycle() == bl::CallLifecycleState::joined; }, 10000));
  EXPECT_EQ(room(), "dm7");
  EXPECT_EQ(shown_, std::vector<std::string>{"conversation dm7"});

  // Without a plain conversation loaded, the service opens one.
  models::DmChannelStruct secret;
  secret.channelId = "secret8";
  secret.recipient = "8";
  secret.type = ChannelType::crypto;
  c.notifier(bl::dmsProvider).add(secret);
  ASSERT_TRUE(open([](VideoRoomOpener& o) {
    return o.openSceneVideoRoom(false, "secret8", VideoRoomSceneKind::directMessage, true, false);
  }));
  // The call in "dm7" is still current when this wait begins, so it looks for a room other than
  // that one. The new conversation's id comes from the service and is not known beforehand, which
  // is why the checks go through whatever room becomes current.
  ASSERT_TRUE(QTest::qWaitFor([&] { return room() && *room() != "dm7"; }, 10000));
  const models::DmChannelStruct* opened = c.read(bl::dmsProvider).find(*room());
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->recipient, "8");
  EXPECT_EQ(opened->type, ChannelType::directMessage);
}

// The first opening rings "7" and "8" and leaves two pending calls. The second names "9" for the
// room that is already running; it succeeds, but "9" is not added to the pending calls.
TEST_F(VideoRoomTest, PendingUsersAreRungOnlyWhenTheRoomIsNotTheCurrentOne) {
  ASSERT_TRUE(open([](VideoRoomOpener& o) {
    return o.openGroupVideoRoom("g1", true, {"7", "8"});
  }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return lifecycle() == bl::CallLifecycleState::joined; }, 10000));
  EXPECT_EQ(engine_->events, (std::vector<std::string>{"join g1"}));
  auto& service = c.notifier(video_room::videoRoomCommandServiceProvider);
  EXPECT_EQ(service.pendingCalls().size(), 2u);
  EXPECT_EQ(service.pendingCalls().count("7"), 1u);
  // Already in g1: the route is restored elsewhere; nobody is rung again.
  EXPECT_TRUE(open([](VideoRoomOpener& o) {
    return o.openSceneVideoRoom(false, "g1", VideoRoomSceneKind::group, true, true, {"9"});
  }));
  // The last check is for something that must not happen, so pending work is given a chance to run
  // first.
  settle();
  EXPECT_EQ(service.pendingCalls().count("9"), 0u);
}

// First half: on a phone the opener pushes the call page and leaves the start to that page. Second
// half: an incoming call answered while the app is not resumed starts the session directly, with
// no page.
TEST_F(VideoRoomTest, OnAPhoneTheCallRouteIsPushedUnlessAnIncomingCallIsAnsweredInTheBackground) {
  router::setPlatform({false, false});
  bool resumed = true;
  // Reads the local variable by reference, so setting `resumed` to false later moves the app to
  // the background without installing the port again.
  videoRoomPorts().appResumed = [&resumed] { return resumed; };
  bool done = false;
  auto task = [&]() -> QCoro::Task<> {
    co_await VideoRoomOpener::instance().openChannelVideoRoom("voice", false);
    done = true;
  }();
  ASSERT_TRUE(waitForTop("/video-room/channel"));
  // The full URI carries the query that `topLocation` leaves out. The room, the camera choice and
  // the entry mode travel in it, so the page can be built from its address.
  const QString uri = router_->configuration().back().match.state.uri;
  EXPECT_TRUE(uri.contains("channel-id=voice") && uri.contains("camera-on=false") && uri.contains("entry-mode=join"))
      << uri.toStdString();
  EXPECT_TRUE(engine_->events.empty()) << "the call screen starts the session";
  // The page the route opens reads its request from the route.
  const QVariantMap carried = CallRouteArguments().values();
  EXPECT_EQ(carried.value("channelId"), "voice");
  EXPECT_EQ(carried.value("cameraOn"), false);
  EXPECT_EQ(carried.value("microphoneOn"), true);
  EXPECT_EQ(carried.value("entryMode"), "join");
  router_->pop();
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));

  resumed = false;
  EXPECT_TRUE(open([](VideoRoomOpener& o) {
    return o.openSceneVideoRoom(false, "voice2", VideoRoomSceneKind::channel, true, true, {},
                                routes::VideoRoomEntrySource::incomingCall);
  }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return lifecycle() == bl::CallLifecycleState::joined; }, 10000));
  // Just the home page is left in the stack, although the session is joined: the call runs without
  // a page.
  EXPECT_EQ(router_->configuration().size(), 1u);
  EXPECT_TRUE(shown_.empty()) << "no conversation is opened on a phone";
}

// Openings hold back while a hang-up is still closing. Not a single log line may appear in the
// meantime, which shows that the wait comes before the opening's first logged step.
TEST_F(VideoRoomTest, AnOpeningWaitsForAHangUpStillClosing) {
  // The closing state is static and shared, so `begin` has to be matched by the `end` below;
  // otherwise the opening here would go on waiting.
  ImmediateHangupClosingNotifier::begin();
  bool done = false;
  auto task = [&]() -> QCoro::Task<> {
    co_await VideoRoomOpener::instance().openChannelVideoRoom("voice", false);
    done = true;
  }();
  // A fixed wait, since the expectation is that nothing happens. There is no event to poll for.
  QTest::qWait(50);
  EXPECT_TRUE(lines_.empty());
  ImmediateHangupClosingNotifier::end();
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
  EXPECT_FALSE(lines_.empty());
}

// Two hang-ups of the same room are under way together. Both must complete, which `finished == 2`
// checks, yet the engine is left once; the second request must neither hang nor leave a second
// time.
TEST_F(VideoRoomTest, TwoHangUpsOfOneRoomLeaveOnce) {
  joinedIn("voice");
  HangupRequest request;
  request.targetChannelId = "voice";
  int finished = 0;
  auto first = [&]() -> QCoro::Task<> {
    co_await HangupCoordinator::systemHangUp(c, request);
    ++finished;
  }();
  auto second = [&]() -> QCoro::Task<> {
    co_await HangupCoordinator::systemHangUp(c, request);
    ++finished;
  }();
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 2; }, 10000));
  EXPECT_EQ(engine_->leaves.size(), 1u);
  EXPECT_EQ(room(), std::nullopt);
  EXPECT_EQ(c.read(bl::currentCallSessionProvider).recentLocalLeave->channelId, "voice");
}

// A hang-up aimed at a channel other than the running one reports success but leaves the call
// untouched. It is still recorded as the most recent local leave, under the channel that was named
// and not the one running.
TEST_F(VideoRoomTest, HangingUpAnotherChannelLeavesTheRunningCallAlone) {
  joinedIn("voice");
  ASSERT_TRUE(korvella::testing::run([&] { return HangupCoordinator::userHangUp(c, "voice2"); }));
  EXPECT_EQ(room(), "voice");
  EXPECT_EQ(lifecycle(), bl::CallLifecycleState::joined);
  // The streamed message is evaluated only when the expectation fails, and then `shown_` has at
  // least one entry, so `front()` is never called on an empty vector.
  EXPECT_TRUE(shown_.empty()) << shown_.front();
  EXPECT_EQ(c.read(bl::currentCallSessionProvider).recentLocalLeave->channelId, "voice2");
  // The clean-up of the call's interface must not have run either, since it would have taken down
  // the screen of the call that goes on.
  const bool uiLeft = std::any_of(lines_.begin(), lines_.end(), [](const std::string& l) {
    return l.find("message=ui_cleanup_completed") != std::string::npos;
  });
  EXPECT_FALSE(uiLeft);
}

TEST_F(VideoRoomTest, HangingUpTheShownCallEndsItWithItsNotice) {
  // `showToast` becomes the request's notice flag and `source` picks the entry point. The last row
  // sets the flag and still expects nothing: a silent clean-up shows no notice whatever the
  // request says.
  struct Case {
    HangupSource source;
    bool showToast;
    std::vector<std::string> shown;
  } cases[] = {
      {HangupSource::system, true, {"toast Call ended"}},
      {HangupSource::system, false, {}},
      {HangupSource::silent, true, {}},
  };
  for (const auto& k : cases) {
    // Starts a new call for the row and empties `shown_`, so a toast from the row before cannot be
    // counted again.
    joinedIn("voice");
    HangupRequest request;
    request.targetChannelId = "voice";
    request.showCallEndedNotice = k.showToast;
    korvella::testing::run([&]() -> QCoro::Task<bool> {
      // The source is expressed by the function called, not by a field of the request, so the two
      // branches send identical requests apart from the notice flag.
      if (k.source == HangupSource::silent)
        co_await HangupCoordinator::silentCleanup(c, request);
      else
        co_await HangupCoordinator::systemHangUp(c, request);
      co_return true;
    });
    EXPECT_EQ(room(), std::nullopt);
    EXPECT_EQ(shown_, k.shown) << static_cast<int>(k.source) << k.showToast;
  }
}

// Covers the rule behind restoring a call screen: the mode must be `restore`, both room ids must
// be present and equal, and the session must be preparing, joining, joined or reconnecting. A
// single broken condition is enough for false, as the last five lines show one at a time.
TEST(CanRestoreCurrentVideoRoomSession, OnlyTheRunningRoomOnItsWayInOrIn) {
  using L = bl::CallLifecycleState;
  const auto restore = VideoRoomEntryMode::restore;
  EXPECT_TRUE(canRestoreCurrentVideoRoomSession("r", restore, L::preparing, "r"));
  EXPECT_TRUE(canRestoreCurrentVideoRoomSession("r", restore, L::joining, "r"));
  EXPECT_TRUE(canRestoreCurrentVideoRoomSession("r", restore, L::joined, "r"));
  EXPECT_TRUE(canRestoreCurrentVideoRoomSession("r", restore, L::reconnecting, "r"));
  EXPECT_FALSE(canRestoreCurrentVideoRoomSession("r", restore, L::leaving, "r"));
  EXPECT_FALSE(canRestoreCurrentVideoRoomSession("r", restore, std::nullopt, "r"));
  EXPECT_FALSE(canRestoreCurrentVideoRoomSession("r", restore, L::joined, "other"));
  EXPECT_FALSE(canRestoreCurrentVideoRoomSession(std::nullopt, restore, L::joined, "r"));
  EXPECT_FALSE(canRestoreCurrentVideoRoomSession("r", VideoRoomEntryMode::join, L::joined, "r"));
}

// ---- Start failures ----

TEST(ResolveErrorText, EveryRuleInOrder) {
  const auto& t = l10n::tr();
  struct Case {
    std::exception_ptr error;
    QString text;
  };
  const auto http = [](int code) { return std::make_exception_ptr(dal::HttpBusinessError("refused", code)); };
  // `message` defaults to "x", a text that matches no rule, so rows that give just a code are
  // decided by the code. Rows with the code "x" do the opposite: "No INTERNET" gives the network
  // text and "weird" the general join failure.
  const auto failure = [](std::string code, std::string message = "x") {
    return std::make_exception_ptr(CallFailure(std::move(code), std::move(message)));
  };
  const auto other = [](const char* what) { return std::make_exception_ptr(std::runtime_error(what)); };
  const std::vector<Case> cases = {
      {http(2417), "Room joining failed, the maximum number of people has been reached"},
      {http(2404), "This user has restricted stranger messages within the community"},
      {http(1002), "Call ended"},
      {http(2418), "Network error, Please check it"},
      {http(5000), "Network error, Please check it"},
      {failure("chime_permission_denied"), t.callNoMediaAccess()},
      {failure("chime_no_network"), "Please check your network"},
      {failure("chime_call_ended_during_join"), "Call ended"},
      {failure("chime_sdk_unavailable"), "Join room failed"},
      {failure("chime_join_failed"), "Join room failed"},
      {failure("x", "Not Authorized by the user"), t.callNoMediaAccess()},
      {failure("x", "No INTERNET"), "Please check your network"},
      {failure("x", "weird"), "Join room failed"},
      {std::make_exception_ptr(RoomError(RoomErrorKind::roomFull)), t.msgListCallFull()},
      {std::make_exception_ptr(RoomError(RoomErrorKind::noNet)), "Please check your network"},
      {std::make_exception_ptr(RoomError(RoomErrorKind::failed)), "Join room failed"},
      {std::make_exception_ptr(RoomError(RoomErrorKind::other, "Did Not Join The Meeting")), "Join room failed"},
      {other("Bad state: Cannot add new events after calling close"), "Join room failed"},
      {other("Cannot convert undefined or null to object"), "Join room failed"},
      {other("Instance of 'JSObject'"), "Join room failed"},
      {other("chime_join_failed somewhere"), "Join room failed"},
      {other("socket closed"), "Network error, Please check it"},
      {std::make_exception_ptr(42), "Network error, Please check it"},
  };
  // The streamed index names the failing row, counted from zero, since many rows expect the same
  // text.
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(resolveErrorText(cases[i].error), cases[i].text) << i;
  // As text, 2418 is an ordinary network error, but the code also has its own value in the
  // enumeration. That value lets the start ask whether to join instead of showing the text. A code
  // without a value, such as 1000, gives an empty optional.
  EXPECT_EQ(meetingErrorCodeFromCode(2418), MeetingErrorCode::otherMembersInGroupCall);
  EXPECT_EQ(meetingErrorCodeFromCode(1000), std::nullopt);
}

// Adds ways to make a start fail. These tests call the start itself, not the opener, so
// permissions, the switch question and the opening of the conversation play no part.
class StartFailureTest : public VideoRoomTest {
 protected:
  // Puts the refusal in the fake service's state. It applies to later starts in that channel too,
  // until the table entry is erased, which lets one test fail twice in the same way.
  void refuseMeeting(const std::string& channelId, int code) {
    fx.state.tables["meetingRefusals"][channelId] = Json{{"code", code}, {"message", "refused"}};
  }
  // Starts the session without waiting for it. The caller then polls for an effect, because a
  // failing start may stop at a sheet that the test has to answer.
  void initialize(const std::string& channelId) {
    VideoRoomSceneRequest request;
    request.channelId = QString::fromStdString(channelId);
    initializeVideoRoom(c, Json::object(), request, videoRoomSceneProfileOf(VideoRoomSceneKind::channel));
  }
  // The room's own hang-up, reason notificationEnd from the system, with no call-ended notice.
  static bool isFailedStartHangup(const HangupRequest& r) {
    return r.targetChannelId == "voice" && r.reason == LeavingReason::notificationEnd &&
           r.source == HangupSource::system && !r.showCallEndedNotice;
  }
  // Both texts must be in the same line; two separate lines holding one each do not count.
  bool failedLogged() const {
    for (const auto& l : lines_)
      if (l.find("[VideoRoom][vr.session.initialize.failed]") != std::string::npos &&
          l.find("message=unable_to_enter_video_room") != std::string::npos)
        return true;
    return false;
  }
};

// Runs the same refused start twice. Join closes the sheet and hangs nothing up; Cancel sends the
// failed-start hang-up to the engine.
TEST_F(StartFailureTest, OtherMembersInAGroupCallAskToJoinAndOnlyCancelHangsUp) {
  refuseMeeting("voice", 2418);
  initialize("voice");
  ASSERT_TRUE(waitForTop("/confirm"));
  const auto sheet = std::any_cast<routes::ConfirmationSheetRoute>(router_->configuration().back().match.route);
  EXPECT_EQ(sheet.subtitle, QStringLiteral("Other members have enabled group voice call. Do you want to join?"));
  EXPECT_EQ(sheet.okText, QStringLiteral("Join"));
  EXPECT_FALSE(sheet.dangerous);
  router_->pop(true);
  // Gives a wrong hang-up time to arrive before the list of leaves is found empty.
  settle();
  EXPECT_TRUE(engine_->leaves.empty());
  EXPECT_EQ(room(), std::nullopt) << "a failed start leaves no session behind";
  EXPECT_TRUE(failedLogged());

  // The refusal is still in the service's table, so this start fails in the same way and brings
  // the sheet back.
  initialize("voice");
  ASSERT_TRUE(waitForTop("/confirm"));
  router_->pop(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !engine_->leaves.empty(); }, 10000));
  ASSERT_EQ(engine_->leaves.size(), 1u);
  EXPECT_TRUE(isFailedStartHangup(engine_->leaves[0]));
}

TEST_F(StartFailureTest, OtherErrorsShowTheNoticeWhoseOkHangsUp) {
  refuseMeeting("voice", 1002);
  initialize("voice");
  ASSERT_TRUE(waitForTop("/confirmation-dialog"));
  const auto& top = router_->configuration().back();
  const auto dialog = std::any_cast<routes::ConfirmationDialogRoute>(top.match.route);
  EXPECT_EQ(dialog.title, QStringLiteral("Prompt"));
  EXPECT_EQ(dialog.subtitle, QStringLiteral("Call ended"));
  EXPECT_EQ(dialog.okText, QStringLiteral("I Got It"));
  EXPECT_FALSE(dialog.showCancel);
  EXPECT_FALSE(dialog.barrierDismissible);
  EXPECT_TRUE(engine_->leaves.empty()) << "nothing is hung up before OK";
  // The dialog's OK action travels in the route's `extra`. The test calls it directly, as the
  // button would, and runs the returned task to its end, so the hang-up is complete when the
  // checks follow.
  const auto ok = std::any_cast<routes::OkAction>(top.match.state.extra);
  korvella::testing::run([ok] { return ok(); });
  ASSERT_EQ(engine_->leaves.size(), 1u);
  EXPECT_TRUE(isFailedStartHangup(engine_->leaves[0]));
  EXPECT_EQ(room(), std::nullopt);
}

// Failures that must not show a notice. A call that ended during the join hangs up silently even
// with a navigator. Without a navigator an ordinary failure does too, but the running-group-call
// answer 2418 does nothing further, since hanging up there belongs to a Cancel that nobody could
// press.
TEST_F(StartFailureTest, EngineFailuresEndingTheCallOrWithoutANavigatorHangUpSilently) {
  // `engine` makes the join itself fail, while `meeting` makes the service refuse the meeting
  // before that. A null exception pointer leaves the engine working.
  struct Case {
    const char* name;
    std::exception_ptr engine;
    std::optional<int> meeting;
    bool mounted;
    bool hangsUp;
  };
  const std::vector<Case> cases = {
      {"ended during join", std::make_exception_ptr(CallFailure("chime_call_ended_during_join", "ended")), {}, true,
       true},
      {"no navigator", std::make_exception_ptr(RoomError(RoomErrorKind::failed)), {}, false, true},
      {"no navigator, group call running", nullptr, 2418, false, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // The rows share the engine and the service, so the previous row's leaves, failure, refusal
    // and log lines are cleared before the next start.
    engine_->leaves.clear();
    engine_->failure = k.engine;
    fx.state.tables.erase("meetingRefusals");
    if (k.meeting) refuseMeeting("voice", *k.meeting);
    mounted_ = k.mounted;
    lines_.clear();
    initialize("voice");
    // The failure line marks the point where the start has given up. Only then does it make sense
    // to wait for a hang-up, or to settle and check that there was none.
    ASSERT_TRUE(QTest::qWaitFor([&] { return failedLogged(); }, 10000));
    if (k.hangsUp) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return hangUpFinished(); }, 10000));
    }
    settle();
    EXPECT_EQ(engine_->leaves.size(), k.hangsUp ? 1u : 0u);
    EXPECT_EQ(router_->configuration().size(), 1u) << "no notice";
  }
}

// The headphone mute is a stored preference that has to be applied to a new call. The first half
// expects the service update and the engine's "deafen" after the join; the second has the service
// refuse the update and expects the call to continue.
TEST_F(StartFailureTest, MutedHeadphonesSendTheCapabilitiesAfterTheStartAndARefusalOnlyLogs) {
  auto keep = c.listen(bl::userPrefsProvider, [](const auto*, const auto&) {});
  korvella::testing::run([this] {
    return c.notifier(bl::userPrefsProvider).userUpdateFields(Json{{"media", Json{{"mute_headphone", true}}}});
  });
  // The change comes back through the preference store some time after the update, so the start
  // waits until the call code reads the new value.
  ASSERT_TRUE(QTest::qWaitFor([&] { return muteHeadphone(c); }, 10000));
  fx.clearLog();
  initialize("voice");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !engine_->events.empty() && engine_->events.back() == "deafen"; }, 10000));
  // The table's key is the channel id and the user id joined by a slash, and an audio value of 0
  // stands for the muted headphones.
  EXPECT_EQ(fx.state.tables["capabilities"]["voice/42"], Json({{"audio", 0}}));
  EXPECT_EQ(engine_->events, (std::vector<std::string>{"join voice", "deafen"}));

  // A refused update: the call goes on and the failure is only logged.
  fx.answer("ChannelApi.updateChannelCapabilities", fake::Answer::fail(1001, "no"));
  korvella::testing::run([this] { return HangupCoordinator::userHangUp(c, "voice"); });
  // The first call must be fully over before the event and log lists are emptied; otherwise its
  // last lines would land among those of the second.
  ASSERT_TRUE(QTest::qWaitFor([&] { return lifecycle() == bl::CallLifecycleState::idle; }, 10000));
  engine_->events.clear();
  lines_.clear();
  initialize("voice2");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (const auto& l : lines_)
          if (l.find("Failed_to_apply_headphone_mute_setting_on_join") != std::string::npos) return true;
        return false;
      },
      10000));
  settle();
  EXPECT_EQ(room(), "voice2");
  EXPECT_EQ(lifecycle(), bl::CallLifecycleState::joined);
  // The refused update brings up neither a dialog nor a sheet; the home page is still the only one
  // in the stack.
  EXPECT_EQ(router_->configuration().size(), 1u);
}

TEST_F(StartFailureTest, ACallPageLeftWhileJoiningMinimisesTheCall) {
  VideoRoomSceneRequest request;
  request.channelId = "voice";
  korvella::testing::run([&] {
    // The last argument tells the start whether its page is still there, and here it answers no.
    // The start still completes, and the overlay state becomes `minimizing`, so the call stays
    // reachable without its page.
    return initializeVideoRoom(c, Json::object(), request, videoRoomSceneProfileOf(VideoRoomSceneKind::channel),
                               [] { return false; });
  });
  EXPECT_EQ(lifecycle(), bl::CallLifecycleState::joined);
  EXPECT_EQ(c.read(bl::miniOverlayPageStateProvider), bl::CallMiniState::minimizing);
}

// A toggle changes the preference and then the channel's capabilities. When the service refuses
// the second step, the preference goes back to its old value and the error reaches the caller.
TEST_F(StartFailureTest, ARefusedHeadphoneToggleRestoresThePreferenceAndRaises) {
  auto keep = c.listen(bl::userPrefsProvider, [](const auto*, const auto&) {});
  // The old value must be loaded before the toggle, since that is what the failure has to restore.
  ASSERT_TRUE(QTest::qWaitFor([&] { return c.read(bl::userPrefsProvider).hasValue(); }, 10000));
  fx.answer("ChannelApi.updateChannelCapabilities", fake::Answer::fail(1001, "no"));
  EXPECT_THROW(korvella::testing::run([this] { return toggleMuteHeadphone(c, std::string("voice"), true); }),
               dal::HttpBusinessError);
  settle();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !muteHeadphone(c); }, 10000));
  // Without a channel only the preference (and a joined call) change.
  fx.clearLog();
  // With no channel named there is no capabilities request, so nothing can be refused and the
  // preference stays at true. The loop below checks the request log for that.
  korvella::testing::run([this] { return toggleMuteHeadphone(c, std::nullopt, true); });
  EXPECT_TRUE(QTest::qWaitFor([&] { return muteHeadphone(c); }, 10000));
  for (const auto& r : fx.log()) EXPECT_FALSE(r.request.path.endsWith("/capabilities")) << r.request.path.toStdString();
}

}  // namespace
}  // namespace korvella::call

namespace korvella::call {
namespace {

// The demo community's voice channel, opened on the service's own meeting: the session goes preparing, joining,
// joined, and back to idle after the leave.
TEST_F(VideoRoomTest, TheDemoLoungeOpensItsMeetingAndLeavesToIdle) {
  fake::fillDemo(fx.state);
  std::string studio, lounge;
  for (const auto& [id, community] : fx.state.communities)
    if (community["name"] == "Demo Studio") studio = id;
  // The name alone might match a channel of another community, so the community id is compared
  // too. That is why "Demo Studio" has to be looked up first.
  for (const auto& [id, channel] : fx.state.channels)
    if (channel["name"] == "Lounge" && channel.value("community_id", std::string()) == studio) lounge = id;
  ASSERT_FALSE(lounge.empty());
  std::vector<bl::CallLifecycleState> seen;
  // Records a state only when it differs from the one before, because the session also changes for
  // other reasons, such as participants or flags. The result is the path of the lifecycle without
  // repeats.
  auto watch = c.listen(bl::currentCallSessionProvider, [&](const auto*, const bl::CallSessionState& s) {
    if (seen.empty() || seen.back() != s.lifecycle) seen.push_back(s.lifecycle);
  });
  VideoRoomSceneRequest request;
  request.channelId = QString::fromStdString(lounge);
  initializeVideoRoom(c, Json::object(), request, videoRoomSceneProfileOf(VideoRoomSceneKind::channel));
  ASSERT_TRUE(QTest::qWaitFor([&] { return lifecycle() == bl::CallLifecycleState::joined; }, 10000));
  EXPECT_EQ(room(), lounge);
  EXPECT_EQ(fx.state.tables["meetings"].count(lounge), 1u) << "the service's meeting was created";
  korvella::testing::run([&] { return HangupCoordinator::userHangUp(c, lounge); });
  // The hang-up may return while closing is still going on; the final idle state is expected once
  // closing is over.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ImmediateHangupClosingNotifier::closing(); }, 10000));
  using L = bl::CallLifecycleState;
  while (!seen.empty() && seen.front() == L::idle) seen.erase(seen.begin());  // the ringing flag set before the start
  // Three states of the way in plus at least one afterwards. The size is asserted first because
  // the next line takes the first three elements.
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(std::vector<L>(seen.begin(), seen.begin() + 3), (std::vector<L>{L::preparing, L::joining, L::joined}));
  EXPECT_EQ(seen.back(), L::idle);
  EXPECT_EQ(room(), std::nullopt);
  EXPECT_EQ(engine_->events, (std::vector<std::string>{"join " + lounge, "leave " + lounge}));
}

// Who may act on others in a call depends on the scene: in a channel it takes the community's
// rights, in a group the call's ownership, and in a one-to-one call the other side is refused.
TEST_F(VideoRoomTest, OnlyTheRightSenderMayActAsHost) {
  using video_room::HostAction;
  // User "5" gets an empty role list, which leaves the rights of the everyone role, and those
  // contain no right over other members.
  c.notifier(bl::communityUserProvider({"5", "c"})).setUserRoles({});
  // Ownership of a group call is read from the call's state and not from the conversation, so it
  // is set there.
  c.notifier(bl::callInfoProvider("group1")).updateState(bl::CallInfoUpdate{.ownerId = std::string("9")});
  struct Row {
    VideoRoomSceneKind kind;
    std::string channelId, sender;
    HostAction action;
    bool allowed;
  };
  const std::vector<Row> rows{
      {VideoRoomSceneKind::channel, "voice", "1", HostAction::kick, true},     // the community's owner
      {VideoRoomSceneKind::channel, "voice", "5", HostAction::mute, false},    // a member without the right
      {VideoRoomSceneKind::channel, "voice", "5", HostAction::kick, false},
      {VideoRoomSceneKind::group, "group1", "9", HostAction::deafen, true},    // the call's owner
      {VideoRoomSceneKind::group, "group1", "5", HostAction::mute, false},
      {VideoRoomSceneKind::directMessage, "dm7", "7", HostAction::mute, false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(hostActionCheck(c, row.kind, row.channelId)(row.sender, row.action), row.allowed)
        << row.channelId << " " << row.sender << " " << video_room::name(row.action);
}

// The scene is worked out from the stores: a known channel is a channel call, both plain and
// encrypted conversations are one-to-one, and an id in neither store falls back to a group.
TEST_F(VideoRoomTest, TheStoresGiveTheSceneKindAndARequestsOwnKindWins) {
  models::DmChannelStruct group;
  group.channelId = "group9";
  group.type = ChannelType::groupChat;
  c.notifier(bl::dmsProvider).add(group);
  const std::vector<std::pair<std::string, VideoRoomSceneKind>> rows{
      {"voice", VideoRoomSceneKind::channel},
      {"secret7", VideoRoomSceneKind::directMessage},
      {"dm7", VideoRoomSceneKind::directMessage},
      {"group9", VideoRoomSceneKind::group},
      {"nowhere", VideoRoomSceneKind::group},
  };
  for (const auto& [id, kind] : rows) EXPECT_EQ(resolveVideoRoomSceneKind(c, id), kind) << id;
  VideoRoomSceneRequest request;
  request.channelId = "voice";
  // "voice" would resolve to a channel. The preferred kind overrides that for the profile and the
  // room type, while the community id still comes from the channel record.
  request.preferredScene = VideoRoomSceneKind::group;
  const VideoRoomSceneBinding binding = resolveVideoRoomSceneBinding(c, request);
  EXPECT_EQ(binding.profile->kind(), VideoRoomSceneKind::group);
  EXPECT_EQ(binding.context.roomType, video_room::RoomType::group);
  EXPECT_EQ(binding.context.communityId, "c") << "the channel record is still read";
}

// The first one in creates the meeting; with a call message known, the next one joins it as an attendee.
TEST_F(VideoRoomTest, TheFirstJoinerCreatesTheMeetingAndTheSecondJoinsIt) {
  // Returns the first matching line, or an empty string if there is none. The log therefore has to
  // be cleared before the second opening, or the first opening's line would be found again.
  const auto joinLine = [this] {
    for (const auto& l : lines_)
      if (l.find("[VideoRoom][vr.scene.join_info_resolved]") != std::string::npos) return l;
    return std::string();
  };
  ASSERT_TRUE(openChannel("voice2", false));
  ASSERT_TRUE(QTest::qWaitFor([&] { return lifecycle() == bl::CallLifecycleState::joined; }, 10000));
  std::string first = joinLine();
  EXPECT_EQ(ScriptedEngine::field(first, "strategy"), "createMeeting");
  EXPECT_NE(first.find("message=resolve_channel_join_info"), std::string::npos) << first;
  EXPECT_EQ(fx.fakeOf(fake::Host::main).requests("POST", "/v1/channels/voice2/meetings").size(), 1u);
  korvella::testing::run([&] { return HangupCoordinator::userHangUp(c, "voice2"); });
  // Waits for both the closing state and the room to clear, so the next opening is neither held
  // back nor treated as a switch from a running call.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ImmediateHangupClosingNotifier::closing() && room() == std::nullopt; },
                              10000));

  // Someone else's call runs in "voice": its meeting is on the service and its call message is known here.
  fx.state.tables["meetings"]["voice"] = Json{{"meeting_id", "m-voice"}, {"message_id", "700"}};
  c.notifier(bl::callInfoProvider("voice")).updateState(bl::CallInfoUpdate{.messageId = std::string("700")});
  lines_.clear();
  ASSERT_TRUE(openChannel("voice", false));
  ASSERT_TRUE(QTest::qWaitFor([&] { return lifecycle() == bl::CallLifecycleState::joined; }, 10000));
  EXPECT_EQ(ScriptedEngine::field(joinLine(), "strategy"), "createAttendees");
  EXPECT_EQ(fx.fakeOf(fake::Host::main).requests("POST", "/v1/channels/voice/attendees").size(), 1u);
  const bool sized = std::any_of(lines_.begin(), lines_.end(), [](const std::string& l) {
    return l.find("[VideoRoom][vr.session.initialize.started]") != std::string::npos &&
           l.find("maxPublishers=10") != std::string::npos && l.find("communityId=c") != std::string::npos;
  });
  EXPECT_TRUE(sized) << "a channel without media properties holds 10";
}

// With push-to-talk the call starts with the microphone off, whatever the opening asked for.
TEST_F(VideoRoomTest, PushToTalkStartsTheCallWithTheMicrophoneOff) {
  auto keep = c.listen(bl::userPrefsProvider, [](const auto*, const auto&) {});
  korvella::testing::run(
      [this] { return c.notifier(bl::userPrefsProvider).userUpdateFields(Json{{"media", Json{{"input_mode", 1}}}}); });
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return bl::UserPrefsSelector::audioInputMode(c.read(bl::userPrefsProvider)) == models::AudioInputMethod::hold;
  }, 10000));
  // Replaces the text the scripted engine records for a join, so the event shows the microphone
  // and push-to-talk settings handed to the engine. The default text would hide them.
  engine_->engines.script->describeJoin = [](const video_room::EngineSessionConfig& config) {
    return "join " + config.channelId + (config.microphoneOn ? " microphone" : " no-microphone") +
           (config.pushToTalk ? " push-to-talk" : "");
  };
  ASSERT_TRUE(openChannel("voice2", false));
  ASSERT_TRUE(QTest::qWaitFor([&] { return lifecycle() == bl::CallLifecycleState::joined; }, 10000));
  EXPECT_EQ(engine_->events.back(), "join voice2 no-microphone push-to-talk");
}

// F2 in the desktop scene with the input mode the service holds: in hold mode one press starts push-to-talk once
// however long the key repeats, and its release stops it once; in the sensing mode F2 does nothing.
TEST_F(VideoRoomTest, F2IsPushToTalkOnlyInHoldMode) {
  auto keep = c.listen(bl::userPrefsProvider, [](const auto*, const auto&) {});
  const auto inputMode = [this](int mode) {
    korvella::testing::run([this, mode] {
      return c.notifier(bl::userPrefsProvider).userUpdateFields(Json{{"media", Json{{"input_mode", mode}}}});
    });
    settle();
  };
  // Hold mode is set before the call starts, so the session and the scene both begin with it.
  inputMode(1);
  ASSERT_TRUE(openChannel("voice", false));
  ASSERT_TRUE(QTest::qWaitFor([&] { return lifecycle() == bl::CallLifecycleState::joined; }, 10000));
  DesktopVideoRoomScene scene;
  scene.setContainer(&c);
  scene.setChannelId(QStringLiteral("voice"));
  settle();
  ASSERT_TRUE(scene.pushToTalkMode());
  // Counts calls by name on the engine made most recently. The counts grow over the whole test, so
  // the final expectations of 1 mean that sensing mode added nothing.
  const auto pushes = [this](const char* call) {
    const auto& calls = engine_->engines.last->calls;
    return std::count(calls.begin(), calls.end(), std::string(call));
  };
  scene.handleF2KeyDown();
  scene.handleF2KeyDown();  // the key repeating while held
  settle();
  EXPECT_EQ(pushes("startPushToTalk"), 1);
  scene.handleF2KeyUp();
  // A second release without a press in between must not send another stop.
  scene.handleF2KeyUp();
  settle();
  EXPECT_EQ(pushes("stopPushToTalk"), 1);

  // The mode changes while the call runs, and the scene has to follow without being created again.
  inputMode(0);
  ASSERT_FALSE(scene.pushToTalkMode());
  scene.handleF2KeyDown();
  scene.handleF2KeyUp();
  settle();
  EXPECT_EQ(pushes("startPushToTalk"), 1);
  EXPECT_EQ(pushes("stopPushToTalk"), 1);
}

// ---- The call page's lifecycle ----

class LifecycleTest : public VideoRoomTest {
 protected:
  // Runs the base set-up first, because these parts record into `shown_` and work on the container
  // prepared there. The page's toast port is separate from the opener's but writes with the same
  // "toast" prefix.
  void SetUp() override {
    VideoRoomTest::SetUp();
    // This clock stands still until a test advances it, so intervals of several seconds are
    // checked without waiting.
    clock_ = std::make_shared<video_room::testing::ManualClock>();
    auto& p = videoRoomLifecycleParts();
    p.clock = clock_;
    p.warningToast = [this](const QString& text) { shown_.push_back("toast " + text.toStdString()); };
    p.startRingback = [this](bool speaker) {
      ringing_ = true;
      rings_.push_back(speaker ? "ring speaker" : "ring");
    };
    p.stopRingtone = [this] {
      ringing_ = false;
      rings_.push_back("stop");
    };
    // Answers from the flag that the two ports above set, so the code under test sees its own
    // ringback as playing until it stops it.
    p.ringtonePlaying = [this] { return ringing_; };
    p.desktopLayout = [] { return true; };
    p.selectedChannelId = [this] { return selected_; };
    p.systemPermissions = []() -> QCoro::Task<std::pair<bool, bool>> { co_return std::pair{true, true}; };
  }
  void TearDown() override {
    // These parts capture the fixture, so they are emptied before the base class starts to take
    // things down.
    videoRoomLifecycleParts() = {};
    VideoRoomTest::TearDown();
  }
  // The session of `room` with these participants, the first being this user.
  void session(const std::string& room, int participants, bool stopAudio = false) {
    std::vector<bl::CallParticipant> list;
    for (int i = 0; i < participants; ++i) {
      bl::CallParticipant p;
      p.id = i == 0 ? "local" : "att-" + std::to_string(i);
      p.userId = i == 0 ? "42" : std::to_string(100 + i);
      list.push_back(p);
    }
    c.notifier(bl::currentCallSessionProvider).update([&](const bl::CallSessionState& s) {
      return s.copyWith({.lifecycle = bl::CallLifecycleState::joined, .roomId = room,
                         .localParticipantId = std::string("local"), .participants = list,
                         .isStopCallAudio = stopAudio});
    });
    settle();
  }
  // Creating the coordinator stands for opening the page, and resetting the returned pointer
  // stands for leaving it. A test has to hold on to the pointer for as long as the page should be
  // open.
  std::unique_ptr<VideoRoomLifecycleCoordinator> mount(const std::string& channelId, VideoRoomSceneKind kind) {
    VideoRoomSceneRequest request;
    request.channelId = QString::fromStdString(channelId);
    request.cameraOn = false;
    request.preferredScene = kind;
    const VideoRoomSceneBinding binding = resolveVideoRoomSceneBinding(c, request);
    auto item = std::make_unique<VideoRoomLifecycleCoordinator>(c, request, binding.context);
    settle();
    return item;
  }
  int poorNetworkToasts() const {
    return int(std::count(shown_.begin(), shown_.end(), "toast Your network is poor during the current call"));
  }

  std::shared_ptr<video_room::testing::ManualClock> clock_;
  std::vector<std::string> rings_;
  bool ringing_ = false;
  std::optional<std::string> selected_;
};

// The caller of a one-to-one call hears the ringback until the other side joins, and never again in that page.
TEST_F(LifecycleTest, TheRingbackRingsUntilTheOtherSideJoinsOnce) {
  session("dm7", 1);
  auto page = mount("dm7", VideoRoomSceneKind::directMessage);
  EXPECT_EQ(rings_, std::vector<std::string>{"ring"});
  session("dm7", 2);
  session("dm7", 1);
  EXPECT_EQ(rings_, (std::vector<std::string>{"ring", "stop", "stop"}));
  EXPECT_TRUE(page->hasEverConnected());
  const bool decided = std::any_of(lines_.begin(), lines_.end(), [](const std::string& l) {
    return l.find("[VideoRoom][vr.engine.audio_route]") != std::string::npos &&
           l.find("action=ringtone_decision") != std::string::npos &&
           l.find("shouldPlayRingtone=true") != std::string::npos;
  });
  EXPECT_TRUE(decided);
}

// The event at 0 seconds shows a notice, the one at 5 is swallowed and the one at 10 shows the
// second, so the pause between notices is longer than 5 and at most 10 seconds.
TEST_F(LifecycleTest, SlowLinkEventsAtZeroFiveAndTenSecondsShowTwoNotices) {
  session("voice", 2);
  auto page = mount("voice", VideoRoomSceneKind::channel);
  auto& events = c.notifier(video_room::videoRoomCommandServiceProvider).runtimeEvents();
  events.add(video_room::CallSlowLinkEvent{});
  settle();
  clock_->advance(std::chrono::seconds(5));
  events.add(video_room::CallSlowLinkEvent{});
  settle();
  EXPECT_EQ(poorNetworkToasts(), 1);
  clock_->advance(std::chrono::seconds(5));
  events.add(video_room::CallSlowLinkEvent{});
  settle();
  EXPECT_EQ(poorNetworkToasts(), 2);
  page.reset();
  events.add(video_room::CallSlowLinkEvent{});
  settle();
  // Moves well past the pause between notices. The event that follows would show a notice if the
  // page were still listening, so the unchanged count proves that it is not.
  clock_->advance(std::chrono::seconds(20));
  events.add(video_room::CallSlowLinkEvent{});
  settle();
  EXPECT_EQ(poorNetworkToasts(), 2) << "a page that went away shows nothing";
}

// Leaving the page for the desktop pane of the same channel keeps the call where it is; for another, it shrinks.
TEST_F(LifecycleTest, LeavingThePageMinimisesUnlessTheDesktopShowsThatChannel) {
  session("voice", 2);
  // With "voice" selected the desktop already shows the call, so leaving changes nothing. With
  // "voice2" selected the call would be out of sight, so it goes to the small overlay.
  for (const auto& [shown, minimised] : {std::pair{"voice", false}, std::pair{"voice2", true}}) {
    SCOPED_TRACE(shown);
    selected_ = shown;
    auto page = mount("voice", VideoRoomSceneKind::channel);
    EXPECT_EQ(c.read(bl::miniOverlayPageStateProvider), bl::CallMiniState::idle);
    page.reset();
    settle();
    EXPECT_EQ(c.read(bl::miniOverlayPageStateProvider) == bl::CallMiniState::minimizing, minimised);
    // Puts the overlay back to idle for the next row, which checks for that state before the page
    // is left.
    c.notifier(bl::miniOverlayPageStateProvider).exitMinimize();
  }
}

// The owner of a group call with others in it: the desktop's plain button leaves; elsewhere the sheet asks, and
// dismissing it cancels the hang-up.
TEST_F(LifecycleTest, AGroupOwnerOffTheDesktopChoosesHowToLeave) {
  session("g1", 2);
  // Being the owner is not enough for the question to appear. There must also be a call message,
  // set here, and somebody else in the call, provided by the session of two.
  c.notifier(bl::callInfoProvider("g1")).updateState({.ownerId = std::string("42"), .messageId = std::string("m1")});
  settle();
  VideoRoomSceneRequest request;
  request.channelId = QStringLiteral("g1");
  request.preferredScene = VideoRoomSceneKind::group;
  const VideoRoomSceneBinding binding = resolveVideoRoomSceneBinding(c, request);
  std::vector<QStringList> asked;
  std::optional<int> answer;
  // Takes the place of the real sheet: it notes the labels offered and returns the row's answer.
  // An empty answer stands for dismissing the sheet.
  videoRoomPorts().askHangUpOption = [&](QStringList labels) -> QCoro::Task<std::optional<int>> {
    asked.push_back(labels);
    co_return answer;
  };
  const auto resolve = [&] { return binding.profile->resolveHangUpReason(c, binding.context); };
  // The first row carries the answer 1, yet the reason is `hangUp`, because on the desktop the
  // sheet is not shown and the answer is not read. Elsewhere 0 picks the first label and 1 the
  // second.
  struct Case {
    const char* name;
    bool desktop;
    std::optional<int> answer;
    std::optional<LeavingReason> reason;
    std::size_t asked;
  };
  const Case cases[] = {
      {"the desktop's plain button", true, 1, LeavingReason::hangUp, 0},
      {"End Call", false, 1, LeavingReason::endCall, 1},
      {"Leave Group Voice Call", false, 0, LeavingReason::hangUp, 1},
      {"dismissed", false, std::nullopt, std::nullopt, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    asked.clear();
    answer = k.answer;
    videoRoomPorts().desktopLayout = [d = k.desktop] { return d; };
    // An empty reason means that the hang-up is cancelled, which is not the same as hanging up
    // with a default reason.
    EXPECT_EQ(korvella::testing::run(resolve), k.reason);
    ASSERT_EQ(asked.size(), k.asked);
    if (k.asked) EXPECT_EQ(asked[0], (QStringList{"Leave Group Voice Call", "End Call"}));
  }
}

// Off the desktop the call page starts its call once drawn; a restored page does not, and the page of an answered
// incoming call whose call message is gone closes instead. The desktop's opener starts calls without a page.
TEST_F(LifecycleTest, OffTheDesktopThePageJoinsItsCallWhenItOpens) {
  // Page actions are global and not reset by the fixture, so the test keeps a copy and puts it
  // back at the end.
  const VideoRoomPageActions kept = videoRoomPageActions();
  int closed = 0;
  videoRoomPageActions().closePage = [&closed] { ++closed; };
  const auto page = [this](VideoRoomEntryMode mode, std::optional<routes::VideoRoomEntrySource> source) {
    VideoRoomSceneRequest request;
    request.channelId = QStringLiteral("voice2");
    request.cameraOn = false;
    request.entryMode = mode;
    request.source = source;
    request.preferredScene = VideoRoomSceneKind::channel;
    const VideoRoomSceneBinding binding = resolveVideoRoomSceneBinding(c, request);
    auto item = std::make_unique<VideoRoomLifecycleCoordinator>(c, request, binding.context);
    settle();
    // The page starts its call after it has been drawn and not in the constructor. The short wait
    // gives that delayed step time to run, or time to show that it does not.
    QTest::qWait(50);
    settle();
    return item;
  };
  // The desktop comes first because it starts nothing. The phone pass leaves a running call
  // behind, which would spoil the checks for an empty event list.
  for (const bool desktop : {true, false}) {
    SCOPED_TRACE(desktop ? "desktop" : "phone");
    videoRoomLifecycleParts().desktopLayout = [desktop] { return desktop; };
    auto restored = page(VideoRoomEntryMode::restore, std::nullopt);
    // No call message is known for "voice2", so an incoming call answered there counts as already
    // gone. On the phone that closes the page, which takes `closed` from 0 to 1.
    auto cancelled = page(VideoRoomEntryMode::join, routes::VideoRoomEntrySource::incomingCall);
    EXPECT_EQ(closed, 0 + (desktop ? 0 : 1));
    EXPECT_TRUE(engine_->events.empty());
    auto joining = page(VideoRoomEntryMode::join, std::nullopt);
    if (desktop) {
      EXPECT_TRUE(engine_->events.empty());
      continue;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return lifecycle() == bl::CallLifecycleState::joined; }, 10000));
    EXPECT_EQ(engine_->events, std::vector<std::string>{"join voice2"});
    auto again = page(VideoRoomEntryMode::join, std::nullopt);
    EXPECT_EQ(engine_->events.size(), 1u) << "the running room is not joined twice";
  }
  videoRoomPageActions() = kept;
}

// Off the desktop the full-screen card is left when its attendee turns the camera off; the desktop keeps it.
TEST_F(LifecycleTest, ThePhoneLeavesTheFullScreenCardWithoutItsCamera) {
  // Switches the camera of the second participant, so the session must hold two people before it
  // is called. The list is copied, changed and written back, since the session's state is not
  // edited in place.
  const auto cameraOfRemote = [this](bool on) {
    c.notifier(bl::currentCallSessionProvider).update([on](const bl::CallSessionState& s) {
      auto participants = s.participants;
      participants[1].media.camera = on;
      return s.copyWith({.participants = participants});
    });
    settle();
  };
  for (const bool desktop : {false, true}) {
    SCOPED_TRACE(desktop ? "desktop" : "phone");
    videoRoomLifecycleParts().desktopLayout = [desktop] { return desktop; };
    session("voice", 2);
    cameraOfRemote(true);
    auto page = mount("voice", VideoRoomSceneKind::channel);
    // "att-1" is the id that `session` gives to the first remote participant, the one whose camera
    // was just turned on.
    c.notifier(bl::videoRoomProvider).enterFullscreen("att-1");
    settle();
    ASSERT_TRUE(c.read(bl::videoRoomProvider).fullscreen) << "a remote camera keeps the card";
    cameraOfRemote(false);
    EXPECT_EQ(c.read(bl::videoRoomProvider).fullscreen.has_value(), desktop);
    // On the desktop the card is still open at this point, so it is closed to leave nothing
    // full-screen behind.
    c.notifier(bl::videoRoomProvider).exitFullscreen();
  }
}

// A call in a channel neither store knows: blocked without the stream right, and while someone else shares;
// never while the user shares.
TEST_F(VideoRoomTest, ScreenSharingInAnUnknownChannelFollowsTheStreamRightAndOthersSharing) {
  const auto sharing = [this](bool someone) {
    std::vector<bl::CallParticipant> list(1);
    list[0].id = "local";
    if (someone) {
      list.emplace_back();
      // The "#content" suffix marks the attendee as a shared screen and not a person, following
      // the Chime SDK's naming. Without it this would be an ordinary participant and would block
      // nobody.
      list.back().id = "att-9#content";
    }
    c.notifier(bl::currentCallSessionProvider).update([&](const bl::CallSessionState& s) {
      return s.copyWith({.roomId = std::string("nowhere"), .localParticipantId = std::string("local"),
                         .participants = list});
    });
    settle();
  };
  // `sharingNow` is the user's own share. The last row has somebody else sharing too and is still
  // not blocked, so a running share can be stopped by its user.
  struct Row {
    bool stream, sharingNow, someoneElse, blocked;
  };
  for (const Row& r : std::vector<Row>{{true, false, true, true},
                                       {true, false, false, false},
                                       {false, false, false, true},
                                       {true, true, true, false}}) {
    sharing(r.someoneElse);
    const ScreenSharePermissionState s = c.read(screenSharePermissionProvider({"nowhere", r.stream, r.sharingNow}));
    EXPECT_EQ(s.isBlocked, r.blocked) << r.stream << r.sharingNow << r.someoneElse;
    EXPECT_FALSE(s.canManageSettings);
    EXPECT_FALSE(s.isGroupChat);
  }
}

// The arguments are the call message id, the number of participants and whether the user is the
// owner. An empty optional means there is no choice to offer, which differs from an empty list of
// options.
TEST(GroupHangUpOptions, OnlyTheOwnerOfAStartedCallWithOthersInItChooses) {
  const std::vector<HangUpOption> both{{"Leave Group Voice Call", LeavingReason::hangUp},
                                       {"End Call", LeavingReason::endCall}};
  EXPECT_EQ(groupHangUpOptions("m", 2, true), both);
  EXPECT_EQ(groupHangUpOptions("m", 1, true), std::nullopt) << "alone in the call";
  EXPECT_EQ(groupHangUpOptions("m", 3, false), std::nullopt) << "not the owner";
  EXPECT_EQ(groupHangUpOptions("", 3, true), std::nullopt) << "no call message yet";
}

// A connected headset wins, even over the user's choice of the speaker, as the bluetooth row
// shows. Without headset or choice the scene decides: a one-to-one call without camera gives "4",
// while the camera, a group or a channel gives "3".
TEST(AudioRouteCode, AHeadsetThenTheUsersChoiceThenSpeakerOrEarpiece) {
  using T = chime::ChimeAudioDeviceType;
  using R = video_room::RoomType;
  struct Row {
    bl::AudioDeviceState audio;
    bool camera;
    R room;
    const char* code;
  };
  const std::vector<Row> rows{
      {{}, false, R::directMessage, "4"},
      {{}, true, R::directMessage, "3"},
      {{}, false, R::group, "3"},
      {{}, false, R::channel, "3"},
      {{T::builtInSpeaker, false, T::builtInSpeaker}, false, R::directMessage, "3"},
      {{T::bluetooth, true, T::builtInSpeaker}, false, R::channel, "0"},
      {{T::wiredHeadset, true, std::nullopt}, true, R::directMessage, "1"},
  };
  for (const Row& r : rows) EXPECT_EQ(audioRouteCode(r.audio, r.camera, r.room), r.code) << r.code;
}

}  // namespace
}  // namespace korvella::call

namespace korvella::call {
namespace {

// Invites from the three kinds of scene in turn and compares the page reached and the log line
// written. The router must be back on the home page before the next scene, because two of the
// checks are that the location did not change.
TEST_F(VideoRoomTest, TheInvitationOfEachScene) {
  auto bound = [&](const char* id, VideoRoomSceneKind kind) {
    return resolveVideoRoomSceneBinding(c, VideoRoomSceneRequest{.channelId = id, .preferredScene = kind});
  };
  auto invite = [&](const VideoRoomSceneBinding& b) {
    lines_.clear();
    // The lambda captures nothing and receives what it needs as parameters. Those are stored in
    // the coroutine, so they stay valid while it is suspended waiting for the page, after the
    // lambda object itself has gone.
    [](const VideoRoomSceneProfile* p, provider::Container* c, VideoRoomSceneContext ctx) -> QCoro::Task<> {
      co_await p->openInvitePage(*c, std::move(ctx));
    }(b.profile, &c, b.context);
  };
  const QString home = router_->currentLocation();

  // A channel: its community's invitation for this channel, opened and waited on until it closes.
  invite(bound("voice", VideoRoomSceneKind::channel));
  routes::CommunityInvitePageRoute expected{QStringLiteral("c")};
  expected.channelId = QStringLiteral("voice");
  EXPECT_EQ(router_->currentLocation(), expected.location());
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("[VideoRoom][vr.scene.invite_opened] allowed=true target=CommunityInvitePageRoute "
                           "communityId=c"),
            std::string::npos)
      << lines_[0];
  // Closing the page lets the suspended invitation finish; `settle` gives it time to do so before
  // the log is cleared for the next one.
  router_->pop();
  settle();

  // A group before its call message: only a warning, no page.
  invite(bound("group1", VideoRoomSceneKind::group));
  EXPECT_EQ(router_->currentLocation(), home);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("allowed=false target=CreateGroupChatCallRoute "
                           "message=skip_invite_page_because_messageId_is_empty"),
            std::string::npos)
      << lines_[0];
  c.notifier(bl::callInfoProvider("group1")).updateState(bl::CallInfoUpdate{.messageId = std::string("m1")});
  // The scene is resolved again after the message id is set, and this time the group's invitation
  // page opens.
  invite(bound("group1", VideoRoomSceneKind::group));
  EXPECT_EQ(router_->currentLocation(), routes::CreateGroupChatCallRoute{QStringLiteral("group1")}.location());
  router_->pop();
  settle();

  // A one-to-one call has no invitation.
  invite(bound("dm7", VideoRoomSceneKind::directMessage));
  EXPECT_EQ(router_->currentLocation(), home);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(VideoRoomTest, TheMessageButtonClosesTheCallPageAndOpensTheConversation) {
  // The profile returns an empty function when a scene has no message button, so the truth value
  // tells whether the button exists.
  EXPECT_FALSE(videoRoomSceneProfileOf(VideoRoomSceneKind::channel).onMessage(router_.get(), "voice"))
      << "a channel call has no message button";
  struct Row {
    VideoRoomSceneKind kind;
    const char* id;
    QString conversation, callPage;
  };
  for (const Row& r : {Row{VideoRoomSceneKind::group, "group1", routes::GroupChatMessageRoute{"group1"}.location(),
                           routes::GroupVideoRoomRoute{"group1"}.location()},
                       Row{VideoRoomSceneKind::directMessage, "dm7", routes::DirectMessageRoute{"dm7"}.location(),
                           routes::DirectMessageVideoRoomRoute{"dm7"}.location()}}) {
    // Resets the stack to the home page, then builds conversation and call page on top, as if the
    // call had been opened from the conversation.
    router_->go(routes::HomeRoute{}.location());
    router_->pushLocation(r.conversation);
    router_->pushLocation(r.callPage);
    settle();
    const auto message = videoRoomSceneProfileOf(r.kind).onMessage(router_.get(), r.id);
    ASSERT_TRUE(message);
    message();
    settle();
    EXPECT_EQ(router_->currentLocation(), r.conversation);
    int calls = 0, conversations = 0;
    for (const auto& entry : router_->configuration()) {
      // Adds 1 for each call page left in the stack, since a bool counts as 0 or 1 in a sum. The
      // whole stack is searched because a call page hidden beneath the conversation would not show
      // in the current location.
      calls += entry.match.state.matchedLocation.startsWith(QLatin1String("/video-room"));
      conversations += entry.match.state.matchedLocation == r.conversation;
    }
    EXPECT_EQ(calls, 0) << "the call page closed";
    EXPECT_LE(conversations, 1) << "the conversation's page is reused, not pushed again";
  }
}

}  // namespace
}  // namespace korvella::call
