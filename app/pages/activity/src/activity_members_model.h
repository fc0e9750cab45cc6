// One tab of an activity's members page: the subscribers or the participants, 20 a page, over the activity's
// `ActivityMembers` of the root provider container. The count line falls back to the loaded count when the
// service gives no total.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtQml/qqml.h>

#include <optional>

#include "business_layer/src/providers/activity/activity_detail.h"
#include "provider/src/provider.h"

namespace korvella::activity {

class ActivityMembersModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString activityId READ activityId WRITE setActivityId NOTIFY keyChanged FINAL)
  // "subscriber" or "attendee".
  Q_PROPERTY(QString memberType READ memberType WRITE setMemberType NOTIFY keyChanged FINAL)
  // "loading" (the first page, nothing yet), "error" (the first page failed) or "shown".
  Q_PROPERTY(QString phase READ phase NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString countText READ countText NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString emptyText READ emptyText NOTIFY keyChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool loadMoreFailed READ loadMoreFailed NOTIFY stateChanged FINAL)
 public:
  enum Role { UserIdRole = Qt::UserRole + 1, NicknameRole, AvatarRole };

  explicit ActivityMembersModel(QObject* parent = nullptr);
  ~ActivityMembersModel() override;

  QString channelId() const { return QString::fromStdString(key_.channelId); }
  void setChannelId(const QString& id);
  QString activityId() const { return QString::fromStdString(key_.activityId); }
  void setActivityId(const QString& id);
  QString memberType() const;
  void setMemberType(const QString& type);

  QString phase() const;
  QString countText() const;
  QString emptyTitle() const;
  QString emptyText() const;
  int count() const { return int(rows_.size()); }
  bool hasMore() const { return state_ && state_->data.after.has_value(); }
  bool loadingMore() const { return state_ && state_->isLoadingMore; }
  bool loadMoreFailed() const { return state_ && state_->hasLoadMoreError; }

  // The next page; nothing while one loads or after the last.
  Q_INVOKABLE void loadMore();
  // The list again from its first page (a pull).
  Q_INVOKABLE void refresh();

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void keyChanged();
  void stateChanged();

 private:
  using Value = provider::AsyncValue<bl::ActivityMembersState>;
  void rewatch();
  void take(const Value& value);

  bl::ActivityMembersKey key_;
  provider::Subscription sub_;
  std::optional<bl::ActivityMembersState> state_;
  bool loading_ = false, failed_ = false;
  std::vector<models::ActivityMember> rows_;
};

}  // namespace korvella::activity
