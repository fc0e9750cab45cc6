#include "app/components/im/input/src/mention_channel_sheet.h"

#include "app/components/im/input/src/mention_search.h"
#include "app/components/im/input/src/mention_text.h"
#include "app/utils/format/mixins.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "provider/src/provider.h"

#include <algorithm>

namespace korvella::im {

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

MentionChannelSheetModel::MentionChannelSheetModel(QObject* parent) : QAbstractListModel(parent) {}

int MentionChannelSheetModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

QVariant MentionChannelSheetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const SheetChannel& c = rows_[size_t(index.row())];
  switch (role) {
    case IdRole:
      return c.id;
    case NameRole:
      return c.name;
    case TypeRole:
      return c.type;
    case TickedRole:
      return std::any_of(ticked_.begin(), ticked_.end(), [&](const SheetChannel& t) { return t.id == c.id; });
    default:
      return {};
  }
}

QHash<int, QByteArray> MentionChannelSheetModel::roleNames() const {
  return {{IdRole, "channelId"}, {NameRole, "name"}, {TypeRole, "channelType"}, {TickedRole, "ticked"}};
}

QString MentionChannelSheetModel::community() const {
  if (!communityId_.isEmpty()) return communityId_;
  const mention::Context c = mention::contextOf(channelId_);
  return c.place == mention::Place::community ? QString::fromStdString(c.communityId) : QString();
}

void MentionChannelSheetModel::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit channelIdChanged();
  reload();
}

void MentionChannelSheetModel::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit communityIdChanged();
  reload();
}

void MentionChannelSheetModel::setKeyword(const QString& keyword) {
  if (keyword == keyword_) return;
  keyword_ = keyword;
  emit keywordChanged();
  reload();
}

void MentionChannelSheetModel::reload() {
  std::vector<SheetChannel> next;
  const QString id = community();
  if (auto* root = provider::Container::root(); root && !id.isEmpty()) {
    std::vector<models::ChannelStruct> all;
    for (const auto& ch : root->read(bl::communityChannelsProvider(bl::CommunityChannelsKey{id.toStdString()})))
      if (ch) all.push_back(*ch);
    for (const auto& ch : utils::MentionChannelMixin::filterMentionChannels(all, keyword_.trimmed()))
      next.push_back(SheetChannel{QString::fromStdString(ch.channelId), QString::fromStdString(ch.name), int(ch.type)});
  }
  if (next == rows_) return;
  beginResetModel();
  rows_ = std::move(next);
  endResetModel();
  emit countChanged();
}

void MentionChannelSheetModel::toggle(int row) {
  if (row < 0 || row >= int(rows_.size())) return;
  ticked_ = toggleSheetChannel(ticked_, rows_[size_t(row)]);
  const QModelIndex ix = index(row);
  emit dataChanged(ix, ix, {TickedRole});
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
  const bool hadTicks = !ticked_.empty();
  ticked_.clear();
  if (!keyword_.isEmpty()) {
    keyword_.clear();
    emit keywordChanged();
  }
  reload();
  if (hadTicks && !rows_.empty()) emit dataChanged(index(0), index(int(rows_.size()) - 1), {TickedRole});
  if (hadTicks) emit tickedChanged();
}

}  // namespace korvella::im
