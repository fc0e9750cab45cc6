/*
 * Backs the QML of the sign-in screens with models that hold form state and hand the real work to
 * the functions in utils. The form models fill a shared table of ports when constructed; through
 * it that logic shows toasts and asks questions, and a question opens the one panel object and
 * waits there for its answer. Long calls return a Pending parented to the model, and code that
 * touches a model after a wait first checks a QPointer or a shared alive flag. The chosen country
 * and the desktop stack live outside these objects, so the models follow them through listeners.
 */
#include "app/sign_in/src/sign_in_models.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QDesktopServices>
#include <QtQml/QQmlEngine>

#include <algorithm>

#include <qcoro/qcorosignal.h>

#include "app/utils/auth_route_manager.h"
#include "app/utils/ip_change_verification.h"
#include "app/utils/login_and_register_utils.h"
#include "app/utils/login_register_inputs.h"
#include "app/utils/sign_in_rules.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::sign_in {
namespace {

using utils::LoginStyle;
using utils::SignInField;

// A Pending that resolves when the task answers true and fails otherwise.
design::Pending* pendingOf(QCoro::Task<bool> task, QObject* parent) {
  // The task goes in as a parameter, not a capture: a coroutine keeps its parameters in its own
  // frame, while captures die with the temporary lambda at the end of this statement, before a
  // waiting task resumes.
  return design::Pending::fromTask(
      [](QCoro::Task<bool> t) -> QCoro::Task<> {
        // A false answer would otherwise count as a normal finish, so it is turned into an
        // exception, which is what makes the Pending fail.
        if (!co_await std::move(t)) throw std::runtime_error("refused");
      }(std::move(task)),
      parent);
}

}  // namespace

void installScreenPorts() {
  // Each port is filled only while it is empty, so several models can call this from their
  // constructors in any order, and a handler that was set earlier stays in place.
  auto& ports = utils::signInPorts();
  if (!ports.toast)
    ports.toast = [](utils::SignInToast kind, const QString& text) {
      // Fetched when a message arrives, not when the port is installed. Kinds other than success
      // and error are shown as warnings.
      auto* toast = design::Toast::instance();
      if (kind == utils::SignInToast::success)
        toast->success(text);
      else if (kind == utils::SignInToast::error)
        toast->error(text);
      else
        toast->warning(text);
    };
  if (!ports.showTip)
    ports.showTip = [](QString title, QString message) -> QCoro::Task<bool> {
      // Built before the co_await: a braced temporary inside it is destroyed twice by GCC 12.
      utils::SignInConfirm request{title, message, {}, l10n::tr().authOk(), {}, false};
      // A QCoro task starts running when it is called, so the panel is already open after this
      // line; the co_await below only waits for the answer.
      QCoro::Task<bool> asked = SignInPanels::instance()->ask(std::move(request));
      co_return co_await std::move(asked);
    };
  if (!ports.confirm)
    ports.confirm = [](utils::SignInConfirm request) -> QCoro::Task<bool> {
      QCoro::Task<bool> asked = SignInPanels::instance()->ask(std::move(request));
      co_return co_await std::move(asked);
    };
}

// ---- texts --------------------------------------------------------------------

QString SignInText::agreementMarkup(int type) {
  // Looks for the link words in the localized sentence and rebuilds it with anchors in reading
  // order. Nothing depends on fixed positions, so a translation may order the words its own way,
  // and a word that does not occur just gives no link.
  const auto& t = l10n::tr();
  // Any type other than 1 and 2 gets the sign-in sentence.
  const QString sentence = type == 2 ? t.agreementImport()
                                     : t.agreementSentence(type == 1 ? t.authRegister() : t.authLogin());
  // Each link word is cut out in order, so the last word of "User Agreement" is no link of its own.
  struct Link {
    QString word, target;
  };
  const Link links[] = {{t.userAgreement(), QStringLiteral("agreement")},
                        {t.agreementWord(), QStringLiteral("wallet")},
                        {t.privacyPolicy(), QStringLiteral("privacy")}};
  QList<std::pair<qsizetype, const Link*>> found;
  // A working copy in which matched words are blanked out. The output is cut from the untouched
  // sentence, so both must keep the same length for the positions to agree.
  QString rest = sentence;
  for (const Link& l : links) {
    for (qsizetype at = rest.indexOf(l.word); at >= 0; at = rest.indexOf(l.word, at + l.word.size())) {
      found.append({at, &l});
      // Blanked with as many U+FFFC characters as the word had. In "User Agreement, Agreement" the
      // first word matches at 0 and blanks 14 characters, so the search for "Agreement" finds only
      // the one at 16 and not the one at 5.
      rest.replace(at, l.word.size(), QString(l.word.size(), QChar(0xFFFC)));
    }
  }
  // Matches were gathered word by word, so they may be out of text order; the loop below only
  // moves forward and needs them ascending.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QString out;
  qsizetype pos = 0;
  for (const auto& [at, link] : found) {
    // Only the text between the links is escaped here; escaping the whole sentence first would
    // shift the positions found above.
    out += sentence.mid(pos, at - pos).toHtmlEscaped();
    out += QStringLiteral("<a href=\"%1\">%2</a>").arg(link->target, link->word.toHtmlEscaped());
    // Advances by the raw length of the word, not by the length of its escaped form, because pos
    // counts characters of the sentence.
    pos = at + link->word.size();
  }
  out += sentence.mid(pos).toHtmlEscaped();
  return out;
}

void SignInText::openDocument(const QString& link) {
  const QString url = utils::signInPorts().documentsHost + QStringLiteral("/docs/") + link;
  // A set openExternal port takes the address instead of the system browser.
  if (const auto& open = utils::signInPorts().openExternal)
    open(url);
  else
    QDesktopServices::openUrl(QUrl(url));
}

QString SignInText::highlighted(const QString& text, const QString& part, const QColor& color) {
  // An empty part would match at position 0, so it is treated as not found and the whole text
  // comes back escaped. With "abcabc" and "bc" the match is at 1: "a" stays plain, "bc" is
  // coloured, and "abc" follows from position 3.
  const qsizetype at = part.isEmpty() ? -1 : text.indexOf(part);
  if (at < 0) return text.toHtmlEscaped();
  return text.left(at).toHtmlEscaped() + QStringLiteral("<font color=\"%1\">%2</font>").arg(color.name(), part.toHtmlEscaped()) +
         text.mid(at + part.size()).toHtmlEscaped();
}

// ---- panels ----------------------------------------------------------------

SignInPanels* SignInPanels::instance() {
  static SignInPanels* panels = new SignInPanels(QCoreApplication::instance());
  // QML receives this object through create(); C++ ownership keeps the engine from deleting an
  // object that C++ callers go on using.
  QQmlEngine::setObjectOwnership(panels, QQmlEngine::CppOwnership);
  return panels;
}

QCoro::Task<bool> SignInPanels::ask(utils::SignInConfirm request) {
  // The older request is answered before request_ is replaced and before this call starts
  // listening, so the false reaches the earlier waiter and cannot be taken for the answer to the
  // new request.
  if (open_) answer(false);
  request_ = std::move(request);
  open_ = true;
  emit changed();
  const bool ok = co_await qCoro(this, &SignInPanels::answered);
  co_return ok;
}

void SignInPanels::answer(bool ok) {
  // Only the first answer counts; a second click, or an answer with nothing open, emits nothing.
  if (!open_) return;
  // Cleared before the signals go out, so a handler that calls ask() again finds the panel closed
  // and does not answer a request that is already settled.
  open_ = false;
  emit changed();
  emit answered(ok);
}

// ---- the desktop sign-in stack ----------------------------------------------

AuthRoute* AuthRoute::instance() {
  static AuthRoute* route = new AuthRoute(QCoreApplication::instance());
  QQmlEngine::setObjectOwnership(route, QQmlEngine::CppOwnership);
  return route;
}

// -1 stands for no stack and matches no Mode value. The check comes first, so top() is not asked
// while there is none.
int AuthRoute::topMode() const { return utils::AuthRouteManager::exists() ? int(utils::AuthRouteManager::top().mode) : -1; }
int AuthRoute::depth() const {
  return utils::AuthRouteManager::exists() ? int(utils::AuthRouteManager::stack().value()->size()) : 0;
}
bool AuthRoute::exists() const { return utils::AuthRouteManager::exists(); }

void AuthRoute::listen() {
  utils::AuthRouteManager::stack().addListener([this] { emit changed(); });
  emit changed();
}
void AuthRoute::open(QObject* owner) {
  // The latest opener becomes the owner. A call without one, as push() makes, keeps the present
  // owner.
  if (owner) owner_ = owner;
  // The listener is attached only when there is no stack yet, so opening a live stack again does
  // not make changed() fire twice.
  if (!utils::AuthRouteManager::exists()) listen();
}
void AuthRoute::dispose(QObject* owner) {
  // Suppose A opened the stack and B opened it after: owner_ is B, so dispose(A) stops here and
  // dispose(B) goes through. A call without an owner, or one made when the recorded owner has been
  // destroyed, also goes through.
  if (owner && owner_ && owner_ != owner) return;
  owner_.clear();
  utils::AuthRouteManager::dispose();
  emit changed();
}
void AuthRoute::push(int mode) {
  // Makes sure changed() is wired up before the first screen is pushed.
  open();
  utils::AuthRouteManager::push(utils::AuthMode(mode));
}
void AuthRoute::pop() { utils::AuthRouteManager::pop(); }
void AuthRoute::reset(int mode) { utils::AuthRouteManager::reset(utils::AuthMode(mode)); }

// ---- countries ---------------------------------------------------------------

CountryListModel::CountryListModel(QObject* parent)
    : QAbstractListModel(parent),
      search_(std::make_unique<utils::CountrySearch>(utils::signInCountries(), l10n::tr().localeName())) {
  // rows_ holds indexes into signInCountries(), not countries. An empty query fills the list
  // before any view asks for it.
  rows_ = search_->filter({});
  listener_ = utils::LoginRegisterInputs::changeCountryValue().addListener([this] { emit selectionChanged(); });
}

// The country value is shared and outlives this model, so its listener, which captures this, has
// to go before the model does.
CountryListModel::~CountryListModel() { utils::LoginRegisterInputs::changeCountryValue().removeListener(listener_); }

// A flat list: a valid parent is a row, and rows have no children.
int CountryListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant CountryListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  // Two steps: the view's row picks an entry of rows_, and that entry picks the country in the
  // full table.
  const utils::Country& c = utils::signInCountries()[size_t(rows_[size_t(index.row())])];
  switch (role) {
    case IsoCodeRole: return c.isoCode;
    case DialCodeRole: return c.dialCode;
    case ShownNameRole: return c.shownName(l10n::tr().localeName());
    case LabelRole:
    case Qt::DisplayRole: return c.dialCode + QLatin1Char(' ') + c.shownName(l10n::tr().localeName());
    default: return {};
  }
}

QHash<int, QByteArray> CountryListModel::roleNames() const {
  return {{IsoCodeRole, "isoCode"}, {DialCodeRole, "dialCode"}, {ShownNameRole, "shownName"}, {LabelRole, "label"}};
}

void CountryListModel::setQuery(const QString& query) {
  if (query == query_) return;
  query_ = query;
  // rows_ may change only between these two reset calls; views drop their old indexes there.
  beginResetModel();  // a list of under fifty rows
  rows_ = search_->filter(query);
  endResetModel();
  emit queryChanged();
  emit countChanged();
}

QString CountryListModel::selectedLabel() const {
  const utils::Country& c = utils::LoginRegisterInputs::changeCountryValue().value();
  return c.isoCode + c.dialCode;
}

bool CountryListModel::choose(int row) {
  // The row counts within the filtered list. If the query left rows_ as {7, 12}, choose(1) selects
  // country 12 of the full table, and choose(2) is refused.
  if (row < 0 || row >= int(rows_.size())) return false;
  return utils::LoginRegisterInputs::chooseCountry(utils::signInCountries()[size_t(rows_[size_t(row)])]);
}

bool CountryListModel::chooseIso(const QString& isoCode) {
  // Goes by code and not by row, so it works whatever the current query hides.
  return utils::LoginRegisterInputs::chooseCountry(utils::countryByIso(isoCode));
}

// ---- the sign-in form -------------------------------------------------------

LoginPageModel::LoginPageModel(QObject* parent) : QObject(parent) { installScreenPorts(); }

void LoginPageModel::setStyle(int style) {
  if (style_ == LoginStyle(style)) return;
  style_ = LoginStyle(style);
  emit changed();
}
void LoginPageModel::setPhone(const QString& v) {
  if (v == phone_) return;
  phone_ = v;
  emit changed();
}
void LoginPageModel::setEmail(const QString& v) {
  if (v == email_) return;
  email_ = v;
  emit changed();
}
void LoginPageModel::setPassword(const QString& v) {
  if (v == password_) return;
  password_ = v;
  emit changed();
}
void LoginPageModel::setCode(const QString& v) {
  if (v == code_) return;
  code_ = v;
  emit changed();
}
void LoginPageModel::setThirdParty(const QVariantMap& v) {
  thirdParty_ = v;
  emit changed();
}
void LoginPageModel::setError(const QString& text) {
  if (text == errorText_) return;
  errorText_ = text;
  emit changed();
}

bool LoginPageModel::canSubmit() const {
  // The style decides which pair counts: email and password, phone and code, or phone and
  // password. Text left in the other fields is ignored, and a field of spaces counts as empty.
  const QString account = style_ == LoginStyle::emailPassword ? email_ : phone_;
  const QString secret = style_ == LoginStyle::phoneCode ? code_ : password_;
  return !account.trimmed().isEmpty() && !secret.trimmed().isEmpty();
}

void LoginPageModel::init() {
  QString phoneText;
  // loginInit gets pointers to the style and the phone text and can set both; the email comes back
  // in the form.
  const utils::SignInForm initial = utils::LoginAndRegisterUtils::loginInit(&style_, &phoneText);
  email_ = initial.value(QStringLiteral("email")).toString();
  // An empty result keeps the phone already in the model, whereas the email is replaced in either
  // case.
  if (!phoneText.isEmpty()) phone_ = phoneText;
  emit changed();
}

utils::SignInForm LoginPageModel::form() const {
  // Carries all four fields whatever the style; the style is passed beside the form to tell which
  // of them apply.
  return {{QStringLiteral("phone"), phone_}, {QStringLiteral("email"), email_},
          {QStringLiteral("password"), password_}, {QStringLiteral("code"), code_}};
}

design::Pending* LoginPageModel::submit() {
  // Clears the message of the previous attempt, so an old error does not stand beside a running
  // request.
  setError({});
  std::optional<routes::ThirdPartyInfo> info;
  // Filled only when an outside identity is being linked; a plain sign-in passes an empty
  // optional.
  if (linking()) info = routes::ThirdPartyInfo{thirdParty_};
  QPointer<LoginPageModel> self(this);
  return design::Pending::fromTask(utils::LoginAndRegisterUtils::loginSubmit(
                                       form(), style_, QPointer<QObject>(this), info,
                                       [self] {
                                         // The page may be gone by the time the refusal arrives,
                                         // so the callback holds a QPointer and not this.
                                         if (!self) return;
                                         if (self->toastFailures_)
                                           utils::showToast(utils::SignInToast::error,
                                                            l10n::tr().usernameOrPasswordIncorrect());
                                         else
                                           self->setError(l10n::tr().usernameOrPasswordIncorrect());
                                       }),
                                   this);
}

design::Pending* LoginPageModel::sendCode() { return pendingOf(utils::LoginAndRegisterUtils::sendCode(phone_), this); }

design::Pending* LoginPageModel::forgetPassword() {
  QPointer<LoginPageModel> self(this);
  // The style is copied, so the message after the wait fits the form that was sent even if the
  // user has switched since.
  const LoginStyle style = style_;
  return design::Pending::fromTask(
      [](QPointer<LoginPageModel> self, utils::SignInForm form, LoginStyle style) -> QCoro::Task<> {
        const bool valid =
            co_await utils::LoginAndRegisterUtils::gotoForgetPassword(form, style, QPointer<QObject>(self.data()));
        // The page may have closed during the wait. If it is still there, a valid account also
        // clears an earlier error.
        if (!self) co_return;
        const auto& t = l10n::tr();
        self->setError(valid ? QString()
                             : style == LoginStyle::emailPassword ? t.emailFormatIncorrect() : t.phoneFormatIncorrect());
      }(self, form(), style),
      this);
}

void LoginPageModel::switchCodeStyle() {
  password_.clear();
  code_.clear();
  // Both phone styles swap with each other; from the e-mail style this leads to phone and
  // password.
  style_ = style_ == LoginStyle::phonePassword ? LoginStyle::phoneCode : LoginStyle::phonePassword;
  emit changed();
}

void LoginPageModel::switchAccountKind() {
  password_.clear();
  // Either phone style leads to e-mail. Going there from phone and code and back again ends at
  // phone and password.
  style_ = style_ == LoginStyle::emailPassword ? LoginStyle::phonePassword : LoginStyle::emailPassword;
  emit changed();
}

QString SignInText::filtered(int field, const QString& text) {
  return utils::filterFieldText(SignInField(field), text);
}

QString LoginPageModel::fieldError(int field, const QString& text) {
  // The country's ISO code goes along for the rules; an empty result means the text is accepted.
  return utils::validateField(SignInField(field), text, utils::LoginRegisterInputs::changeCountryValue().value().isoCode)
      .value_or(QString());
}

// ---- address change -----------------------------------------------------------

IpChangeModel::IpChangeModel(QObject* parent) : QObject(parent) { installScreenPorts(); }
QString IpChangeModel::shownAccount() const { return utils::IpChangeVerification::shownAccount(); }
design::Pending* IpChangeModel::sendCode() { return pendingOf(utils::IpChangeVerification::sendCode(), this); }
design::Pending* IpChangeModel::verify(const QString& code) {
  // A refused code leaves the card as it is; the service's message was shown.
  return design::Pending::fromTask(
      [](QString code) -> QCoro::Task<> { co_await utils::IpChangeVerification::verify(code); }(code), this);
}
void IpChangeModel::cancel() { utils::AuthRouteManager::pop(); }

// ---- account and password ---------------------------------------------------------

AccountPasswordModel::AccountPasswordModel(QObject* parent) : QObject(parent) {
  installScreenPorts();
  // start() on a running timer begins the wait anew, so edits at 0, 60 and 120 ms lead to one
  // check at 220 ms.
  debounce_.setSingleShot(true);
  debounce_.setInterval(100);
  connect(&debounce_, &QTimer::timeout, this, &AccountPasswordModel::handlePending);
  availabilityListener_ = availability_.available().addListener([this] { emit changed(); });
}

// Waiting coroutines hold their own copy of this pointer, so they can still read the flag after
// the model is destroyed.
AccountPasswordModel::~AccountPasswordModel() { *alive_ = false; }

bool AccountPasswordModel::available() const { return const_cast<utils::UsernameAvailability&>(availability_).available().value(); }

bool AccountPasswordModel::canCreate() const {
  // usernameError_ is refreshed only after the typing pause, so the current name is checked
  // against the rules again here; a name just edited is not judged by the result for the previous
  // one.
  return passwordValid_ && usernameError_.isEmpty() && !username_.isEmpty() &&
         !utils::validateField(SignInField::username, username_);
}

void AccountPasswordModel::setUsername(const QString& v) {
  if (v == username_) return;
  username_ = v;
  pendingField_ = QStringLiteral("username");
  debounce_.start();
  emit changed();
}

void AccountPasswordModel::setPassword(const QString& v) {
  if (v == password_) return;
  password_ = v;
  // The meter follows every keystroke; the rules wait for the pause.
  strength_ = int(utils::passwordStrengthOf(utils::estimatePasswordStrength(v)));
  pendingField_ = QStringLiteral("password");
  debounce_.start();
  emit changed();
}

void AccountPasswordModel::handlePending() {
  if (pendingField_ == QLatin1String("username")) {
    availability_.nameChanged();
    // The flow receives the text as typed, before validation, so it also gets names that break the
    // rules.
    utils::SignUpFlow::usernameChanged(username_);
    checkUsername();
  } else if (pendingField_ == QLatin1String("password")) {
    utils::SignUpFlow::passwordChanged(password_);
    passwordError_ = utils::validateField(SignInField::password, password_).value_or(QString());
    passwordValid_ = passwordError_.isEmpty();
    emit changed();
  }
  pendingField_.clear();
}

QCoro::Task<> AccountPasswordModel::checkUsername() {
  // Copied before the wait, because alive_ itself is a member and disappears with the model.
  const std::shared_ptr<bool> alive = alive_;
  usernameError_ = utils::validateField(SignInField::username, username_).value_or(QString());
  emit changed();
  // The availability check is skipped for a name that already fails the rules.
  if (!usernameError_.isEmpty()) co_return;
  const std::optional<QString> taken = co_await availability_.validate(username_);
  if (!*alive) co_return;
  if (taken) {
    usernameError_ = *taken;
    emit changed();
  }
}

void AccountPasswordModel::open() {
  const std::optional<QString> suggested = utils::SignUpFlow::defaultUsername();
  const std::optional<QString> remembered = utils::SignUpFlow::rememberedUsername();
  // A remembered name wins over the suggested one, and without either the field starts empty. The
  // fields are written directly, so the typing timer does not start and strength_ keeps its value.
  username_ = remembered.value_or(suggested.value_or(QString()));
  password_ = utils::SignUpFlow::rememberedPassword().value_or(utils::SignUpFlow::defaultPassword());
  // An empty password is not validated, so an untouched field opens without an error.
  if (!password_.isEmpty()) {
    passwordError_ = utils::validateField(SignInField::password, password_).value_or(QString());
    passwordValid_ = passwordError_.isEmpty();
  }
  emit changed();
  // Not awaited: the check runs on by itself and reports through changed().
  if (!username_.isEmpty()) checkUsername();
}

design::Pending* AccountPasswordModel::create() {
  return design::Pending::fromTask(
      [](AccountPasswordModel* self, std::shared_ptr<bool> alive) -> QCoro::Task<> {
        // The check is repeated for the name as it stands now, since the button can be pressed
        // during the typing pause. The flag is tested before canCreate(), which reads the model.
        co_await self->checkUsername();
        // An invalid form or a refused sign-up leaves the step as it is; the field or a toast says why.
        if (!*alive || !self->canCreate()) co_return;
        co_await utils::SignUpFlow::create(self->username_, self->password_);
      }(this, alive_),
      this);
}

}  // namespace korvella::sign_in
