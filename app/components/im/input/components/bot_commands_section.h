// "Frequently used commands" on a bot's profile card: the bot's commands this
// viewer may use here; a tap opens one.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

#include "data_access_layer/src/models/app_store.h"
#include "data_access_layer/src/models/bot_command.h"
#include "provider/src/provider.h"

namespace korvella::im::bot_commands_section {

// Everyone's; administrators' to managers in a community the bot has joined; direct-message ones outside
// a community; a "commonly" one whatever its level.
bool commandVisible(const models::BotCommand& command, bool inCommunity, bool joined, bool isManager);
// The visible commands in the profile's order, none while the profile is unknown or the bot is not normal.
std::vector<models::BotCommand> visibleCommands(const std::optional<models::BotProfile>& profile, bool inCommunity,
                                                bool joined, bool isManager);
// Without a channel a slash command has nowhere to go.
bool usable(const models::BotCommand& command, bool hasChannel);

}  // namespace korvella::im::bot_commands_section

namespace korvella::im {

class BotCommandsSectionModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY keyChanged)
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY keyChanged)
  Q_PROPERTY(QString botId READ botId WRITE setBotId NOTIFY keyChanged)
  // The bot is a member of the community.
  Q_PROPERTY(bool joined READ joined WRITE setJoined NOTIFY keyChanged)
  // The viewer may use commands here, the bot is usable and has a visible command.
  Q_PROPERTY(bool shown READ shown NOTIFY commandsChanged)
  Q_PROPERTY(int count READ count NOTIFY commandsChanged)

 public:
  enum Role { NameRole = Qt::UserRole + 1, OpensRole };
  explicit BotCommandsSectionModel(QObject* parent = nullptr);

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString botId() const { return botId_; }
  void setBotId(const QString& id);
  bool joined() const { return joined_; }
  void setJoined(bool joined);
  bool shown() const { return !commands_.empty(); }
  int count() const { return int(commands_.size()); }

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // A usable row opens its command; others do nothing.
  Q_INVOKABLE void open(int index);

 signals:
  void keyChanged();
  void commandsChanged();

 private:
  void watch();
  void rebuild();

  QString communityId_, channelId_, botId_;
  bool joined_ = false;
  std::optional<models::BotProfile> profile_;
  uint64_t communityBits_ = 0, channelBits_ = 0;
  std::vector<models::BotCommand> commands_;
  std::vector<provider::Subscription> subscriptions_;
};

}  // namespace korvella::im
