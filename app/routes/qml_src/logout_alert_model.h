// What the logged-out dialog shows, for the location it was opened with.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

namespace korvella::routes {

class LogoutAlertModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString location READ location WRITE setLocation NOTIFY contentChanged FINAL)
  Q_PROPERTY(bool banned READ banned NOTIFY contentChanged FINAL)
  Q_PROPERTY(QString title READ title NOTIFY contentChanged FINAL)
  Q_PROPERTY(QString message READ message NOTIFY contentChanged FINAL)
  // "oneOk", "twoH" or "twoV", as GeneralDialogButton names them.
  Q_PROPERTY(QString buttonType READ buttonType NOTIFY contentChanged FINAL)
  Q_PROPERTY(QString okText READ okText NOTIFY contentChanged FINAL)
  Q_PROPERTY(QString cancelText READ cancelText NOTIFY contentChanged FINAL)
  // Where "Appeal" leads: the feedback flow for the banned account.
  Q_PROPERTY(QString appealLocation READ appealLocation NOTIFY contentChanged FINAL)
 public:
  using QObject::QObject;

  QString location() const { return location_; }
  // The message is chosen here, once per location.
  void setLocation(const QString& location);
  bool banned() const { return banned_; }
  QString title() const { return title_; }
  QString message() const { return message_; }
  QString buttonType() const { return buttonType_; }
  QString okText() const { return okText_; }
  QString cancelText() const { return cancelText_; }
  QString appealLocation() const;

 signals:
  void contentChanged();

 private:
  QString location_;
  bool banned_ = false;
  QString title_, message_, buttonType_ = QStringLiteral("oneOk"), okText_, cancelText_;
};

}  // namespace korvella::routes
