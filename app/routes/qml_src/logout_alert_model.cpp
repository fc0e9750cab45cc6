/*
 * Turns the location the logged-out dialog was opened with into its texts and button layout.
 * Setting the location parses its query, reads the reason, and joins it with the ban end, the
 * platform and the locale; the getters then return the stored result. The ban end comes from
 * shared business-layer state, so it must be in place before the location is set.
 */
#include "app/routes/qml_src/logout_alert_model.h"

#include <QtCore/QLocale>

#include "app/routes/generated/app_routes.h"
#include "app/routes/src/dialog_content.h"
#include "app/routes/src/routes_path.h"
#include "business_layer/src/global/global_selection.h"
#include "router/src/page_kind.h"

namespace korvella::routes {

void LogoutAlertModel::setLocation(const QString& location) {
  if (location == location_) return;
  location_ = location;
  const auto split = router::splitLocation(location);
  router::RouteState state;
  state.uri = location;
  state.queryParameters = router::parseQuery(split.query);
  // An unreadable location never reaches this screen; should it, the expired-login text is the safe reading.
  const auto read = LogoutAlertDialogRoute::fromState(state);
  const auto reason = read.isOk() ? read.value().reason : GlobalEventUnauthorizedReason::tokenExpired;
  std::optional<std::int64_t> until;
  // An invalid date leaves this empty, which logoutAlertContent shows as a permanent ban.
  if (bl::bannedAccountUntil().isValid()) until = bl::bannedAccountUntil().toMSecsSinceEpoch();
  const auto content = logoutAlertContent(reason, until, router::platform().mobileBrowser, QLocale().name());
  banned_ = reason == GlobalEventUnauthorizedReason::banned;
  title_ = content.title.value_or(QString());
  message_ = content.message;
  buttonType_ = content.buttons == DialogButtons::twoV ? QStringLiteral("twoV")
                : content.buttons == DialogButtons::twoH ? QStringLiteral("twoH")
                                                         : QStringLiteral("oneOk");
  // For a ban the first label is "appeal", so okText_ holds that one; with a single button
  // value(1) yields an empty cancelText_.
  okText_ = content.buttonLabels.value(0);
  cancelText_ = content.buttonLabels.value(1);
  emit contentChanged();
}

QString LogoutAlertModel::appealLocation() const {
  if (!banned_) return {};
  const QString& user = bl::bannedAccountUserId();
  return RoutePath::banAppealLocation(models::FeedbackSource::accountBanned, user, user);
}

}  // namespace korvella::routes
