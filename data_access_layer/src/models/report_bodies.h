// Abuse reports, feedback, the property maps of channel and community
// analytics events, and the body that sets the channels visitors may see.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::models {

// Kind of a reported item; each member holds its code.
enum class ReportType : uint8_t {
  community = 1,
  user = 2,
  message = 3,
  post = 4,
  question = 5,
  answer = 6,
  groupChat = 7,
  app = 8
};
constexpr int reportTypeValue(ReportType t) noexcept { return static_cast<int>(t); }

// An abuse report (written only).
struct ReportBody {
  std::string content;
  std::optional<std::string> communityId;
  std::optional<std::string> targetUserId;  // author of the reported item
  std::string targetId;
  int64_t reasonId = 0;
  std::optional<std::string> channelId;
  ReportType targetType = ReportType::user;
  std::vector<std::string> attachments;  // addresses of uploaded screenshots

  Json toJson() const;
  bool operator==(const ReportBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// The screen that opened the feedback form; the JSON carries the name.
enum class FeedbackSource : uint8_t { profilePage, communityBanned, groupBanned, accountBanned };
std::string_view feedbackSourceName(FeedbackSource s) noexcept;
std::optional<FeedbackSource> feedbackSourceFromName(std::string_view name) noexcept;
// The lower-case, hyphenated form the feedback routes use ("profile-page").
std::string_view feedbackSourceRouteForm(FeedbackSource s) noexcept;
std::optional<FeedbackSource> feedbackSourceFromRouteForm(std::string_view form) noexcept;

struct FeedbackBody {
  std::string content;
  int64_t reasonId = 0;
  FeedbackSource fromPage = FeedbackSource::profilePage;
  std::optional<std::string> targetId;
  std::optional<std::string> userId;
  std::optional<std::string> mobile;  // optional contact information
  std::optional<std::vector<std::string>> attachments;

  static FeedbackBody fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const FeedbackBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// One entry of the feedback reason list.
struct FeedbackReason {
  int64_t id = 0;
  std::string text;

  static FeedbackReason fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const FeedbackReason&) const = default;
  size_t hash() const { return hashFields("FeedbackReason", id, text); }
  std::string toString() const;
};

// Property maps of analytics events (written only; every key always).
struct ChannelViewBody {
  std::string channelId;
  std::string channelName;
  Json toJson() const;
  bool operator==(const ChannelViewBody&) const = default;
};
struct ChannelMediaBody {
  std::string channelId;
  Json toJson() const;
  bool operator==(const ChannelMediaBody&) const = default;
};
struct UserLoginCommunityBody {
  std::string communityId;
  std::string deviceModel;
  Json toJson() const;
  bool operator==(const UserLoginCommunityBody&) const = default;
};
struct UserLeaveCommunityBody {
  std::string communityId;
  Json toJson() const;
  bool operator==(const UserLeaveCommunityBody&) const = default;
};

// Analytics event names.
inline constexpr std::string_view kChannelViewStartEvent = "channel_view_start";
inline constexpr std::string_view kChannelViewEndEvent = "channel_view_end";
inline constexpr std::string_view kChannelMediaJoinEvent = "channel_media_join";
inline constexpr std::string_view kChannelMediaLeaveEvent = "channel_media_leave";
inline constexpr std::string_view kUserLoginCommunityEvent = "user_login_community";
inline constexpr std::string_view kUserLeaveCommunityEvent = "user_leave_community";

// The other channel and post events. Stored by index: keep the order.
enum class ReportEnum : uint8_t { linkChannelRedirect, circleRepost, questionRepost, circleView, questionView };
std::string_view reportEnumEventName(ReportEnum e) noexcept;

// Sets the channels visitors of a community may see (written only).
struct UpdateGuestVisibleChannelsRequest {
  std::vector<std::string> guestVisibleChannels;
  Json toJson() const;
};

// Sends "user_login_community" and "user_leave_community" when the selected
// community changes. "dm" (the direct-message view) and blank ids are no
// community. A failed login event is sent once more after `retryDelay`.
class CommunityChangeReporter {
 public:
  // Queues one analytics event; throws when it cannot.
  using Send = std::function<void(std::string_view event, const Json& properties)>;
  using DeviceModel = std::function<std::string()>;
  // Runs `task` after `delay`; the default uses a single-shot Qt timer.
  using Later = std::function<void(std::chrono::milliseconds delay, std::function<void()> task)>;

  CommunityChangeReporter(Send send, DeviceModel deviceModel, Later later = {},
                          std::chrono::milliseconds retryDelay = std::chrono::seconds(2));

  // Called whenever the selected community and channel change.
  void selectionChanged(const std::string& communityId);

 private:
  Send send_;
  DeviceModel deviceModel_;
  Later later_;
  std::chrono::milliseconds retryDelay_;
  std::string previous_;
};

}  // namespace korvella::models
