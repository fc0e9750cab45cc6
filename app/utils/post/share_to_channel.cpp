/*
 * Builds the channel and friend pickers, sends the post's link to whatever was chosen, and tells
 * the user and the analytics when it got through. Both ways run alike: rows are made from provider
 * state, the search sheet is awaited, the chosen values are read back as ids, and the send helpers
 * do the rest. The menu entries add the toast and the repost event after a true result. The share
 * sheet reaches the same pickers through ports, which must be installed before it can use them.
 */
#include "app/utils/post/share_to_channel.h"

#include <map>

#include "app/components/sheets/choice/src/search_choice.h"
#include "app/components/sheets/share/src/post_items.h"
#include "app/components/sheets/share/src/share_sheet.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "app/utils/post/share_utils.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::app::post {

namespace {

std::vector<components::SearchChoiceSheetItem> channelItems(provider::Container& container,
                                                            const std::string& communityId) {
  // The community's channels in display order; the picker keeps the text and announcement channels the user
  // may view.
  std::vector<share::ShareChannelFacts> facts;
  // shareableChannels works on plain facts and hands back ids, so this map leads from an id to its
  // channel again.
  std::map<std::string, models::ChannelPtr> byId;
  for (const auto& ch : container.read(bl::communityChannelsProvider(bl::CommunityChannelsKey{communityId}))) {
    if (!ch) continue;
    byId[ch->channelId] = ch;
    facts.push_back({ch->channelId, ch->type,
                     bl::PermissionCalculator::hasChannelPermission(ch->channelId, bl::Permission::viewChannels)});
  }
  std::vector<components::SearchChoiceSheetItem> items;
  for (const auto& id : share::shareableChannels(facts)) {
    // Relies on the returned ids coming from the facts above: operator[] would add a null channel
    // for an unknown id, and the next line dereferences it.
    const auto& ch = byId[id];
    const QString name = QString::fromStdString(ch->name);
    // The third field is the value the sheet returns for a chosen row, and chooseChannelsAndSend
    // reads it back as the channel id. The map only carries data for showing the row.
    items.push_back({name, std::nullopt, QString::fromStdString(ch->channelId),
                     QVariantMap{{"kind", "channelOnly"},
                                 {"channelId", QString::fromStdString(ch->channelId)},
                                 {"channelType", int(ch->type)},
                                 {"name", name}}});
  }
  return items;
}

// Common to both pickers; chooseFriendsAndSend replaces the list title on its own copy.
components::SearchChoiceOptions shareOptions() {
  components::SearchChoiceOptions options;
  options.listTitle = l10n::tr().shareAllChannels();
  options.trailing = true;
  options.saveAction = l10n::tr().searchChoiceShare();
  return options;
}

}  // namespace

QString shareToLabel(const QString& target) { return share::shareToLabel(target); }

QString ShareToChannelMenuItem::label() const { return shareToLabel(l10n::tr().shareChannel()); }

// The community id and link are taken by value, so the coroutine owns them while the sheet is
// open. The container is a reference and must outlive the task. A dismissed sheet and an empty
// choice both give false, just as a send that reached nobody does.
QCoro::Task<bool> chooseChannelsAndSend(provider::Container& container, std::string communityId, std::string link) {
  // Arguments are made before the wait: temporaries inside an awaited expression are not safe here.
  auto choosing = components::showSearchChoice(l10n::tr().shareSelectChannel(), channelItems(container, communityId),
                                               QVariantList(), components::labelMatches, shareOptions());
  auto chosen = co_await std::move(choosing);
  if (!chosen || chosen->isEmpty()) co_return false;
  std::vector<std::string> ids;
  for (const auto& v : *chosen) ids.push_back(v.toString().toStdString());
  auto sending = sendLinkToChannelIds(container, std::move(ids), link);
  co_return co_await std::move(sending);
}

// The nickname travels beside the display name because nicknameMatches searches it, while the row
// shows the display name.
std::vector<components::SearchChoiceSheetItem> friendItems(const std::vector<bl::FriendInfo>& friends) {
  std::vector<components::SearchChoiceSheetItem> items;
  for (const auto& f : friends) {
    if (f.user.accountDeleted) continue;
    const QString name = bl::displayName(f.user);
    items.push_back({name, std::nullopt, QString::fromStdString(f.user.userId),
                     QVariantMap{{"kind", "dm"}, {"avatar", QString::fromStdString(f.user.avatar)}, {"name", name},
                                 {"nickname", QString::fromStdString(f.user.nickname)}}});
  }
  return items;
}

namespace {
// The filter looks at the nickname only.
bool nicknameMatches(const components::SearchChoiceSheetItem& item, const QString& search) {
  // Without a nickname the value reads as an empty string, so such a row matches only an empty
  // search. "ann" finds "Joanna", since case and position do not matter.
  return item.view.value("nickname").toString().contains(search, Qt::CaseInsensitive);
}
}  // namespace

QCoro::Task<bool> chooseFriendsAndSend(provider::Container& container, std::string link) {
  // Held, since the model may move on to a new list while the sheet is open.
  const auto list = container.read(bl::friendModelProvider).friends;
  const auto& friends = *list;
  components::SearchChoiceOptions options = shareOptions();
  options.listTitle = l10n::tr().shareMyFriends();
  auto choosing = components::showSearchChoice(l10n::tr().shareChooseFriends(), friendItems(friends), QVariantList(),
                                               nicknameMatches, options);
  auto chosen = co_await std::move(choosing);
  if (!chosen || chosen->isEmpty()) co_return false;
  std::vector<models::UserStruct> users;
  // Turns the chosen ids back into users, in the order of the choice. An id that matches no friend
  // adds nobody, and if none match, sendLinkToFriends gives false for the empty list.
  for (const auto& v : *chosen)
    for (const auto& f : friends)
      if (QString::fromStdString(f.user.userId) == v.toString()) users.push_back(f.user);
  auto sending = sendLinkToFriends(container, std::move(users), link);
  co_return co_await std::move(sending);
}

// Reads its members again after the wait, so the menu item must live until the task ends.
QCoro::Task<> ShareToChannelMenuItem::action() {
  auto sending = chooseChannelsAndSend(container, post.communityId, link);
  if (!co_await std::move(sending)) co_return;
  if (auto* t = design::Toast::instance()) t->success(l10n::tr().shareLinkSent());
  // One event is reported per action, however many channels received the link, and even when there
  // is no toast to show.
  reportRepostEvent(container, post.channelId, post.postId, "channel");
}

QString ShareToFriendMenuItem::label() const { return shareToLabel(l10n::tr().shareFriend()); }

// A failed conversation lookup raises out of the picker, so neither the toast nor the event
// follows it.
QCoro::Task<> ShareToFriendMenuItem::action() {
  auto sending = chooseFriendsAndSend(container, link);
  if (!co_await std::move(sending)) co_return;
  if (auto* t = design::Toast::instance()) t->success(l10n::tr().shareLinkSent());
  reportRepostEvent(container, channelId, postId, "friend");
}

// The root container is looked up on each call and not captured, so the ports can be installed
// before it exists. Until then sends answer false and repost events are dropped.
void installSharePorts() {
  auto& ports = share::sharePorts();
  ports.sendToChannels = [](std::string communityId, QString link) -> QCoro::Task<bool> {
    auto* root = provider::Container::root();
    if (!root) co_return false;
    auto sending = chooseChannelsAndSend(*root, std::move(communityId), link.toStdString());
    co_return co_await std::move(sending);
  };
  ports.sendToFriends = [](QString link) -> QCoro::Task<bool> {
    auto* root = provider::Container::root();
    if (!root) co_return false;
    auto sending = chooseFriendsAndSend(*root, link.toStdString());
    co_return co_await std::move(sending);
  };
  ports.repostEvent = [](std::string channelId, std::string postId, QString word) {
    if (auto* root = provider::Container::root()) reportRepostEvent(*root, channelId, postId, word.toStdString());
  };
}

}  // namespace korvella::app::post
