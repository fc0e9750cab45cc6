// Our GStreamer WebRTC layer, two peers in one process on the test network: what one captures reaches the
// other decoded, a disabled track sends silence, "nohost" keeps host candidates out of the signalling.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "tools/testing/await.h"
#include "video_room/src/rtc/gst_rtc_stack.h"
#include "video_room/tests/support/test_network.h"

namespace vr = korvella::video_room;
namespace rtc = korvella::video_room::rtc;
using korvella::testing::await;

namespace {

// One side of the call: its connection and the candidates it reported.
struct Peer {
  rtc::ConnectionPtr connection;
  // Filled by the handler while gathering runs, so it is complete only once gathering reads
  // "complete".
  std::vector<std::string> candidates;
  std::string gathering = "new";
  std::string ice = "new";
  // Null until the remote stream is reported, which is what the tests wait for.
  rtc::StreamPtr received;
  int streamsAdded = 0;
};

// Registers the handlers as part of creating the connection, so no early event is lost. They write
// straight into the Peer, which therefore has to outlive the connection's callbacks.
std::unique_ptr<Peer> makePeer(rtc::RtcStack& stack, vr::PeerJson configuration = {{"ice_servers", vr::PeerJson::array()}}) {
  auto peer = std::make_unique<Peer>();
  // The Peer lives on the heap, so this pointer stays good when the unique_ptr is returned; a Peer
  // returned by value could move away from under the handlers.
  Peer* p = peer.get();
  rtc::PeerHandlers handlers;
  handlers.onIceCandidate = [p](const vr::RtcIceCandidate& c) { p->candidates.push_back(*c.candidate); };
  handlers.onIceGatheringState = [p](const std::string& s) { p->gathering = s; };
  handlers.onIceConnectionState = [p](const std::string& s) { p->ice = s; };
  handlers.onAddStream = [p](const rtc::StreamPtr& s) {
    p->received = s;
    ++p->streamsAdded;
  };
  peer->connection = await(stack.createPeerConnection(configuration, handlers));
  return peer;
}

// The layer trickles candidates; here they travel inside the description, after gathering ended.
vr::RtcSessionDescription withCandidates(vr::RtcSessionDescription d, const Peer& from) {
  std::string lines;
  for (const std::string& c : from.candidates) lines += "a=" + c + "\r\n";
  // The inner search finds the first media section and the outer one the start of the next. Adding
  // 2 steps over the line break, so the candidates land at the end of the first section, just
  // before the second "m=". With a single section they go at the end of the text.
  const std::size_t second = d.sdp.find("\r\nm=", d.sdp.find("m="));
  d.sdp.insert(second == std::string::npos ? d.sdp.size() : second + 2, lines);
  return d;
}

// Runs one full offer and answer exchange. Each side's description is passed on only after that
// side has finished gathering, since nothing is trickled afterwards. A failed assertion leaves
// this function only, and the calling test goes on.
void negotiate(Peer& sender, Peer& receiver) {
  const vr::RtcSessionDescription offer = await(sender.connection->createOffer({}));
  await(sender.connection->setLocalDescription(offer));
  // The wait runs the event loop, which lets the handlers update the state. Copying the candidates
  // any earlier could miss late ones.
  ASSERT_TRUE(QTest::qWaitFor([&] { return sender.gathering == "complete"; }, 10000));
  await(receiver.connection->setRemoteDescription(withCandidates(offer, sender)));
  const vr::RtcSessionDescription answer = await(receiver.connection->createAnswer({}));
  await(receiver.connection->setLocalDescription(answer));
  ASSERT_TRUE(QTest::qWaitFor([&] { return receiver.gathering == "complete"; }, 10000));
  await(sender.connection->setRemoteDescription(withCandidates(answer, receiver)));
}

class GstRtcStack : public ::testing::Test {
 protected:
  // A failed assertion in SetUp keeps the test body from running and prints why the network is
  // missing.
  void SetUp() override { ASSERT_TRUE(vr::testing::inTestNetwork) << vr::testing::testNetworkError(); }
  // GoogleTest builds a new fixture for each test, so no stack is shared between them.
  std::shared_ptr<rtc::RtcStack> stack = rtc::makeGstRtcStack({.testSources = true, .playAudio = false});
};

TEST_F(GstRtcStack, CapturedMediaArrivesDecodedAndADisabledMicrophoneSendsSilence) {
  rtc::StreamPtr local = await(stack->getUserMedia(
      {{"audio", vr::ConstraintsJson::object()},
       {"video", {{"width", {{"ideal", 320}, {"exact", nullptr}}}, {"height", {{"ideal", 240}, {"exact", nullptr}}},
                  {"frameRate", 24}}}}));
  ASSERT_EQ(local->audioTracks().size(), 1u);
  ASSERT_EQ(local->videoTracks().size(), 1u);
  auto a = makePeer(*stack);
  auto b = makePeer(*stack);
  await(a->connection->addTrack(local->audioTracks().front(), local));
  // Both tracks are added with the same stream, which is why the far side must report one stream
  // and not two.
  await(a->connection->addTrack(local->videoTracks().front(), local));
  negotiate(*a, *b);

  ASSERT_TRUE(QTest::qWaitFor([&] { return b->received != nullptr; }, 15000)) << "ice " << b->ice;
  EXPECT_EQ(b->streamsAdded, 1);  // once, with both tracks
  ASSERT_EQ(b->received->audioTracks().size(), 1u);
  ASSERT_EQ(b->received->videoTracks().size(), 1u);
  const rtc::TrackPtr audio = b->received->audioTracks().front();
  const rtc::TrackPtr video = b->received->videoTracks().front();
  ASSERT_TRUE(QTest::qWaitFor([&] { return rtc::observe(video)->framesSeen() > 5; }, 15000));
  // Sound means a level above 0.05 and silence one below 0.01; the gap keeps a borderline level
  // from passing as either.
  ASSERT_TRUE(QTest::qWaitFor([&] { return rtc::observe(audio)->audioLevel() > 0.05; }, 15000));

  rtc::GstVideoRenderer renderer;
  renderer.setSource(b->received);
  EXPECT_TRUE(QTest::qWaitFor([&] { return renderer.framesShown() > 2; }, 10000));

  local->audioTracks().front()->setEnabled(false);
  EXPECT_TRUE(QTest::qWaitFor([&] { return rtc::observe(audio)->audioLevel() < 0.01; }, 10000));
  // The far side keeps receiving while the microphone is off.
  const int before = rtc::observe(audio)->framesSeen();
  EXPECT_TRUE(QTest::qWaitFor([&] { return rtc::observe(audio)->framesSeen() > before + 10; }, 10000));
  // Sound has to be back before the next step, or the silence there could still come from the
  // sender.
  local->audioTracks().front()->setEnabled(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return rtc::observe(audio)->audioLevel() > 0.05; }, 10000));

  // A received track disabled (deafened) goes quiet on this side only.
  audio->setEnabled(false);
  EXPECT_TRUE(QTest::qWaitFor([&] { return rtc::observe(audio)->audioLevel() < 0.01; }, 10000));

  // Connections are disposed while both peers still exist, since their handlers point into them.
  a->connection->dispose();
  b->connection->dispose();
  local->dispose();
}

TEST_F(GstRtcStack, NoHostSignalsNoHostCandidate) {
  rtc::StreamPtr local = await(stack->getUserMedia({{"audio", vr::ConstraintsJson::object()}, {"video", nullptr}}));
  ASSERT_EQ(local->videoTracks().size(), 0u);  // null asks for no video track
  auto plain = makePeer(*stack);
  auto nohost = makePeer(*stack, {{"ice_servers", vr::PeerJson::array()}, {"ice_transport_policy", "nohost"}});
  // Both peers go through the same steps with the same track, so the transport policy is the only
  // difference between them.
  for (Peer* p : {plain.get(), nohost.get()}) {
    await(p->connection->addTrack(local->audioTracks().front(), local));
    const vr::RtcSessionDescription offer = await(p->connection->createOffer({}));
    await(p->connection->setLocalDescription(offer));
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->gathering == "complete"; }, 10000));
    // Holds for both peers: the offer text carries no host candidates, as candidates are reported
    // through the handler.
    EXPECT_EQ(offer.sdp.find(" typ host"), std::string::npos);
  }
  // This is the control: without it, an empty list on the other peer could just mean that
  // gathering finds nothing here.
  EXPECT_FALSE(plain->candidates.empty());
  for (const std::string& c : plain->candidates) EXPECT_EQ(c.find(" tcp "), std::string::npos) << c;
  // With no ICE servers configured there is nothing but host candidates to gather, so holding
  // those back leaves the list empty.
  EXPECT_TRUE(nohost->candidates.empty());
  plain->connection->dispose();
  nohost->connection->dispose();
  local->dispose();
}

TEST_F(GstRtcStack, SendersKeepTheirLimitsAndSwitchTracks) {
  rtc::StreamPtr first = await(stack->getUserMedia({{"audio", vr::ConstraintsJson::object()}}));
  rtc::StreamPtr second = await(stack->getUserMedia({{"audio", vr::ConstraintsJson::object()}}));
  auto a = makePeer(*stack);
  const rtc::SenderPtr sender = await(a->connection->addTrack(first->audioTracks().front(), first));
  EXPECT_TRUE(sender->parameters().encodings.empty());
  rtc::RtpParameters limits;
  limits.encodings.push_back({.maxBitrate = 32000});
  await(sender->setParameters(limits));
  // The limits read back exactly as set, and the later steps check that they survive a track
  // change and a removal.
  EXPECT_EQ(sender->parameters(), limits);
  await(sender->replaceTrack(second->audioTracks().front()));
  EXPECT_EQ(sender->track(), second->audioTracks().front());
  // Replacing the track reuses the sender, so the count stays at one.
  EXPECT_EQ(await(a->connection->senders()).size(), 1u);
  await(a->connection->removeTrack(sender));
  EXPECT_TRUE(await(a->connection->senders()).empty());
  // The removed sender leaves the connection's list, but the object held here lives on without a
  // track.
  EXPECT_EQ(sender->track(), nullptr);
  // The next track of its kind takes the removed sender's media section, limits and all: no section is added.
  const rtc::SenderPtr again = await(a->connection->addTrack(first->audioTracks().front(), first));
  // Compares pointers: it must be the same sender object, not an equal one.
  EXPECT_EQ(again, sender);
  EXPECT_EQ(again->track(), first->audioTracks().front());
  EXPECT_EQ(again->parameters(), limits);
  a->connection->dispose();
  // A disposed connection refuses further work with an error instead of leaving the caller
  // waiting.
  EXPECT_THROW(await(a->connection->createOffer({})), std::runtime_error);
  first->dispose();
  second->dispose();
}

}  // namespace
