/*
 * Derives small values from the call session: which participants are screen shares, who owns them,
 * the attendee records of the room and the time the other side arrived. A share is told apart by
 * the suffix of its id alone, so the share state and isOwnContentShareProvider both work through
 * the two id helpers. The session selections limit updates to changes in the selected value, while
 * the connect time is kept by a listener because it depends on how the participant count moved,
 * not on its present value.
 */
#include "app/pages/video_room/providers/video_room_session_selectors.h"

#include <QtCore/QDateTime>

#include <algorithm>

namespace korvella::call {

using provider::Lifetime;
using provider::Ref;

bool isContentShareId(const std::string& participantId) {
  return participantId.find(kContentShareSuffix) != std::string::npos;
}

// With the 8-character suffix, "u1#content" has 10 characters and gives "u1"; a plain "u1" comes
// back whole.
std::string contentShareOwnerId(const std::string& participantId) {
  if (participantId.size() < kContentShareSuffix.size() || !participantId.ends_with(kContentShareSuffix))
    return participantId;
  return participantId.substr(0, participantId.size() - kContentShareSuffix.size());
}

// The local participant id is stored beside the shares, so isLocalSharing needs no session and a
// change of that id also makes two states unequal.
CurrentContentShareState CurrentContentShareState::fromSession(const bl::CallSessionState& session) {
  std::vector<CallParticipant> shares;
  for (const auto& p : session.participants)
    if (isContentShareId(p.id)) shares.push_back(p);
  return {std::move(shares), session.localParticipantId};
}

std::optional<std::string> CurrentContentShareState::userId() const {
  if (participants_.empty()) return std::nullopt;
  return participants_.front().userId;
}

bool CurrentContentShareState::isLocalSharing() const {
  // An empty id must stop here: a share id made of the suffix alone has the owner "" and would
  // match it.
  if (!localParticipantId_ || localParticipantId_->empty()) return false;
  return std::any_of(participants_.begin(), participants_.end(),
                     [&](const CallParticipant& p) { return contentShareOwnerId(p.id) == *localParticipantId_; });
}

const provider::Provider<std::optional<AttendeeMap>> currentAttendeesMapProvider{
    "currentAttendeesMapProvider",
    [](Ref& ref) -> std::optional<AttendeeMap> {
      // No room gives nullopt, which callers can tell from the empty map of a room without
      // participants.
      if (!ref.watch(bl::currentRoomIdProvider)) return std::nullopt;
      AttendeeMap map;
      // emplace keeps the first record if two participants carry the same id.
      for (const auto& p : ref.watch(bl::currentCallParticipantsProvider)) map.emplace(p.id, p.toAttendeeModel());
      return map;
    },
    Lifetime::keepAlive};

const provider::ProviderFamily<bool, std::string> isOwnContentShareProvider{
    "isOwnContentShareProvider",
    [](Ref& ref, const std::string& attendeeId) {
      const std::optional<std::string> local = ref.watch(bl::currentLocalParticipantIdProvider);
      // The share test is needed because contentShareOwnerId returns a plain id unchanged, so the
      // local user's own camera tile would match too.
      return isContentShareId(attendeeId) && local && contentShareOwnerId(attendeeId) == *local;
    },
    Lifetime::keepAlive};

// The selection compares whole share states, so a session update that leaves them equal reaches no watcher.
const provider::Provider<CurrentContentShareState> currentContentShareStateProvider{
    "currentContentShareStateProvider",
    [](Ref& ref) {
      return ref.watch(provider::select(bl::currentCallSessionProvider, [](const bl::CallSessionState& s) {
        return CurrentContentShareState::fromSession(s);
      }));
    },
    Lifetime::keepAlive};

const provider::Provider<std::optional<bool>> currentStopCallAudioProvider{
    "currentStopCallAudioProvider",
    [](Ref& ref) -> std::optional<bool> {
      return ref.watch(
          provider::select(bl::currentCallSessionProvider, [](const bl::CallSessionState& s) { return s.isStopCallAudio; }));
    },
    Lifetime::keepAlive};

// Returns a reference to one function shared by all instances, so assigning to it replaces the
// clock for later reads.
std::function<std::int64_t()>& DmConnectedAtNotifier::clock() {
  static std::function<std::int64_t()> now = [] { return QDateTime::currentMSecsSinceEpoch(); };
  return now;
}

DmConnectedAtNotifier::State DmConnectedAtNotifier::build(Ref& ref) {
  const auto count = [](const bl::CallSessionState& s) { return static_cast<int>(s.participants.size()); };
  // Listening instead of watching leaves the stored time alone when the count goes from 2 to 3; a
  // rebuild would restart it.
  ref.listen(provider::select(bl::currentCallSessionProvider, count), [this](const int* previous, const int& next) {
    const int before = previous ? *previous : 0;
    // 1 to 2 or 0 to 3 stamps the time, 3 to 1 clears it, and 2 to 3 meets neither branch.
    if (before < 2 && next > 1)
      setState(clock()());
    else if (next < 2)
      setState(std::nullopt);
  });
  // A call that already has two people at the first read shows no rise to the listener, so its
  // time starts at this read.
  if (count(ref.read(bl::currentCallSessionProvider)) < 2) return std::nullopt;
  return clock()();
}

const provider::NotifierProvider<DmConnectedAtNotifier> dmConnectedAtProvider{"dmConnectedAtProvider",
                                                                               Lifetime::keepAlive};

}  // namespace korvella::call
