// A member's own notification settings of a community and of one channel or category: the mute and level
// section both share, the community form that stores on "Save", the channel form that stores each change,
// and the list of channels that override the community's settings.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtCore/QVariantList>
#include <QtQml/qqml.h>

#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/preference_records.h"
#include "provider/src/provider.h"

namespace korvella::app::community_notification {

// The service's message of a refused store, else the general failure text; and its toast.
QString failureText(const std::exception& e);
void toastFailure(const QString& text);
// Awaits a store: "" when it went through, else the failure's text, logged after `what`.
QCoro::Task<QString> storeFailure(QCoro::Task<> store, std::string what);

// What the mute control shows for a mute field at `now` (server-aligned).
struct MuteView {
  bool running = false;
  bool endless = false;
  int durationIndex = -1;  // among the six choices; -1 when none is the duration
  QString durationText;    // empty below a minute and for the mute without end
  QString endTimeText;
  QString closedText;      // the dropdown's text
};
MuteView muteView(const models::MutePrefs& mute, const QDateTime& now, const QLocale& locale);

// A channel or category with a level of its own or a running mute, in the given order. Only categories,
// text and announcement channels can be overrides.
struct OverrideRow {
  QString channelId;
  QString name;
  bool category = false;
  bool muted = false;
  int level = -1;  // -1 when the row is there for its mute alone
  std::optional<QDateTime> muteEnds;
};
// The ids a route location carries: "community-id" of the query, the segment after "/notification/channel/".
// Empty unless decimal digits. An empty `location` reads the root router's current one, the page's own
// while it opens.
QString communityIdOfLocation(const QString& location);
QString channelIdOfLocation(const QString& location);

QString locationOrCurrent(const QString& location);

std::vector<OverrideRow> overrideRows(const std::vector<models::ChannelPtr>& channels,
                                      const std::function<models::UserChannelPrefs(const std::string&)>& prefsOf,
                                      const QDateTime& now);

// The mute field and the level field of either form. Changes go through `fieldChanged`.
class MuteLevelForm : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(bool muted READ muted NOTIFY formChanged FINAL)
  Q_PROPERTY(bool mutedForever READ mutedForever NOTIFY formChanged FINAL)
  Q_PROPERTY(int durationIndex READ durationIndex NOTIFY formChanged FINAL)
  Q_PROPERTY(QString durationText READ durationText NOTIFY formChanged FINAL)
  Q_PROPERTY(QString endTimeText READ endTimeText NOTIFY formChanged FINAL)
  Q_PROPERTY(QString closedText READ closedText NOTIFY formChanged FINAL)
  // 0 all, 1 mentions, 2 nothing; -1 empty.
  Q_PROPERTY(int level READ level NOTIFY formChanged FINAL)
  Q_PROPERTY(bool levelDisabled READ levelDisabled NOTIFY formChanged FINAL)
 public:
  using QObject::QObject;
  bool muted() const { return view().running; }
  bool mutedForever() const { return view().endless; }
  int durationIndex() const { return view().durationIndex; }
  QString durationText() const { return view().durationText; }
  QString endTimeText() const { return view().endTimeText; }
  QString closedText() const { return view().closedText; }
  int level() const { return level_; }
  virtual bool levelDisabled() const { return muted(); }
  const models::MutePrefs& mute() const { return mute_; }

  // [{label, value}] of the six durations.
  Q_INVOKABLE QVariantList durationOptions() const;
  // [{title, value}] of the three levels.
  Q_INVOKABLE QVariantList levelOptions() const;
  Q_INVOKABLE QString levelName(int level) const;
  // On: one hour from now; off: the empty mute.
  Q_INVOKABLE void setMuted(bool on);
  Q_INVOKABLE void chooseDuration(int index);
  Q_INVOKABLE void setLevel(int level);

 signals:
  void formChanged();
  // A refused store: the service's message.
  void failed(const QString& message);

 protected:
  MuteView view() const;
  void load(models::MutePrefs mute, int level);
  virtual void fieldChanged(const char* key) { (void)key; }
  models::MutePrefs mute_;
  int level_ = -1;
};

// The community form: edited locally, stored by save(); a mute that ends while open switches off.
class CommunityNotificationForm : public MuteLevelForm {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityChanged FINAL)
  Q_PROPERTY(QString communityName READ communityName NOTIFY communityChanged FINAL)
  Q_PROPERTY(bool suppressEveryone READ suppressEveryone WRITE setSuppressEveryone NOTIFY formChanged FINAL)
  Q_PROPERTY(bool suppressAllMentions READ suppressAllMentions WRITE setSuppressAllMentions NOTIFY formChanged FINAL)
  Q_PROPERTY(bool saving READ saving NOTIFY savingChanged FINAL)
  // The phone browser's page has no "Save": each change is stored by itself.
  Q_PROPERTY(bool storesAtOnce MEMBER storesAtOnce_ NOTIFY storesAtOnceChanged FINAL)
 public:
  explicit CommunityNotificationForm(QObject* parent = nullptr);
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString communityName() const { return communityName_; }
  bool suppressEveryone() const { return suppressEveryone_; }
  bool suppressAllMentions() const { return suppressAllMentions_; }
  void setSuppressEveryone(bool on);
  void setSuppressAllMentions(bool on);
  bool saving() const { return saving_; }

  // The four keys as the settings document holds them.
  Json values() const;
  // One store at a time; saved() or failed() follows.
  Q_INVOKABLE void save();
  Q_INVOKABLE void openLocation(const QString& location) { setCommunityId(communityIdOfLocation(location)); }
  // Reads the stored values again (the community record changed).
  Q_INVOKABLE void reload();

 signals:
  void communityChanged();
  void savingChanged();
  void storesAtOnceChanged();
  void saved();

 protected:
  void fieldChanged(const char* key) override;

 private:
  QCoro::Task<> store(Json values);
  // One change of the phone page; a refusal shows the stored values again.
  QCoro::Task<> storeOne(Json change);
  QString communityId_, communityName_;
  bool suppressEveryone_ = true, suppressAllMentions_ = true;
  bool saving_ = false, storesAtOnce_ = false;
  models::MutePrefs stored_;
  QTimer expiry_;
  provider::Subscription communityWatch_, prefsWatch_;
};

// One channel's or category's own settings: each change is stored at once; a refused one shows the stored
// value again.
class ChannelNotificationForm : public MuteLevelForm {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelChanged FINAL)
  Q_PROPERTY(bool present READ present NOTIFY channelChanged FINAL)
  Q_PROPERTY(bool category READ category NOTIFY channelChanged FINAL)
  Q_PROPERTY(QString channelName READ channelName NOTIFY channelChanged FINAL)
  Q_PROPERTY(bool communityMuted READ communityMuted NOTIFY formChanged FINAL)
  Q_PROPERTY(bool canReset READ canReset NOTIFY formChanged FINAL)
 public:
  explicit ChannelNotificationForm(QObject* parent = nullptr);
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool present() const { return bool(channel_); }
  bool category() const { return channel_ && channel_->type == models::ChannelType::category; }
  QString channelName() const { return channel_ ? QString::fromStdString(channel_->name) : QString(); }
  bool communityMuted() const { return communityMuted_; }
  bool canReset() const { return level_ >= 0; }
  bool levelDisabled() const override { return communityMuted_ || muted(); }
  Q_INVOKABLE void resetAll();
  Q_INVOKABLE void openLocation(const QString& location) { setChannelId(channelIdOfLocation(location)); }

 signals:
  void channelChanged();

 protected:
  void fieldChanged(const char* key) override;

 private:
  void watchChannel();
  void readStored();
  void readCommunity();
  QCoro::Task<> store(Json changes);
  QString channelId_;
  models::ChannelPtr channel_;
  std::string watchedCommunity_;
  bool communityMuted_ = false;
  QTimer expiry_, communityExpiry_;
  provider::Subscription channelsWatch_, communityWatch_;
};

// The override rows of a community; follows its channels and every channel's preferences.
class ChannelOverrideModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityIdChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
 public:
  enum Role { ChannelIdRole = Qt::UserRole + 1, NameRole, CategoryRole, TrailingRole };
  explicit ChannelOverrideModel(QObject* parent = nullptr);
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  int count() const { return int(rows_.size()); }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  // Opens the row's own settings.
  Q_INVOKABLE void openChannel(const QString& channelId) const;
  // The phone page's "Add a Channel or Category": the community's channel list, whose choice opens its
  // settings.
  Q_INVOKABLE void addOverride() const;

 signals:
  void communityIdChanged();
  void countChanged();

 private:
  void watch();
  void rebuild();
  QString communityId_;
  std::vector<models::ChannelPtr> channels_;
  std::vector<OverrideRow> rows_;
  std::map<std::string, provider::Subscription> prefsWatch_;
  provider::Subscription listWatch_;
  QTimer expiry_;
};

}  // namespace korvella::app::community_notification
