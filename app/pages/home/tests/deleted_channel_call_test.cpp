/*
 * Checks what becomes of a running call when a channel or a whole community goes away. One test
 * puts the decision through a table; the other fires events on the process-wide bus and lets the
 * real listener act through ports that note each step. The notes are read after deliverPending,
 * which hands the fired events to the listener.
 */
#include <gtest/gtest.h>

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include "app/pages/home/src/deleted_channel_call.h"

namespace korvella::home {
namespace {

GlobalEventDeleteChannel deleted(std::optional<std::string> community, std::string channel, bool byUser) {
  GlobalEventDeleteChannel e;
  e.communityId = std::move(community);
  e.channelId = std::move(channel);
  e.byUser = byUser;
  return e;
}

// The expected pair is hang up, then go home. An event with an empty channel concerns the whole
// community. With the room's community unknown, a deletion elsewhere still ends the call, as c9/t2
// against room v1 shows; with c1 known, losing t2 leaves it running.
TEST(DeletedChannelCallTest, TheCallsChannelOrCommunityGoingEndsTheCall) {
  struct Case {
    const char* name;
    GlobalEventDeleteChannel event;
    std::optional<std::string> room, roomCommunity;
    DeletedChannelCall expected;
  };
  const Case cases[] = {
      {"the call's channel, from the service", deleted("c1", "v1", false), "v1", std::nullopt, {true, true}},
      {"the call's channel, from this device's menu", deleted("c1", "v1", true), "v1", std::nullopt, {true, false}},
      {"another channel of the call's community", deleted("c1", "t2", false), "v1", "c1", {false, false}},
      {"the call's channel already gone from the store", deleted("c9", "t2", false), "v1", std::nullopt, {true, false}},
      {"the call's community left", deleted("c1", "", false), "v1", "c1", {true, false}},
      {"another community left", deleted("c2", "", false), "v1", "c1", {false, false}},
      {"no call", deleted("c1", "v1", false), std::nullopt, std::nullopt, {false, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(deletedChannelCall(c.event, c.room, c.roomCommunity), c.expected) << c.name;
}

TEST(DeletedChannelCallTest, TheListenerHangsUpTheRoomAndGoesHomeOnlyForTheServicesDeletion) {
  QObject context;
  QStringList done;
  DeletedChannelPorts ports;
  ports.currentRoom = [] { return std::optional<std::string>("v1"); };
  ports.communityOf = [](const std::string&) { return std::optional<std::string>(); };
  // A QCoro task starts at once and nothing is awaited here, so the note is written before the
  // call returns to the listener.
  ports.systemHangUp = [&](global_events::HangupRequest r) -> QCoro::Task<> {
    done << QString::fromStdString("hang up " + r.targetChannelId);
    EXPECT_EQ(r.reason, LeavingReason::hangUp);
    EXPECT_EQ(r.source, global_events::HangupSource::system);
    co_return;
  };
  ports.backHome = [&] { done << "home"; };
  listenDeletedChannelCall(&context, ports);
  auto& bus = GlobalEvents::instance();
  bus.fire(deleted("c1", "v1", false));
  bus.deliverPending();
  EXPECT_EQ(done, (QStringList{"hang up v1", "home"}));
  // Emptied so that the second event's steps are compared alone.
  done.clear();
  bus.fire(deleted("c1", "v1", true));
  bus.deliverPending();
  EXPECT_EQ(done, (QStringList{"hang up v1"}));
}

}  // namespace
}  // namespace korvella::home
