/*
 * Keeps the row of a channel's quick commands, filtered by who may see them, along with the
 * arithmetic for paging through it. watch subscribes to the user's permissions, the community's
 * quick commands and the channel's messages; the first two each store their part and call rebuild,
 * so their order of arrival does not matter. open hands a visible command to openCommand with the
 * community found by watch.
 */
#include "app/components/im/input/components/bot_command_row.h"

#include <algorithm>

namespace korvella::im::command_row {

bool shown(models::BotCommandScope scope, bool isManager) {
  switch (scope) {
    case models::BotCommandScope::all:
      return true;
    case models::BotCommandScope::administrators:
      return isManager;
    // Scopes other than these two stay hidden, for managers as well.
    default:
      return false;
  }
}

bool hasArrows(int count) { return count > kPage; }

// A full page forward, but not past the start of the last page: with two commands more than a
// page, index 0 goes to min(kPage, 2). From the last page on, the target is the last command.
int forwardTarget(int firstVisible, int count) {
  if (firstVisible < count - kPage) return std::min(firstVisible + kPage, count - kPage);
  return count - 1;
}

// Goes below 0 within the first page; clampTarget turns that into 0.
int backTarget(int firstVisible) { return firstVisible - kPage; }

// Of seven commands, target 9 becomes 6 and -2 becomes 0. An empty row gives -1, tested first
// because std::clamp may not be given an upper bound below the lower one.
int clampTarget(int target, int count) { return count <= 0 ? -1 : std::clamp(target, 0, count - 1); }

}  // namespace korvella::im::command_row

#include "app/components/im/input/components/command_actions.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/im/channel/bot_commands.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/store_links.h"

namespace korvella::im {

void BotCommandRowModel::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit channelIdChanged();
  watch();
}

void BotCommandRowModel::watch() {
  subscriptions_.clear();
  commands_.clear();
  // Until the permissions arrive the user counts as no manager, so administrators' commands do not
  // flash up on a channel change.
  manager_ = false;
  replying_ = false;
  communityId_.clear();
  rebuild();
  auto* root = provider::Container::root();
  if (!root || channelId_.isEmpty()) return;
  const std::string ch = channelId_.toStdString();
  const auto channel = bl::channelOf(ch);
  if (!channel || channel->communityId.empty()) return;
  communityId_ = channel->communityId;
  subscriptions_.push_back(root->listen(
      bl::permissionProvider(bl::PermissionKey{ch, communityId_}),
      [this](const auto*, const uint64_t& bits) {
        manager_ = (bits & bl::PermissionX::manageCommunity) != 0;
        rebuild();
      },
      true));
  subscriptions_.push_back(root->listen(
      bl::quickCommandProvider(communityId_),
      [this, ch](const auto*, const auto& next) {
        if (!next.hasValue()) return;
        commands_ = bl::QuickCommandSelector::channelOf(*next.valueOrNull(), ch);
        rebuild();
      },
      true));
  subscriptions_.push_back(root->listen(
      bl::messagesProvider(ch),
      [this](const auto*, const auto& state) {
        const bool replying = state.replyingMessage.has_value();
        // The messages state changes far more often than the reply does; only the start or end of
        // a reply goes on, as countChanged and without touching the rows.
        if (replying == replying_) return;
        replying_ = replying;
        emit countChanged();
      },
      true));
}

void BotCommandRowModel::rebuild() {
  std::vector<models::BotCommand> next;
  for (const auto& c : commands_)
    if (command_row::shown(c.visibleLevel, manager_)) next.push_back(c);
  // An unchanged result skips the reset, so a permission change that hides or reveals nothing
  // leaves the view's delegates alone.
  if (next == visible_) return;
  beginResetModel();  // a handful of shortcut commands
  visible_ = std::move(next);
  endResetModel();
  emit countChanged();
}

QVariant BotCommandRowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const auto& c = visible_[size_t(index.row())];
  switch (role) {
    case NameRole:
      return QString::fromStdString(c.name);
    case IconRole:
      return QString::fromStdString(c.icon.value_or(std::string()));
    case CommandIdRole:
      return QString::fromStdString(c.commandId);
    default:
      return {};
  }
}

QHash<int, QByteArray> BotCommandRowModel::roleNames() const {
  return {{NameRole, "name"}, {IconRole, "icon"}, {CommandIdRole, "commandId"}};
}

void BotCommandRowModel::open(int index) {
  if (index < 0 || index >= count()) return;
  // The index refers to the filtered commands, not to commands_, which may hold hidden ones in
  // between.
  openCommand(visible_[size_t(index)], communityId_, std::nullopt);
}

}  // namespace korvella::im
