// What the desktop "My Account" page's identifier rows do: which dialog an "Edit" opens, and the unbind notice
// or confirmation in front of it. The decision is C++ so that every account state is tested as a table.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>

#include "data_access_layer/src/api/logged_in_user.h"

namespace korvella::webpc::settings {

class MyAccountWeb : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString phone READ phone NOTIFY changed FINAL)
  Q_PROPERTY(int areaCode READ areaCode NOTIFY changed FINAL)
 public:
  enum Identifier { Nickname, Username, Email, Phone };
  Q_ENUM(Identifier)
  // UnbindNotice: the only way to sign in; UnbindConfirm: ask, then the unbind dialog of the identifier.
  enum Edit { UserProfile, UsernameDialog, NewEmailDialog, EmailBindDialog, PhoneNumberDialog, UnbindNotice,
              UnbindConfirm };
  Q_ENUM(Edit)

  explicit MyAccountWeb(QObject* parent = nullptr);
  ~MyAccountWeb() override;

  // Without a signed-in account the e-mail and phone rows bind.
  static Edit editAction(Identifier identifier, const api::LoggedInUser* account);

  QString phone() const;
  // The record's area code; -1 when it holds none, and then nothing may be sent for the phone.
  int areaCode() const;
  Q_INVOKABLE int edit(int identifier) const;
  // The change dialog of the identifier after any confirmation; the username dialog hints the present name.
  Q_INVOKABLE void openChange(int identifier, const QString& presentName = {}) const;
  Q_INVOKABLE void openDeleteAccount() const;

 signals:
  void changed();

 private:
  std::size_t listener_ = 0;
};

}  // namespace korvella::webpc::settings
