// The settings hub of one community for QML: its name and icon, the rows the signed-in user's community
// bits allow (re-read whenever the community record changes), and what a row opens.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include "provider/src/provider.h"

namespace korvella::app::community_settings {

class CommunitySettingsPageModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  Q_PROPERTY(bool found READ found NOTIFY changed FINAL)
  Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
  Q_PROPERTY(QString icon READ icon NOTIFY changed FINAL)
  // {key, text, icon} of each section's rows, in order.
  Q_PROPERTY(QVariantList overviewRows READ overviewRows NOTIFY changed FINAL)
  Q_PROPERTY(QVariantList memberRows READ memberRows NOTIFY changed FINAL)

 public:
  explicit CommunitySettingsPageModel(QObject* parent = nullptr);

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  bool found() const { return found_; }
  QString name() const { return name_; }
  QString icon() const { return icon_; }
  QVariantList overviewRows() const { return overviewRows_; }
  QVariantList memberRows() const { return memberRows_; }

  // Pushes the row's page (the badge row opens the badge manager); false for an unknown row.
  Q_INVOKABLE bool openRow(const QString& key);
  // Pick, crop and upload a new icon; the caller offers it only to holders of manageCommunity.
  Q_INVOKABLE void pickIcon();
  // The "community-id" of the router's current location, for the page opened by its route.
  Q_INVOKABLE QString routeCommunityId() const;

 signals:
  void changed();

 private:
  void watch();
  void rebuild();
  void openBadgeManager();

  QString communityId_;
  bool found_ = false;
  QString name_;
  QString icon_;
  QVariantList overviewRows_;
  QVariantList memberRows_;
  provider::Subscription subscription_;
};

}  // namespace korvella::app::community_settings
