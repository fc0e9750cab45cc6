// What the share cards of a question or answer watch: the question's community (its icon and name, fetched
// when absent) and the answer author's display name in it.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqml.h>

#include "provider/src/provider.h"

namespace korvella::qa {

class ShareCardState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY changed FINAL)
  // The community is known; its name may still be missing.
  Q_PROPERTY(bool known READ known NOTIFY changed FINAL)
  Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
  Q_PROPERTY(QString icon READ icon NOTIFY changed FINAL)
  Q_PROPERTY(QString displayName READ displayName NOTIFY changed FINAL)
 public:
  using QObject::QObject;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString userId() const { return userId_; }
  void setUserId(const QString& id);
  bool known() const { return known_; }
  QString name() const { return name_; }
  QString icon() const { return icon_; }
  QString displayName() const { return displayName_; }

  Q_INVOKABLE QString formatNum(double n) const;
  Q_INVOKABLE QString answerLine(const QString& content) const;

 signals:
  void changed();

 private:
  void rewatch();
  void read();

  QString communityId_, userId_, name_, icon_, displayName_;
  bool known_ = false;
  provider::Subscription communitySub_, nameSub_;
};

}  // namespace korvella::qa
