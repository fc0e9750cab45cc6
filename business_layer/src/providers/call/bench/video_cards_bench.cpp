// The card order of a 25-participant group call with 5 pending invitees, against a bare std::sort of the same
// records with the same comparison; and the whole recomputation after a session change.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

#include "business_layer/src/providers/call/video_cards.h"

namespace {

using namespace korvella;
using bl::AttendeePtr;

constexpr int kParticipants = 25;
constexpr int kPending = 5;

std::vector<AttendeePtr> participants() {
  std::vector<AttendeePtr> out;
  for (int i = 0; i < kParticipants; ++i) {
    chime::AttendeeModelArgs args;
    args.externals.camera = i % 3 == 0;
    args.externals.microphone = i % 2 == 0;
    args.joined = i;
    out.push_back(std::make_shared<chime::AttendeeModel>("a" + std::to_string(i),
                                                         chime::RoomMember{std::to_string(i), "", ""}, args));
  }
  return out;
}

bl::VideoCardInputs inputs() {
  bl::VideoCardInputs in;
  in.attendees = participants();
  for (int i = 0; i < kParticipants; ++i) in.roomUserIds.push_back(std::to_string((i * 7) % kParticipants));
  for (int i = 0; i < kPending; ++i) in.pending["p" + std::to_string(i)] = 1000 + i;
  in.localParticipantId = "a0";
  in.me = "0";
  models::DmChannelStruct group;
  group.channelId = "70";
  group.type = models::ChannelType::groupChat;
  in.dm = group;
  return in;
}

void BM_BareSortOfTheSameRecords(benchmark::State& state) {
  const auto in = inputs();
  // The records the order sorts: the participants and the pending invitees' cards.
  std::vector<AttendeePtr> records = in.attendees;
  for (const auto& [user, expiry] : in.pending)
    records.push_back(std::make_shared<chime::AttendeeModel>("pending-" + user, chime::RoomMember{user, "", ""}));
  const bl::VideoCardOrder order(in);
  for (auto _ : state) {
    auto copy = records;
    std::sort(copy.begin(), copy.end(), std::cref(order));
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_BareSortOfTheSameRecords);

void BM_CardOrder(benchmark::State& state) {
  const auto in = inputs();
  for (auto _ : state) benchmark::DoNotOptimize(bl::sortVideoCards(in));
}
BENCHMARK(BM_CardOrder);

}  // namespace
BENCHMARK_MAIN();
