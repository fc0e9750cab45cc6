/*
 * Turns a community's channels into a flat list of rows with drop gaps, and turns drops on those
 * rows into reorder calls. rebuild() is the centre: provider signals and a new community id lead
 * to it, and it refreshes list_, rows_ and canManage_ together. list_ holds the channels and
 * categories alone, while rows_ adds the gaps, so row numbers are valid for rows_ only. The
 * accepts methods decide whether a drop is possible, and the drop methods ask them again before
 * starting a detached task. That task never touches the model; the new order arrives through the
 * channel listener.
 */
#include "channel_list_editor.h"

#include <algorithm>
#include <set>

#include "app/routes/generated/app_routes.h"
#include "app/utils/channel_settings/channel_reorder_utils.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "extensions/src/detached_task.h"
#include "router/src/router.h"

namespace korvella::webpc::settings {

namespace {

using models::ChannelPtr;
using models::ChannelType;
using Reorder = app::channel_settings::ChannelReorderUtils;

bool isVoice(const models::ChannelStruct& c) { return c.type == ChannelType::voice; }

// Voice channels sort among themselves, and all other channel types share a second group. A
// category gives false even against another category, which is fine for channel drops because
// acceptsChannelDrop() turns dragged categories away first.
bool sameSortGroup(const models::ChannelStruct& a, const models::ChannelStruct& b) {
  if (isVoice(a) || isVoice(b)) return a.type == b.type;
  return a.type != ChannelType::category && b.type != ChannelType::category;
}

// The last field means two things: on a channel row that another channel follows in the group, on
// the end gap that the group is empty. Two channels give true, false and a gap with false; no
// channels give a single gap with true.
void appendChannels(std::vector<EditorRow>& rows, const std::vector<ChannelPtr>& channels, const std::string& parent,
                    const std::string& block, bool inBlock) {
  for (size_t i = 0; i < channels.size(); ++i)
    rows.push_back({EditorRow::Kind::channel, channels[i], parent, block, inBlock, i + 1 < channels.size()});
  rows.push_back({EditorRow::Kind::channelEnd, nullptr, parent, block, inBlock, channels.empty()});
}

}  // namespace

// Relies on each category being directly followed by its own channels, as only the latest category
// is compared. A channel whose parent is another category, or that precedes them all, becomes
// loose. For a, C1, b in C1, C2, the rows are a, gap, C1, b, gap, C2, gap and the closing gap:
// eight in all.
std::vector<EditorRow> editorRows(const std::vector<ChannelPtr>& manageList) {
  std::vector<ChannelPtr> loose;
  std::vector<std::pair<ChannelPtr, std::vector<ChannelPtr>>> groups;
  for (const auto& c : manageList) {
    if (c->type == ChannelType::category)
      groups.push_back({c, {}});
    else if (!groups.empty() && c->parentId == groups.back().first->channelId)
      groups.back().second.push_back(c);
    else
      loose.push_back(c);
  }
  std::vector<EditorRow> rows;
  appendChannels(rows, loose, "0", {}, false);
  for (const auto& [category, channels] : groups) {
    rows.push_back({EditorRow::Kind::category, category, category->channelId, category->channelId, true, false});
    appendChannels(rows, channels, category->channelId, category->channelId, true);
  }
  // In a block but with an empty block id: this pair marks the place after the last category.
  rows.push_back({EditorRow::Kind::categoryEnd, nullptr, "0", {}, true, false});
  return rows;
}

bool acceptsChannelDrop(const models::ChannelStruct& dragged, const models::ChannelStruct* before) {
  if (dragged.type == ChannelType::category) return false;
  if (before && before->channelId == dragged.channelId) return false;
  // A channel that isn't voice may be dropped before any other channel, voice included;
  // dropBeforeId() then sorts out the real place.
  if (!isVoice(dragged)) return true;
  return !before || isVoice(*before);
}

// A text channel dropped before a voice row gives no id, while one dropped before another text row
// gives that row's id.
std::optional<std::string> dropBeforeId(const models::ChannelStruct& dragged, const models::ChannelStruct* before) {
  if (before && sameSortGroup(dragged, *before)) return before->channelId;
  return std::nullopt;
}

void orderByChannelId(std::vector<ChannelPtr>& channels) {
  std::stable_sort(channels.begin(), channels.end(), [](const ChannelPtr& a, const ChannelPtr& b) {
    const auto& x = a->channelId;
    const auto& y = b->channelId;
    // For decimal ids without leading zeros, length first and then text equals numeric order with
    // no conversion that could overflow: "99" comes before "100", which plain text order would
    // reverse.
    return x.size() != y.size() ? x.size() < y.size() : x < y;
  });
}

ChannelListEditorModel::ChannelListEditorModel(QObject* parent) : MovingListModel(parent) {}
ChannelListEditorModel::~ChannelListEditorModel() { *alive_ = false; }

int ChannelListEditorModel::rowCount(const QModelIndex& parent) const {
  // A flat list: no row has children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ChannelListEditorModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const EditorRow& row = rows_[static_cast<size_t>(index.row())];
  // Indexed by the Kind value, so the order must follow the enum.
  static const char* kinds[] = {"channel", "channelEnd", "category", "categoryEnd"};
  switch (role) {
    case kindRole: return QString::fromLatin1(kinds[static_cast<int>(row.kind)]);
    case channelIdRole: return row.channel ? QString::fromStdString(row.channel->channelId) : QString();
    case Qt::DisplayRole:
    case nameRole: return row.channel ? QString::fromStdString(row.channel->name) : QString();
    case typeRole: return row.channel ? static_cast<int>(row.channel->type) : -1;
    case dividerRole: return row.kind == EditorRow::Kind::channel && row.divider;
    // The same field as dividerRole, read as "this group is empty" on a gap row.
    case emptyGroupRole: return row.kind == EditorRow::Kind::channelEnd && row.divider;
    default: return {};
  }
}

QHash<int, QByteArray> ChannelListEditorModel::roleNames() const {
  return {{kindRole, "kind"}, {channelIdRole, "channelId"}, {nameRole, "name"},
          {typeRole, "type"}, {dividerRole, "divider"},     {emptyGroupRole, "emptyGroup"}};
}

void ChannelListEditorModel::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  subscriptions_.clear();
  provider::Container* c = provider::Container::root();
  if (c && !id.isEmpty()) {
    const std::string community = id.toStdString();
    subscriptions_.push_back(c->listen(bl::communityChannelsProvider(bl::CommunityChannelsKey{community}),
                                       [this](const auto*, const auto&) { rebuild(); }));
    subscriptions_.push_back(c->listen(bl::permissionProvider(bl::PermissionKey{std::nullopt, community}),
                                       [this](const auto*, const auto&) { rebuild(); }));
  }
  rebuild();
}

void ChannelListEditorModel::rebuild() {
  provider::Container* c = provider::Container::root();
  std::vector<ChannelPtr> list;
  // Stays false without a container or a community, so dragging and creating are off until the
  // permission has been read.
  canManage_ = false;
  if (c && !communityId_.isEmpty()) {
    const std::string community = communityId_.toStdString();
    std::vector<ChannelPtr> shown = c->read(bl::communityChannelsProvider(bl::CommunityChannelsKey{community}));
    // Sorted before buildManageList() so that it gets the channels in id order, the order meant to
    // settle equal positions.
    orderByChannelId(shown);
    list = Reorder::buildManageList(*c, shown);
    const uint64_t bits = c->read(bl::permissionProvider(bl::PermissionKey{std::nullopt, community}));
    canManage_ = bl::PermissionX::hasPermission(bl::Permission::manageChannels, bits) ||
                 bl::PermissionX::hasPermission(bl::Permission::administrator, bits);
  }
  // The old ids must be collected before list_ is replaced, or no row could be recognised as new.
  std::set<std::string> before;
  for (const auto& ch : list_) before.insert(ch->channelId);
  // A drop moves one row (the gaps keep their group): one delegate moves, the others take their new flags.
  list_ = std::move(list);
  replaceRows(rows_, editorRows(list_), [](const EditorRow& r) {
    // Gaps have no id, so kind and parent form the key. The loose gap and the closing gap both
    // have parent "0" but differ as "1/0" and "3/0".
    return r.channel ? r.channel->channelId : std::to_string(int(r.kind)) + "/" + r.parentId;
  });
  emit changed();
  // A row that was not there before a creation is the created one.
  if (!creating_ || before.empty()) return;
  for (const auto& ch : list_)
    if (!before.count(ch->channelId)) {
      // Cleared before the signal, so one creation is reported once. The rows are already in
      // place, so a handler can call rowOf() with the id.
      creating_ = false;
      emit created(QString::fromStdString(ch->channelId));
      return;
    }
}

// Searches list_, so it finds categories too but never a gap.
ChannelPtr ChannelListEditorModel::find(const QString& id) const {
  const std::string key = id.toStdString();
  for (const auto& ch : list_)
    if (ch->channelId == key) return ch;
  return nullptr;
}

int ChannelListEditorModel::rowOf(const QString& channelId) const {
  const std::string key = channelId.toStdString();
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].channel && rows_[i].channel->channelId == key) return static_cast<int>(i);
  return -1;
}

// With rows a, gap, C1, b, gap and the closing gap, row 3 gives 2, the closing row 5 gives itself,
// and row 0 gives -1 because loose channels lie in no block.
int categoryLineRow(const std::vector<EditorRow>& rows, int row) {
  if (row < 0 || row >= static_cast<int>(rows.size()) || !rows[static_cast<size_t>(row)].inBlock) return -1;
  const std::string& block = rows[static_cast<size_t>(row)].block;
  if (block.empty()) return row;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].kind == EditorRow::Kind::category && rows[i].channel && rows[i].channel->channelId == block)
      return static_cast<int>(i);
  return -1;
}

int ChannelListEditorModel::categoryLineRow(int row) const { return settings::categoryLineRow(rows_, row); }

// Channel rows and group gaps take channels; category heads and the closing gap don't. A gap
// passes null, which lets a voice channel in as well.
bool ChannelListEditorModel::acceptsChannel(const QString& draggedId, int row) const {
  if (!canManage_ || row < 0 || row >= rowCount()) return false;
  const EditorRow& target = rows_[static_cast<size_t>(row)];
  const ChannelPtr dragged = find(draggedId);
  if (!dragged) return false;
  if (target.kind == EditorRow::Kind::channel) return acceptsChannelDrop(*dragged, target.channel.get());
  if (target.kind == EditorRow::Kind::channelEnd) return acceptsChannelDrop(*dragged, nullptr);
  return false;
}

bool ChannelListEditorModel::acceptsCategory(const QString& draggedId, int row) const {
  if (!canManage_ || row < 0 || row >= rowCount()) return false;
  const EditorRow& target = rows_[static_cast<size_t>(row)];
  const ChannelPtr dragged = find(draggedId);
  if (!dragged || dragged->type != ChannelType::category || !target.inBlock) return false;
  // A category can't go before itself, so every row of its own block refuses it. The closing gap
  // has an empty block and passes.
  return target.block != dragged->channelId;
}

void ChannelListEditorModel::dropChannel(const QString& draggedId, int row) {
  provider::Container* c = provider::Container::root();
  // The repeated check also guarantees that the row is in range and that find() succeeds, which
  // the lines below depend on.
  if (!c || !acceptsChannel(draggedId, row)) return;
  const EditorRow& target = rows_[static_cast<size_t>(row)];
  const ChannelPtr dragged = find(draggedId);
  const auto before = dropBeforeId(*dragged, target.kind == EditorRow::Kind::channel ? target.channel.get() : nullptr);
  // Every argument is copied before the task body runs. This matters for target, a reference into
  // rows_, which a rebuild during the move may replace.
  korvella::runDetached([](provider::Container* c, std::optional<std::string> before, std::string id,
                           std::vector<ChannelPtr> list, std::string community, std::string parent) -> QCoro::Task<> {
    try {
      co_await Reorder::moveChannelAcrossParents(*c, std::move(before), std::move(id), std::move(list),
                                                 std::move(community), std::move(parent));
    } catch (const std::exception&) {
      // Toasted; the store has the old order back.
    }
  }(c, before, dragged->channelId, list_, communityId_.toStdString(), target.parentId));
}

void ChannelListEditorModel::dropCategory(const QString& draggedId, int row) {
  provider::Container* c = provider::Container::root();
  if (!c || !acceptsCategory(draggedId, row)) return;
  const EditorRow& target = rows_[static_cast<size_t>(row)];
  std::vector<ChannelPtr> categories;
  // Collected in list order, with the dragged category still among them.
  for (const auto& ch : list_)
    if (ch->type == ChannelType::category) categories.push_back(ch);
  std::optional<std::string> before;
  // No id stands for the end of the list, the case of the closing gap.
  if (!target.block.empty()) before = target.block;
  korvella::runDetached([](provider::Container* c, std::optional<std::string> before, std::vector<ChannelPtr> cats,
                           std::string id, std::string community) -> QCoro::Task<> {
    try {
      co_await Reorder::moveCategoryGroup(*c, std::move(before), std::move(cats), std::move(id), std::move(community));
    } catch (const std::exception&) {
      // Toasted; the store has the old order back.
    }
  }(c, before, std::move(categories), draggedId.toStdString(), communityId_.toStdString()));
}

void ChannelListEditorModel::create(const QString& what) {
  router::Router* router = utils::rootRouter();
  if (!router || !canManage_ || communityId_.isEmpty()) return;
  // Set before the page opens, so that the rebuild bringing the new channel already finds it.
  creating_ = true;
  if (what == QLatin1String("category")) {
    // Only the exact word "category" leads here; anything else opens the channel page.
    routes::CreateCategoryPageRoute{communityId_}.push(*router);
  } else {
    routes::CreateChannelRoute route{communityId_};
    route.openCreatedChannel = false;
    route.push(*router);
  }
}

}  // namespace korvella::webpc::settings
