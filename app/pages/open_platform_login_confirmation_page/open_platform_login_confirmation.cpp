/*
 * Drives the confirmation of a sign-in by QR code. LoginConfirmationState is a plain state machine
 * that is fed answers and picks the view, while the model sends the requests and exposes the
 * result to QML. scan() takes the state out of loading, to confirmation or error, and agreement()
 * takes it from confirmation to success or error. Both reduce a reply or an exception to an
 * optional LoginAnswer, check alive_ after the wait, and only then update the state and emit
 * changed().
 */
#include "app/pages/open_platform_login_confirmation_page/open_platform_login_confirmation.h"

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/api/auth_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "router/src/router.h"

namespace korvella::open_platform_login {

QString loginViewName(LoginView view) {
  switch (view) {
    case LoginView::loading:
      return QStringLiteral("loading");
    case LoginView::confirmation:
      return QStringLiteral("confirmation");
    case LoginView::detail:
      return QStringLiteral("detail");
    case LoginView::success:
      return QStringLiteral("success");
    case LoginView::error:
      return QStringLiteral("error");
  }
  // Reached only by a value outside the enumerators; the switch has no default, so a compiler can
  // warn when a new view is left out.
  return {};
}

// The code alone decides here, not the status: 1002 and 0 have texts, while a code such as 1100
// gives an empty title and text.
LoginErrorTexts loginErrorTexts(int code) {
  const auto& t = l10n::tr();
  if (code == kDeviceNotFoundCode)
    return {t.openPlatformLoginDeviceNotFound(), t.openPlatformLoginDeviceNotFoundText()};
  if (code == kExpiredCode) return {t.openPlatformLoginExpired(), t.openPlatformLoginExpiredText()};
  return {};
}

void LoginConfirmationState::scanFinished(const std::optional<LoginAnswer>& answer) {
  // The scan's answer counts only while loading, so a late or repeated one cannot replace a view
  // the page has moved on to.
  if (view != LoginView::loading) return;
  if (!answer) {
    view = LoginView::error;
    error = {};
  } else if (answer->status && deviceFound) {
    view = LoginView::confirmation;
  } else {
    view = LoginView::error;
    error = loginErrorTexts(deviceFound ? answer->code : kDeviceNotFoundCode);
  }
}

void LoginConfirmationState::agreementFinished(const std::optional<LoginAnswer>& answer) {
  if (view != LoginView::confirmation) return;
  // Error is the presumed outcome; only the last branch, an accepted answer with another code than
  // 1002, replaces it with success.
  view = LoginView::error;
  if (!answer) {
    error = {};
  } else if (answer->code == kDeviceNotFoundCode) {
    // Tested before the status, so an answer with status true and code 1002 still ends in the
    // error view.
    deviceFound = false;
    error = loginErrorTexts(kDeviceNotFoundCode);
  } else if (!answer->status) {
    // The service's own message becomes the text and the title stays empty, unlike a refused scan,
    // whose message is not shown.
    error = {QString(), answer->message};
  } else {
    view = LoginView::success;
  }
}

void LoginConfirmationState::showDetail() {
  if (view == LoginView::confirmation) view = LoginView::detail;
}

void LoginConfirmationState::showConfirmation() {
  if (view == LoginView::detail) view = LoginView::confirmation;
}

namespace {

template <typename T>
std::optional<LoginAnswer> answerOf(const dal::HttpResult<T>& r) {
  return LoginAnswer{r.status, r.code, r.message};
}

}  // namespace

OpenPlatformLoginConfirmationModel::OpenPlatformLoginConfirmationModel(QObject* parent) : QObject(parent) {}

// Requests may still be waiting when the page goes away; their coroutines hold a copy of this
// shared flag and stop when they find it false.
OpenPlatformLoginConfirmationModel::~OpenPlatformLoginConfirmationModel() { *alive_ = false; }

void OpenPlatformLoginConfirmationModel::setQrcodeId(const QString& id) {
  if (id == qrcodeId_) return;
  qrcodeId_ = id;
  emit changed();
}

void OpenPlatformLoginConfirmationModel::setSiteName(const QString& name) {
  if (name == siteName_) return;
  siteName_ = name;
  emit changed();
}

void OpenPlatformLoginConfirmationModel::setPageKey(const QString& key) {
  if (key == pageKey_) return;
  pageKey_ = key;
  // Looks up the router entry with this page key and copies the code id and site name from its
  // route. Without a router, a matching entry or a route of this type, both keep their values,
  // since the pointer form of any_cast gives null on another type.
  if (auto* router = utils::rootRouter())
    for (const auto& entry : router->configuration())
      if (entry.pageKey == key)
        if (const auto* r = std::any_cast<routes::OpenPlatformLoginConfirmationRoute>(&entry.match.route)) {
          qrcodeId_ = r->c;
          siteName_ = r->siteName;
        }
  emit changed();
}

QString OpenPlatformLoginConfirmationModel::userId() const { return QString::fromStdString(bl::loggedInUserId()); }

// The returned task is dropped: a QCoro task starts running at once and goes on without its
// handle.
void OpenPlatformLoginConfirmationModel::start() { scan(); }

QCoro::Task<> OpenPlatformLoginConfirmationModel::scan() {
  if (scanStarted_) co_return;
  // Set before the first suspension, so a second call made during the request returns at once; it
  // is not reset, so a failed scan is not repeated either.
  scanStarted_ = true;
  const auto alive = alive_;
  std::optional<LoginAnswer> answer;
  try {
    const api::AuthApi api(dal::dio());
    answer = answerOf(co_await api.getCodeInfo(qrcodeId_.toStdString()));
  } catch (const dal::HttpBusinessError& e) {
    answer = LoginAnswer{false, e.code, e.message};
  } catch (const std::exception&) {
    // No answer: the error view with empty texts.
  }
  // The model may have been destroyed during the wait, so no member may be touched before this
  // check; the local alive keeps the flag itself valid.
  if (!*alive) co_return;
  state_.scanFinished(answer);
  emit changed();
}

void OpenPlatformLoginConfirmationModel::agree() { agreement(); }

QCoro::Task<> OpenPlatformLoginConfirmationModel::agreement() {
  // busy_ stops a second press from sending another request while the first is pending.
  if (busy_ || state_.view != LoginView::confirmation) co_return;
  busy_ = true;
  emit changed();
  const auto alive = alive_;
  std::optional<LoginAnswer> answer;
  try {
    const api::AuthApi api(dal::dio());
    answer = answerOf(co_await api.authLogin(qrcodeId_.toStdString(), {kUserInfoScope}));
  } catch (const dal::HttpBusinessError& e) {
    answer = LoginAnswer{false, e.code, e.message};
  } catch (const std::exception&) {
  }
  if (!*alive) co_return;
  // Cleared before the signal, so that QML sees the new view and the end of the busy state
  // together.
  busy_ = false;
  state_.agreementFinished(answer);
  emit changed();
}

void OpenPlatformLoginConfirmationModel::cancel() {
  // The id is a by-value parameter because parameters are copied into the coroutine's frame. A
  // capture would live in the temporary lambda, which is gone while the request still waits. No
  // member is used inside, so the model may be destroyed meanwhile.
  [](QString id) -> QCoro::Task<> {
    try {
      const api::AuthApi api(dal::dio());
      co_await api.cancelAuth(id.toStdString());
    } catch (const std::exception&) {
    }
  }(qrcodeId_);
  emit closeRequested();
}

void OpenPlatformLoginConfirmationModel::showDetail() {
  state_.showDetail();
  emit changed();
}

void OpenPlatformLoginConfirmationModel::showConfirmation() {
  state_.showConfirmation();
  emit changed();
}

}  // namespace korvella::open_platform_login
