// The app list of the composer's "+" menu (the community's bots, the recently
// used commands as cards, a search) and the sheet of one bot's commands.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QRectF>
#include <QtCore/QTimer>

#include <optional>
#include <utility>
#include <vector>

#include "data_access_layer/src/models/app_store.h"
#include "data_access_layer/src/models/bot_command.h"
#include "data_access_layer/src/models/community_commands.h"
#include "provider/src/provider.h"

namespace korvella::im::app_list {

inline constexpr double kWidth = 480;
inline constexpr int kSearchDebounceMs = 50;

using Pair = std::pair<models::RobotListResult, models::BotCommand>;
// Each recent command with the first bot of its app and that bot's first command of its id; the rest dropped.
std::vector<Pair> recentPairs(const std::vector<models::RobotListResult>& bots,
                              const std::vector<models::RecentCommand>& recent);
// All bots for a blank search, else those whose name contains it in any case.
std::vector<models::RobotListResult> filterApps(const std::vector<models::RobotListResult>& bots,
                                                const QString& search);
// Where the dialog stands above the add button: left at the anchor's left (kept on the screen),
// bottom 6 above the anchor's top, never above 22; 480 wide, min(700, 0.8 × screen height) high.
QRectF placeAnchored(const QRectF& anchor, const QSizeF& screen);

}  // namespace korvella::im::app_list

namespace korvella::im {

class AppListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged)
  // Loads the bots and recent commands only while true.
  Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
  // A community channel where the user may use bot commands: the "+" menu's "Command".
  Q_PROPERTY(bool allowed READ allowed NOTIFY allowedChanged)
  Q_PROPERTY(bool loading READ loading NOTIFY listsChanged)
  Q_PROPERTY(QString search READ search NOTIFY listsChanged)
  Q_PROPERTY(QVariantList recent READ recent NOTIFY listsChanged)
  Q_PROPERTY(int count READ count NOTIFY listsChanged)
  // A phone's browser: every recent card opens its command; the platform's choice unless set.
  Q_PROPERTY(bool mobileBrowser MEMBER mobileBrowser_ NOTIFY mobileBrowserChanged)

 public:
  enum Role { NameRole = Qt::UserRole + 1, DescriptionRole, BotIdRole, AppIdRole, IconRole };
  explicit AppListModel(QObject* parent = nullptr);

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool active() const { return active_; }
  void setActive(bool active);
  bool allowed() const { return allowed_; }
  bool loading() const { return !bots_.has_value(); }
  QString search() const { return search_; }
  QVariantList recent() const;
  int count() const { return int(apps_.size()); }

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // The field's text; stored trimmed 50 ms after the last change or submit.
  Q_INVOKABLE void setSearchText(const QString& text);
  // A recent card: on the desktop a slash command goes into this channel's composer; others open.
  Q_INVOKABLE void pickRecent(int index);
  Q_INVOKABLE QString communityId() const;
  Q_INVOKABLE QRectF placement(const QRectF& anchor, const QSizeF& screen) const {
    return app_list::placeAnchored(anchor, screen);
  }

  void setLists(std::vector<models::RobotListResult> bots, std::vector<models::RecentCommand> recent);

 signals:
  void channelIdChanged();
  void activeChanged();
  void allowedChanged();
  void listsChanged();
  void mobileBrowserChanged();

 private:
  void watch();
  void watchPermission();
  void rebuild();

  QString channelId_;
  bool mobileBrowser_;
  bool active_ = false;
  bool allowed_ = false;
  std::optional<std::vector<models::RobotListResult>> bots_;
  std::optional<std::vector<models::RecentCommand>> recentCommands_;
  QString search_, pendingSearch_;
  std::vector<models::RobotListResult> apps_;
  std::vector<app_list::Pair> pairs_;
  QTimer debounce_;
  std::vector<provider::Subscription> subscriptions_;
  std::optional<provider::Subscription> permission_;
};

// "All Commands" of one bot. Without a channel a slash command is a plain, inert row.
class AppCommandsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY keyChanged)
  // The given community, else the channel's.
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY keyChanged)
  Q_PROPERTY(QString botId READ botId WRITE setBotId NOTIFY keyChanged)
  Q_PROPERTY(bool loading READ loading NOTIFY commandsChanged)
  Q_PROPERTY(int count READ count NOTIFY commandsChanged)

 public:
  enum Role { TitleRole = Qt::UserRole + 1, OpensRole };
  explicit AppCommandsModel(QObject* parent = nullptr);

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString communityId() const;
  void setCommunityId(const QString& id);
  QString botId() const { return botId_; }
  void setBotId(const QString& id);
  bool loading() const { return !bots_.has_value(); }
  int count() const { return int(commands_.size()); }

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // A row with a chevron: the command opens (its sheet, a send, or its page).
  Q_INVOKABLE void open(int index);
  static bool opens(const models::BotCommand& command, const QString& channelId);

  void setBots(std::vector<models::RobotListResult> bots);

 signals:
  void keyChanged();
  void commandsChanged();

 private:
  void watch();
  void rebuild();

  QString channelId_, communityId_, botId_;
  std::optional<std::vector<models::RobotListResult>> bots_;
  std::vector<models::BotCommand> commands_;
  std::optional<provider::Subscription> subscription_;
};

}  // namespace korvella::im
