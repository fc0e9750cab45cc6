// A group's invitation codes, 50 a page, with copying and revoking; an empty page reloads when a code is made
// for this group.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QString>
#include <QtQml/qqml.h>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/api/invite_api.h"
#include "kvl_design/src/components/button/pending.h"

namespace korvella::chat {

struct GroupInviteCodesLink;

class GroupInviteCodes : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
  Q_PROPERTY(bool present READ present NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool firstLoadPending READ firstLoadPending NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY stateChanged FINAL)
 public:
  // The last five are the invitation code row's own: the bare deadline and remaining uses, the channel's kind,
  // the inviter's id and the use count.
  enum Role { CodeRole = Qt::UserRole + 1, LinkRole, ChannelNameRole, ExpiryRole, UsesLeftRole, UsedRole,
              InviterRole, ChannelTypeRole, DeadlineRole, RemainingRole, InviterIdRole };
  explicit GroupInviteCodes(QObject* parent = nullptr);
  ~GroupInviteCodes() override;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool present() const;
  bool firstLoadPending() const { return firstLoadPending_; }
  bool loading() const { return loading_; }
  int count() const { return int(items_.size()); }
  int refreshes() const { return refreshes_; }

  Q_INVOKABLE void loadMore();
  Q_INVOKABLE void invite() const;
  Q_INVOKABLE void copy(const QString& code) const;
  Q_INVOKABLE void share(const QString& code) const;
  // A refused revoke has been toasted; the list reloads after one that went through.
  Q_INVOKABLE korvella::design::Pending* revoke(const QString& code);
  QCoro::Task<bool> refresh();

 signals:
  void channelIdChanged();
  void stateChanged();

 private:
  QCoro::Task<bool> loadPage(bool isRefresh);
  QString channelId_;
  std::vector<api::ManagerInviteCodeListElement> items_;
  int page_ = 1, refreshes_ = 0;
  bool firstLoadPending_ = true, loading_ = false, noMore_ = false, refreshAgain_ = false;
  std::unique_ptr<GroupInviteCodesLink> link_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::chat
