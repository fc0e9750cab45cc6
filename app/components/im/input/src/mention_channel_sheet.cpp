/*
 * Lists a community's channels for ticking and turns the ticks into field insertions. fetchPage()
 * serves slices of what matches() finds in the store, and toggle() takes one of those rows back as
 * a map and flips it in ticked_. The ticks stand apart from the search and the listed rows, so
 * they last through new keywords until reset() clears them. mentions() then reads them in tick
 * order.
 */
#include "app/components/im/input/src/mention_channel_sheet.h"

#include "app/components/im/input/src/mention_search.h"
#include "app/components/im/input/src/mention_text.h"
#include "app/utils/format/mixins.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "provider/src/provider.h"

#include <QtCore/QVariantMap>

#include <algorithm>

namespace korvella::im {

// Channels are compared by id alone, so a changed name or type still unticks. With a and b ticked,
// tapping a leaves b; tapping a again gives b, a, since a channel ticked anew goes to the end.
std::vector<SheetChannel> toggleSheetChannel(const std::vector<SheetChannel>& ticked, const SheetChannel& channel) {
  std::vector<SheetChannel> out;
  bool found = false;
  for (const auto& c : ticked) {
    if (c.id == channel.id)
      found = true;
    else
      out.push_back(c);
  }
  if (!found) out.push_back(channel);
  return out;
}

MentionChannelSheetModel::MentionChannelSheetModel(QObject* parent) : components::SearchPageLoader(parent) {}

// An explicitly set community wins; otherwise it is derived from the conversation. Group chats and
// direct messages give an empty string, which matches() answers with an empty list.
QString MentionChannelSheetModel::community() const {
  if (!communityId_.isEmpty()) return communityId_;
  const mention::Context c = mention::contextOf(channelId_);
  return c.place == mention::Place::community ? QString::fromStdString(c.communityId) : QString();
}

// The comparison comes first so that setting the same id again does not restart the list. The
// ticks are not touched here.
void MentionChannelSheetModel::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit channelIdChanged();
  emit restarted();
}

void MentionChannelSheetModel::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit communityIdChanged();
  emit restarted();
}

QStringList MentionChannelSheetModel::tickedIds() const {
  QStringList out;
  for (const auto& c : ticked_) out << c.id;
  return out;
}

std::vector<SheetChannel> MentionChannelSheetModel::matches(const QString& keyword) const {
  std::vector<SheetChannel> out;
  const QString id = community();
  auto* root = provider::Container::root();
  // Without a container or a community there is nothing to read, and the sheet simply lists no
  // channels.
  if (!root || id.isEmpty()) return out;
  std::vector<models::ChannelStruct> all;
  for (const auto& ch : root->read(bl::communityChannelsProvider(bl::CommunityChannelsKey{id.toStdString()})))
    if (ch) all.push_back(*ch);
  for (const auto& ch : utils::MentionChannelMixin::filterMentionChannels(all, keyword.trimmed()))
    out.push_back(SheetChannel{QString::fromStdString(ch.channelId), QString::fromStdString(ch.name), int(ch.type)});
  return out;
}

QCoro::Task<QVariantList> MentionChannelSheetModel::fetchPage(QVariantList, QString keyword,
                                                              components::SearchPagination page) {
  const std::vector<SheetChannel> all = matches(keyword);
  // Pages count from 1, and both numbers are clamped before the conversion to size_t, where a
  // negative value would become huge. Page 2 of size 20 starts at index 20 and ends before 40; a
  // start past the end gives an empty page.
  const size_t size = size_t(std::max(1, page.size));
  const size_t from = size_t(std::max(0, page.page - 1)) * size;
  QVariantList out;
  for (size_t i = from; i < all.size() && i < from + size; ++i)
    out.push_back(QVariantMap{{QStringLiteral("channelId"), all[i].id},
                              {QStringLiteral("name"), all[i].name},
                              {QStringLiteral("channelType"), all[i].type}});
  co_return out;
}

void MentionChannelSheetModel::toggle(const QVariantMap& row) {
  const QString id = row.value(QStringLiteral("channelId")).toString();
  // A map without "channelId" yields an empty string here, so a malformed row is ignored instead
  // of ticked.
  if (id.isEmpty()) return;
  ticked_ = toggleSheetChannel(
      ticked_, SheetChannel{id, row.value(QStringLiteral("name")).toString(), row.value(QStringLiteral("channelType")).toInt()});
  emit tickedChanged();
}

QVariantList MentionChannelSheetModel::mentions() const {
  QVariantList out;
  for (const auto& c : ticked_)
    out.push_back(QVariantMap{{QStringLiteral("shown"), QLatin1Char('#') + c.name},
                              {QStringLiteral("markup"), mention::channelMarkup(c.id)}});
  return out;
}

void MentionChannelSheetModel::reset() {
  // Nothing ticked means nothing changes, so no tickedChanged is sent.
  if (ticked_.empty()) return;
  ticked_.clear();
  emit tickedChanged();
}

}  // namespace korvella::im
