// Which cards a call screen shows and in which order: one per participant and
// screen share, with placeholders for the user, the other party of a
// one-to-one call and invitees who have not joined; and the participant shown
// large.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "business_layer/src/providers/call/current_call.h"
#include "data_access_layer/src/models/dm_channel.h"
#include "provider/src/provider.h"

namespace korvella::bl {

using video_room::AttendeeModel;
using AttendeePtr = std::shared_ptr<const AttendeeModel>;

inline constexpr const char* kMePlaceholder = "me-placeholder";
inline constexpr const char* kRecipientPlaceholder = "recipient-placeholder";
inline constexpr const char* kPendingPrefix = "pending-";

struct SortableVideoCard {
  std::string id;
  std::string userId;
  bool paused = false;
  bool operator==(const SortableVideoCard&) const = default;
};

// What the order is decided from, gathered from the current call.
struct VideoCardInputs {
  std::vector<AttendeePtr> attendees;  // the session's participants, in engine order
  std::optional<std::string> localParticipantId;
  std::vector<std::string> roomUserIds;  // the room's attendee list, in join order; empty without a room
  video_room::PendingCalls pending;
  std::map<std::string, bool> paused;
  std::string me;
  std::optional<models::DmChannelStruct> dm;
  bool videoEnabledMembers = false;
};

// The comparison the cards are sorted with; built once per order.
class VideoCardOrder {
 public:
  explicit VideoCardOrder(const VideoCardInputs& in);
  bool operator()(const AttendeePtr& a, const AttendeePtr& b) const;

 private:
  bool groupLess(const AttendeeModel& a, const AttendeeModel& b) const;
  std::int64_t rank(const AttendeeModel& a) const;
  const std::map<std::string, bool>* paused_;
  std::map<std::string, std::int64_t> joinOrder_;
  std::string me_;
  std::optional<std::string> localLeads_;  // the local participant, when its camera is on
  bool oneToOne_ = false;
};

bool isOneToOne(const std::optional<models::DmChannelStruct>& dm);
bool isPlaceholderCard(const std::string& id);

// The records of the cards, in card order.
std::vector<AttendeePtr> orderedVideoAttendees(const VideoCardInputs& in);
std::vector<SortableVideoCard> sortVideoCards(const VideoCardInputs& in);

struct VideoCardKey {
  std::optional<models::DmChannelStruct> dm;
  bool videoEnabledMembers = false;
  bool operator==(const VideoCardKey&) const = default;
  std::string toString() const;
};
extern const provider::ProviderFamily<std::vector<SortableVideoCard>, VideoCardKey> sortedVideoCardProvider;
extern const provider::Provider<AttendeePtr> activeAttendeeProvider;

}  // namespace korvella::bl
