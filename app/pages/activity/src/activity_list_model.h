// One activity list of an event channel on screen (the latest, the featured or the ended ones), one row per
// loaded activity, told by row and never reset; with what the list says when it is empty or failed, the card
// button of each row and what it does, and the managers' batch selection of featured activities. It reads the
// channel's `ActivityList` of the root provider container and acts through it and the activity's detail.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtCore/QVariantMap>
#include <QtQuick/QQuickItem>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/activity/activity_detail.h"
#include "business_layer/src/providers/activity/activity_list.h"
#include "provider/src/provider.h"

namespace korvella::activity {

struct TargetTap;

// What every activity screen shares of its actions: the service-aligned clock (or the test's), a failed action's
// toast (a refusal's own message, else "Save failed"), copying with the "Link copied" toast, opening a channel or
// link target (false when it did not open) and joining.
QDateTime activityNow();
void toastFailure(const std::exception_ptr& error);
void toastSuccess(const QString& text);
void copyWithToast(const QString& text);
QCoro::Task<bool> launchActivityTarget(TargetTap tap);
// Records the viewer's joining of the activity; a refusal toasts.
QCoro::Task<> joinActivity(bl::ActivityDetailKey key, models::ActivityModel activity);

class ActivityListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY keyChanged FINAL)
  // 0 latest, 1 featured, 2 ended (the featured selection page).
  Q_PROPERTY(int listType READ listType WRITE setListType NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString selectedActivityId READ selectedActivityId WRITE setSelectedActivityId NOTIFY
                 selectedActivityIdChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY stateChanged FINAL)
  // The first page is on its way: the placeholder cards show.
  Q_PROPERTY(bool firstLoading READ firstLoading NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool firstLoadFailed READ firstLoadFailed NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool loadMoreFailed READ loadMoreFailed NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged FINAL)
  // The list is fetched again from its first page while the shown one stays (a pull).
  Q_PROPERTY(bool refreshing READ refreshing NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged FINAL)
  // The featured list is empty while ended activities exist.
  Q_PROPERTY(bool hasHistory READ hasHistory NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString emptyText READ emptyText NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool canManage READ canManage NOTIFY stateChanged FINAL)
  // A draft of a new event of the channel is kept (the create button's dot).
  Q_PROPERTY(bool hasCreateDraft READ hasCreateDraft NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool batchMode READ batchMode NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool allSelected READ allSelected NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool canSave READ canSave NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool saving READ saving NOTIFY stateChanged FINAL)
  // The desktop (landscape) form of the activity screens, else the mobile one.
  Q_PROPERTY(bool desktop READ desktop CONSTANT FINAL)
 public:
  enum Role {
    ActivityIdRole = Qt::UserRole + 1,
    TitleRole,
    StatusTextRole,
    StatusColorRole,
    EndedRole,
    PinnedRole,
    TargetNameRole,
    TargetKindRole,  // "channel", "offline", "link"
    JoinedTextRole,
    ButtonRole,  // "none", "view", "join", "subscribed", "subscribe", "setFeatured", "unfeature"
    ButtonTextRole,
    HighlightedRole,
    SelectedRole,
    CoverRole,
  };
  explicit ActivityListModel(QObject* parent = nullptr);
  ~ActivityListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString channelId() const { return QString::fromStdString(key_.channelId); }
  void setChannelId(const QString& id);
  int listType() const { return int(key_.listType); }
  void setListType(int type);
  QString selectedActivityId() const { return selectedId_; }
  void setSelectedActivityId(const QString& id);
  int count() const { return int(rows_.size()); }
  bool firstLoading() const;
  bool firstLoadFailed() const;
  bool loadMoreFailed() const;
  bool loadingMore() const { return state_ && state_->isLoadingMore; }
  bool refreshing() const { return loading_ && state_.has_value(); }
  bool hasMore() const { return state_ && state_->data.after.has_value(); }
  bool hasHistory() const;
  QString emptyText() const;
  bool canManage() const { return canManage_; }
  bool hasCreateDraft() const { return hasCreateDraft_; }
  bool batchMode() const { return state_ && state_->batchMode; }
  bool allSelected() const { return state_ && state_->allSelected(); }
  bool canSave() const { return state_ && state_->canSave(); }
  bool saving() const { return state_ && state_->isSaving; }
  bool desktop() const;

  // The next page, when one is due and none is loading.
  Q_INVOKABLE void loadMore();
  // The whole list again from its first page.
  Q_INVOKABLE void refresh();
  // The row's title, status ("Ended" for an ended one) and ids, for the detail beside the list.
  Q_INVOKABLE QVariantMap activity(int row) const;
  // The card's button. Answers what it did: "open" (the card's own tap), "join", "subscribe", "feature" or "none".
  Q_INVOKABLE QString pressButton(int row);
  // The card's target: opens its channel or link, or asks for the address dialog (`addressShown`).
  Q_INVOKABLE void openTarget(int row, bool join);
  // "Copy address" of the address dialog: copies, confirms, and records the join when asked for.
  Q_INVOKABLE void copyAddress(const QString& activityId, const QString& address, bool join);
  Q_INVOKABLE void toggleBatchMode();
  Q_INVOKABLE void toggleSelect(int row);
  Q_INVOKABLE void toggleAll();
  Q_INVOKABLE void saveBatch();
  // Whether the viewer may create activities in the channel.
  Q_INVOKABLE bool canCreate() const;
  // Opens the activity creation page for the channel.
  Q_INVOKABLE void createEvent() const;
  // Opens the row's activity on a page of its own (a dialog on the desktop).
  Q_INVOKABLE void openDetail(int row) const;
  // Opens the managers' featured selection page for the channel.
  Q_INVOKABLE void setFeatured() const;

  // Where the actions reach; unset members take the process's own.
  struct Ports {
    std::function<void(const QString&)> errorToast;
    std::function<void(const QString&)> successToast;
    std::function<void(const QString&)> copyToast;
    std::function<void(const QString&)> copy;
    std::function<QCoro::Task<>(QString)> launchUrl;
    std::function<QCoro::Task<>(std::string)> openChannel;
    std::function<QDateTime()> now;
  };
  static Ports& ports();

 signals:
  void keyChanged();
  void selectedActivityIdChanged();
  void stateChanged();
  // An offline activity's address, for the dialog whose "Copy address" calls `copyAddress`.
  void addressShown(const QString& activityId, const QString& address, bool join);

 private:
  using Value = provider::AsyncValue<bl::ActivityListState>;
  void rewatch();
  void take(const Value& value);
  void setRows(std::vector<models::ActivityModel> next);
  const models::ActivityModel* at(int row) const;
  bl::ActivityList* list() const;
  QCoro::Task<> subscribe(models::ActivityModel activity);
  QCoro::Task<> join(models::ActivityModel activity);
  QCoro::Task<> toggleFeatured(models::ActivityModel activity);
  QCoro::Task<> save();

  bl::ActivityListKey key_;
  QString selectedId_;
  provider::Subscription sub_, draftSub_;
  bool hasCreateDraft_ = false;
  std::optional<bl::ActivityListState> state_;
  bool loading_ = false, failed_ = false, canManage_ = false;
  std::vector<models::ActivityModel> rows_;
  QTimer clock_;  // the status lines count down
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// What an activity page opened by a route reads of it.
class ActivityRoutes : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // The desktop layouts, not a mobile browser's.
  Q_PROPERTY(bool desktop READ desktop CONSTANT FINAL)
 public:
  using QObject::QObject;
  bool desktop() const;
  // The channel of the activity list or featured selection route page that holds the item; empty for any other
  // page or none.
  Q_INVOKABLE QString channelOf(QQuickItem* item) const;
  // The key of the route page that holds the item; empty for none.
  Q_INVOKABLE QString pageKeyOf(QQuickItem* item) const;
  // The {channelId, activityId, isPreview} of the activity detail route page that holds the item; empty for any
  // other page or none.
  Q_INVOKABLE QVariantMap detailOf(QQuickItem* item) const;
  // The {channelId, activityId} of the members route page that holds the item; empty for any other page or none.
  Q_INVOKABLE QVariantMap membersOf(QQuickItem* item) const;
  // Gives the detail state of the activity detail route page that holds the item its key and handed-in activity.
  Q_INVOKABLE void loadDetail(QQuickItem* item, QObject* state) const;
  // Gives the event form of the creation route page that holds the item its channel and the activity to edit.
  Q_INVOKABLE void loadForm(QQuickItem* item, QObject* form) const;
  // Closes the route page that holds the item, when it is on top.
  Q_INVOKABLE void closePageOf(QQuickItem* item) const;
};

}  // namespace korvella::activity
