// The circle manager's topic pages: the recommended topics list (their counts, the order by dragging, deleting
// one, adding one up to the limit) and the create-topic form. Both read the circle's topic list of the content
// state; a reorder is shown at once from a copy and put back when the service refuses it.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqml.h>

#include <functional>
#include <optional>
#include <vector>

#include "data_access_layer/src/models/content/post.h"
#include "provider/src/provider.h"

namespace korvella::circle {

// Where the topic pages' toasts go: "warning" or "error" and the text; tests record them.
std::function<void(const QString& kind, const QString& text)>& topicToastPort();

class CircleTopicsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString circleId READ circleId WRITE setCircleId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString communityId MEMBER communityId_ NOTIFY keyChanged FINAL)
  // The page opened by its route: the ids come from it.
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY keyChanged FINAL)
  // "loading", "empty" or "ready".
  Q_PROPERTY(QString view READ view NOTIFY changed FINAL)
  Q_PROPERTY(int count READ count NOTIFY changed FINAL)
  // "(n/50)" on the desktop, "n/50" on a phone.
  Q_PROPERTY(QString countText READ desktopCountText NOTIFY changed FINAL)
  Q_PROPERTY(QString mobileCountText READ mobileCountText NOTIFY changed FINAL)
 public:
  enum Role { TopicIdRole = Qt::UserRole + 1, NameRole, ViewsRole, PostsRole, LikesRole };
  explicit CircleTopicsModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString circleId() const { return circleId_; }
  void setCircleId(const QString& id);
  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  QString view() const;
  int count() const { return int(shown_.size()); }

  QString desktopCountText() const;
  QString mobileCountText() const;
  // The row at `from` dropped at `to` (its index after the move); the new order is sent.
  Q_INVOKABLE void move(int from, int to);
  // `dragged` dropped on the row of `target`: it goes in front of it; an empty target is the end.
  Q_INVOKABLE void moveBefore(const QString& dragged, const QString& target);
  // After the confirmation: the topic is deleted on the service, then leaves the list.
  Q_INVOKABLE void remove(const QString& topicId);
  // The create page, or the limit's warning.
  Q_INVOKABLE bool add();
  Q_INVOKABLE void reload();

 signals:
  void keyChanged();
  void changed();

 private:
  void rewatch();
  void take(const std::vector<models::TopicModel>& topics);
  int indexOf(const QString& topicId) const;

  QString circleId_, communityId_, pageKey_;
  std::vector<models::TopicModel> shown_;
  bool loaded_ = false;
  int saving_ = 0;  // reorders not answered yet: the state's older order is not shown meanwhile
  provider::Subscription sub_;
};

// The create-topic form: the name typed and its save.
class CreateTopicForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString circleId MEMBER circleId_ NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString communityId MEMBER communityId_ NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString name MEMBER name_ NOTIFY nameChanged FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
 public:
  using QObject::QObject;
  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  bool busy() const { return busy_; }
  // A blank name is refused with a warning; otherwise the topic is sent once.
  Q_INVOKABLE void save();

 signals:
  void keyChanged();
  void nameChanged();
  void busyChanged();
  // After a success or a refusal by the service; a transport failure keeps the page.
  void closeRequested();

 private:
  QString circleId_, communityId_, pageKey_, name_;
  bool busy_ = false;
};

}  // namespace korvella::circle
