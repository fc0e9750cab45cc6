/*
 * Works out the rows, heights and selection of the command panel and turns keys into a picked
 * command. The free functions compute from the lists they are given, and CommandListModel holds
 * the state and calls them. A new channel or a change of the active flag runs watch(), which
 * clears the lists and subscribes again; arriving data and finished typing pauses run rebuild(),
 * which makes the rows anew and selects the first command. handleKey() moves that selection or
 * passes it to pick(), which stores the command and emits picked().
 */
#include "app/components/im/input/components/command_list.h"

#include <algorithm>
#include <string_view>

#include <QtGui/QKeyEvent>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/im/channel/bot_commands.h"
#include "business_layer/src/providers/store_links.h"
#include "router/src/page_kind.h"

namespace korvella::im::commands {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }
const std::vector<models::BotCommand>& commandsOf(const models::RobotListResult& bot) {
  // Callers keep the returned reference, so the empty list must be static; a local one would be
  // gone by the time they read it.
  static const std::vector<models::BotCommand> none;
  return bot.commands ? *bot.commands : none;
}
}  // namespace

std::vector<models::BotCommand> resolveRecent(const std::vector<models::RobotListResult>& bots,
                                              const std::vector<models::RecentCommand>& recent) {
  std::vector<models::BotCommand> out;
  for (const auto& r : recent) {
    // Both ids must match: the app id finds the bot, then the command id is looked up in that
    // bot's list alone. An entry whose bot or command no longer exists is skipped.
    const auto bot = std::find_if(bots.begin(), bots.end(), [&](const auto& b) { return b.appId == r.appId; });
    if (bot == bots.end()) continue;
    const auto& list = commandsOf(*bot);
    const auto c = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.commandId == r.commandId; });
    if (c != list.end()) out.push_back(*c);
  }
  return out;
}

namespace {
bool isAscii(std::string_view s) {
  for (const char ch : s)
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  return true;
}
// Most command names and queries are ASCII: those compare byte by byte without building two strings per name.
bool containsAsciiFolded(std::string_view name, std::string_view lowerQuery) {
  // The sizes are unsigned, so without this check the subtraction below would wrap round for a
  // query longer than the name.
  if (lowerQuery.size() > name.size()) return false;
  // The last position where the query still fits: "Forecast" has 8 bytes and "cast" 4, so
  // positions 0 to 4 are tried and the match is found at 4.
  const size_t last = name.size() - lowerQuery.size();
  for (size_t at = 0; at <= last; ++at) {
    size_t i = 0;
    for (; i < lowerQuery.size(); ++i) {
      char ch = name[at + i];
      if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
      if (ch != lowerQuery[i]) break;
    }
    if (i == lowerQuery.size()) return true;
  }
  return false;
}
}  // namespace

std::vector<models::BotCommand> search(const std::vector<models::RobotListResult>& bots, const QString& query) {
  const QString q = query.toLower();
  const std::string asciiQuery = q.toStdString();
  // If the query or a name has other characters, that pair is compared as QString, which folds
  // letters beyond A to Z too.
  const bool asciiOnly = isAscii(asciiQuery);
  // Pointers into bots put off copying until the number of hits is known, so the result is
  // allocated once.
  std::vector<const models::BotCommand*> hits;
  for (const auto& bot : bots)
    for (const auto& c : commandsOf(bot)) {
      const bool hit = asciiOnly && isAscii(c.name) ? containsAsciiFolded(c.name, asciiQuery)
                                                    : qs(c.name).toLower().contains(q);
      if (hit) hits.push_back(&c);
    }
  std::vector<models::BotCommand> out;
  out.reserve(hits.size());
  for (const auto* c : hits) out.push_back(*c);
  return out;
}

std::vector<Item> items(const std::vector<models::RobotListResult>& bots,
                        const std::vector<models::RecentCommand>& recent,
                        std::optional<std::vector<models::BotCommand>> results) {
  std::vector<Item> out;
  // A set but empty result means a search that found nothing: it gives no rows and does not fall
  // back to the sections.
  if (results) {
    out.reserve(results->size());
    for (auto& c : *results) out.push_back(Item{false, {}, std::move(c)});
    return out;
  }
  if (bots.empty()) return out;
  const auto frequent = resolveRecent(bots, recent);
  if (!frequent.empty()) {
    // The recent commands get a header shaped like a bot's, so the rest of the code can treat both
    // kinds of section alike. Their rows appear again under their own bots.
    models::RobotListResult pseudo;
    pseudo.appId = pseudo.botId = kFrequentlyUsedId;
    pseudo.name = l10n::tr().slashFrequentlyUsed().toStdString();
    pseudo.commands = frequent;
    out.push_back(Item{true, pseudo, {}});
    for (const auto& c : frequent) out.push_back(Item{false, {}, c});
  }
  for (const auto& bot : bots) {
    const auto& list = commandsOf(bot);
    // A header without rows would give an empty section, so such a bot is left out.
    if (list.empty()) continue;
    out.push_back(Item{true, bot, {}});
    for (const auto& c : list) out.push_back(Item{false, {}, c});
  }
  return out;
}

std::vector<double> sectionOffsets(const std::vector<Item>& items, const Appearance& look) {
  // From the rows themselves: "Frequently used" holds the recent ones, not a bot's own list.
  std::vector<double> out;
  // A header's offset is the height of all rows before it. On the desktop, with two recent
  // commands followed by a bot, the offsets are 0 and 40 + 2 * 62 = 164.
  double total = 0;
  for (const auto& item : items) {
    if (item.header) out.push_back(total);
    total += item.header ? look.headerHeight : look.rowHeight;
  }
  return out;
}

double panelHeight(const std::vector<Item>& items, bool searching, const Appearance& look) {
  double content = 0;
  for (const auto& item : items) content += item.header ? look.headerHeight : look.rowHeight;
  if (searching) content = look.rowHeight * double(items.size());
  const double strip = searching ? 0 : look.stripHeight;
  // The strip raises the limit but is not added to the content. The limit is 5 * 62 + 40 = 350 on
  // the desktop and 3 * 57 + 44 + 28 = 243 in a phone's browser, or 215 there while searching. A
  // header with two desktop rows needs just 164.
  return std::min(content, look.maxVisibleCommands * look.rowHeight + look.headerHeight + strip);
}

// Offsets must ascend, as sectionOffsets() builds them, because the last one not beyond contentY
// wins. With 0 and 164, contentY 163 gives section 0 and 164 gives section 1. An empty list also
// gives 0, so callers must check for that first.
int sectionAt(const std::vector<double>& offsets, double contentY) {
  int at = 0;
  for (size_t i = 0; i < offsets.size(); ++i)
    if (offsets[i] <= contentY) at = int(i);
  return at;
}

const models::RobotListResult* botOf(const std::vector<models::RobotListResult>& bots,
                                     const models::BotCommand& command) {
  const auto it = std::find_if(bots.begin(), bots.end(), [&](const auto& b) { return b.appId == command.appId; });
  // The pointer leads into the caller's bots and is valid until that vector changes.
  return it == bots.end() ? nullptr : &*it;
}

int firstSelectable(const std::vector<Item>& items) { return nextSelectable(items, -1); }

int nextSelectable(const std::vector<Item>& items, int from) {
  // A start below -1 is treated as -1, so the search begins at row 0; a start on or past the last
  // row finds nothing.
  for (int i = std::max(-1, from) + 1; i < int(items.size()); ++i)
    if (!items[i].header) return i;
  return -1;
}

int previousSelectable(const std::vector<Item>& items, int from) {
  // A start past the end is pulled back, so the search begins at the last row.
  for (int i = std::min(from, int(items.size())) - 1; i >= 0; --i)
    if (!items[i].header) return i;
  return -1;
}

}  // namespace korvella::im::commands

namespace korvella::im {

CommandListModel::CommandListModel(QObject* parent)
    : QAbstractListModel(parent), mobileBrowser_(router::platform().mobileBrowser) {
  debounce_.setSingleShot(true);
  // Each start of the running timer begins the 300 ms again, so a burst of typing leads to one
  // rebuild after the last change.
  debounce_.setInterval(300);
  connect(&debounce_, &QTimer::timeout, this, &CommandListModel::rebuild);
}

void CommandListModel::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit channelIdChanged();
  watch();
}

void CommandListModel::setMobileBrowser(bool on) {
  if (on == mobileBrowser_) return;
  mobileBrowser_ = on;
  // The rows stay the same and only their measures change, so no model reset is needed.
  emit itemsChanged();
}

int CommandListModel::pinnedHeaderRow(double contentY) const {
  if (searching_) return -1;
  const auto offsets = commands::sectionOffsets(items_, look());
  if (offsets.empty()) return -1;
  const int section = commands::sectionAt(offsets, contentY);
  // The section number is turned into a row by counting headers. With headers at rows 0 and 3 and
  // offsets 0 and 164, contentY 170 gives section 1 and so row 3.
  int seen = -1;
  for (int i = 0; i < count(); ++i)
    if (items_[size_t(i)].header && ++seen == section) return i;
  return -1;
}

void CommandListModel::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  emit activeChanged();
  watch();
  // Opening searches at once, typing only after a pause.
  debounce_.stop();
  // Closing needs this too: watch() has withdrawn the permission, so the old rows are emptied
  // here.
  rebuild();
}

void CommandListModel::setSearch(const QString& search) {
  if (search == search_) return;
  search_ = search;
  emit searchChanged();
  // While the panel is closed the text is just stored; the rebuild in setActive() uses it on
  // opening.
  if (active_) debounce_.start();
}

void CommandListModel::watch() {
  subscriptions_.clear();
  bots_.clear();
  recent_.clear();
  // Nothing is shown until the permission arrives, even if the lists come first; the permission's
  // own rebuild then shows them.
  allowed_ = false;
  auto* root = provider::Container::root();
  if (!root || !active_ || channelId_.isEmpty()) return;
  const auto channel = bl::channelOf(channelId_.toStdString());
  if (!channel || channel->communityId.empty()) return;  // direct messages have no "/" panel
  const std::string community = channel->communityId;
  subscriptions_.push_back(root->listen(
      bl::permissionProvider(bl::PermissionKey{channelId_.toStdString(), community}),
      [this](const auto*, const uint64_t& bits) {
        const bool allowed = (bits & bl::PermissionX::useApplicationCommands) != 0;
        // Bits may change without touching this right. Rebuilding then would move the selection
        // back to the first command for nothing.
        if (allowed == allowed_) return;
        allowed_ = allowed;
        rebuild();
      },
      true));
  subscriptions_.push_back(root->listen(
      bl::communityCommandsProvider(community),
      [this](const auto*, const auto& next) {
        // A state without a value, such as a first load, leaves the current list in place.
        if (!next.hasValue()) return;
        bots_ = *next.valueOrNull();
        rebuild();
      },
      true));
  subscriptions_.push_back(root->listen(
      bl::recentCommandsProvider(community),
      [this](const auto*, const auto& next) {
        if (!next.hasValue()) return;
        recent_ = *next.valueOrNull();
        rebuild();
      },
      true));
}

void CommandListModel::setLists(std::vector<models::RobotListResult> bots, std::vector<models::RecentCommand> recent) {
  // No permission is listened for on this path, so the right is granted here. Call it after
  // setChannelId() and setActive(), whose watch() clears these lists again.
  allowed_ = true;
  bots_ = std::move(bots);
  recent_ = std::move(recent);
  rebuild();
}

void CommandListModel::rebuild() {
  beginResetModel();
  // The search runs over the bots as they are now, so "/ab" typed at once finds its commands.
  searching_ = !search_.isEmpty();
  std::optional<std::vector<models::BotCommand>> results;
  if (searching_) results = commands::search(bots_, search_);
  items_ = allowed_ ? commands::items(bots_, recent_, std::move(results)) : std::vector<commands::Item>{};
  endResetModel();
  emit itemsChanged();
  const int first = commands::firstSelectable(items_);
  // The old index may point at a header or past the new end, so selection starts over; with no
  // command to select it is 0.
  setSelected(first < 0 ? 0 : first);
}

void CommandListModel::setSelected(int index) {
  if (index == selected_) return;
  selected_ = index;
  emit selectedIndexChanged();
}

QVariant CommandListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const auto& item = items_[size_t(index.row())];
  const auto qs = [](const std::string& s) { return QString::fromStdString(s); };
  switch (role) {
    case HeaderRole:
      return item.header;
    case NameRole:
      return item.header ? qs(item.bot.name) : qs(item.command.name);
    case DescriptionRole:
      if (item.header) return QString();
      return item.command.description && !item.command.description->empty() ? qs(*item.command.description)
                                                                             : l10n::tr().slashNoDescription();
    case BotNameRole: {
      if (item.header) return QString();
      // Looked up among the current bots at each read, so a row whose bot is missing has an empty
      // name.
      const auto* bot = commands::botOf(bots_, item.command);
      return bot ? qs(bot->name) : QString();
    }
    case IconRole:
      return item.header ? qs(item.bot.icon) : QString();
    case CommandIdRole:
      return item.header ? QString() : qs(item.command.commandId);
    case AppIdRole:
      return item.header ? qs(item.bot.appId) : qs(item.command.appId);
    default:
      return {};
  }
}

QHash<int, QByteArray> CommandListModel::roleNames() const {
  return {{HeaderRole, "header"},       {NameRole, "name"},           {DescriptionRole, "description"},
          {BotNameRole, "botName"},     {IconRole, "icon"},           {CommandIdRole, "commandId"},
          {AppIdRole, "appId"}};
}

bool CommandListModel::handleKey(int key, bool autoRepeat) {
  // A key pressed within the typing pause acts on the list for the text as it is now, not the one shown before it:
  // "/forecast" typed fast and Enter would otherwise open the first command of the unfiltered list.
  if (debounce_.isActive()) {
    debounce_.stop();
    rebuild();
  }
  // False tells the caller that the key was not used, so it can be handled elsewhere.
  if (items_.empty() || autoRepeat) return false;
  int at = std::clamp(selected_, 0, count() - 1);
  // A header cannot be chosen, so the move starts from the first command after it.
  if (items_[size_t(at)].header) {
    const int first = commands::nextSelectable(items_, at);
    if (first >= 0) at = first;
  }
  setSelected(at);
  switch (key) {
    case Qt::Key_Down: {
      const int next = commands::nextSelectable(items_, at);
      // At either end the selection stays put, yet the key still counts as taken.
      if (next >= 0) setSelected(next);
      return true;
    }
    case Qt::Key_Up: {
      const int previous = commands::previousSelectable(items_, at);
      if (previous >= 0) setSelected(previous);
      return true;
    }
    case Qt::Key_Return:
      if (items_[size_t(at)].header) return false;
      pick(at);
      return true;
    default:
      return false;
  }
}

void CommandListModel::pick(int index) {
  if (index < 0 || index >= count() || items_[size_t(index)].header) return;
  const auto& command = items_[size_t(index)].command;
  if (!commands::botOf(bots_, command)) return;  // the bot has gone
  // Stored before the signal, so that a handler can already read the whole command through
  // pickedCommand().
  picked_ = command;
  emit picked(QString::fromStdString(command.appId), QString::fromStdString(command.commandId),
              command.type == models::BotCommandType::slash);
}

}  // namespace korvella::im
