/*
 * Backs both sort pages with one flat list, of headings and stickers or of group headings alone.
 * load() reads the sort route on top of the router, sets the kind and calls start(), which fills
 * the list and records its keys as the starting order. move() works on a copy and shows it, and
 * save() pops the route with the result in the form that fits the kind.
 */
#include "app/pages/community_sticker/sticker_sort_model.h"

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "router/src/router.h"

namespace korvella::app::community_sticker {

void StickerSortPageModel::setKind(const QString& kind) {
  if (kind == kind_) return;
  kind_ = kind;
  emit changedChanged();
}

QVariant StickerSortPageModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || size_t(index.row()) >= items_.size()) return {};
  const SortItem& i = items_[size_t(index.row())];
  switch (role) {
    case KindRole:
      return i.header ? QStringLiteral("heading") : QStringLiteral("sticker");
    case IdRole:
      return QString::fromStdString(i.header ? i.group.groupId : i.sticker.stickerId);
    case NameRole:
      return QString::fromStdString(i.header ? i.group.name : i.sticker.name);
    case ImageRole:
      return i.header ? QString() : stickerImageUrl(QString::fromStdString(i.sticker.image));
    default:
      return {};
  }
}

QHash<int, QByteArray> StickerSortPageModel::roleNames() const {
  return {{KindRole, "kind"}, {IdRole, "rowId"}, {NameRole, "name"}, {ImageRole, "image"}};
}

void StickerSortPageModel::show(SortItems items) {
  beginResetModel();
  items_ = std::move(items);
  endResetModel();
  emit changedChanged();
}

void StickerSortPageModel::start(const StickerSet& set, const std::string& communityId) {
  SortItems items;
  if (kind_ == QLatin1String("groups")) {
    // Taken by value, so clearing the stickers leaves the caller's set alone. Every item of this
    // kind is a header.
    for (auto g : set.groups) {
      g.stickers.clear();
      items.push_back({true, std::move(g), {}});
    }
  } else {
    items = sortItemsOf(set, communityId, l10n::tr().ungroupedEmojis().toStdString(), true);
  }
  // Must come before show(), which moves the items away and emits the signal on which `changed` is
  // read against these keys.
  initial_ = sortKeysOf(items);
  show(std::move(items));
}

void StickerSortPageModel::load() {
  router::Router* router = utils::rootRouter();
  if (!router || router->configuration().empty()) return;
  const auto& route = router->configuration().back().match.route;
  // The pointer form of any_cast gives null on another type, so any other route leaves the model
  // as it is.
  if (const auto* r = std::any_cast<routes::CommunityStickerSortRoute>(&route)) {
    // The kind goes first because start() reads it to choose the form of the list.
    setKind(QStringLiteral("stickers"));
    start(StickerSet{r->extra.groups, r->extra.ungrouped}, r->communityId.toStdString());
  } else if (const auto* g = std::any_cast<routes::CommunityStickerGroupSortRoute>(&route)) {
    setKind(QStringLiteral("groups"));
    start(StickerSet{g->extra, {}}, g->communityId.toStdString());
  }
}

QString StickerSortPageModel::move(int from, int to) {
  if (kind_ == QLatin1String("groups")) {
    if (from < 0 || to < 0 || size_t(from) >= items_.size() || size_t(to) >= items_.size() || from == to) return {};
    SortItems next = items_;
    SortItem moving = next[size_t(from)];
    next.erase(next.begin() + from);
    // `to` is the index in the finished list: moving 0 to 2 in A, B, C erases A and inserts it at
    // the end, giving B, C, A.
    next.insert(next.begin() + to, std::move(moving));
    show(std::move(next));
    return {};
  }
  SortItems next = items_;
  const SortMove moved = moveSortItem(next, from, to, HeaderDrop::staysAbove);
  // The view may have moved its row already: it is shown as the list stands either way.
  show(std::move(next));
  // Only a full group yields a text; any other outcome returns an empty string.
  return moved == SortMove::groupFull ? l10n::tr().csmGroupLimit() : QString();
}

StickerSet StickerSortPageModel::result() const { return stateFromSortItems(items_); }

QStringList StickerSortPageModel::groupIds() const {
  QStringList ids;
  // Reads the group part of each item, so it suits the "groups" kind, where all items are headers.
  for (const auto& i : items_) ids.push_back(QString::fromStdString(i.group.groupId));
  return ids;
}

void StickerSortPageModel::save() {
  router::Router* router = utils::rootRouter();
  if (!router) return;
  if (kind_ == QLatin1String("groups")) {
    // StickerManagementModel::openSort() accepts exactly these types, a QStringList here and
    // CommunityStickerSortParams below, and ignores an answer it cannot convert.
    router->pop(groupIds());
    return;
  }
  const StickerSet set = result();
  router->pop(QVariant::fromValue(routes::CommunityStickerSortParams{set.groups, set.ungrouped}));
}

}  // namespace korvella::app::community_sticker
