#include "app/sign_in/src/qr_code_login_model.h"

#include "app/routes/generated/app_routes.h"
#include "app/utils/login_and_register_utils.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::sign_in {

QrCodeLoginModel::QrCodeLoginModel(QObject* parent) : bl::QrCodeLogin(parent) {
  // The model goes with its panel, so these only run while the panel is shown.
  connect(this, &bl::QrCodeLogin::signedIn, this, [] {
    if (auto* r = utils::rootRouter()) routes::HomeRoute{}.go(*r);
  });
  connect(this, &bl::QrCodeLogin::accountBanned, this, [](const QString& userId, const QDateTime& until) {
    bl::setBannedAccount(userId, until);
    if (auto* r = utils::rootRouter())
      r->pushLocation(routes::LogoutAlertDialogRoute{GlobalEventUnauthorizedReason::banned}.location());
  });
}

QString QrCodeLoginModel::loggingInMarkup() const {
  // A placeholder that no escaped name can contain stands for the name until the text is escaped.
  const QString marker = QStringLiteral("\x01");
  QString text = l10n::tr().qrLoginLoggingInWith(marker).toHtmlEscaped();
  return text.replace(marker, QStringLiteral("<b>") + nickname().toHtmlEscaped() + QStringLiteral("</b>"));
}

}  // namespace korvella::sign_in
