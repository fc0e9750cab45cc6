// The "/" panel of the composer: "Frequently used" (the recent commands that
// still resolve, newest first), then a section per bot with commands; with a
// text after the slash, the flat list of commands whose name contains it in
// any case. The rows, their heights and the keys are worked out here; the
// panel only draws them.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QTimer>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

#include "data_access_layer/src/models/app_store.h"
#include "data_access_layer/src/models/bot_command.h"
#include "data_access_layer/src/models/community_commands.h"
#include "provider/src/provider.h"

namespace korvella::im::commands {

inline constexpr double kRowHeight = 62;
inline constexpr double kHeaderHeight = 40;
inline constexpr int kMaxVisibleCommands = 5;
inline constexpr const char* kFrequentlyUsedId = "frequentlyUsed";

// The measures of the panel: one set on the desktop, another in a phone's browser.
struct Appearance {
  double rowHeight;
  double headerHeight;
  int maxVisibleCommands;
  double stripHeight;  // the bot strip under the list, counted into the highest panel
};
inline constexpr Appearance kDesktopAppearance{kRowHeight, kHeaderHeight, kMaxVisibleCommands, 0};
inline constexpr Appearance kMobileAppearance{57, 44, 3, 28};

struct Item {
  bool header = false;
  models::RobotListResult bot;   // of a header
  models::BotCommand command;    // of a row
};

// The recent commands found among the bots' commands, in the recent order.
std::vector<models::BotCommand> resolveRecent(const std::vector<models::RobotListResult>& bots,
                                              const std::vector<models::RecentCommand>& recent);
// Every command whose name contains the query, ignoring case; bots and commands in order.
std::vector<models::BotCommand> search(const std::vector<models::RobotListResult>& bots, const QString& query);
// The sections, or the search results (`results` set) as flat rows.
std::vector<Item> items(const std::vector<models::RobotListResult>& bots,
                        const std::vector<models::RecentCommand>& recent,
                        std::optional<std::vector<models::BotCommand>> results);
std::vector<double> sectionOffsets(const std::vector<Item>& items, const Appearance& look = kDesktopAppearance);
double panelHeight(const std::vector<Item>& items, bool searching, const Appearance& look = kDesktopAppearance);
// The section whose header the list's top edge has passed at `contentY`; 0 above the first.
int sectionAt(const std::vector<double>& offsets, double contentY);
// The bot a command row names and a pick hands on: the one whose app id is the command's.
const models::RobotListResult* botOf(const std::vector<models::RobotListResult>& bots,
                                     const models::BotCommand& command);
int firstSelectable(const std::vector<Item>& items);
// -1 when there is none that way.
int nextSelectable(const std::vector<Item>& items, int from);
int previousSelectable(const std::vector<Item>& items, int from);

}  // namespace korvella::im::commands

namespace korvella::im {

class CommandListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  // The composer's channel: its community's bots and recent commands.
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged)
  // While false the panel is closed and nothing loads.
  Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
  Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
  Q_PROPERTY(int count READ count NOTIFY itemsChanged)
  Q_PROPERTY(bool searching READ searching NOTIFY itemsChanged)
  Q_PROPERTY(double panelHeight READ panelHeight NOTIFY itemsChanged)
  Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
  // The phone-browser measures instead of the desktop ones; the platform's choice unless set.
  Q_PROPERTY(bool mobileBrowser READ mobileBrowser WRITE setMobileBrowser NOTIFY itemsChanged)
  Q_PROPERTY(double rowHeight READ rowHeight NOTIFY itemsChanged)
  Q_PROPERTY(double headerHeight READ headerHeight NOTIFY itemsChanged)

 public:
  enum Role { HeaderRole = Qt::UserRole + 1, NameRole, DescriptionRole, BotNameRole, IconRole, CommandIdRole, AppIdRole };

  explicit CommandListModel(QObject* parent = nullptr);

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool active() const { return active_; }
  void setActive(bool active);
  QString search() const { return search_; }
  void setSearch(const QString& search);
  int count() const { return int(items_.size()); }
  bool searching() const { return searching_; }
  double panelHeight() const { return commands::panelHeight(items_, searching(), look()); }
  int selectedIndex() const { return selected_; }
  bool mobileBrowser() const { return mobileBrowser_; }
  void setMobileBrowser(bool on);
  double rowHeight() const { return look().rowHeight; }
  double headerHeight() const { return look().headerHeight; }
  const commands::Appearance& look() const {
    return mobileBrowser_ ? commands::kMobileAppearance : commands::kDesktopAppearance;
  }

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // Down, Up and Enter while the panel shows rows; key repeats are not taken.
  Q_INVOKABLE bool handleKey(int key, bool autoRepeat = false);
  Q_INVOKABLE void pick(int index);
  // The bot header pinned over the list's top edge at `contentY` (not while searching): its row.
  Q_INVOKABLE int pinnedHeaderRow(double contentY) const;

  // For tests and for hosts that hold the lists themselves.
  void setLists(std::vector<models::RobotListResult> bots, std::vector<models::RecentCommand> recent);
  const models::BotCommand* pickedCommand() const { return picked_ ? &*picked_ : nullptr; }

 signals:
  void channelIdChanged();
  void activeChanged();
  void searchChanged();
  void itemsChanged();
  void selectedIndexChanged();
  // A row was chosen: the command's type decides what the composer does.
  void picked(const QString& appId, const QString& commandId, bool slash);

 private:
  void watch();
  void rebuild();
  void setSelected(int index);

  QString channelId_;
  bool mobileBrowser_;
  bool active_ = false;
  QString search_;
  std::vector<models::RobotListResult> bots_;
  bool allowed_ = true;  // may use the bots' commands in this channel
  std::vector<models::RecentCommand> recent_;
  bool searching_ = false;
  std::vector<commands::Item> items_;
  int selected_ = 0;
  std::optional<models::BotCommand> picked_;
  QTimer debounce_;
  std::vector<provider::Subscription> subscriptions_;
};

}  // namespace korvella::im
