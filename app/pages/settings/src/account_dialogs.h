// The account's small dialogs: a sign-in account of another service already bound to someone else, the
// e-mail unbound confirmation, and the data the app share sheet shows.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/user.h"

namespace korvella::settings {

// The bound user's card as the dialog body reads it: a missing avatar is an empty address.
QVariantMap boundUserCard(const models::UserStruct& user);

// Shows the already-bound dialog above the current page; its result is what the dialog was closed with
// (nothing when dismissed). Without a confirm action "I Got It" closes it with true.
QCoro::Task<std::optional<bool>> showAccountAlreadyBindDialog(std::function<QCoro::Task<void>()> onConfirm,
                                                              QString content, QString title,
                                                              models::UserStruct user);

// True for "Rebind", false for "OK", nothing when dismissed otherwise.
QCoro::Task<std::optional<bool>> showEmailUnbindSuccessDialog();

// The address the share sheet shows and shares: the service's home page (a setting).
QString sharedAppAddress();

// For QML: the share sheet's address and its "Share Link" (copies it, toast "Copied").
class SharedApp : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString address READ address CONSTANT FINAL)
 public:
  using QObject::QObject;
  QString address() const { return sharedAppAddress(); }
  Q_INVOKABLE void shareLink() const;
};

}  // namespace korvella::settings
