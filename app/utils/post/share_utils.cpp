/*
 * Sends one link to many conversations at the same time and reports channel events to the
 * analytics. Friends are first resolved to their one-to-one conversations and channels to their
 * ids, and both then go through sendLinkToChannelIds, which starts one guarded send per id and
 * combines the results. Reports are fire-and-forget and have no effect on the result of a send.
 */
#include "app/utils/post/share_utils.h"

#include <exception>

#include <spdlog/spdlog.h>

#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/send/message_send.h"
#include "report_sdk/src/report_sdk.h"

namespace korvella::app::post {

namespace {

// Turns a standard exception into false, so one failing channel cannot break the loop that awaits
// the others. The id and link are copies owned by this coroutine, which keeps them valid across
// the wait.
QCoro::Task<bool> sendOne(provider::Container& container, std::string channelId, std::string link) {
  try {
    auto sending = bl::sendMessage(container, channelId, link);
    const auto sent = co_await std::move(sending);
    // Any status but failed counts as sent; an empty result does not.
    co_return sent && sent->sendStatus != models::SendStatus::failed;
  } catch (const std::exception& e) {
    spdlog::warn("share: send to {} raised: {}", channelId, e.what());
    co_return false;
  }
}

// Without a running SDK the event is dropped silently.
void report(const std::string& name, const Json& body) {
  if (auto* sdk = report::ReportSdk::instance()) sdk->reportEventDetached(name, body);
}

}  // namespace

QCoro::Task<bool> sendLinkToChannelIds(provider::Container& container, std::vector<std::string> channelIds,
                                       std::string link) {
  if (channelIds.empty()) co_return false;
  // All sends start before any is awaited.
  std::vector<QCoro::Task<bool>> running;
  // A QCoro task runs as soon as it is created, up to its first suspension, so filling the vector
  // is what starts the sends.
  for (const auto& id : channelIds) running.push_back(sendOne(container, id, link));
  bool any = false;
  // Does not stop at the first success: each task is awaited to its end, so results false, true,
  // false give true after the third.
  for (auto& task : running)
    if (co_await std::move(task)) any = true;
  co_return any;
}

// Null channels are skipped; if nothing is left, the empty id list gives false.
QCoro::Task<bool> sendLinkToChannels(provider::Container& container, std::vector<models::ChannelPtr> channels,
                                     std::string link) {
  std::vector<std::string> ids;
  for (const auto& c : channels)
    if (c) ids.push_back(c->channelId);
  auto sending = sendLinkToChannelIds(container, std::move(ids), std::move(link));
  co_return co_await std::move(sending);
}

QCoro::Task<bool> sendLinkToFriends(provider::Container& container, std::vector<models::UserStruct> users,
                                    std::string link) {
  if (users.empty()) co_return false;
  auto& dms = container.notifier(bl::dmsProvider);
  std::vector<QCoro::Task<std::string>> lookups;
  for (const auto& u : users) lookups.push_back(dms.activeDirectMessage(u.userId));
  std::vector<std::string> ids;
  std::exception_ptr failure;
  // Each lookup is awaited even after one has failed, and the first failure is kept. Raising it
  // only after the loop means no lookup is abandoned midway and no send has begun.
  for (auto& lookup : lookups) {
    try {
      ids.push_back(co_await std::move(lookup));
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
  auto sending = sendLinkToChannelIds(container, std::move(ids), std::move(link));
  co_return co_await std::move(sending);
}

const char* reportEventName(ReportEnum kind) {
  switch (kind) {
    case ReportEnum::circleView: return "circle_view";
    case ReportEnum::circleRepost: return "circle_repost";
    case ReportEnum::questionView: return "question_view";
    case ReportEnum::questionRepost: return "question_repost";
    case ReportEnum::linkChannelRedirect: return "link_channel_redirect";
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "";
}

void reportChannelEvent(ReportEnum kind, const std::string& channelId) {
  report(reportEventName(kind), Json{{"channel_id", channelId}});
}

void reportChannelViewEvent(const models::ChannelStruct& channel) {
  report("channel_view_start", Json{{"channel_id", channel.channelId}, {"channel_name", channel.name}});
}

void reportRepostEvent(provider::Container& container, const std::string& channelId,
                       const std::optional<std::string>& postId, const std::string& target) {
  if (!postId) return;
  const auto* channel = container.read(bl::channelsProvider).find(channelId);
  if (!channel || !*channel) return;
  // The channel's type picks the event: a circle gives "circle_repost", a forum "question_repost",
  // and a text channel gives null, which ends the report below.
  const char* name = (*channel)->type == models::ChannelType::circle  ? "circle_repost"
                     : (*channel)->type == models::ChannelType::forum ? "question_repost"
                                                                      : nullptr;
  if (!name) return;
  report(name, Json{{"community_id", (*channel)->communityId},
                    {"channel_id", channelId},
                    {"post_id", *postId},
                    {"repost_to", target}});
}

// Owns the work and its label until the work ends. Whatever the work raises is logged and
// swallowed, so whoever awaits this sees a normal completion.
QCoro::Task<> catchAndLogError(QCoro::Task<> work, std::string label) {
  try {
    co_await std::move(work);
  } catch (const std::exception& e) {
    spdlog::error("{} {}", label, e.what());
  } catch (...) {
    spdlog::error("{} unknown error", label);
  }
}

}  // namespace korvella::app::post
