// The circle home's state and its feeds: the tabs follow the circle's topics, a publication here moves to
// "Newest", and each feed is one C++ model that places its cards in columns from their data and hands the view
// a pool of cards that it moves to the posts near its viewport: a long feed builds a screenful of delegates, and
// scrolling, a new page or a changed post builds none.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtCore/QVariantList>
#include <QtQml/qqml.h>

#include <memory>
#include <vector>

#include "app/pages/circle/src/circle_home_rules.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/circle/circle_lists.h"
#include "provider/src/provider.h"

namespace korvella::circle {

class CircleHomeState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString circleId READ circleId WRITE setCircleId NOTIFY keyChanged FINAL)
  // The route's topic: its tab is selected once the topics arrive.
  Q_PROPERTY(QString topicId MEMBER routeTopic_ NOTIFY keyChanged FINAL)
  // The key of the page the circle route opened (the phone browser's home): its circle and topic.
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY keyChanged FINAL)
  // [{key, title, listType: "publish"|"recommend", topicId, topicName}].
  Q_PROPERTY(QVariantList tabs READ tabs NOTIFY tabsChanged FINAL)
  // Bumped each time the tab bar is rebuilt.
  Q_PROPERTY(int tabsRevision READ tabsRevision NOTIFY tabsChanged FINAL)
  Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged FINAL)
  Q_PROPERTY(bool member READ member NOTIFY keyChanged FINAL)
  // The community is not in the client's state: only the join prompt shows.
  Q_PROPERTY(bool communityKnown READ communityKnown NOTIFY keyChanged FINAL)
  // "" or the refusal that replaces the feeds.
  Q_PROPERTY(QString gate READ gate NOTIFY keyChanged FINAL)
  // A member with the right to post in the circle: the header's publish button.
  Q_PROPERTY(bool mayPost READ mayPost NOTIFY keyChanged FINAL)
  // A member allowed to manage the circle: the header's settings button.
  Q_PROPERTY(bool mayManage READ mayManage NOTIFY keyChanged FINAL)
 public:
  explicit CircleHomeState(QObject* parent = nullptr);
  ~CircleHomeState() override;

  QString circleId() const { return circleId_; }
  void setCircleId(const QString& id);
  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  QString communityId() const { return communityId_; }
  QVariantList tabs() const;
  int tabsRevision() const { return tabsRevision_; }
  int currentIndex() const { return currentIndex_; }
  void setCurrentIndex(int index);
  bool member() const { return member_; }
  bool communityKnown() const { return communityKnown_; }
  QString gate() const { return gate_; }
  bool mayPost() const { return mayPost_; }
  bool mayManage() const { return mayManage_; }
  // The settings dialog on this circle's information.
  Q_INVOKABLE void openSettings() const;
  // The search over this circle's posts.
  Q_INVOKABLE void openSearch() const;
  // The management sheet's entries: the circle's web link (copied with the "Copied" toast), its channel
  // permissions and its recommended topics.
  Q_INVOKABLE QString circleLink() const;
  Q_INVOKABLE void copyLink() const;
  Q_INVOKABLE void openPermissions() const;
  Q_INVOKABLE void openRecommendedTopics() const;

 signals:
  void keyChanged();
  void tabsChanged();
  void currentIndexChanged();

 private:
  void start();
  void takeTopics(const std::vector<models::TopicModel>& topics);

  QString circleId_, routeTopic_, communityId_, gate_, pageKey_;
  bool member_ = false, communityKnown_ = true, mayPost_ = false, mayManage_ = false;
  std::vector<CircleHomeTab> tabs_ = circleHomeTabs({});
  int tabsRevision_ = 0, currentIndex_ = 0;
  provider::Subscription topicsSub_;
  GlobalEventSubscription publishSub_;
};

class CircleFeedModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString circleId READ circleId WRITE setCircleId NOTIFY keyChanged FINAL)
  // "publish" or "recommend"; a topic tab sets topicId too.
  Q_PROPERTY(QString listType READ listType WRITE setListType NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString topicId READ topicId WRITE setTopicId NOTIFY keyChanged FINAL)
  Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged FINAL)
  Q_PROPERTY(bool mobileBrowser READ mobileBrowser WRITE setMobileBrowser NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double viewportY READ viewportY WRITE setViewportY NOTIFY viewportChanged FINAL)
  Q_PROPERTY(double viewportHeight READ viewportHeight WRITE setViewportHeight NOTIFY viewportChanged FINAL)
  Q_PROPERTY(int columns READ columns NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double spacing READ spacing NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double contentHeight READ contentHeight NOTIFY layoutChanged FINAL)
  // "loading", "failed", "visitor", "empty" or "ready".
  Q_PROPERTY(QString view READ view NOTIFY stateChanged FINAL)
  // "loading", "hasMore", "noMore" or "fail".
  Q_PROPERTY(QString pageStatus READ pageStatus NOTIFY stateChanged FINAL)
  Q_PROPERTY(int postCount READ postCount NOTIFY stateChanged FINAL)
  // A pull to refresh waiting for its answer; `refreshFailed` tells how the last one ended.
  Q_PROPERTY(bool refreshing READ refreshing NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool refreshFailed READ refreshFailed NOTIFY stateChanged FINAL)
  // A feed held from an earlier visit, shown as it was: its first page is asked for again by reloadIfPending(),
  // once the view has drawn the cards (the request need not hold them up).
  Q_PROPERTY(bool reloadPending READ reloadPending NOTIFY reloadPendingChanged FINAL)
 public:
  enum Role {
    IndexRole = Qt::UserRole + 1, PostIdRole, XRole, YRole, WidthRole, HeightRole, CoverRole, CoverHeightRole,
    TitleRole, TitleLinesRole, TopicRole, AuthorIdRole, AuthorNameRole, AvatarRole, LikesRole, LikedRole,
    VideoRole, PinnedRole, BadgesRole
  };
  explicit CircleFeedModel(QObject* parent = nullptr);
  ~CircleFeedModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString circleId() const { return QString::fromStdString(key_.circleId); }
  void setCircleId(const QString& id);
  QString listType() const;
  void setListType(const QString& type);
  QString topicId() const { return QString::fromStdString(key_.topicId.value_or("")); }
  void setTopicId(const QString& id);
  double width() const { return width_; }
  void setWidth(double w);
  bool mobileBrowser() const { return mobileBrowser_; }
  void setMobileBrowser(bool on);
  double viewportY() const { return viewportY_; }
  void setViewportY(double y);
  double viewportHeight() const { return viewportHeight_; }
  void setViewportHeight(double h);
  int columns() const { return circleFeedColumns(width_, mobileBrowser_); }
  double spacing() const { return mobileBrowser_ ? 12 : 24; }
  double contentHeight() const { return contentHeight_; }
  QString view() const;
  QString pageStatus() const;
  int postCount() const { return int(posts_.size()); }
  bool refreshing() const { return refreshing_; }
  bool refreshFailed() const { return refreshFailed_; }
  bool reloadPending() const { return reloadPending_; }

  // The feed from its first page again.
  Q_INVOKABLE void reload();
  // The reload of a pull: `refreshing` until the first page answers.
  Q_INVOKABLE void refresh();
  Q_INVOKABLE void reloadIfPending();
  // The next page (also the retry after a failed one).
  Q_INVOKABLE void loadMore();
  // The post of a shown card (its feed index) opens its page.
  Q_INVOKABLE void open(int postIndex) const;

  // How the title's lines are counted; tests count them without fonts.
  static int titleLines(const QString& title, double width);
  // The same, measured once per title and width for every feed of the process.
  static int cachedTitleLines(const QString& title, double width);
  // What a card shows of its post for one of the roles from CoverRole on; the other post lists show the same.
  static QVariant cardData(const models::PostModel& post, const MasonryCell& cell, int role);
  static QHash<int, QByteArray> cardRoleNames();

 signals:
  void keyChanged();
  void layoutChanged();
  void viewportChanged();
  void stateChanged();
  void reloadPendingChanged();

 private:
  void rewatch();
  void take(const provider::AsyncValue<bl::CircleListState>& value);
  void relayout();
  void updateWindow();
  void maybeLoadMore();
  void onPublished(const GlobalEventCirclePublish& e);
  void onOperate(const GlobalEventCircleOperate& e);
  bl::CircleList* notifier() const;

  bl::CircleListKey key_;
  double width_ = 0, viewportY_ = 0, viewportHeight_ = 0, contentHeight_ = 0;
  bool mobileBrowser_ = false;
  // A row of the model: one card the view keeps. It shows the post at feed index `at`, or none (-1) and is
  // hidden; either way it keeps what it last showed, so a card scrolled back in (or a free one given the same
  // post) changes nothing but its index. `told`: the index the view was last given.
  struct Slot {
    int at = -1, told = -1;
    models::PostPtr post;
    MasonryCell cell;
    int lines = 0;
  };
  std::vector<models::PostPtr> posts_;
  std::vector<MasonryCell> cells_;
  std::vector<int> lines_;
  std::vector<Slot> slots_;
  QTimer bindLater_;  // gives the window's next card its post
  int first_ = 0, last_ = 0;  // the shown cards' feed indexes [first, last)
  bool loading_ = true, failed_ = false, visitor_ = false;
  bool refreshing_ = false, refreshFailed_ = false, reloadPending_ = false;
  bl::PageStatus pageStatus_ = bl::PageStatus::loading;
  provider::Subscription sub_;
  std::vector<GlobalEventSubscription> events_;
};

}  // namespace korvella::circle
