// The full profile's right side: the user's posts in the community's circle and the collectibles the user shows,
// each a list model the dialog's tabs draw.
#pragma once

#include "provider/src/provider.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QString>
#include <QtQml/qqml.h>

#include <memory>
#include <string>
#include <vector>

#include "data_access_layer/src/models/content/post.h"
#include "data_access_layer/src/models/wallet_records.h"

namespace korvella::home {

// The posts of one user in one circle, 20 a page. state: "loading" (first page), "failed" (first page) or
// "ready"; pageStatus: "hasMore", "loading", "noMore" or "fail" (a further page failed: the grid ends there).
class UserPostsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString circleId READ circleId WRITE setCircleId NOTIFY keysChanged FINAL)
  Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY keysChanged FINAL)
  Q_PROPERTY(QString state READ state NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString pageStatus READ pageStatus NOTIFY stateChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY stateChanged FINAL)
 public:
  static constexpr int kPageSize = 20;
  enum Role { PostIdRole = Qt::UserRole + 1, TextRole, CoverRole, LikesRole, CommentsRole };
  explicit UserPostsModel(QObject* parent = nullptr);
  ~UserPostsModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString circleId() const { return circleId_; }
  void setCircleId(const QString& id);
  QString userId() const { return userId_; }
  void setUserId(const QString& id);
  QString state() const { return state_; }
  QString pageStatus() const { return pageStatus_; }
  int count() const { return int(posts_.size()); }

  // From the first page again.
  Q_INVOKABLE void reload();
  // The next page while there is one and none is loading.
  Q_INVOKABLE void loadMore();
  // The post's page.
  Q_INVOKABLE void open(int row) const;

 signals:
  void keysChanged();
  void stateChanged();

 private:
  void fetch(int64_t page);
  void setStates(QString state, QString pageStatus);
  QString circleId_, userId_;
  QString state_ = QStringLiteral("loading");
  QString pageStatus_ = QStringLiteral("loading");
  std::vector<models::PostPtr> posts_;
  int64_t nextPage_ = 1;
  // A reload or a change of keys makes answers still on their way stale.
  int generation_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The collectibles a user shows, as userProfileNftsProvider keeps them for the run; reload() fetches them again.
class UserCollectionsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY keysChanged FINAL)
  Q_PROPERTY(QString state READ state NOTIFY stateChanged FINAL)  // "loading", "failed" or "ready"
  Q_PROPERTY(int count READ count NOTIFY stateChanged FINAL)
 public:
  enum Role { NameRole = Qt::UserRole + 1, ChainRole, ImageRole, IdentifierRole };
  explicit UserCollectionsModel(QObject* parent = nullptr);
  ~UserCollectionsModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString userId() const { return userId_; }
  void setUserId(const QString& id);
  QString state() const { return state_; }
  int count() const { return int(items_.size()); }

  Q_INVOKABLE void reload();
  // The item's detail, without the send button.
  Q_INVOKABLE void open(int row) const;

 signals:
  void keysChanged();
  void stateChanged();

 private:
  void follow();
  QString userId_;
  QString state_ = QStringLiteral("loading");
  std::vector<models::NftCardInfo> items_;
  provider::Subscription watching_;
};

// The picture a post's card shows: its cover, else its first attachment's; "" for none.
QString postCoverUrl(const models::PostModel& post);
// The text a post's card shows: its title, else the plain text of its content (rich-text operations or text).
QString postCardText(const models::PostModel& post);

}  // namespace korvella::home
