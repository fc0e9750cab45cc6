// The call tiles' QML tests: the static modules, a provider root and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <map>
#include <memory>

#include "app/routes/generated/app_routes.h"
#include "app/utils/call/incoming_video_call.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_call.h"
#include "business_layer/src/providers/call/video_room_state.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/tests/user_test_support.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/providers/store_links.h"
#include "data_access_layer/src/database/preloader.h"
#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"
#include "router/src/router.h"
#include "tools/testing/screenshots.h"

// The modules are linked statically, and a static QML plugin takes part only if the program refers
// to it. Without these lines the imports in the tests would not be found.
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ImPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_VideoRoomPlugin)

namespace {

class VideoRoomShots : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
};

// A running call in the root container: `count` participants, the first one the user.
class VideoRoomTestCall : public QObject {
  Q_OBJECT
 public:
  // Builds the session from nothing instead of editing it, so cameras, tiles and shares set
  // earlier are gone and must be set again afterwards. With a count of 3 it yields a0/101 Mira,
  // a1/102 Jonas and a2/103 Aiko, with a0 as the local one. A count of 0 still leaves the room
  // "voice" current; endCall() is what removes it.
  Q_INVOKABLE void setParticipants(int count) const {
    static const char* names[] = {"Mira", "Jonas", "Aiko", "Ravi", "Lena", "Tomas", "Yusuf", "Nora", "Ilse"};
    auto* c = korvella::provider::Container::root();
    c->notifier(korvella::bl::currentCallSessionProvider).update([count](const korvella::bl::CallSessionState&) {
      korvella::bl::CallSessionState s;
      s.roomId = "voice";
      s.localParticipantId = "a0";
      for (int i = 0; i < count; ++i) {
        korvella::bl::CallParticipant p;
        p.id = "a" + std::to_string(i);
        p.userId = std::to_string(101 + i);
        // Names repeat after nine, so participant ten is Mira again, but ids and user ids stay
        // distinct.
        p.name = names[i % 9];
        p.media.microphone = i % 2 == 0;
        // The one who talks is a1, whose microphone flag is off because its index is odd.
        p.media.talking = i == 1;
        s.participants.push_back(p);
      }
      return s;
    });
    // Flushed before returning, as in the other helpers, so the QML test can look at the result
    // straight after the call.
    c->flush();
  }
  // A community voice channel the stores hold, with `attendees` people in its call.
  Q_INVOKABLE void addVoiceChannel(const QString& id, int attendees, int userLimit = 10) const {
    auto channel = std::make_shared<korvella::models::ChannelStruct>();
    channel->channelId = id.toStdString();
    channel->name = "Lounge";
    channel->type = korvella::models::ChannelType::voice;
    channel->mediaProperties = korvella::models::MediaProperties{};
    channel->mediaProperties->userLimit = userLimit;
    // Using an id again replaces its record. The people are added to that call separately, so
    // clearAttendees() is needed to start again from an empty one.
    channels()[channel->channelId] = channel;
    auto& links = korvella::bl::storeLinks();
    // Replaces the lookup for the whole process, and it stays in place after the test. The lambda
    // captures nothing and reads the static map, so it does not depend on this object's life. Ids
    // that were not added give null, like a channel the stores do not hold.
    links.channelOf = [](const std::string& channelId) -> korvella::models::ChannelPtr {
      const auto it = channels().find(channelId);
      return it == channels().end() ? nullptr : it->second;
    };
    addAttendees(id, attendees);
  }
  // `count` people ("201", "202", ...) in the call of `id`, every other one with the microphone on.
  Q_INVOKABLE void addAttendees(const QString& id, int count) const {
    auto* c = korvella::provider::Container::root();
    auto& call = c->notifier(korvella::bl::callAttendeesProvider(id.toStdString()));
    for (int i = 0; i < count; ++i) {
      korvella::api::MediaUserStruct user;
      user.userId = std::to_string(201 + i);
      // Odd indexes are on: "201" is silent and "202" has the microphone open.
      user.audioActive = i % 2;
      call.addMediaUsers(user);
    }
    c->flush();
  }
  // The desktop prompt of a call from user 7: "dm7" is the one-to-one conversation, "g1" the group "Weekend Hikers",
  // any other id a conversation the stores do not know.
  Q_INVOKABLE QObject* incomingPrompt(const QString& channelId, bool cameraOn) {
    // The ringtone ports are emptied before the prompt is created, so a test run makes no sound
    // whichever moment the prompt picks to start ringing.
    auto& ports = korvella::call::incomingCallPorts();
    ports.startRingtone = [] {};
    ports.stopRingtone = [] {};
    // Parented to this object, so the QML engine does not take ownership of the returned prompt,
    // and it lives until it is deleted or this singleton goes.
    return new korvella::call::IncomingCallPrompt(
        {.channelId = channelId.toStdString(), .callerId = "7", .cameraOn = cameraOn}, true, this);
  }
  Q_INVOKABLE void setCamera(int index, bool on) const {
    auto* c = korvella::provider::Container::root();
    c->notifier(korvella::bl::currentCallSessionProvider).update([index, on](korvella::bl::CallSessionState s) {
      // Indexes count from 0 in the order of setParticipants(). One past the end leaves the state
      // as it was, so the participants have to be set first.
      if (index < int(s.participants.size())) s.participants[size_t(index)].media.camera = on;
      return s;
    });
    c->flush();
  }
  // The meeting service's picture of a participant: its camera on and its tile.
  Q_INVOKABLE void setMeetingTile(int index, int tileId) const {
    auto* c = korvella::provider::Container::root();
    c->notifier(korvella::bl::currentCallSessionProvider).update([index, tileId](korvella::bl::CallSessionState s) {
      if (index >= int(s.participants.size())) return s;
      auto& p = s.participants[size_t(index)];
      p.media.camera = true;
      // The attendee carries the participant's own id, so the tile belongs to the same person in
      // the session and in the meeting model.
      korvella::chime::AttendeeModel attendee(p.id, {});
      attendee.videoTile = korvella::chime::VideoTileModel{.tileId = tileId, .videoStreamContentWidth = 1280,
                                                          .videoStreamContentHeight = 720};
      // The model is shared and const, so a new one is put in its place and a copy of the earlier
      // state keeps the tile it had.
      p.attendee = std::make_shared<const korvella::chime::AttendeeModel>(attendee);
      return s;
    });
    c->flush();
  }
  // The user's own share, or another participant's ("104"), in the running call.
  Q_INVOKABLE void setShares(bool own, bool other) const {
    auto* c = korvella::provider::Container::root();
    c->notifier(korvella::bl::currentCallSessionProvider).update([own, other](korvella::bl::CallSessionState s) {
      // One's own share is only a flag of the device state, while another's is a participant of
      // its own whose id ends in "#content".
      s.deviceState.screenShareEnabled = own;
      // Earlier share entries go first, so calling this twice does not leave two of them, and
      // passing false for the other one removes it.
      std::erase_if(s.participants, [](const auto& p) { return p.id.ends_with("#content"); });
      if (other) {
        korvella::bl::CallParticipant share;
        // Matches the fourth person of setParticipants(): index 3 has id "a3", user id 101 + 3 =
        // 104 and the name Ravi. The entry is added even when fewer people are in the call.
        share.id = "a3#content";
        share.userId = "104";
        share.name = "Ravi";
        s.participants.push_back(share);
      }
      return s;
    });
    c->flush();
  }
  // A group chat the signed-in user ("101") owns, kept in a database of its own.
  Q_INVOKABLE void addOwnGroupChat(const QString& id, bool hostOnlyShare) const {
    // Both statics are initialised once, in this order, because the database is opened inside the
    // folder. Later calls reuse the open database, and the folder is removed when the process
    // ends.
    static QTemporaryDir folder;
    static const bool opened = (korvella::bl::testing::openDatabaseOf42(folder.path()), true);
    (void)opened;
    auto me = std::make_shared<korvella::api::LoggedInUser>();
    me->userId = "101";
    // "101" is also the user id that setParticipants() gives to the local participant a0, so the
    // signed-in user, the group's owner and the person in the call are the same.
    korvella::bl::loggedInUser().setValue(korvella::bl::LoggedInUserValue{me});
    korvella::models::DmChannelStruct group;
    group.channelId = id.toStdString();
    group.type = korvella::models::ChannelType::groupChat;
    group.ownerId = "101";
    group.hostOnlyShare = hostOnlyShare;
    auto* c = korvella::provider::Container::root();
    c->notifier(korvella::bl::dmsProvider).add(group);
    c->flush();
  }
  // A router of the application's routes for one test, from the home page; false takes it away again.
  Q_INVOKABLE void useRouter(bool on) {
    // The global pointer is cleared before the router is destroyed, so navigation code never finds
    // one that is gone. The new router is made root only after it stands on the home page.
    korvella::utils::setRootRouter(nullptr);
    router_.reset();
    if (!on) return;
    router_ = std::make_unique<korvella::router::Router>(korvella::routes::appRoutes());
    router_->go(korvella::routes::HomeRoute{}.location());
    korvella::utils::setRootRouter(router_.get());
  }
  Q_INVOKABLE QString topLocation() const {
    // The last match is the page on top. Without a router, or with an empty stack, the result is
    // an empty string.
    return router_ && !router_->configuration().empty() ? router_->configuration().back().match.state.matchedLocation
                                                        : QString();
  }
  // The call of `id` is empty again.
  Q_INVOKABLE void clearAttendees(const QString& id) const {
    auto* c = korvella::provider::Container::root();
    c->notifier(korvella::bl::callAttendeesProvider(id.toStdString())).clear();
    c->flush();
  }
  // No call at all: no room is current.
  Q_INVOKABLE void endCall() const {
    auto* c = korvella::provider::Container::root();
    // A default state has no room, unlike setParticipants(0), which leaves an empty call in the
    // room "voice".
    c->notifier(korvella::bl::currentCallSessionProvider).update([](const korvella::bl::CallSessionState&) {
      return korvella::bl::CallSessionState{};
    });
    c->flush();
  }
  // A user the users store holds, as the call's people are once their cards have loaded them.
  Q_INVOKABLE void putUser(const QString& id, const QString& name, const QString& avatar, bool deleted) {
    auto* c = korvella::provider::Container::root();
    korvella::models::UserStruct u;
    u.userId = id.toStdString();
    u.nickname = name.toStdString();
    u.avatar = avatar.toStdString();
    u.accountDeleted = deleted;
    // Listening starts before the user is inserted, and the subscription is kept for this object's
    // life, so the provider has a listener even while no card shows that user.
    users_.push_back(c->listen(korvella::bl::userProvider(u.userId), [](const auto*, const auto&) {}));
    c->notifier(korvella::bl::userProvider(u.userId)).insertUser(u);
    c->flush();
  }
  // Clears the room's view state and the participants, and the flush inside setParticipants()
  // covers both. Channels, attendees, users and the router stay, so a test that needs them gone
  // must remove them itself.
  Q_INVOKABLE void reset() const {
    auto* c = korvella::provider::Container::root();
    c->notifier(korvella::bl::videoRoomProvider).reset();
    setParticipants(0);
  }

 private:
  std::unique_ptr<korvella::router::Router> router_;
  std::vector<korvella::provider::Subscription> users_;
  // A static function and not a member, because the channelOf lambda needs the map without an
  // object to reach it through.
  static std::map<std::string, korvella::models::ChannelPtr>& channels() {
    static std::map<std::string, korvella::models::ChannelPtr> held;
    return held;
  }
};

void setUp() {
  korvella::models::DmChannelStruct direct, group;
  direct.channelId = "dm7";
  direct.recipient = "7";
  group.channelId = "g1";
  group.type = korvella::models::ChannelType::groupChat;
  group.name = "Weekend Hikers";
  group.avatarMembers = std::vector<std::string>{"7", "8"};
  // Filled before the container exists, so no provider created in it can read the preloaded
  // conversations too early. "dm7" and "g1" are the ids that incomingPrompt() relies on.
  korvella::db::Preloader::dmChannels = {direct, group};
  // Never deleted, so the root container stays valid until the process ends, in whatever order the
  // QML engines and their objects are torn down.
  static auto* container = new korvella::provider::Container;
  korvella::provider::Container::setRoot(container);
  korvella::provider::ProviderBridge::registerQmlTypes();
  // Each engine gets its own singleton instances and owns them. A new engine therefore starts
  // without a router or user subscriptions, while the root container and the channel map carry
  // over.
  qmlRegisterSingletonType<VideoRoomShots>("Korvella.VideoRoomTest", 1, 0, "VideoRoomShots",
                                           [](QQmlEngine*, QJSEngine*) -> QObject* { return new VideoRoomShots; });
  qmlRegisterSingletonType<VideoRoomTestCall>(
      "Korvella.VideoRoomTest", 1, 0, "VideoRoomTestCall",
      [](QQmlEngine*, QJSEngine*) -> QObject* { return new VideoRoomTestCall; });
}

}  // namespace

// Runs setUp when the application object is constructed, which is before an engine can load a test
// file, so the QML types and the root container are there for the first import.
Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "video_room_qml_setup.moc"
