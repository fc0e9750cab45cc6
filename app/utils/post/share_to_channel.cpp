#include "app/utils/post/share_to_channel.h"

#include "app/components/sheets/choice/src/search_choice.h"
#include "app/components/sheets/share/src/post_items.h"
#include "app/utils/post/share_utils.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::app::post {

namespace {

std::vector<components::SearchChoiceSheetItem> channelItems(provider::Container& container,
                                                            const std::string& communityId) {
  std::vector<components::SearchChoiceSheetItem> items;
  // The list is already narrowed to the channels the user may view, in display order.
  for (const auto& ch : container.read(bl::communityChannelsProvider(bl::CommunityChannelsKey{communityId}))) {
    if (!ch || (ch->type != models::ChannelType::text && ch->type != models::ChannelType::announcement)) continue;
    const QString name = QString::fromStdString(ch->name);
    items.push_back({name, std::nullopt, QString::fromStdString(ch->channelId),
                     QVariantMap{{"kind", "channelOnly"},
                                 {"channelId", QString::fromStdString(ch->channelId)},
                                 {"channelType", int(ch->type)},
                                 {"name", name}}});
  }
  return items;
}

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

QCoro::Task<> ShareToChannelMenuItem::action() {
  // Arguments are made before the wait: temporaries inside an awaited expression are not safe here.
  auto choosing = components::showSearchChoice(l10n::tr().shareSelectChannel(), channelItems(container, post.communityId),
                                               QVariantList(), components::labelMatches, shareOptions());
  auto chosen = co_await std::move(choosing);
  if (!chosen || chosen->isEmpty()) co_return;
  std::vector<std::string> ids;
  for (const auto& v : *chosen) ids.push_back(v.toString().toStdString());
  auto sending = sendLinkToChannelIds(container, std::move(ids), link);
  if (!co_await std::move(sending)) co_return;
  if (auto* t = design::Toast::instance()) t->success(l10n::tr().shareLinkSent());
  reportRepostEvent(container, post.channelId, post.postId, "channel");
}

}  // namespace korvella::app::post
