/*
 * Two list models are fed by provider subscriptions and share the helpers at the top. AppListModel
 * keeps the loaded bots and recent commands apart from what it shows: its listeners, the search
 * timer and setLists all end in rebuild, which derives the filtered apps and the recent pairs.
 * AppCommandsModel listens to the same community commands and cuts out one bot's list in its own
 * rebuild. Changing the channel drops the old subscriptions before new ones are made. A picked
 * command leaves through toOpenCommand or, for the composer, through CommandBus.
 */
#include "app/components/im/input/components/app_list.h"

#include <algorithm>

#include "app/components/im/input/components/command_sheet.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/im/channel/bot_commands.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/utils/text_utils.h"
#include "router/src/page_kind.h"

namespace korvella::im::app_list {

namespace {
QString appText(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

std::vector<Pair> recentPairs(const std::vector<models::RobotListResult>& bots,
                              const std::vector<models::RecentCommand>& recent) {
  std::vector<Pair> out;
  // Walks the recent commands, not the bots, so the result keeps their order, and a command listed
  // twice appears twice.
  for (const auto& r : recent) {
    const auto bot = std::find_if(bots.begin(), bots.end(), [&](const auto& b) { return b.appId == r.appId; });
    // The command list is optional, so it is tested before the search below dereferences it.
    if (bot == bots.end() || !bot->commands) continue;
    const auto c = std::find_if(bot->commands->begin(), bot->commands->end(),
                                [&](const auto& c) { return c.commandId == r.commandId; });
    if (c != bot->commands->end()) out.emplace_back(*bot, *c);
  }
  return out;
}

std::vector<models::RobotListResult> filterApps(const std::vector<models::RobotListResult>& bots,
                                                const QString& search) {
  // Trimming serves only this blank test; the comparison uses the text as given. AppListModel
  // passes a search that is already trimmed.
  if (search.trimmed().isEmpty()) return bots;
  std::vector<models::RobotListResult> out;
  for (const auto& b : bots)
    if (bl::fuzzyContains(app_list::appText(b.name), search)) out.push_back(b);
  return out;
}

// On a 1000 × 800 screen the height is min(700, 640) = 640. An anchor at left 700, top 760 gives
// left 520, since 1000 - 480 is the furthest right the dialog may start, and top 760 - 640 - 6 =
// 114.
QRectF placeAnchored(const QRectF& anchor, const QSizeF& screen) {
  const double height = std::min(700.0, 0.8 * screen.height());
  // The inner max keeps the upper bound from going below 0 on a screen narrower than the dialog,
  // where std::clamp would be undefined.
  const double left = std::clamp(anchor.left(), 0.0, std::max(0.0, screen.width() - kWidth));
  const double top = std::max(22.0, anchor.top() - height - 6);
  return QRectF(left, top, kWidth, height);
}

}  // namespace korvella::im::app_list

namespace korvella::im {

namespace {
// Gives nothing for an empty id, an unknown channel or a channel without a community, such as a
// DM. Callers take that as "no bot commands here".
std::optional<std::string> communityOfChannel(const QString& channelId) {
  if (channelId.isEmpty()) return std::nullopt;
  const auto channel = bl::channelOf(channelId.toStdString());
  if (!channel || channel->communityId.empty()) return std::nullopt;
  return channel->communityId;
}
}  // namespace

AppListModel::AppListModel(QObject* parent)
    : QAbstractListModel(parent), mobileBrowser_(router::platform().mobileBrowser) {
  debounce_.setSingleShot(true);
  debounce_.setInterval(app_list::kSearchDebounceMs);
  connect(&debounce_, &QTimer::timeout, this, [this] {
    const QString next = pendingSearch_.trimmed();
    // Compares after trimming, so typing a trailing space after "bot" causes no model reset.
    if (next == search_) return;
    search_ = next;
    rebuild();
  });
}

void AppListModel::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit channelIdChanged();
  // The permission is followed even while the list is inactive, because allowed decides whether
  // the menu offers the entry at all; watch loads lists only when active.
  watchPermission();
  watch();
}

void AppListModel::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  emit activeChanged();
  if (active) {  // each opening starts without a search
    search_.clear();
    // The pending text is cleared too, so a timer still running from the last opening finds
    // nothing changed and does not bring the old search back.
    pendingSearch_.clear();
  }
  watch();
}

QString AppListModel::communityId() const {
  return app_list::appText(communityOfChannel(channelId_).value_or(std::string()));
}

void AppListModel::watchPermission() {
  permission_.reset();
  const auto community = communityOfChannel(channelId_);
  auto* root = provider::Container::root();
  bool allowed = false;
  if (root && community) {
    permission_ = root->listen(
        bl::permissionProvider(bl::PermissionKey{channelId_.toStdString(), *community}),
        [this](const auto*, const uint64_t& bits) {
          const bool next = (bits & bl::PermissionX::useApplicationCommands) != 0;
          // The listener receives the whole bit set; a change in other permissions ends here
          // without a signal.
          if (next == allowed_) return;
          allowed_ = next;
          emit allowedChanged();
        },
        true);
    // With a subscription in place the listener owns allowed_, so the comparison below finds no
    // difference. That block acts only when there is no container or no community, and then turns
    // the flag off.
    allowed = allowed_;
  }
  if (allowed != allowed_) {
    allowed_ = allowed;
    emit allowedChanged();
  }
}

void AppListModel::watch() {
  subscriptions_.clear();
  auto* root = provider::Container::root();
  const auto community = communityOfChannel(channelId_);
  // Closing stops here with the subscriptions dropped but the last lists kept; the next opening
  // empties them below.
  if (!root || !active_) return;
  beginResetModel();
  // Resetting the optionals, not just emptying the vectors, is what makes loading true again until
  // a value arrives.
  bots_.reset();
  recentCommands_.reset();
  apps_.clear();
  pairs_.clear();
  endResetModel();
  emit listsChanged();
  // A DM has no apps: nothing to load, nothing shown.
  const std::string key = community ? *community : channelId_.toStdString();
  if (!community) return;
  subscriptions_.push_back(root->listen(
      bl::communityCommandsProvider(*community),
      [this](const auto*, const auto& next) {
        if (!next.hasValue()) return;  // a failed load stays on the spinner
        bots_ = *next.valueOrNull();
        rebuild();
      },
      true));
  subscriptions_.push_back(root->listen(
      bl::recentCommandsProvider(key),
      [this](const auto*, const auto& next) {
        if (!next.hasValue()) return;
        recentCommands_ = *next.valueOrNull();
        rebuild();
      },
      true));
}

void AppListModel::setLists(std::vector<models::RobotListResult> bots, std::vector<models::RecentCommand> recent) {
  // Without its subscriptions the model keeps the given lists: no later provider value replaces
  // them until watch runs again.
  subscriptions_.clear();
  bots_ = std::move(bots);
  recentCommands_ = std::move(recent);
  rebuild();
}

void AppListModel::rebuild() {
  beginResetModel();
  apps_ = bots_ ? app_list::filterApps(*bots_, search_) : std::vector<models::RobotListResult>{};
  // Pairs need both lists, and the two may arrive in either order. The apps show as soon as the
  // bots are there; the cards follow when the recent commands come.
  pairs_ = bots_ && recentCommands_ ? app_list::recentPairs(*bots_, *recentCommands_) : std::vector<app_list::Pair>{};
  endResetModel();
  emit listsChanged();
}

void AppListModel::setSearchText(const QString& text) {
  pendingSearch_ = text;
  // Starting a running timer restarts it: changes at 0, 30 and 60 ms give one rebuild, at about
  // 110 ms.
  debounce_.start();
}

QVariantList AppListModel::recent() const {
  QVariantList out;
  // The cards are hidden during a search, but pairs_ stays filled behind them.
  if (!search_.isEmpty()) return out;
  for (const auto& [bot, command] : pairs_)
    out.append(QVariantMap{{"command", QStringLiteral("/") + app_list::appText(command.name)},
                           {"bot", app_list::appText(bot.name)},
                           {"icon", app_list::appText(bot.icon)},
                           {"slash", command.type == models::BotCommandType::slash}});
  return out;
}

// The index counts in pairs_, in the order recent() lists the cards.
void AppListModel::pickRecent(int index) {
  if (index < 0 || index >= int(pairs_.size())) return;
  // A copy, because handling the pick may lead to a rebuild that replaces pairs_ while the command
  // is still in use.
  const models::BotCommand command = pairs_[size_t(index)].second;
  if (command.type == models::BotCommandType::slash && !mobileBrowser_) {
    emit CommandBus::instance().insertRequested(channelId_, command);
    return;
  }
  toOpenCommand(command, channelId_, communityOfChannel(channelId_));
}

QVariant AppListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const auto& app = apps_[size_t(index.row())];
  switch (role) {
    case NameRole:
      return app_list::appText(app.name);
    case DescriptionRole:
      return app_list::appText(app.description.value_or(std::string()));
    case BotIdRole:
      return app_list::appText(app.botId);
    case AppIdRole:
      return app_list::appText(app.appId);
    case IconRole:
      return app_list::appText(app.icon);
    default:
      return {};
  }
}

QHash<int, QByteArray> AppListModel::roleNames() const {
  return {{NameRole, "name"},
          {DescriptionRole, "description"},
          {BotIdRole, "botId"},
          {AppIdRole, "appId"},
          {IconRole, "icon"}};
}

// ---- one bot's commands ----

AppCommandsModel::AppCommandsModel(QObject* parent) : QAbstractListModel(parent) {}

void AppCommandsModel::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit keyChanged();
  // Needed even when a community was given: the rebuild in watch resets the rows, and their title
  // and opens roles depend on the channel.
  watch();
}

QString AppCommandsModel::communityId() const {
  return communityId_.isEmpty() ? app_list::appText(communityOfChannel(channelId_).value_or(std::string()))
                                : communityId_;
}

void AppCommandsModel::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit keyChanged();
  watch();
}

void AppCommandsModel::setBotId(const QString& id) {
  if (id == botId_) return;
  botId_ = id;
  emit keyChanged();
  // The bots of the whole community are already held, so another bot needs only a new cut and no
  // new subscription.
  rebuild();
}

void AppCommandsModel::watch() {
  subscription_.reset();
  bots_.reset();
  auto* root = provider::Container::root();
  const QString community = communityId();
  if (root && !community.isEmpty())
    subscription_ = root->listen(
        bl::communityCommandsProvider(community.toStdString()),
        [this](const auto*, const auto& next) {
          if (!next.hasValue()) return;
          bots_ = *next.valueOrNull();
          rebuild();
        },
        true);
  // Runs without waiting for a value, so the old community's commands disappear at once and
  // commandsChanged also announces the loading state.
  rebuild();
}

void AppCommandsModel::setBots(std::vector<models::RobotListResult> bots) {
  subscription_.reset();
  bots_ = std::move(bots);
  rebuild();
}

// Takes the first bot with this id that has a command list. An unknown bot, or one without
// commands, leaves the model empty but not loading.
void AppCommandsModel::rebuild() {
  beginResetModel();
  commands_.clear();
  if (bots_)
    for (const auto& b : *bots_)
      if (b.botId == botId_.toStdString() && b.commands) {
        commands_ = *b.commands;
        break;
      }
  endResetModel();
  emit commandsChanged();
}

bool AppCommandsModel::opens(const models::BotCommand& command, const QString& channelId) {
  // A slash command needs a channel to run in: with an empty channelId it stays closed, while the
  // other types open either way.
  return !channelId.isEmpty() || command.type != models::BotCommandType::slash;
}

void AppCommandsModel::open(int index) {
  if (index < 0 || index >= count()) return;
  // Copied so that the command stays valid if opening it makes the model rebuild.
  const models::BotCommand command = commands_[size_t(index)];
  if (!opens(command, channelId_)) return;
  const QString community = communityId();
  toOpenCommand(command, channelId_,
                community.isEmpty() ? std::nullopt : std::optional<std::string>(community.toStdString()));
}

QVariant AppCommandsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const auto& c = commands_[size_t(index.row())];
  const bool open = opens(c, channelId_);
  switch (role) {
    case TitleRole:
      // The slash prefix goes with rows that open, whatever the command's type; a slash command
      // shown without a channel has the bare name.
      return open ? QStringLiteral("/") + app_list::appText(c.name) : app_list::appText(c.name);
    case OpensRole:
      return open;
    default:
      return {};
  }
}

QHash<int, QByteArray> AppCommandsModel::roleNames() const { return {{TitleRole, "title"}, {OpensRole, "opens"}}; }

}  // namespace korvella::im
