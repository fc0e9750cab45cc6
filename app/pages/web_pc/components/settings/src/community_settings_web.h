// The community pages of the desktop settings dialog: "Community Overview" (one form over the icon, banner,
// name, introduction, welcome settings and the member's own notification level, saved from the bar) and the
// circle's web link. The form's community fields are edited only by holders of manageCommunity; the
// notification level is the member's own and always editable.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtQml/QJSValue>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/record_support.h"
#include "provider/src/provider.h"

namespace korvella::webpc::settings {

// One save split by where it goes: the member's preferences, the community record, and the pictures that
// must be uploaded first (their keys are filled with the public address). Without manageCommunity only the
// preferences part is kept.
struct OverviewSave {
  Json prefs = Json::object();
  Json community = Json::object();
  bool uploadIcon = false, uploadBanner = false;
  bool empty() const { return prefs.empty() && community.empty(); }
};
// `patch` holds the form's changed fields; an image field holds its address, the picked file's path, or null
// (deleted).
OverviewSave splitOverviewSave(const QVariantMap& patch, bool canManage, const QString& pickedIcon,
                               const QString& pickedBanner);

class CommunitySettingsWebForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityIdChanged FINAL)
  Q_PROPERTY(bool found READ found NOTIFY changed FINAL)
  Q_PROPERTY(bool canManage READ canManage NOTIFY changed FINAL)
  Q_PROPERTY(bool verified READ verified NOTIFY changed FINAL)
  Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
  Q_PROPERTY(QString pendingName READ pendingName NOTIFY changed FINAL)
  // Every field's starting value, by the record's JSON keys, plus "community_notification" (0, 1, 2).
  Q_PROPERTY(QVariantMap initialValues READ initialValues NOTIFY changed FINAL)
  // {label: "# name", value: id} of the community's text channels, taken when the community is first set.
  Q_PROPERTY(QVariantList welcomeChoices READ welcomeChoices NOTIFY communityIdChanged FINAL)
  Q_PROPERTY(QString pickedIcon READ pickedIcon NOTIFY pickedChanged FINAL)
  Q_PROPERTY(QString pickedBanner READ pickedBanner NOTIFY pickedChanged FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)

 public:
  explicit CommunitySettingsWebForm(QObject* parent = nullptr);
  ~CommunitySettingsWebForm() override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  bool found() const { return found_; }
  bool canManage() const { return canManage_; }
  bool verified() const { return verified_; }
  QString name() const { return name_; }
  QString pendingName() const { return pendingName_; }
  QVariantMap initialValues() const { return initial_; }
  QVariantList welcomeChoices() const { return welcomeChoices_; }
  QString pickedIcon() const { return pickedIcon_; }
  QString pickedBanner() const { return pickedBanner_; }
  bool busy() const { return busy_; }

  Q_INVOKABLE QString nameError(const QString& name) const;
  Q_INVOKABLE bool needsReview(const QVariantMap& patch) const;
  Q_INVOKABLE double bannerFlags(double flags, bool custom) const;
  Q_INVOKABLE bool customBanner(double flags) const;
  // A square crop for the icon, a 2:1 crop for the banner; ends with picked(field, path), nothing when cancelled.
  Q_INVOKABLE void pickPicture(const QString& field);
  // Uploads the picked pictures, sends the preference and the community parts, then saved(); a refusal of the
  // community update ends with refused(code), everything else that fails with failed().
  Q_INVOKABLE void save(const QVariantMap& patch);
  Q_INVOKABLE void clearPicked();

  // The circle's web page: the host and "/channels/<community>/circle/<channel>".
  Q_INVOKABLE static QString circleLink(const QString& communityId, const QString& channelId);
  Q_INVOKABLE static void copyText(const QString& text);

 signals:
  void communityIdChanged();
  void changed();
  void pickedChanged();
  void busyChanged();
  void picked(const QString& field, const QString& path);
  void saved();
  void refused(int code);
  void failed();

 private:
  void rebuild();
  void setBusy(bool on);

  QString communityId_;
  bool found_ = false, canManage_ = false, verified_ = false, busy_ = false;
  QString name_, pendingName_, pickedIcon_, pickedBanner_;
  QVariantMap initial_;
  QVariantList welcomeChoices_;
  provider::Subscription community_, prefs_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Applies a change at once and sends it; when the request fails in transport the toast "Network exception,
// please try again later" shows and the replaced value is put back. Any other failure is passed on unchanged,
// with nothing rolled back.
struct OptimisticRollbackUtils {
  static QCoro::Task<> run(std::function<QVariant()> optimisticUpdate, std::function<QCoro::Task<>()> request,
                           std::function<void(const QVariant&)> rollback);
};

// A code's deadline cell: "never" for a code that does not expire, else its end as an abbreviated local date.
QString inviteDeadline(int64_t maxAge, int64_t expiredAt, const QLocale& locale);
// The suspension's remaining time, "" once it is over: hours, minutes and seconds, days first from one day on.
QString remainingSuspension(const QDateTime& until, const QDateTime& now);

// "Invitation address management" (every code of a community, with the suspension switch) and a channel's
// "Invitation Management". Revokes and the suspension need manageCommunity.
class CommunityInvitesWebModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY changed FINAL)
  Q_PROPERTY(bool canManage READ canManage NOTIFY changed FINAL)
  Q_PROPERTY(bool suspended READ suspended NOTIFY suspensionChanged FINAL)
  Q_PROPERTY(int suspendHours READ suspendHours NOTIFY suspensionChanged FINAL)
  Q_PROPERTY(QString remaining READ remaining NOTIFY remainingChanged FINAL)
  Q_PROPERTY(QVariantList durations READ durations CONSTANT FINAL)

 public:
  explicit CommunityInvitesWebModel(QObject* parent = nullptr);
  ~CommunityInvitesWebModel() override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool canManage() const;
  bool suspended() const { return suspended_; }
  int suspendHours() const { return hours_; }
  QString remaining() const { return remaining_; }
  QVariantList durations() const;

  // The table's page: rows {code, inviterId, channelName, channelType, used, remaining, deadline}; every load
  // also brings the suspension state from the service.
  Q_INVOKABLE void loadPage(int pageNumber, int pageSize, const QJSValue& resolve, const QJSValue& reject);
  Q_INVOKABLE void setSuspended(bool on);
  Q_INVOKABLE void chooseHours(int hours);
  // After the confirmation: revoke the code, then run `refresh`.
  Q_INVOKABLE void revoke(const QString& code, const QJSValue& refresh);
  // The empty channel table's "Create Invites": the channel's invite page, then `refresh` once it has closed.
  Q_INVOKABLE void createInvites(const QJSValue& refresh);

  // The clock the countdown reads; the system clock unless a test sets one.
  static std::function<QDateTime()>& clock();

 signals:
  void changed();
  void suspensionChanged();
  void remainingChanged();

 private:
  QCoro::Task<> sendSuspension();
  void setUntil(std::optional<QDateTime> until);
  void tick();

  QString communityId_, channelId_;
  bool suspended_ = false;
  int hours_ = 4;
  std::optional<QDateTime> until_;
  QString remaining_;
  QTimer timer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::webpc::settings
