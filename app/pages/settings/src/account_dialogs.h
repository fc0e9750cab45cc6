// The account's small dialogs: a sign-in account of another service already bound to someone else, and the
// e-mail unbound confirmation.
#pragma once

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

}  // namespace korvella::settings
