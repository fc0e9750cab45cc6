// What the sign-in card's QR panel binds to: the code's life (business layer) plus the ways out of the screen,
// home after a confirmed sign-in and the ban notice for a banned account.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>

#include "business_layer/src/providers/qr_login/qr_code_login.h"

namespace korvella::sign_in {

class QrCodeLoginModel : public bl::QrCodeLogin {
  Q_OBJECT
  QML_ELEMENT
 public:
  explicit QrCodeLoginModel(QObject* parent = nullptr);
  // The line under the scanned user's picture, with the shortened nickname in semi-bold (escaped).
  Q_INVOKABLE QString loggingInMarkup() const;
};

}  // namespace korvella::sign_in
