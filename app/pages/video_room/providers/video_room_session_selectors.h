// Narrow values of the call session, so that a tile or a button rebuilds only when what it shows changes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "business_layer/src/providers/call/current_call.h"
#include "provider/src/provider.h"

namespace korvella::call {

using bl::CallParticipant;
using AttendeeMap = std::map<std::string, std::shared_ptr<const video_room::AttendeeModel>>;

// A content share's id is its owner's participant id followed by this suffix.
inline constexpr std::string_view kContentShareSuffix = "#content";
bool isContentShareId(const std::string& participantId);
// The id less the suffix; the id itself when it carries none.
std::string contentShareOwnerId(const std::string& participantId);

// The screen shares of the current call, in session order.
class CurrentContentShareState {
 public:
  CurrentContentShareState() = default;
  CurrentContentShareState(std::vector<CallParticipant> participants, std::optional<std::string> localParticipantId)
      : participants_(std::move(participants)), localParticipantId_(std::move(localParticipantId)) {}
  static CurrentContentShareState fromSession(const bl::CallSessionState& session);

  const std::vector<CallParticipant>& participants() const { return participants_; }
  const std::optional<std::string>& localParticipantId() const { return localParticipantId_; }
  int count() const { return static_cast<int>(participants_.size()); }
  const CallParticipant* firstParticipant() const { return participants_.empty() ? nullptr : &participants_.front(); }
  std::optional<std::string> userId() const;
  bool isLocalSharing() const;

  bool operator==(const CurrentContentShareState&) const = default;

 private:
  std::vector<CallParticipant> participants_;
  std::optional<std::string> localParticipantId_;
};

// None while there is no current room; else participant id -> attendee record, in participant order.
extern const provider::Provider<std::optional<AttendeeMap>> currentAttendeesMapProvider;
// By attendee id: a content share owned by the local participant.
extern const provider::ProviderFamily<bool, std::string> isOwnContentShareProvider;
extern const provider::Provider<CurrentContentShareState> currentContentShareStateProvider;
extern const provider::Provider<std::optional<bool>> currentStopCallAudioProvider;

// When the other side of a one-to-one call arrived (milliseconds since the epoch): set when the participant
// count rises past one, cleared when it falls back under two, kept while it moves above one.
class DmConnectedAtNotifier : public provider::Notifier<std::optional<std::int64_t>> {
 public:
  using State = std::optional<std::int64_t>;
  State build(provider::Ref& ref) override;
  // Tests set the clock before the first read.
  static std::function<std::int64_t()>& clock();
};
extern const provider::NotifierProvider<DmConnectedAtNotifier> dmConnectedAtProvider;

}  // namespace korvella::call
