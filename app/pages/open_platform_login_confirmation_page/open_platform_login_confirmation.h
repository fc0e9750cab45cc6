// Confirming a web site's sign-in with this account after its QR code was scanned: the scan, the agreement
// and the cancel request, and which view the page shows after each answer.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace korvella::open_platform_login {

// The computer that shows the code is no longer reachable.
inline constexpr int kDeviceNotFoundCode = 1002;
// With status false: the code has expired.
inline constexpr int kExpiredCode = 0;
inline constexpr const char* kUserInfoScope = "user.info";

// The envelope of one answer; a request that got no answer at all is an empty optional.
struct LoginAnswer {
  bool status = false;
  int code = 0;
  QString message;
};

enum class LoginView { loading, confirmation, detail, success, error };
QString loginViewName(LoginView view);

struct LoginErrorTexts {
  QString title, text;
  bool operator==(const LoginErrorTexts&) const = default;
};
// The error view's texts for a code; codes without texts of their own show empty ones.
LoginErrorTexts loginErrorTexts(int code);

struct LoginConfirmationState {
  LoginView view = LoginView::loading;
  bool deviceFound = true;
  LoginErrorTexts error;

  void scanFinished(const std::optional<LoginAnswer>& answer);
  // Only an agreement the service accepted is a success; a refusal other than 1002 shows its message.
  void agreementFinished(const std::optional<LoginAnswer>& answer);
  void showDetail();
  void showConfirmation();
};

// The page's state for QML: the scan runs once per page, whatever views it shows afterwards.
class OpenPlatformLoginConfirmationModel : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(OpenPlatformLoginConfirmation)
  Q_PROPERTY(QString qrcodeId READ qrcodeId WRITE setQrcodeId NOTIFY changed)
  Q_PROPERTY(QString siteName READ siteName WRITE setSiteName NOTIFY changed)
  // The route's page: its code id and site name.
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY changed)
  Q_PROPERTY(QString userId READ userId CONSTANT)
  Q_PROPERTY(QString view READ view NOTIFY changed)
  Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
 public:
  explicit OpenPlatformLoginConfirmationModel(QObject* parent = nullptr);
  ~OpenPlatformLoginConfirmationModel() override;

  QString qrcodeId() const { return qrcodeId_; }
  void setQrcodeId(const QString& id);
  QString siteName() const { return siteName_; }
  void setSiteName(const QString& name);
  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  // The signed-in account the site asks for.
  QString userId() const;
  QString view() const { return loginViewName(state_.view); }
  QString errorTitle() const { return state_.error.title; }
  QString errorText() const { return state_.error.text; }
  bool busy() const { return busy_; }
  const LoginConfirmationState& state() const { return state_; }

  Q_INVOKABLE void start();
  Q_INVOKABLE void agree();
  // Sends the cancel request without waiting for it and asks the page to close.
  Q_INVOKABLE void cancel();
  Q_INVOKABLE void showDetail();
  Q_INVOKABLE void showConfirmation();

  QCoro::Task<> scan();
  QCoro::Task<> agreement();

 signals:
  void changed();
  void closeRequested();

 private:
  QString qrcodeId_, siteName_, pageKey_;
  LoginConfirmationState state_;
  bool scanStarted_ = false;
  bool busy_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::open_platform_login
