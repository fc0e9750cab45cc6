// The desktop menu entries that share a post's link to channels of its community or to friends, and the
// pickers behind them.
#pragma once

#include <QtCore/QString>

#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/components/sheets/choice/src/search_choice.h"
#include "business_layer/src/providers/contacts/friend_model.h"
#include "data_access_layer/src/models/content/post.h"
#include "provider/src/provider.h"

namespace korvella::app::post {

struct ShareToChannelMenuItem {
  ShareToChannelMenuItem(provider::Container& container, models::PostModel post, std::string link)
      : container(container), post(std::move(post)), link(std::move(link)) {}
  QString label() const;  // "Share to Channel"
  static constexpr int glyph = 0xF1CA;
  // Lets the user choose among the community's text and announcement channels and sends the link there;
  // "Link sent" and the repost event follow a send that reached at least one.
  QCoro::Task<> action();

  provider::Container& container;
  models::PostModel post;
  std::string link;
};

// The desktop menu entry that shares a post's link to friends.
struct ShareToFriendMenuItem {
  ShareToFriendMenuItem(provider::Container& container, std::string channelId, std::string postId, std::string link)
      : container(container), channelId(std::move(channelId)), postId(std::move(postId)), link(std::move(link)) {}
  QString label() const;  // "Share to Friend"
  static constexpr int glyph = 0xF198;
  // Lets the user choose friends and sends them the link; "Link sent" and the repost event follow a send that
  // reached at least one.
  QCoro::Task<> action();

  provider::Container& container;
  std::string channelId, postId, link;
};

// The friend picker's rows: every friend whose account is not deleted, named by the display name.
std::vector<components::SearchChoiceSheetItem> friendItems(const std::vector<bl::FriendInfo>& friends);

// The pickers with their sends; true when the link reached at least one conversation.
QCoro::Task<bool> chooseChannelsAndSend(provider::Container& container, std::string communityId, std::string link);
QCoro::Task<bool> chooseFriendsAndSend(provider::Container& container, std::string link);

// The share sheet's channel and friend targets and its repost event, over the root container.
void installSharePorts();

// "Share to" and the target: a space between them, except in Chinese, which writes none.
QString shareToLabel(const QString& target);

}  // namespace korvella::app::post
