/*
 * Derives each fact a call screen shows from the one session state, in steps. The session gives
 * the participant list, the list gives a single participant by attendee id or user id, and that
 * participant gives its attendee model. Short facts such as the room, the connection and the local
 * id are selected straight from the session, past the list. Nothing derived here is written back;
 * the only write is the staging function at the end, which changes the session itself.
 */
#include "business_layer/src/providers/call/current_call.h"

namespace korvella::bl {

namespace {

using provider::Lifetime;
using provider::Ref;

// The field is passed as a pointer to member, so one scan serves both the attendee id and the user
// id. The first match wins, and null means no match. The result points into the given vector, so
// it must not be kept longer than that vector.
const CallParticipant* findBy(const std::vector<CallParticipant>& participants, const std::string& key,
                              std::string CallParticipant::*field) {
  for (const auto& p : participants)
    if (p.*field == key) return &p;
  return nullptr;
}

// Turns "no participant" into a null model, so the two model families below need no check of their
// own.
std::shared_ptr<const video_room::AttendeeModel> modelOf(const std::optional<CallParticipant>& p) {
  if (!p) return nullptr;
  return p->toAttendeeModel();
}

}  // namespace

// Kept alive: a running call's session must not be lost while no screen happens to watch it.
const provider::NotifierProvider<CurrentCallSession> currentCallSessionProvider{"currentCallSessionProvider",
                                                                                Lifetime::keepAlive};
// Unlike the session, this one is not marked keepAlive and takes the default lifetime.
const provider::NotifierProvider<CurrentPendingCalls> currentPendingCallsProvider{"currentPendingCallsProvider"};

const provider::Provider<std::optional<std::string>> currentRoomIdProvider{
    "currentRoomIdProvider",
    [](Ref& ref) -> std::optional<std::string> {
      // Only the room id is selected, so a change in participants or media flags does not run this
      // again. The session writes "no room" as an empty string, which becomes none below.
      std::string room =
          ref.watch(provider::select(currentCallSessionProvider, [](const CallSessionState& s) { return s.roomId; }));
      if (room.empty()) return std::nullopt;
      return room;
    },
    Lifetime::keepAlive};

// Watches the whole session without a selector, so it runs again on a session change of any kind.
// Providers that need one small fact should select it instead of building on this list.
const provider::Provider<std::vector<CallParticipant>> currentCallParticipantsProvider{
    "currentCallParticipantsProvider", [](Ref& ref) { return ref.watch(currentCallSessionProvider).participants; },
    Lifetime::keepAlive};

// Counts list entries, not people: a screen share is an entry in the same list and adds one.
const provider::Provider<int> currentCallParticipantCountProvider{
    "currentCallParticipantCountProvider",
    [](Ref& ref) { return static_cast<int>(ref.watch(currentCallParticipantsProvider).size()); }, Lifetime::keepAlive};

const provider::Provider<std::optional<std::string>> currentLocalParticipantIdProvider{
    "currentLocalParticipantIdProvider",
    [](Ref& ref) {
      return ref.watch(
          provider::select(currentCallSessionProvider, [](const CallSessionState& s) { return s.localParticipantId; }));
    },
    Lifetime::keepAlive};

const provider::ProviderFamily<std::optional<CallParticipant>, std::string> currentCallParticipantProvider{
    "currentCallParticipantProvider",
    [](Ref& ref, const std::string& id) -> std::optional<CallParticipant> {
      // The match is copied into the optional, so the provider's value does not point into the
      // list.
      const CallParticipant* p = findBy(ref.watch(currentCallParticipantsProvider), id, &CallParticipant::id);
      return p ? std::optional<CallParticipant>(*p) : std::nullopt;
    },
    Lifetime::keepAlive};

const provider::ProviderFamily<std::optional<CallParticipant>, std::string> currentCallParticipantByUserIdProvider{
    "currentCallParticipantByUserIdProvider",
    [](Ref& ref, const std::string& userId) -> std::optional<CallParticipant> {
      const CallParticipant* p = findBy(ref.watch(currentCallParticipantsProvider), userId, &CallParticipant::userId);
      return p ? std::optional<CallParticipant>(*p) : std::nullopt;
    },
    Lifetime::keepAlive};

const provider::Provider<std::optional<CallParticipant>> currentLocalParticipantProvider{
    "currentLocalParticipantProvider",
    [](Ref& ref) -> std::optional<CallParticipant> {
      const std::optional<std::string> id = ref.watch(currentLocalParticipantIdProvider);
      // Without a local id no participant is watched at all. An id that is not in the list also
      // ends as none, through the family.
      if (!id) return std::nullopt;
      return ref.watch(currentCallParticipantProvider(*id));
    },
    Lifetime::keepAlive};

const provider::ProviderFamily<std::shared_ptr<const video_room::AttendeeModel>, std::string>
    currentAttendeeModelProvider{
        "currentAttendeeModelProvider",
        [](Ref& ref, const std::string& id) { return modelOf(ref.watch(currentCallParticipantProvider(id))); },
        Lifetime::keepAlive};

const provider::ProviderFamily<std::shared_ptr<const video_room::AttendeeModel>, std::string>
    currentAttendeeModelByUserIdProvider{"currentAttendeeModelByUserIdProvider",
                                         [](Ref& ref, const std::string& userId) {
                                           return modelOf(ref.watch(currentCallParticipantByUserIdProvider(userId)));
                                         },
                                         Lifetime::keepAlive};

const provider::Provider<std::shared_ptr<const video_room::AttendeeModel>> currentContentShareAttendeeProvider{
    "currentContentShareAttendeeProvider",
    [](Ref& ref) -> std::shared_ptr<const video_room::AttendeeModel> {
      // A screen share is told from a person by its attendee id alone.
      for (const auto& p : ref.watch(currentCallParticipantsProvider))
        if (video_room::isContentAttendeeId(p.id)) return p.toAttendeeModel();
      return nullptr;
    },
    Lifetime::keepAlive};

const provider::Provider<std::map<std::string, bool>> contentSharePausedProvider{
    "contentSharePausedProvider",
    [](Ref& ref) {
      return ref.watch(
          provider::select(currentCallSessionProvider, [](const CallSessionState& s) { return s.contentSharePaused; }));
    },
    Lifetime::keepAlive};

// Selected straight from the list: a session change rebuilds only the watchers whose flag changed.
const provider::ProviderFamily<bool, std::string> currentParticipantSpeakingProvider{
    "currentParticipantSpeakingProvider",
    [](Ref& ref, const std::string& id) {
      // The id is captured by value because the selector can run again after this build has
      // returned. A participant missing from the list counts as not talking.
      return ref.watch(provider::select(currentCallParticipantsProvider, [id](const std::vector<CallParticipant>& all) {
        const CallParticipant* p = findBy(all, id, &CallParticipant::id);
        return p && p->media.talking;
      }));
    },
    Lifetime::keepAlive};

const provider::ProviderFamily<bool, std::string> currentParticipantCameraOnProvider{
    "currentParticipantCameraOnProvider",
    [](Ref& ref, const std::string& id) {
      // Returns before watching, so an empty id creates no family entry and no dependency.
      if (id.empty()) return false;
      return ref.watch(provider::select(
          currentCallParticipantProvider(id),
          [](const std::optional<CallParticipant>& p) { return p && p->media.camera.value_or(false); }));
    },
    Lifetime::keepAlive};

const provider::Provider<bool> currentMyCameraOnProvider{
    "currentMyCameraOnProvider",
    [](Ref& ref) {
      // Follows the local id first, so it moves to the new participant's camera when that id
      // changes, and is false while there is none.
      const std::optional<std::string> id = ref.watch(currentLocalParticipantIdProvider);
      return id ? ref.watch(currentParticipantCameraOnProvider(*id)) : false;
    },
    Lifetime::keepAlive};

const provider::Provider<bool> currentCallConnectedProvider{
    "currentCallConnectedProvider",
    [](Ref& ref) {
      return ref.watch(provider::select(currentCallSessionProvider,
                                        [](const CallSessionState& s) { return s.networkState.isConnected; }));
    },
    Lifetime::keepAlive};

// None is stored as an empty string, which currentRoomIdProvider reads back as none: staging "dm1"
// makes it give "dm1", staging nullopt makes it give nullopt. The rest of the session is carried
// over by copyWith.
void stageCurrentCallRoom(provider::Container& container, const std::optional<std::string>& roomId) {
  container.notifier(currentCallSessionProvider).update([&](const CallSessionState& s) {
    return s.copyWith({.roomId = roomId.value_or(std::string())});
  });
}

}  // namespace korvella::bl
