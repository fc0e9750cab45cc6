// A channel's quick commands: the list set on it with removal one at a time, and the form that adds more
// from the community's bots.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtQml/qqml.h>

#include <memory>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/mixins/command_add_state.h"
#include "data_access_layer/src/models/bot_command.h"
#include "provider/src/provider.h"

namespace korvella::app::command_management {

class CommandManagementModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId NOTIFY idsChanged FINAL)
  Q_PROPERTY(QString channelId READ channelId NOTIFY idsChanged FINAL)
  // "loading", "ready" or "failed" (shown as the empty list).
  Q_PROPERTY(QString status READ status NOTIFY statusChanged FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
 public:
  enum Role { CommandIdRole = Qt::UserRole + 1, NameRole, IconRole };
  explicit CommandManagementModel(QObject* parent = nullptr);
  ~CommandManagementModel() override;
  QString communityId() const { return communityId_; }
  QString channelId() const { return channelId_; }
  QString status() const { return status_; }
  bool busy() const { return busy_; }
  int count() const { return int(commands_.size()); }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  Q_INVOKABLE void open(const QString& communityId, const QString& channelId);
  // The ids from the location, else from the root router's current one.
  Q_INVOKABLE void openLocation(const QString& location);
  // One removal at a time; the row goes once the service took the shorter list.
  Q_INVOKABLE void remove(const QString& commandId);
  QCoro::Task<bool> removeCommand(std::string commandId);

 signals:
  void idsChanged();
  void statusChanged();
  void busyChanged();
  void countChanged();

 private:
  void setStatus(const QString& s);
  void show(std::vector<models::BotCommand> next);
  QString communityId_, channelId_, status_ = QStringLiteral("loading");
  bool busy_ = false;
  std::vector<models::BotCommand> commands_;
  provider::Subscription watch_, selectionWatch_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The adding form over the shared command-adding state: the bots, the selected bot's addable commands with
// their ticks, and the save.
class CommandAddModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY changed FINAL)
  Q_PROPERTY(bool botsLoading READ botsLoading NOTIFY changed FINAL)
  Q_PROPERTY(bool commandsLoading READ commandsLoading NOTIFY changed FINAL)
  Q_PROPERTY(bool commandsFailed READ commandsFailed NOTIFY changed FINAL)
  Q_PROPERTY(bool saving READ saving NOTIFY changed FINAL)
  Q_PROPERTY(bool canSave READ canSave NOTIFY changed FINAL)
  Q_PROPERTY(int chosenBot READ chosenBot NOTIFY changed FINAL)
  // [{name, icon}], [{commandId, name, description, ticked}]
  // Told only when the bots differ: a new list rebuilds the strip, which loses a press under way and its scroll.
  Q_PROPERTY(QVariantList bots READ bots NOTIFY botsChanged FINAL)
  Q_PROPERTY(QVariantList commands READ commands NOTIFY changed FINAL)
 public:
  explicit CommandAddModel(QObject* parent = nullptr);
  ~CommandAddModel() override;
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool botsLoading() const { return state_ && state_->botsLoading; }
  bool commandsLoading() const { return state_ && state_->commandsLoading; }
  bool commandsFailed() const { return failed_; }
  bool saving() const { return state_ && state_->saving; }
  bool canSave() const { return state_ && state_->canSave(); }
  int chosenBot() const { return state_ ? int(state_->chosenBot) : 0; }
  QVariantList bots() const { return bots_; }
  QVariantList commands() const;

  Q_INVOKABLE void chooseBot(int index);
  Q_INVOKABLE void retry() { chooseBot(chosenBot()); }
  Q_INVOKABLE void toggle(int index);
  // saved() once the channel carries the ticked commands.
  Q_INVOKABLE void save();

 signals:
  void changed();
  void botsChanged();
  void saved();

 private:
  void start();
  void refreshBots();
  QCoro::Task<> load(size_t index, bool first);
  QString communityId_, channelId_;
  bool failed_ = false;
  QVariantList bots_;
  std::unique_ptr<mixins::CommandAddState> state_;
  provider::Subscription selectionWatch_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::command_management
