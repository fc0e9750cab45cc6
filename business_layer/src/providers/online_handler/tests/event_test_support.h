// What the event-handler tests share: user 42's real encrypted database, the
// loopback service, a root container whose socket provider listens on a real
// connection to the fake's socket, and a recorder of fired bus events.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/global_events/group_chat_operate_type.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/call/leaving_reason.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/socket/tests/socket_rig.h"

namespace korvella::bl::testing {

// A bus event without a room id is recorded with an empty room. The defaulted equality lets tests
// compare the whole list of hang-ups at once, which also catches extra ones.
struct HangUp {
  std::string room;
  std::optional<LeavingReason> reason;
  bool operator==(const HangUp&) const = default;
};

class EventsTest : public CommunityStateTest {
 protected:
  // The recorders are attached before start() runs, so events fired while the stores come up are
  // caught too.
  void SetUp() override {
    CommunityStateTest::SetUp();
    LastMessageId::initialize();
    hangUps = GlobalEvents::instance().listen<GlobalEventHangUp>([this](const GlobalEventHangUp& e) {
      hungUp.push_back({e.roomId.value_or(""), e.reason});
    });
    deletes = GlobalEvents::instance().listen<GlobalEventDeleteChannel>(
        [this](const GlobalEventDeleteChannel& e) { deleted.push_back(e); });
  }
  // The bus callbacks capture this fixture, so they are cancelled first. Subscriptions and the
  // rig, which was built on the container, go before the base class tears down.
  void TearDown() override {
    hangUps.cancel();
    deletes.cancel();
    home.close();
    keep.clear();
    rig.reset();
    CommunityStateTest::TearDown();
  }

  // The joined communities and their channels come from the preloaded lists.
  void start(std::vector<models::CommunityStruct> communities, std::vector<models::ChannelPtr> channels = {}) {
    // Registers the communities with the fake service too, and has to run before the vector is
    // moved away below.
    for (const auto& community : communities)
      fx.state.communities[community.communityId] = {
          {"community_id", community.communityId}, {"name", community.name}, {"owner_id", community.ownerId}};
    db::Preloader::communities = std::move(communities);
    db::Preloader::channels = std::move(channels);
    // The callbacks do nothing; the subscriptions are held for the whole test. The preloaded lists
    // have to be filled before the stores are first opened here.
    keep.push_back(c.listen(communitiesProvider, [](const CommunitiesMap*, const CommunitiesMap&) {}));
    keep.push_back(c.listen(channelsProvider, [](const ChannelsMap*, const ChannelsMap&) {}));
    keep.push_back(c.listen(dmsProvider, [](const DmMap*, const DmMap&) {}));
    rig = std::make_unique<Rig>(c);
    home = c.listen(socketProvider, [](kw::SocketConnection* const*, kw::SocketConnection* const&) {});
    settle();
  }

  template <class M>
  void push(Cmd command, const M& payload) {
    // The order matters: the frame is sent, the connection and then the stores settle, and bus
    // events are delivered last. When push returns, both the state and the recorded events can be
    // checked.
    rig->push(command, kProto, payload.SerializeAsString());
    rig->settle();
    settle();
    GlobalEvents::instance().deliverPending();
  }

  // Gives an empty pointer for a channel that is not in the store, so tests can use the result as
  // a yes or no.
  models::ChannelPtr held(const std::string& channelId) {
    const auto* found = c.read(channelsProvider).find(channelId);
    return found ? *found : nullptr;
  }
  void setCurrentRoom(std::optional<std::string> room) {
    stageCurrentCallRoom(c, room);
  }

  // Grows across pushes; a test that checks several steps has to clear it in between.
  std::vector<HangUp> hungUp;
  std::vector<GlobalEventDeleteChannel> deleted;
  GlobalEventSubscription hangUps, deletes;
  std::unique_ptr<Rig> rig;
  provider::Subscription home;
  std::vector<provider::Subscription> keep;
};

}  // namespace korvella::bl::testing
