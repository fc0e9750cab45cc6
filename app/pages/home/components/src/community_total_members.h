// The member count over a community's banner: "1,234 Members", "1 Member", following the stored count and its
// refresh from the service.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <cstdint>

#include "provider/src/provider.h"

namespace korvella::home {

QString totalMembersText(std::int64_t count);

class CommunityTotalMembers : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityIdChanged FINAL)
  Q_PROPERTY(QString text READ text NOTIFY textChanged FINAL)
 public:
  using QObject::QObject;
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString text() const { return text_; }

 signals:
  void communityIdChanged();
  void textChanged();

 private:
  QString communityId_;
  QString text_;
  provider::Subscription watch_;
};

}  // namespace korvella::home
