// What the desktop friend panes show and do: the header's counts and tabs, the friend and blocked lists, one
// request list per direction and the friend actions. Searches run 50 ms after the last keystroke, each under its
// own key; one that falls due after its pane has gone is dropped.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtQml/QJSValue>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/contacts/friend_model.h"
#include "data_access_layer/src/models/relation_records.h"
#include "data_access_layer/src/models/user.h"
#include "provider/src/provider.h"

namespace korvella::app::friends {

// Schedules the panes' debounced searches (the key, the delay, the search): the process-wide KeyedDebouncer
// unless a test puts its own clock in.
using SearchScheduler = std::function<void(const QString&, std::chrono::milliseconds, std::function<void()>)>;
SearchScheduler& searchScheduler();

// The header and the actions of the friend pages.
class FriendPagesState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasFriends READ hasFriends NOTIFY changed FINAL)
  Q_PROPERTY(int friendCount READ friendCount NOTIFY changed FINAL)
  Q_PROPERTY(bool hasBlocked READ hasBlocked NOTIFY changed FINAL)
  Q_PROPERTY(int receivedCount READ receivedCount NOTIFY changed FINAL)
  Q_PROPERTY(int sentCount READ sentCount NOTIFY changed FINAL)
  Q_PROPERTY(QString receivedTabText READ receivedTabText NOTIFY changed FINAL)
  Q_PROPERTY(QString sentTabText READ sentTabText NOTIFY changed FINAL)
  // The friend search in effect.
  Q_PROPERTY(QString keyword READ keyword NOTIFY changed FINAL)

 public:
  explicit FriendPagesState(QObject* parent = nullptr);
  ~FriendPagesState() override;

  bool hasFriends() const { return friendCount_ > 0; }
  int friendCount() const { return friendCount_; }
  bool hasBlocked() const { return !blocked_.empty(); }
  int receivedCount() const { return received_; }
  int sentCount() const { return sent_; }
  QString receivedTabText() const;
  QString sentTabText() const;
  QString keyword() const { return keyword_; }

  // The pane to open first (0 friends, 1 requests, 2 blocked, 3 add friend), from the friend route on top.
  Q_INVOKABLE int firstPane() const;
  Q_INVOKABLE void search(const QString& text);
  Q_INVOKABLE bool isBlocked(const QString& userId) const;
  Q_INVOKABLE void openDm(const QString& userId);
  Q_INVOKABLE void call(const QString& userId, bool video);
  Q_INVOKABLE void createGroupChat();
  // The phone pages' rows: the route at `location` pushed on the root navigator.
  Q_INVOKABLE void push(const QString& location);
  // Each runs `done(ok)` once the service has answered; the success toast is shown here.
  Q_INVOKABLE void unblock(const QString& userId, const QJSValue& done);
  // `success` replaces the desktop's toast text (the portrait page words it its own way).
  Q_INVOKABLE void dealFriendRelation(const QString& userId, bool accept, const QJSValue& done,
                                      const QString& success = {});
  Q_INVOKABLE void cancelSent(const QString& userId, const QJSValue& done);
  Q_INVOKABLE void deleteFriend(const QString& userId);

 signals:
  void changed();

 private:
  void read();
  void finish(QCoro::Task<> action, QString success, QJSValue done);
  int friendCount_ = 0, received_ = 0, sent_ = 0;
  std::vector<std::string> blocked_;
  QString keyword_;
  std::vector<provider::Subscription> subs_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A list model that takes a whole new list as row removals and inserts around the common head and tail, so views
// keep their place; the rows left in place are updated.
class DiffListModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

 protected:
  template <class Row, class Same>
  void applyRows(std::vector<Row>& rows, std::vector<Row> next, Same same) {
    size_t head = 0;
    while (head < rows.size() && head < next.size() && same(rows[head], next[head])) ++head;
    size_t tail = 0;
    while (tail < rows.size() - head && tail < next.size() - head &&
           same(rows[rows.size() - 1 - tail], next[next.size() - 1 - tail]))
      ++tail;
    if (rows.size() - tail > head) {
      beginRemoveRows({}, int(head), int(rows.size() - tail) - 1);
      rows.erase(rows.begin() + long(head), rows.end() - long(tail));
      endRemoveRows();
    }
    if (next.size() - tail > head) {
      beginInsertRows({}, int(head), int(next.size() - tail) - 1);
      rows.insert(rows.begin() + long(head), next.begin() + long(head), next.end() - long(tail));
      endInsertRows();
    }
    for (size_t i = 0; i < rows.size(); ++i)
      if (!(rows[i] == next[i])) {
        rows[i] = std::move(next[i]);
        emit dataChanged(index(int(i)), index(int(i)));
      }
  }
};

enum FriendRole { UserIdRole = Qt::UserRole + 1, NameRole, UsernameRole, AvatarRole, LoadedRole, TagRole };

// The shown friends, in the friend model's order; `tag` is the section letter ("A" to "Z", "#" last).
class FriendListModel : public DiffListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
  // The letters that have a section, in the list's order: what the side index may jump to.
  Q_PROPERTY(QStringList sectionTags READ sectionTags NOTIFY sectionsChanged FINAL)

 public:
  explicit FriendListModel(QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  int count() const { return int(rows_.size()); }
  QStringList sectionTags() const { return tags_; }
  // The first row of the letter's section, -1 when it has none.
  Q_INVOKABLE int firstRowOf(const QString& tag) const;

 signals:
  void countChanged();
  void sectionsChanged();

 private:
  // A shown row: a friend in `list_`; the same friend in a new list with the same record is the same row.
  struct Row {
    const bl::FriendInfo* f;
    bool operator==(const Row& o) const { return f == o.f || *f == *o.f; }
  };
  void take(const bl::FriendModelState& state);
  std::shared_ptr<const bl::FriendList> list_;
  std::vector<Row> rows_;
  QStringList tags_;
  provider::Subscription sub_;
};

// The blocked users matching the pane's own keyword; a row whose record has not loaded takes no space.
class BlockedListModel : public DiffListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
  Q_PROPERTY(QString keyword READ keyword NOTIFY countChanged FINAL)

 public:
  explicit BlockedListModel(QObject* parent = nullptr);
  ~BlockedListModel() override;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  int count() const { return int(ids_.size()); }
  QString keyword() const { return keyword_; }
  // Debounced.
  Q_INVOKABLE void search(const QString& text);

 signals:
  void countChanged();

 private:
  void rebuild();
  void watchUsers();
  std::optional<models::UserStruct> record(const std::string& id) const;
  QString keyword_;
  std::vector<std::string> blocked_, ids_;
  provider::Subscription relations_;
  std::vector<provider::Subscription> users_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// One direction's friend requests, 50 a page.
class FriendRequestListModel : public DiffListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool received READ received WRITE setReceived NOTIFY stateChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool failed READ failed NOTIFY stateChanged FINAL)

 public:
  enum Role { UserIdRole = Qt::UserRole + 1, NameRole, AvatarRole, StatusRole, SubtitleRole, ValidationRole, DateRole };
  explicit FriendRequestListModel(QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  bool received() const { return received_; }
  void setReceived(bool received);
  int count() const { return int(rows_.size()); }
  bool loading() const { return loading_; }
  bool failed() const { return failed_; }
  Q_INVOKABLE void fetchNextPage();

 signals:
  void stateChanged();

 private:
  void watch();
  bool received_ = true, loading_ = false, failed_ = false, watched_ = false;
  std::vector<models::FriendRequestStruct> rows_;
  provider::Subscription sub_, contacts_;
};

}  // namespace korvella::app::friends
