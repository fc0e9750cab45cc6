// A community's overview and banner pages for QML: the record's values the forms start from, the welcome
// channels offered, and the saves (a picked icon or banner is uploaded only when saved).
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>

#include <memory>

#include "provider/src/provider.h"

namespace korvella::app::community_overview {

class CommunityOverviewForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityIdChanged FINAL)
  Q_PROPERTY(bool found READ found NOTIFY changed FINAL)
  Q_PROPERTY(bool verified READ verified NOTIFY changed FINAL)
  Q_PROPERTY(bool owner READ owner NOTIFY changed FINAL)
  Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
  Q_PROPERTY(QString icon READ icon NOTIFY changed FINAL)
  Q_PROPERTY(QString pendingName READ pendingName NOTIFY changed FINAL)
  Q_PROPERTY(QString bannerImage READ bannerImage NOTIFY changed FINAL)
  Q_PROPERTY(double flags READ flags NOTIFY changed FINAL)
  // The form's starting values: name, description, welcome_channel, send_random_welcome_msg.
  Q_PROPERTY(QVariantMap initialValues READ initialValues NOTIFY changed FINAL)
  Q_PROPERTY(QString pickedPicture READ pickedPicture NOTIFY pickedChanged FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)

 public:
  explicit CommunityOverviewForm(QObject* parent = nullptr);
  ~CommunityOverviewForm() override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  bool found() const { return found_; }
  bool verified() const { return verified_; }
  bool owner() const { return owner_; }
  QString name() const { return name_; }
  QString icon() const { return icon_; }
  QString pendingName() const { return pendingName_; }
  QString bannerImage() const { return bannerImage_; }
  double flags() const { return double(flags_); }
  QVariantMap initialValues() const { return initial_; }
  QString pickedPicture() const { return picked_; }
  bool busy() const { return busy_; }

  // The "community-id" of the router's current location.
  Q_INVOKABLE void openLocation();
  Q_INVOKABLE QString nameError(const QString& name) const;
  Q_INVOKABLE bool needsReview(const QVariantMap& patch) const;
  // {title, value} of the community's text channels, as the page opened.
  Q_INVOKABLE QVariantList welcomeChoices() const;
  Q_INVOKABLE QString channelName(const QString& channelId) const;
  // A square crop for the icon page, a 2:1 crop for the banner page.
  Q_INVOKABLE void pickPicture(bool banner);
  // The changed fields, the picked picture (icon or banner) uploaded first; nothing left sends nothing.
  // Ends with saved(), or refused(code) when the service said no.
  Q_INVOKABLE void save(const QVariantMap& patch, bool banner);
  Q_INVOKABLE void clearPicked();
  Q_INVOKABLE void copyId() const;
  Q_INVOKABLE void openBanner() const;
  Q_INVOKABLE void openTransfer() const;
  // The organisation wizard: the next page for this community, and back to where the wizard began.
  Q_INVOKABLE void openWizardStep(int step) const;
  Q_INVOKABLE void closeWizard() const;
  // Ends with disbanded() when the service agreed.
  Q_INVOKABLE void disband();
  // The banner page's fields changed from where it started.
  Q_INVOKABLE QVariantMap bannerPatch(double initialFlags, double flags) const;
  Q_INVOKABLE double bannerFlags(double flags, bool custom) const;

 signals:
  void communityIdChanged();
  void changed();
  void pickedChanged();
  void busyChanged();
  // The record's name changed after the page opened.
  void nameArrived();
  void saved();
  void refused(int code);
  void disbanded();

 private:
  void watch();
  void rebuild();
  void setBusy(bool on);

  QString communityId_;
  bool found_ = false, verified_ = false, owner_ = false, busy_ = false;
  QString name_, icon_, pendingName_, bannerImage_, picked_;
  int64_t flags_ = 0;
  QVariantMap initial_;
  QVariantList textChannels_;
  provider::Subscription subscription_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::community_overview
