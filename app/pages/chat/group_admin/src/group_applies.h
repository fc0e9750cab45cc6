// Pending applications to join a group chat: pages of 50 by the service's cursor, "Confirm" and "Ignore" on
// each, and the group's stored count of pending applications kept in step.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QString>
#include <QtQml/QJSValue>
#include <QtQml/qqml.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/user.h"
#include "kvl_design/src/components/button/pending.h"

namespace korvella::chat {

// Accepts one application; `settled` runs after success and also after the refusal 2416 (the application is
// gone), so that the caller drops the row. Never raises: a refusal has been toasted.
QCoro::Task<> agreeGroupApply(std::string channelId, std::string userId, std::function<void()> settled);

// Makes the group's unread badge recompute from its changed count now.
void refreshDmBadge(const std::string& channelId);

class GroupApplyList : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
  Q_PROPERTY(bool present READ present NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool firstLoadPending READ firstLoadPending NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool noMore READ noMore NOTIFY stateChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY stateChanged FINAL)
  // The service's count of pending applications, from the first page.
  Q_PROPERTY(int total READ totalCount NOTIFY stateChanged FINAL)
  // The desktop table: its pages are asked for through loadPage, and each answered application asks for the table
  // to load again from its first page (reloadWanted), so the count follows the service. Otherwise the list loads
  // itself and only the answered row leaves.
  Q_PROPERTY(bool paged MEMBER paged_ FINAL)
 public:
  enum Role { UserIdRole = Qt::UserRole + 1, NicknameRole, UsernameRole };
  explicit GroupApplyList(QObject* parent = nullptr);
  ~GroupApplyList() override;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool present() const;
  bool firstLoadPending() const { return firstLoadPending_; }
  bool loading() const { return loading_; }
  bool noMore() const { return noMore_; }
  int count() const { return int(items_.size()); }
  int64_t total() const { return total_; }
  int totalCount() const { return int(total_); }
  const std::optional<std::string>& cursor() const { return cursor_; }

  Q_INVOKABLE void loadMore();
  // The table's loader: page 1 empties the list first; `resolve` gets the page's rows ({userId, nickname,
  // username}), `reject` runs when it failed.
  Q_INVOKABLE void loadPage(int pageNumber, const QJSValue& resolve, const QJSValue& reject);
  // Empties the list and loads its first page again (the table's, when paged).
  Q_INVOKABLE void reload();
  Q_INVOKABLE korvella::design::Pending* confirm(const QString& userId);
  Q_INVOKABLE korvella::design::Pending* ignore(const QString& userId);
  // The next page; false when it failed (the rows stay).
  QCoro::Task<bool> load();
  // A handled application leaves the list and the stored count.
  void removeUser(const std::string& userId);

 signals:
  void channelIdChanged();
  void stateChanged();
  void reloadWanted();

 private:
  void clear();
  QString channelId_;
  std::vector<models::UserStruct> items_;
  std::optional<std::string> cursor_;
  int64_t total_ = 0;
  bool firstLoadPending_ = true, loading_ = false, noMore_ = false, paged_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::chat
