// Sending a link as a plain text message to several channels or friends at once, and the channel analytics
// events around posts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/user.h"
#include "provider/src/provider.h"

namespace korvella::app::post {

// Sends the link into every channel at once; true when at least one send did not end failed. A send that
// raises counts as not sent.
QCoro::Task<bool> sendLinkToChannelIds(provider::Container& container, std::vector<std::string> channelIds,
                                       std::string link);
QCoro::Task<bool> sendLinkToChannels(provider::Container& container, std::vector<models::ChannelPtr> channels,
                                     std::string link);
// Obtains every one-to-one conversation first; when any lookup fails, that failure is raised and nothing is sent.
QCoro::Task<bool> sendLinkToFriends(provider::Container& container, std::vector<models::UserStruct> users,
                                    std::string link);

enum class ReportEnum { circleView, circleRepost, questionView, questionRepost, linkChannelRedirect };
const char* reportEventName(ReportEnum kind);

void reportChannelEvent(ReportEnum kind, const std::string& channelId);
void reportChannelViewEvent(const models::ChannelStruct& channel);
// Circle channels report "circle_repost", forum channels "question_repost"; nothing without a post id, for an
// unloaded channel or any other type.
void reportRepostEvent(provider::Container& container, const std::string& channelId,
                       const std::optional<std::string>& postId, const std::string& target);

// Waits for background work whose failure only needs a log line.
QCoro::Task<> catchAndLogError(QCoro::Task<> work, std::string label);

}  // namespace korvella::app::post
