// The post lists outside the circle home: the signed-in user's own posts with a community filter, one user's
// posts in one circle, and the search over a circle's held posts. Each is one C++ model of cards placed in
// columns from their data, as the circle feed places them; the lists are paged by 20, so every card is a row.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtQml/qqml.h>

#include <chrono>
#include <optional>
#include <vector>

#include "app/pages/circle/src/circle_home_rules.h"
#include "business_layer/src/providers/circle/circle_lists.h"
#include "provider/src/provider.h"

namespace korvella::circle {

// The cards of one list and their masonry placement; the subclasses feed the posts.
class CirclePostGridModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("a base of the post lists")
  Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged FINAL)
  Q_PROPERTY(bool mobileBrowser READ mobileBrowser WRITE setMobileBrowser NOTIFY layoutChanged FINAL)
  Q_PROPERTY(int columns READ columns NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double spacing READ spacing NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double contentHeight READ contentHeight NOTIFY layoutChanged FINAL)
  // The width the cards span: `width`, unless the list fixes its columns and keeps them narrower.
  Q_PROPERTY(double placedWidth READ placedWidth NOTIFY layoutChanged FINAL)
  // "loading", "failed", "empty" or "ready".
  Q_PROPERTY(QString view READ view NOTIFY stateChanged FINAL)
  // "loading", "hasMore", "noMore" or "fail".
  Q_PROPERTY(QString pageStatus READ pageStatus NOTIFY stateChanged FINAL)
  Q_PROPERTY(int postCount READ postCount NOTIFY stateChanged FINAL)
  // A pull to refresh waiting for its answer; `refreshFailed` tells how the last one ended.
  Q_PROPERTY(bool refreshing READ refreshing NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool refreshFailed READ refreshFailed NOTIFY stateChanged FINAL)
 public:
  explicit CirclePostGridModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  double width() const { return width_; }
  void setWidth(double w);
  bool mobileBrowser() const { return mobileBrowser_; }
  void setMobileBrowser(bool on);
  virtual int columns() const;
  virtual double spacing() const { return mobileBrowser_ ? 12 : 24; }
  double maxColumnWidth() const { return mobileBrowser_ ? 240 : 260; }
  double placedWidth() const;
  double contentHeight() const { return contentHeight_; }
  QString view() const;
  QString pageStatus() const;
  int postCount() const { return int(posts_.size()); }
  bool refreshing() const { return refreshing_; }
  bool refreshFailed() const { return refreshFailed_; }

  Q_INVOKABLE virtual void reload() = 0;
  // The reload of a pull: `refreshing` until the first page answers; the cards shown stay until then.
  Q_INVOKABLE void refresh();
  // The next page, also the retry of a failed one.
  Q_INVOKABLE virtual void loadMore() = 0;
  Q_INVOKABLE void open(int postIndex) const;

 signals:
  void layoutChanged();
  void stateChanged();

 protected:
  virtual double maxPlacedWidth() const;
  void setPosts(std::vector<models::PostPtr> posts, bl::PageStatus status);
  void setLoading();
  void setFailed();
  // Ends a running refresh once the list's value has answered.
  void settleRefresh(const provider::AsyncValue<bl::CircleListState>& value);
  bl::PageStatus status_ = bl::PageStatus::loading;

 private:
  void relayout();
  std::vector<models::PostPtr> posts_;
  std::vector<MasonryCell> cells_;
  std::vector<int> lines_;
  double width_ = 0, contentHeight_ = 0;
  bool mobileBrowser_ = false, loading_ = true, failed_ = false;
  bool refreshing_ = false, refreshFailed_ = false;
};

// The signed-in user's own posts; `communityId` empty: every community.
class CircleMyListModel : public CirclePostGridModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY filterChanged FINAL)
  // The filter button's text: "All communities" or the community's name.
  Q_PROPERTY(QString filterName READ filterName NOTIFY filterChanged FINAL)
  // -1 while the total is not known (the header's gap).
  Q_PROPERTY(int total READ total NOTIFY stateChanged FINAL)
 public:
  explicit CircleMyListModel(QObject* parent = nullptr);
  QString communityId() const { return QString::fromStdString(filter_.value_or("")); }
  void setCommunityId(const QString& id);
  QString filterName() const;
  int total() const { return total_; }
  double spacing() const override { return 12; }
  // The rows of the filter sheet: [{communityId, name, icon}] in the user's order.
  Q_INVOKABLE QVariantList communities() const;
  // How the sheet closed: `chosen` false is a dismissal (the filter stays); "" with `chosen` is all communities.
  Q_INVOKABLE void applyChoice(bool chosen, const QString& communityId);
  void reload() override;
  void loadMore() override;

 signals:
  void filterChanged();

 private:
  void rewatch();
  std::optional<std::string> filter_;
  int total_ = -1;
  provider::Subscription sub_;
};

// One user's posts in one circle, from the route's bean.
class UserCircleListModel : public CirclePostGridModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString circleId READ circleId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString userId READ userId NOTIFY keyChanged FINAL)
 public:
  using CirclePostGridModel::CirclePostGridModel;
  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  QString circleId() const { return QString::fromStdString(key_.circleId); }
  QString userId() const { return QString::fromStdString(key_.userId); }
  // For a page not opened by its route.
  Q_INVOKABLE void show(const QString& circleId, const QString& userId);
  void reload() override;
  void loadMore() override;

 signals:
  void keyChanged();

 private:
  QString pageKey_;
  bl::UserCircleListKey key_;
  provider::Subscription sub_;
};

// The search over a circle's held posts: each text waits out a quiet spell before it is searched.
class CircleSearchModel : public CirclePostGridModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString circleId READ circleId WRITE setCircleId NOTIFY keyChanged FINAL)
  // The text of the results shown (the one typed waits for its search).
  Q_PROPERTY(QString keyword READ keyword NOTIFY stateChanged FINAL)
  // Searches run so far (each after its debounce).
  Q_PROPERTY(int searches READ searches NOTIFY stateChanged FINAL)
 public:
  using CirclePostGridModel::CirclePostGridModel;
  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  QString circleId() const { return circleId_; }
  void setCircleId(const QString& id);
  QString keyword() const { return searched_; }
  int searches() const { return searches_; }
  int columns() const override { return 2; }
  // Two columns no wider than the other lists' columns, however wide the window.
  double maxPlacedWidth() const override { return columns() * maxColumnWidth() + spacing(); }
  // A keystroke's text; the search runs once the typing has paused.
  Q_INVOKABLE void type(const QString& text);
  void reload() override {}
  void loadMore() override;

  // The quiet spell before a search; tests shorten it.
  static std::chrono::milliseconds& debounce();

 signals:
  void keyChanged();

 private:
  void rewatch();
  void search(bool more);
  QString pageKey_, circleId_, typed_, searched_;
  int searches_ = 0;
  provider::Subscription sub_;
};

}  // namespace korvella::circle
