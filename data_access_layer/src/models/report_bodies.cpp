/*
 * Turns report, feedback and analytics records into JSON, and reads feedback bodies and reasons
 * back. Enum values cross that boundary in two ways: report kinds as their numeric codes, feedback
 * sources as names that reverse lookups resolve by scanning one shared table.
 * CommunityChangeReporter builds on the analytics bodies: it remembers the last selected id,
 * compares each new one with it, and sends a login event for the new community before the leave
 * event for the old one. A login that throws is handed to the Later callback for one retry, while
 * the leave event does not wait for it.
 */
#include "data_access_layer/src/models/report_bodies.h"

#include <utility>

#include <QtCore/QString>
#include <QtCore/QTimer>

#include "extensions/src/logger.h"

namespace korvella::models {

// ---- ReportBody ----

Json ReportBody::toJson() const {
  Json out = Json::object();
  rj::put(out, "content", content);
  rj::put(out, "community_id", communityId);
  rj::put(out, "target_user_id", targetUserId);
  rj::put(out, "target_id", targetId);
  rj::put(out, "reason_id", reasonId);
  rj::put(out, "channel_id", channelId);
  rj::put(out, "target_type", reportTypeValue(targetType));
  // Assigned directly, so a report without screenshots still carries the key, with an empty array.
  out["attachments"] = attachments;
  return out;
}

// Takes in the same eight fields that the defaulted operator== compares, so equal bodies hash
// alike; a field added to the struct belongs here too.
size_t ReportBody::hash() const {
  return hashFields("ReportBody", content, communityId, targetUserId, targetId, reasonId, channelId, targetType,
                    attachments);
}

std::string ReportBody::toString() const {
  return RecordText("ReportBody")
      .add("content", content)
      .add("communityId", communityId)
      .add("targetUserId", targetUserId)
      .add("targetId", targetId)
      .add("reasonId", reasonId)
      .add("channelId", channelId)
      .add("targetType", reportTypeValue(targetType))
      .add("attachments", attachments)
      .str();
}

// ---- FeedbackSource ----

namespace report_bodies_detail {
// Both reverse lookups walk this table, so an enumerator missing here could still be written by
// name but would not be found when read back.
constexpr FeedbackSource kAllFeedbackSources[] = {FeedbackSource::profilePage, FeedbackSource::communityBanned,
                                                  FeedbackSource::groupBanned, FeedbackSource::accountBanned};
}  // namespace report_bodies_detail

std::string_view feedbackSourceName(FeedbackSource s) noexcept {
  switch (s) {
    case FeedbackSource::profilePage:
      return "profilePage";
    case FeedbackSource::communityBanned:
      return "communityBanned";
    case FeedbackSource::groupBanned:
      return "groupBanned";
    case FeedbackSource::accountBanned:
      return "accountBanned";
  }
  // Reached only when s holds a value outside the enumerators, such as one cast from an integer;
  // the switch has no default, so compilers can warn about a new enumerator left out.
  return "profilePage";
}

std::string_view feedbackSourceRouteForm(FeedbackSource s) noexcept {
  switch (s) {
    case FeedbackSource::profilePage:
      return "profile-page";
    case FeedbackSource::communityBanned:
      return "community-banned";
    case FeedbackSource::groupBanned:
      return "group-banned";
    case FeedbackSource::accountBanned:
      return "account-banned";
  }
  return "profile-page";
}

// Exact, case-sensitive match on the JSON name: "profilePage" is found, while the route form
// "profile-page" yields nullopt.
std::optional<FeedbackSource> feedbackSourceFromName(std::string_view name) noexcept {
  for (auto s : report_bodies_detail::kAllFeedbackSources)
    if (feedbackSourceName(s) == name) return s;
  return std::nullopt;
}

std::optional<FeedbackSource> feedbackSourceFromRouteForm(std::string_view form) noexcept {
  for (auto s : report_bodies_detail::kAllFeedbackSources)
    if (feedbackSourceRouteForm(s) == form) return s;
  return std::nullopt;
}

// ---- FeedbackBody / FeedbackReason ----

FeedbackBody FeedbackBody::fromJson(const Json& json) {
  rj::expectObject(json, "");
  FeedbackBody b;
  b.content = rj::requireString(json, "content");
  b.reasonId = rj::requireInt(json, "reason_id");
  std::string page = rj::requireString(json, "from_page");
  auto source = feedbackSourceFromName(page);
  // An unknown page is an error rather than a fallback to profilePage, and the error is given
  // every accepted name. The dereference after this block relies on throwUnsupported not
  // returning.
  if (!source) {
    std::vector<std::string> names;
    for (auto s : report_bodies_detail::kAllFeedbackSources) names.emplace_back(feedbackSourceName(s));
    rj::throwUnsupported("from_page", page, names);
  }
  b.fromPage = *source;
  b.targetId = rj::optString(json, "target_id");
  b.userId = rj::optString(json, "user_id");
  b.mobile = rj::optString(json, "mobile");
  b.attachments = rj::optStringList(json, "attachments");
  return b;
}

Json FeedbackBody::toJson() const {
  Json out = Json::object();
  rj::put(out, "content", content);
  rj::put(out, "reason_id", reasonId);
  rj::put(out, "from_page", std::string(feedbackSourceName(fromPage)));
  rj::put(out, "target_id", targetId);
  rj::put(out, "user_id", userId);
  rj::put(out, "mobile", mobile);
  rj::put(out, "attachments", attachments);
  return out;
}

size_t FeedbackBody::hash() const {
  return hashFields("FeedbackBody", content, reasonId, fromPage, targetId, userId, mobile, attachments);
}

std::string FeedbackBody::toString() const {
  return RecordText("FeedbackBody")
      .add("content", content)
      .add("reasonId", reasonId)
      .add("fromPage", "FeedbackSource." + std::string(feedbackSourceName(fromPage)))
      .add("targetId", targetId)
      .add("userId", userId)
      .add("mobile", mobile)
      .add("attachments", attachments)
      .str();
}

FeedbackReason FeedbackReason::fromJson(const Json& json) {
  rj::expectObject(json, "");
  // Braced initialisers run left to right, so id is read before text, and their order must follow
  // the member order in the struct.
  return {rj::requireInt(json, "id"), rj::requireString(json, "text")};
}

Json FeedbackReason::toJson() const {
  Json out = Json::object();
  rj::put(out, "id", id);
  rj::put(out, "text", text);
  return out;
}

std::string FeedbackReason::toString() const { return RecordText("FeedbackReason").add("id", id).add("text", text).str(); }

// ---- analytics bodies ----

Json ChannelViewBody::toJson() const { return Json{{"channel_id", channelId}, {"channel_name", channelName}}; }
Json ChannelMediaBody::toJson() const { return Json{{"channel_id", channelId}}; }
Json UserLoginCommunityBody::toJson() const {
  return Json{{"community_id", communityId}, {"device_model", deviceModel}};
}
Json UserLeaveCommunityBody::toJson() const { return Json{{"community_id", communityId}}; }

std::string_view reportEnumEventName(ReportEnum e) noexcept {
  switch (e) {
    case ReportEnum::linkChannelRedirect:
      return "link_channel_redirect";
    case ReportEnum::circleRepost:
      return "circle_repost";
    case ReportEnum::questionRepost:
      return "question_repost";
    case ReportEnum::circleView:
      return "circle_view";
    case ReportEnum::questionView:
      return "question_view";
  }
  return "";
}

Json UpdateGuestVisibleChannelsRequest::toJson() const {
  Json out = Json::object();
  out["guest_visible_channels"] = guestVisibleChannels;
  return out;
}

// ---- community change ----

namespace report_bodies_detail {
bool isCommunityId(const std::string& id) {
  return id != "dm" && !QString::fromStdString(id).trimmed().isEmpty();
}
}  // namespace report_bodies_detail

CommunityChangeReporter::CommunityChangeReporter(Send send, DeviceModel deviceModel, Later later,
                                                 std::chrono::milliseconds retryDelay)
    : send_(std::move(send)), deviceModel_(std::move(deviceModel)), later_(std::move(later)), retryDelay_(retryDelay) {
  // Tests the member, since the parameter was moved from above. The default timer fires in the
  // event loop of the thread that calls selectionChanged, so a retry needs that loop running.
  if (!later_)
    later_ = [](std::chrono::milliseconds delay, std::function<void()> task) {
      QTimer::singleShot(delay, std::move(task));
    };
}

// Starting from an empty previous_, selecting "a", "b" and "dm" in turn sends login a; then login
// b and leave a; then leave b alone, because "dm" fails the community check.
void CommunityChangeReporter::selectionChanged(const std::string& communityId) {
  if (communityId == previous_) return;
  // Remembered first, so a failing send cannot leave a stale previous selection.
  const std::string previous = std::exchange(previous_, communityId);
  if (report_bodies_detail::isCommunityId(communityId)) {
    Json props = UserLoginCommunityBody{communityId, deviceModel_ ? deviceModel_() : std::string()}.toJson();
    try {
      send_(kUserLoginCommunityEvent, props);
    } catch (const std::exception&) {
      // The retry captures copies of the callback and the properties instead of this, so it stays
      // valid if the reporter is destroyed before the delay ends.
      Send send = send_;
      later_(retryDelay_, [send, props] {
        try {
          send(kUserLoginCommunityEvent, props);
        } catch (const std::exception& again) {
          // A second failure ends in the log: nothing further is scheduled, and the exception must
          // not escape into the timer's event loop.
          log::warning(std::string("user_login_community not sent: ") + again.what());
        }
      });
    }
  }
  // Uses the local copy, as previous_ already holds the new id; on the first selection it is empty
  // and no leave event is sent.
  if (report_bodies_detail::isCommunityId(previous))
    send_(kUserLeaveCommunityEvent, UserLeaveCommunityBody{previous}.toJson());
}

}  // namespace korvella::models
