/*
 * Shows two account dialogs by pushing them as routes and waits for the value each is closed with.
 * That value is an untyped variant, which asAnswer() reduces to yes, no or nothing, so callers can
 * tell a refusal from a dismissal. The bound-account dialog has a QML body of its own, while the
 * unbind confirmation fills in the shared dialog layout.
 */
#include "app/pages/settings/src/account_dialogs.h"

#include <QtCore/QUrl>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "router/src/router.h"

namespace korvella::settings {

namespace {
const QUrl kBoundBody(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Settings/AccountAlreadyBindDialogBody.qml"));
const QString kSuccessPicture(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Settings/assets/svg/Success_icon.svg"));

// An invalid or null value means that the dialog closed without an answer. A stored false is still
// an answer and stays distinct from that.
std::optional<bool> asAnswer(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  return value.toBool();
}
}  // namespace

QVariantMap boundUserCard(const models::UserStruct& user) {
  return {{"userId", QString::fromStdString(user.userId)},
          {"username", QString::fromStdString(user.username)},
          {"nickname", QString::fromStdString(user.nickname)},
          {"avatar", QString::fromStdString(user.avatar)}};
}

QCoro::Task<std::optional<bool>> showAccountAlreadyBindDialog(std::function<QCoro::Task<void>()> onConfirm,
                                                              QString content, QString title,
                                                              models::UserStruct user) {
  // The action lives as long as the dialog's result is awaited.
  QObject owner;
  QVariantMap properties{{"title", title}, {"content", content}, {"user", boundUserCard(user)}};
  // An empty function adds no property at all, so the body sees no confirm action.
  if (onConfirm)
    properties.insert("onConfirm", QVariant::fromValue<QObject*>(new components::DialogAction(onConfirm, &owner)));
  routes::DialogRoute route;
  route.barrierDismissible = true;
  route.extra.view = routes::QmlView{kBoundBody, properties};
  router::Router* router = utils::rootRouter();
  // With no router nothing can be shown, and the caller gets the same result as for a dismissal.
  if (!router) co_return std::nullopt;
  auto pending = router->pushLocation(route.location(), route.extraValue());
  // Suspends until the route closes; `owner` and the action it holds stay in the coroutine's frame
  // until then.
  const QVariant value = co_await pending->wait();
  co_return asAnswer(value);
}

QCoro::Task<std::optional<bool>> showEmailUnbindSuccessDialog() {
  const auto& t = l10n::tr();
  components::DialogRouteOptions options;
  // "OK" sits in the cancel place and "Rebind" in the ok place, which is why "OK" answers false.
  options.dialog = {
      {"title", QVariantMap{{"picture", kSuccessPicture},
                            {"title", t.emailUnbindTitle()},
                            {"subtitle", t.emailUnbindSubtitle()}}},
      {"button", QVariantMap{{"type", "twoH"},
                             {"cancelText", t.emailUnbindOk()},
                             {"okText", t.emailUnbindRebind()},
                             {"dangerous", false}}},
      {"showDialogClose", false}};
  QCoro::Task<std::optional<QVariant>> shown = components::showDialogRoute(std::move(options));
  const std::optional<QVariant> value = co_await std::move(shown);
  // Both an absent value and a present but null one end as nothing.
  co_return value ? asAnswer(*value) : std::nullopt;
}

}  // namespace korvella::settings
