// The event form's state: a new event of a channel or an edit of one, over the draft `ActivityCreate` of the
// root provider container. It loads the form's saved draft ("activity_create_" + the channel id, or
// "activity_edit_" + the activity id), knows when there are unsaved changes, keeps or drops the draft on close,
// and publishes. The location kinds keep one text each: after a switch the stored target is what the new kind
// shows (a channel's id, or the address or link typed for that kind).
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/qqml.h>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/activity/activity_create.h"
#include "provider/src/provider.h"

namespace korvella::activity {

class ActivityCreateForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY keyChanged FINAL)
  // True once the channel's community is known and the draft is loaded; until then the form shows nothing.
  Q_PROPERTY(bool ready READ ready NOTIFY changed FINAL)
  Q_PROPERTY(bool editing READ editing NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString formTitle READ formTitle NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed FINAL)
  Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed FINAL)
  // "offline", "link" or "channel".
  Q_PROPERTY(QString locationKind READ locationKind WRITE setLocationKind NOTIFY changed FINAL)
  // The address or link typed for the current kind.
  Q_PROPERTY(QString locationText READ locationText WRITE setLocationText NOTIFY changed FINAL)
  Q_PROPERTY(QString locationHint READ locationHint NOTIFY changed FINAL)
  Q_PROPERTY(QString channelTarget READ channelTarget WRITE setChannelTarget NOTIFY changed FINAL)
  Q_PROPERTY(QString channelTargetName READ channelTargetName NOTIFY changed FINAL)
  // {channelId, name, type} of the selectable channels: text, announcement and voice channels the user may view
  // and everyone may see, in the channel list's order.
  Q_PROPERTY(QVariantList channels READ channels NOTIFY changed FINAL)
  Q_PROPERTY(QDateTime startTime READ startTime NOTIFY changed FINAL)
  Q_PROPERTY(QDateTime endTime READ endTime NOTIFY changed FINAL)
  // The phone's time cards: the locale's date with the 24-hour time.
  Q_PROPERTY(QString startText READ startText NOTIFY changed FINAL)
  Q_PROPERTY(QString endText READ endText NOTIFY changed FINAL)
  // An ongoing event being edited keeps its start.
  Q_PROPERTY(bool startLocked READ startLocked NOTIFY changed FINAL)
  Q_PROPERTY(bool canPublish READ canPublish NOTIFY changed FINAL)
  // The stored cover address and a newly picked file (not yet uploaded).
  Q_PROPERTY(QString cover READ cover NOTIFY changed FINAL)
  Q_PROPERTY(QString localCover READ localCover WRITE setLocalCover NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
  Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY changed FINAL)
 public:
  explicit ActivityCreateForm(QObject* parent = nullptr);
  ~ActivityCreateForm() override;

  QString channelId() const { return QString::fromStdString(channelId_); }
  void setChannelId(const QString& id);
  // The activity to edit; none for a new event. Set before the channel.
  void setEditing(std::optional<models::ActivityModel> activity);

  bool ready() const { return ready_; }
  bool editing() const { return editing_.has_value(); }
  QString formTitle() const;
  QString title() const;
  void setTitle(const QString& text);
  QString description() const;
  void setDescription(const QString& text);
  QString locationKind() const;
  void setLocationKind(const QString& kind);
  QString locationText() const;
  void setLocationText(const QString& text);
  QString locationHint() const;
  QString channelTarget() const;
  void setChannelTarget(const QString& id);
  QString channelTargetName() const;
  QVariantList channels() const;
  // The channels whose name holds the trimmed, lower-cased query (all for a blank one).
  Q_INVOKABLE QVariantList channelsMatching(const QString& query) const;
  // The phone's channel sheet: the chosen channel becomes the target; an empty list opens nothing.
  Q_INVOKABLE void pickChannel();
  // Enter in the channel field: chooses the one channel that matches, else nothing.
  Q_INVOKABLE bool chooseSingleMatch(const QString& query);
  QDateTime startTime() const;
  QDateTime endTime() const;
  bool startLocked() const;
  bool canPublish() const;
  QString cover() const { return draft() ? QString::fromStdString(draft()->cover) : QString(); }
  QString localCover() const { return draft() && draft()->localCoverFile ? *draft()->localCoverFile : QString(); }
  // A new event's picked cover; an edit keeps its own.
  void setLocalCover(const QString& file);
  bool busy() const { return busy_; }
  bool hasUnsavedChanges() const;

  // Local date and time parts; a locked start only says why.
  Q_INVOKABLE void setStartDate(const QDate& date);
  Q_INVOKABLE void setStartClock(int hour, int minute);
  Q_INVOKABLE void setEndDate(const QDate& date);
  Q_INVOKABLE void setEndClock(int hour, int minute);
  // A whole local date-time, as the phone's date-time sheet gives it.
  Q_INVOKABLE void setTime(bool start, const QDateTime& time);
  QString startText() const { return timeText(startTime()); }
  QString endText() const { return timeText(endTime()); }
  // The earliest start the phone's sheet offers: five minutes from now.
  Q_INVOKABLE QDateTime earliestStart() const;
  // The date range the pickers offer: from today (the end from the start's day), 1,825 days on.
  Q_INVOKABLE QDate firstStartDate() const;
  Q_INVOKABLE QDate lastPickDate() const;

  // Shows the draft in the detail view as a preview (a new event under the id "preview"), its owner the
  // signed-in user.
  Q_INVOKABLE void preview() const;
  // Creates or updates the event; a success toasts and emits `finished`, a refusal toasts its message.
  Q_INVOKABLE void publish();
  // Answers "ask" when there are unsaved changes (the caller offers "retain" and "not retain" and calls
  // `closeWith`), else emits `finished`.
  Q_INVOKABLE QString requestClose();
  // "retain" keeps the draft (or drops it when nothing counts as input), "not retain" drops it; both close.
  Q_INVOKABLE void closeWith(bool retain);

  // The draft key of the form.
  std::string draftKey() const;
  // Whether the draft holds anything worth keeping.
  static bool hasInput(const models::ActivityModel& draft);

 signals:
  void keyChanged();
  void changed();
  // The form is done: close it.
  void finished();

 private:
  bl::ActivityCreate* notifier() const;
  const models::ActivityModel* draft() const;
  QCoro::Task<> load();
  QCoro::Task<> send();
  QCoro::Task<> storeDraft(bool keep);
  QCoro::Task<> choose();
  static QString timeText(const QDateTime& time);

  std::string channelId_, communityId_;
  std::optional<models::ActivityModel> editing_;
  std::optional<models::ActivityModel> snapshot_;
  QString offlineText_, linkText_, channelTarget_;
  bool ready_ = false, busy_ = false, watching_ = false;
  provider::Subscription sub_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::activity
