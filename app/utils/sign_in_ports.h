// What the sign-in logic reaches outside itself: the root navigator, toasts,
// the desktop tip and confirmation panels, the external browser. The screens
// install the real ones; tests install recording ones.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

#include <qcoro/qcorotask.h>

#include "router/src/router.h"

namespace korvella::utils {

enum class SignInToast { success, warning, error };

// A confirmation panel: title, text (an optional highlighted part), buttons.
struct SignInConfirm {
  QString title;
  QString text;
  QString highlight;  // a part of text drawn in the highlight colour; may be empty
  QString okText;
  QString cancelText;  // empty: no cancel button
  bool warningIcon = false;
};

struct SignInPorts {
  std::function<void(SignInToast kind, const QString& text)> toast;
  // The desktop tip with one "OK"; true when confirmed.
  std::function<QCoro::Task<bool>(QString title, QString message)> showTip;
  // True when the OK button closed it.
  std::function<QCoro::Task<bool>(SignInConfirm request)> confirm;
  std::function<void(const QString& url)> openExternal;
  // The documents site ("https://..."); the paths "/docs/agreement" etc. are fixed.
  QString documentsHost = QStringLiteral("https://www.korvella.com");
};
SignInPorts& signInPorts();

// The application's root navigator; the root shell sets it.
void setRootRouter(router::Router* router);
router::Router* rootRouter();

void showToast(SignInToast kind, const QString& text);

}  // namespace korvella::utils
