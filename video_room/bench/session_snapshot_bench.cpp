// A 50-participant engine snapshot applied to the current session with its derived providers watched (the list,
// the count and each participant's speaking flag), against building the same participant vector bare.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

#include "business_layer/src/providers/call/current_call.h"

namespace {

using namespace korvella;
using video_room::AttendeeModel;
using video_room::CallParticipant;

constexpr int kParticipants = 50;

// With round 0 the attendees whose index divides by 7 are talking: 0, 7, 14 and so on to 49, which
// makes 8 of the 50.
std::vector<std::shared_ptr<const AttendeeModel>> room(int round) {
  std::vector<std::shared_ptr<const AttendeeModel>> out;
  for (int i = 0; i < kParticipants; ++i) {
    auto a =
        std::make_shared<AttendeeModel>("a" + std::to_string(i), video_room::RoomMember{std::to_string(i), "user", ""});
    a->talking = (i + round) % 7 == 0;
    out.push_back(std::move(a));
  }
  return out;
}

std::vector<CallParticipant> participantsOf(const std::vector<std::shared_ptr<const AttendeeModel>>& attendees) {
  std::vector<CallParticipant> out;
  out.reserve(attendees.size());
  for (const auto& a : attendees) out.push_back(CallParticipant::fromAttendee(*a));
  return out;
}

void BM_BareParticipantVector(benchmark::State& state) {
  const auto attendees = room(0);
  for (auto _ : state) benchmark::DoNotOptimize(participantsOf(attendees));
}
BENCHMARK(BM_BareParticipantVector);

void BM_SnapshotIntoSessionAndProviders(benchmark::State& state) {
  provider::Container c;
  // Declared after the container, so the subscriptions are released before it is destroyed; until
  // then they keep the providers watched during the timed loop.
  std::vector<provider::Subscription> subs;
  int seen = 0;
  subs.push_back(c.listen(bl::currentCallParticipantsProvider, [&](const auto*, const auto&) { ++seen; }));
  subs.push_back(c.listen(bl::currentCallParticipantCountProvider, [&](const auto*, const auto&) { ++seen; }));
  // The ids "a0" to "a49" must match those made in room(), or these listeners would watch
  // participants that are not in the call. With the two above, 52 listeners are attached.
  for (int i = 0; i < kParticipants; ++i)
    subs.push_back(c.listen(bl::currentParticipantSpeakingProvider("a" + std::to_string(i)),
                            [&](const auto*, const auto&) { ++seen; }));
  const auto attendees = room(0);
  for (auto _ : state) {
    // Rebuilt in each round because the update below moves it away. The measured time thus
    // contains the work of the bare benchmark, and the difference between the two is the cost of
    // session and providers.
    auto participants = participantsOf(attendees);
    c.notifier(bl::currentCallSessionProvider).update([&](const bl::CallSessionState& s) {
      return s.copyWith({.participants = std::move(participants)});
    });
    // Inside the timed loop, so the work it does for the watched providers is counted.
    c.flush();
  }
  benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_SnapshotIntoSessionAndProviders);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
