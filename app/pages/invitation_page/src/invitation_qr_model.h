// What the QR page of an invitation shows: the code's link (from the code alone, so it is there at once and after
// a failed lookup) and, once the code's information has come, the title and the community's name and members.
// A reload or a failure keeps the last information.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtQml/QQmlParserStatus>

#include <optional>

#include "data_access_layer/src/api/invite_api.h"
#include "provider/src/provider.h"

namespace korvella::pages {

class InvitationQrModel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY changed FINAL)
  Q_PROPERTY(QString code READ code WRITE setCode NOTIFY changed FINAL)
  Q_PROPERTY(QString link READ link NOTIFY changed FINAL)
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  Q_PROPERTY(bool hasCommunity READ hasCommunity NOTIFY changed FINAL)
  Q_PROPERTY(QString communityName READ communityName NOTIFY changed FINAL)
  Q_PROPERTY(QString communityIcon READ communityIcon NOTIFY changed FINAL)
  // The member line in three runs, the middle one in the primary colour.
  Q_PROPERTY(QString membersBefore READ membersBefore NOTIFY changed FINAL)
  Q_PROPERTY(QString membersCount READ membersCount NOTIFY changed FINAL)
  Q_PROPERTY(QString membersAfter READ membersAfter NOTIFY changed FINAL)
 public:
  using QObject::QObject;
  void classBegin() override {}
  void componentComplete() override;

  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  QString code() const { return code_; }
  void setCode(const QString& code);
  QString link() const;
  QString title() const;
  bool hasCommunity() const { return info_ && info_->community; }
  QString communityName() const;
  QString communityIcon() const;
  QString membersBefore() const;
  QString membersCount() const;
  QString membersAfter() const;

 signals:
  void changed();

 private:
  void start();
  QString pageKey_, code_;
  bool complete_ = false, started_ = false;
  std::optional<api::CodeInfoResult> info_;
  provider::Subscription lookup_;
};

}  // namespace korvella::pages
