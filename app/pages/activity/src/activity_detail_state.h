// One activity in full for its detail body: what the banner, status, time, target, creator, subscribers and
// description lines say, and the bottom bar's button and what it does (subscribe, join through the target, or
// close a preview). It watches the activity's `ActivityDetail` of the root provider container; a failed load
// says why ("This activity no longer exists" for a deleted one), a refused action toasts and changes nothing.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/activity/activity_detail.h"
#include "provider/src/provider.h"

namespace korvella::activity {

class ActivityDetailState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString activityId READ activityId WRITE setActivityId NOTIFY keyChanged FINAL)
  Q_PROPERTY(bool isPreview READ isPreview WRITE setIsPreview NOTIFY keyChanged FINAL)
  // "loading", "error" or "shown".
  Q_PROPERTY(QString phase READ phase NOTIFY changed FINAL)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed FINAL)
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  Q_PROPERTY(QString cover READ cover NOTIFY changed FINAL)
  Q_PROPERTY(QString statusText READ statusText NOTIFY changed FINAL)
  Q_PROPERTY(QString statusColor READ statusColor NOTIFY changed FINAL)
  Q_PROPERTY(QString timeText READ timeText NOTIFY changed FINAL)
  Q_PROPERTY(QString targetName READ targetName NOTIFY changed FINAL)
  Q_PROPERTY(QString targetKind READ targetKind NOTIFY changed FINAL)
  Q_PROPERTY(QString ownerId READ ownerId NOTIFY changed FINAL)
  Q_PROPERTY(QString ownerName READ ownerName NOTIFY changed FINAL)
  Q_PROPERTY(QString subscribersText READ subscribersText NOTIFY changed FINAL)
  Q_PROPERTY(QStringList subscriberIds READ subscriberIds NOTIFY changed FINAL)
  // Empty when the activity has none (the body says "No activity introduction").
  Q_PROPERTY(QString description READ description NOTIFY changed FINAL)
  // "none", "notStartedYet", "join", "subscribed", "subscribe" or "closePreview".
  Q_PROPERTY(QString bar READ bar NOTIFY changed FINAL)
  Q_PROPERTY(QString barText READ barText NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
  // The frame's menu button: none before the activity is known or in a preview; the more glyph for the owner or
  // a manager, else the share glyph.
  Q_PROPERTY(bool hasMenu READ hasMenu NOTIFY changed FINAL)
  Q_PROPERTY(int menuGlyph READ menuGlyph NOTIFY changed FINAL)
  Q_PROPERTY(QString shareLink READ shareLink NOTIFY changed FINAL)
 public:
  explicit ActivityDetailState(QObject* parent = nullptr);
  ~ActivityDetailState() override;

  QString channelId() const { return QString::fromStdString(key_.channelId); }
  void setChannelId(const QString& id);
  QString activityId() const { return QString::fromStdString(key_.activityId); }
  void setActivityId(const QString& id);
  bool isPreview() const { return preview_; }
  void setIsPreview(bool preview);
  // The activity handed in by the opener, shown until the stored one is loaded; a preview of a new activity
  // (the id "preview") shows only it.
  void setInitial(std::optional<models::ActivityModel> activity);

  QString phase() const;
  QString errorText() const;
  QString title() const;
  QString cover() const;
  QString statusText() const;
  QString statusColor() const;
  QString timeText() const;
  QString targetName() const;
  QString targetKind() const;
  QString ownerId() const;
  QString ownerName() const;
  QString subscribersText() const;
  QStringList subscriberIds() const;
  QString description() const;
  QString bar() const;
  QString barText() const;
  bool busy() const { return busy_; }
  bool hasMenu() const;
  int menuGlyph() const;
  QString shareLink() const;

  // The management entries for the viewer, as {key, label, glyph}; rights are read at the call.
  Q_INVOKABLE QVariantList menuEntries() const;
  // A menu entry by key: the pin toggles at once, "editAgain" opens the create form on the activity, "end" and
  // "remove" ask first (`confirmAsked`).
  Q_INVOKABLE void runMenu(const QString& key);
  // The confirmed end or delete; `closed` follows a success.
  Q_INVOKABLE void endActivity();
  Q_INVOKABLE void deleteActivity();

  // The bottom bar's button: subscribes (or unsubscribes), or joins through the target. Answers "close" for a
  // preview's button, which closes the page, else what it did.
  Q_INVOKABLE QString pressBar();
  // The target row: opens the channel or link, or asks for the address dialog (`addressShown`). Nothing in a
  // preview.
  Q_INVOKABLE void tapTarget();
  // "Copy address" of the address dialog: copies, confirms, and records the join when asked for.
  Q_INVOKABLE void copyAddress(const QString& address, bool join);
  // The subscribers line: opens the members page (nothing in a preview).
  Q_INVOKABLE void openMembers() const;

 signals:
  void keyChanged();
  void changed();
  void addressShown(const QString& address, bool join);
  // "end" or "remove": the confirmation the entry needs.
  void confirmAsked(const QString& key);
  // The activity was ended or deleted.
  void closed();

 private:
  using Value = provider::AsyncValue<models::ActivityModel>;
  void rewatch();
  const models::ActivityModel* shown() const;
  void openTarget(bool join);
  QCoro::Task<> subscribe(models::ActivityModel activity);
  QCoro::Task<> join(models::ActivityModel activity);
  QCoro::Task<> togglePin(models::ActivityModel activity);
  QCoro::Task<> finish(models::ActivityModel activity, bool remove);

  bl::ActivityDetailKey key_;
  bool preview_ = false, busy_ = false;
  provider::Subscription sub_;
  std::optional<Value> value_;
  std::optional<models::ActivityModel> initial_;
  QTimer clock_;  // the status line counts down
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::activity
