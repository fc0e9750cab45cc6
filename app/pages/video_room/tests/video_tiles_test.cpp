// The tile objects over a real session store: each tile tells only its own changes.
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "app/pages/video_room/views/video_room_grid.h"
#include "app/pages/video_room/views/video_tiles.h"

namespace korvella::call {
namespace {

// The user id differs from the participant id ("a2" gives "1a2"), so mixing up the two would show.
// Two calls with equal arguments give equal records, which the tests rely on to represent an
// unchanged participant.
bl::CallParticipant person(std::string id, bool talking = false, bool camera = false) {
  bl::CallParticipant p;
  p.id = std::move(id);
  p.userId = "1" + p.id;
  p.name = "Name " + p.id;
  p.media.microphone = true;
  p.media.camera = camera;
  p.media.talking = talking;
  return p;
}

class VideoTilesTest : public ::testing::Test {
 protected:
  // The local participant is "a1" in every session set here. The flush comes before the return, so
  // signal counts can be checked straight after a call.
  void setSession(std::vector<bl::CallParticipant> participants) {
    container_.notifier(bl::currentCallSessionProvider).update([&](const bl::CallSessionState&) {
      bl::CallSessionState s;
      s.roomId = "room";
      s.localParticipantId = "a1";
      s.participants = participants;
      return s;
    });
    container_.flush();
  }
  provider::Container container_;
};

// Walks one participant through talking, camera on and leaving, while signal spies check that a
// change reaches only the tile and the property it concerns.
TEST_F(VideoTilesTest, ATileTellsOnlyItsOwnChanges) {
  setSession({person("a1"), person("a2")});
  VideoTiles tiles;
  tiles.setContainer(&container_);
  VideoTile* one = tiles.tile("a1");
  VideoTile* two = tiles.tile("a2");
  EXPECT_EQ(tiles.tile("a1"), one) << "one object per id";
  EXPECT_TRUE(two->hasAttendee());
  EXPECT_EQ(two->userName(), "Name a2");
  EXPECT_TRUE(two->microphoneOn());

  // The spies are attached after the tiles have read the first session, so their counts start at 0
  // and cover only later changes.
  QSignalSpy oneSpeaking(one, &VideoTile::speakingChanged), oneParticipant(one, &VideoTile::participantChanged);
  QSignalSpy twoSpeaking(two, &VideoTile::speakingChanged), twoCamera(two, &VideoTile::cameraOnChanged);
  setSession({person("a1"), person("a2", true)});
  EXPECT_TRUE(two->speaking());
  EXPECT_EQ(twoSpeaking.count(), 1);
  EXPECT_EQ(twoCamera.count(), 0);
  EXPECT_EQ(oneSpeaking.count(), 0);
  EXPECT_EQ(oneParticipant.count(), 0) << "the other participant's record did not change";

  // Talking stays true while the camera goes on, so the camera signal fires once and the speaking
  // count must remain at 1.
  setSession({person("a1"), person("a2", true, true)});
  EXPECT_TRUE(two->cameraOn());
  EXPECT_EQ(twoCamera.count(), 1);
  EXPECT_EQ(twoSpeaking.count(), 1);

  // Leaving the call doesn't destroy the tile: the pointer stays usable and reports no attendee.
  // The retain call below is what lets go of tiles not in its list, so the old pointer isn't used
  // after it.
  setSession({person("a1")});
  EXPECT_FALSE(two->hasAttendee()) << "gone from the call";
  EXPECT_FALSE(two->speaking());
  tiles.retain({"a1"});
  EXPECT_NE(tiles.tile("a2"), nullptr) << "asked again: made anew";
}

TEST_F(VideoTilesTest, TheGridFollowsTheCallsCards) {
  setSession({person("a1"), person("a2")});
  VideoRoomGrid grid;
  // The area is given before the grid starts following, so there is a size to lay the cards out
  // in.
  grid.setProperty("areaWidth", 1200);
  grid.setProperty("areaHeight", 700);
  grid.followCards(container_, {});
  ASSERT_EQ(grid.count(), 2);
  // followCards was called once, and the third card must arrive through the session change alone.
  setSession({person("a1"), person("a2"), person("a3")});
  EXPECT_EQ(grid.count(), 3);
  EXPECT_GE(grid.model()->rowOf("a3"), 0);
}

// Covers a tile with a real meeting picture, a local placeholder, a participant without a meeting
// record and an id that isn't in the call. The last three must report -1 as their tile id.
TEST_F(VideoTilesTest, TheMeetingPictureOfATile) {
  bl::CallParticipant withPicture = person("a2", false, true);
  withPicture.rotation = 90;
  chime::AttendeeModel attendee("a2", {});
  // Width and height differ, so swapped accessors would fail, and the rotation set above must not
  // exchange them: the tile still reports 720 by 1280 at 90 degrees.
  attendee.videoTile = chime::VideoTileModel{.tileId = 7, .videoStreamContentWidth = 720,
                                             .videoStreamContentHeight = 1280, .isLocalTile = false};
  withPicture.attendee = std::make_shared<const chime::AttendeeModel>(attendee);
  chime::AttendeeModel preview("a1", {});
  preview.videoTile = chime::VideoTileModel{.tileId = -1, .isLocalTile = true};
  bl::CallParticipant placeholder = person("a1");
  placeholder.attendee = std::make_shared<const chime::AttendeeModel>(preview);
  setSession({placeholder, withPicture, person("a3")});
  VideoTiles tiles;
  tiles.setContainer(&container_);
  const VideoTile* two = tiles.tile("a2");
  EXPECT_EQ(two->meetingTileId(), 7);
  EXPECT_EQ(two->streamWidth(), 720);
  EXPECT_EQ(two->streamHeight(), 1280);
  EXPECT_FALSE(two->localTile());
  EXPECT_EQ(two->rotationDegrees(), 90);
  EXPECT_EQ(tiles.tile("a1")->meetingTileId(), -1) << "the local share preview's placeholder draws nothing";
  EXPECT_EQ(tiles.tile("a3")->meetingTileId(), -1) << "no meeting tile";
  // Asking for an unknown id still gives a tile object, not null, so callers can read its fallback
  // values.
  EXPECT_EQ(tiles.tile("gone")->meetingTileId(), -1);
}

}  // namespace
}  // namespace korvella::call
