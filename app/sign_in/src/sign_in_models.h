// What the sign-in screens bind to: the form of the sign-in page, the country
// selector's list, the address-change card, the account and password step of
// the wizard, the desktop sign-in stack and the tip and confirmation panel.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QVariantMap>
#include <QtGui/QColor>
#include <QtQml/qqml.h>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/utils/sign_in_countries.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/sign_up_flow.h"
#include "kvl_design/src/components/button/pending.h"

namespace korvella::sign_in {

// Installs the screens' toasts and panels as the sign-in logic's ports, unless some are set.
void installScreenPorts();

// The one tip or confirmation on screen; the page's panel host shows it and answers.
class SignInPanels : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool open READ open NOTIFY changed FINAL)
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  Q_PROPERTY(QString text READ text NOTIFY changed FINAL)
  Q_PROPERTY(QString highlight READ highlight NOTIFY changed FINAL)
  Q_PROPERTY(QString okText READ okText NOTIFY changed FINAL)
  Q_PROPERTY(QString cancelText READ cancelText NOTIFY changed FINAL)
  Q_PROPERTY(bool warningIcon READ warningIcon NOTIFY changed FINAL)
 public:
  static SignInPanels* instance();
  static SignInPanels* create(QQmlEngine*, QJSEngine*) { return instance(); }

  // Shows the request and completes with the answer; a newer request answers an open one with false.
  QCoro::Task<bool> ask(utils::SignInConfirm request);
  Q_INVOKABLE void answer(bool ok);

  bool open() const { return open_; }
  QString title() const { return request_.title; }
  QString text() const { return request_.text; }
  QString highlight() const { return request_.highlight; }
  QString okText() const { return request_.okText; }
  QString cancelText() const { return request_.cancelText; }
  bool warningIcon() const { return request_.warningIcon; }

 signals:
  void changed();
  void answered(bool ok);

 private:
  explicit SignInPanels(QObject* parent) : QObject(parent) {}
  bool open_ = false;
  utils::SignInConfirm request_;
};

// Texts with links and highlights for the sign-in screens.
class SignInText : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  explicit SignInText(QObject* parent = nullptr) : QObject(parent) {}
  // The agreement sentence (0 sign-in, 1 sign-up, 2 wallet import) as styled text whose
  // "User Agreement", "Agreement" and "Privacy Policy" are links, tried in that order.
  Q_INVOKABLE static QString agreementMarkup(int type);
  // "agreement", "wallet" or "privacy": the document on the documents site, in the browser.
  Q_INVOKABLE static void openDocument(const QString& link);
  // The text escaped, with its first `part` drawn in `color`.
  Q_INVOKABLE static QString highlighted(const QString& text, const QString& part, const QColor& color);
  // The text with what the field (LoginPageModel.Field) does not accept dropped.
  Q_INVOKABLE static QString filtered(int field, const QString& text);
};

// The desktop sign-in stack as QML sees it.
class AuthRoute : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(int topMode READ topMode NOTIFY changed FINAL)
  Q_PROPERTY(int depth READ depth NOTIFY changed FINAL)
  Q_PROPERTY(bool exists READ exists NOTIFY changed FINAL)
 public:
  enum Mode { Login, EmailRegister, PhoneRegister, EmailVerification, SignupSettingAvatar, ForgotPassword,
              ResetPassword, IpChange };
  Q_ENUM(Mode)
  static AuthRoute* instance();
  static AuthRoute* create(QQmlEngine*, QJSEngine*) { return instance(); }

  int topMode() const;
  int depth() const;
  bool exists() const;
  // The screen that owns the stack opens it and drops it when it leaves. A screen that leaves after
  // the next one opened (the router builds the new page first) leaves the stack alone.
  Q_INVOKABLE void open(QObject* owner = nullptr);
  Q_INVOKABLE void dispose(QObject* owner = nullptr);
  Q_INVOKABLE void push(int mode);
  Q_INVOKABLE void pop();
  Q_INVOKABLE void reset(int mode);

 signals:
  void changed();

 private:
  explicit AuthRoute(QObject* parent) : QObject(parent) {}
  void listen();
  QPointer<QObject> owner_;
};

// The selector's drop-down: every country as its dial code and shown name, filtered by `query`.
class CountryListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged FINAL)
  Q_PROPERTY(QString selectedLabel READ selectedLabel NOTIFY selectionChanged FINAL)
  Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)
 public:
  enum Role { IsoCodeRole = Qt::UserRole + 1, DialCodeRole, ShownNameRole, LabelRole };
  explicit CountryListModel(QObject* parent = nullptr);
  ~CountryListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString query() const { return query_; }
  void setQuery(const QString& query);
  // "CN+86".
  QString selectedLabel() const;
  // True when the selection changed and the phone text must be cleared.
  Q_INVOKABLE bool choose(int row);
  Q_INVOKABLE bool chooseIso(const QString& isoCode);

 signals:
  void queryChanged();
  void selectionChanged();
  void countChanged();

 private:
  QString query_;
  std::vector<int> rows_;
  std::unique_ptr<utils::CountrySearch> search_;
  std::uint64_t listener_ = 0;
};

// The sign-in form: style, the four fields, the error box and the submit flag.
class LoginPageModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int style READ style WRITE setStyle NOTIFY changed FINAL)
  Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY changed FINAL)
  Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed FINAL)
  Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed FINAL)
  Q_PROPERTY(QString code READ code WRITE setCode NOTIFY changed FINAL)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed FINAL)
  Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed FINAL)
  Q_PROPERTY(QVariantMap thirdParty READ thirdParty WRITE setThirdParty NOTIFY changed FINAL)
  Q_PROPERTY(bool linking READ linking NOTIFY changed FINAL)
  // The desktop card shows a refused sign-in as an error toast instead of the error box.
  Q_PROPERTY(bool toastFailures MEMBER toastFailures_ NOTIFY changed FINAL)
 public:
  enum Style { PhonePassword, PhoneCode, EmailPassword };
  Q_ENUM(Style)
  enum Field { Username, Email, Phone, Code, Password, Nickname };
  Q_ENUM(Field)
  explicit LoginPageModel(QObject* parent = nullptr);

  int style() const { return int(style_); }
  void setStyle(int style);
  QString phone() const { return phone_; }
  void setPhone(const QString& v);
  QString email() const { return email_; }
  void setEmail(const QString& v);
  QString password() const { return password_; }
  void setPassword(const QString& v);
  QString code() const { return code_; }
  void setCode(const QString& v);
  QString errorText() const { return errorText_; }
  bool canSubmit() const;
  QVariantMap thirdParty() const { return thirdParty_; }
  void setThirdParty(const QVariantMap& v);
  bool linking() const { return !thirdParty_.isEmpty(); }

  // The remembered account; once, when the page is first built.
  Q_INVOKABLE void init();
  Q_INVOKABLE korvella::design::Pending* submit();
  // Resolves when a code was sent; the countdown starts then.
  Q_INVOKABLE korvella::design::Pending* sendCode();
  Q_INVOKABLE korvella::design::Pending* forgetPassword();
  // "verification Code" / "password": clears both secrets.
  Q_INVOKABLE void switchCodeStyle();
  // "Login with email" / "Login with phone number": clears the password.
  Q_INVOKABLE void switchAccountKind();

  Q_INVOKABLE static QString fieldError(int field, const QString& text);

 signals:
  void changed();

 private:
  utils::SignInForm form() const;
  void setError(const QString& text);
  utils::LoginStyle style_ = utils::LoginStyle::phonePassword;
  QString phone_, email_, password_, code_, errorText_;
  QVariantMap thirdParty_;
  bool toastFailures_ = false;
};

// The address-change card and page.
class IpChangeModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString shownAccount READ shownAccount CONSTANT FINAL)
 public:
  explicit IpChangeModel(QObject* parent = nullptr);
  QString shownAccount() const;
  Q_INVOKABLE korvella::design::Pending* sendCode();
  Q_INVOKABLE korvella::design::Pending* verify(const QString& code);
  // The card's "Cancel": the desktop sign-in's previous step.
  Q_INVOKABLE void cancel();
};

// The wizard's account and password step: the suggested username and its availability
// (checked 100 ms after the last change), the strength of the password and "Create".
class AccountPasswordModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY changed FINAL)
  Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed FINAL)
  Q_PROPERTY(QString usernameError READ usernameError NOTIFY changed FINAL)
  Q_PROPERTY(QString passwordError READ passwordError NOTIFY changed FINAL)
  Q_PROPERTY(bool available READ available NOTIFY changed FINAL)
  // -1 before the first keystroke, else low, medium, strong.
  Q_PROPERTY(int strength READ strength NOTIFY changed FINAL)
  Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed FINAL)
  Q_PROPERTY(int debounceMs READ debounceMs WRITE setDebounceMs NOTIFY changed FINAL)
 public:
  explicit AccountPasswordModel(QObject* parent = nullptr);
  ~AccountPasswordModel() override;

  QString username() const { return username_; }
  void setUsername(const QString& v);
  QString password() const { return password_; }
  void setPassword(const QString& v);
  QString usernameError() const { return usernameError_; }
  QString passwordError() const { return passwordError_; }
  bool available() const;
  int strength() const { return strength_; }
  bool canCreate() const;
  int debounceMs() const { return debounce_.interval(); }
  void setDebounceMs(int ms) { debounce_.setInterval(ms); }

  // The page opened: defaults, and the suggestion is checked at once.
  Q_INVOKABLE void open();
  Q_INVOKABLE korvella::design::Pending* create();

 signals:
  void changed();

 private:
  QCoro::Task<> checkUsername();
  void handlePending();
  QString username_, password_, usernameError_, passwordError_;
  int strength_ = -1;
  bool passwordValid_ = false;
  QString pendingField_;
  QTimer debounce_;
  utils::UsernameAvailability availability_;
  std::uint64_t availabilityListener_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::sign_in
