// The row of a community channel's shortcut commands over the composer: which
// commands it shows and where its arrows page to.
#pragma once

#include "data_access_layer/src/models/bot_command.h"

namespace korvella::im::command_row {

inline constexpr int kPage = 3;

// Everyone's commands always, administrators' to community managers; community and direct-message ones never.
bool shown(models::BotCommandScope scope, bool isManager);
// Arrows stand after the list only when it holds more than a page.
bool hasArrows(int count);
// The item the forward arrow brings to the front: a page on, keeping the last page full, else the last one.
int forwardTarget(int firstVisible, int count);
int backTarget(int firstVisible);
// Within the list; -1 for an empty one.
int clampTarget(int target, int count);

}  // namespace korvella::im::command_row

#include <QtCore/QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include "provider/src/provider.h"

namespace korvella::im {

// The shortcut commands shown over a community channel's composer; hidden while replying.
class BotCommandRowModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged)
  Q_PROPERTY(int count READ count NOTIFY countChanged)
  Q_PROPERTY(bool shown READ shown NOTIFY countChanged)
  Q_PROPERTY(bool hasArrows READ hasArrows NOTIFY countChanged)

 public:
  enum Role { NameRole = Qt::UserRole + 1, IconRole, CommandIdRole };
  explicit BotCommandRowModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  int count() const { return int(visible_.size()); }
  bool shown() const { return !visible_.empty() && !replying_; }
  bool hasArrows() const { return command_row::hasArrows(count()); }

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  Q_INVOKABLE int forwardTarget(int firstVisible) const {
    return command_row::clampTarget(command_row::forwardTarget(firstVisible, count()), count());
  }
  Q_INVOKABLE int backTarget(int firstVisible) const {
    return command_row::clampTarget(command_row::backTarget(firstVisible), count());
  }
  // A chip: the command's page opens (no channel), or "The command was not found".
  Q_INVOKABLE void open(int index);

 signals:
  void channelIdChanged();
  void countChanged();

 private:
  void watch();
  void rebuild();

  QString channelId_;
  std::string communityId_;
  std::vector<models::BotCommand> commands_;
  std::vector<models::BotCommand> visible_;
  bool manager_ = false;
  bool replying_ = false;
  std::vector<provider::Subscription> subscriptions_;
};

}  // namespace korvella::im
