// The sign-in screens' QML tests: the in-process loopback service with a few
// accounts, a private HOME, the real root shell, and a control object that
// exposes the service's log, its codes and the stored state to QML.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>


#include "app/shell/src/root_shell.h"
#include "app/sign_in/src/account_email_pages.h"
#include "app/sign_in/src/email_verification_tips.h"
#include "app/sign_in/tests/qml/signed_out_start.h"
#include "app/utils/auth_route_manager.h"
#include "app/utils/email_verification.h"
#include "app/utils/login_and_register_utils.h"
#include "app/utils/login_register_inputs.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/sign_up_flow.h"
#include "boxes/src/boxes.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/small_utils.h"
#include "kvl_design/src/components/toast/toast.h"
#include "router/src/page_kind.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/login_state.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/http/preferences.h"
#include "tools/fake_service/qr_login.h"
#include "tools/testing/qr_reader.h"
#include "tools/testing/log_capture.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_SignInPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_OpeningPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_ComponentsPlugin)

namespace {

using namespace korvella;

#ifdef KORVELLA_SIGN_IN_PORTRAIT
constexpr bool kPortrait = true;
#else
constexpr bool kPortrait = false;
#endif

class SignInTestControl : public QObject {
  Q_OBJECT
 public:
  explicit SignInTestControl(QObject* parent) : QObject(parent) {
    home_.setAutoRemove(true);
    qputenv("HOME", home_.path().toUtf8());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"}) qunsetenv(name);
    fx_ = std::make_unique<api::testing::ApiFixture>();
    // The route table picks its screens for the layout when the shell is built.
    setMobileBrowser(kPortrait);
    shell_ = new shell::RootShell(this);
    utils::setRootRouter(&shell_->router());
    utils::osRegion() = [] { return QStringLiteral("CN"); };
    // Service refusals show as the running client shows them.
    bl::toastFunc() = [](const std::optional<QString>& text) {
      if (text && !text->trimmed().isEmpty()) design::Toast::instance()->warning(*text);
    };
    sign_in::EmailVerificationStrip::onPressOutside() = [this] { ++outsidePresses_; };
    reset();
  }

  shell::RootShell* shell() const { return shell_; }

  // A fresh start: signed out, nothing remembered, the accounts of the table, an empty log.
  Q_INVOKABLE void reset() {
    setMobileBrowser(kPortrait);
    secrets_ = korvella::testing::signedOutStart(home_.path());
    bl::dropSignUpBody();
    utils::SignUpFlow::rememberedUsername().reset();
    utils::SignUpFlow::rememberedPassword().reset();
    utils::AuthRouteManager::dispose();
    utils::LoginRegisterInputs::select("+86", "CN");
    fx_->clearScriptedAnswers();
    fx_->state.accounts.clear();
    fx_->state.users.clear();
    fx_->state.codes.clear();
    auto& s = fx_->state;
    s.addUser("ann", "ann@example.org", "s3cret@1", "13800138000", 86);
    s.addUser("phoebe", "", "pw-phoebe", "7400123456", 44);
    s.accounts[s.addUser("ivan", "ivan@example.org", "pw-ivan", "7400123457", 44)].ipCheck = true;
    s.accounts[s.addUser("boris", "boris@example.org", "pw-boris")].banExpire =
        QDateTime::currentSecsSinceEpoch() + 86400;
    s.accounts[s.addUser("bruno", "bruno@example.org", "pw-bruno")].banExpire = -1;
    s.addUser("taken_name", "taken@example.org", "pw-taken");
    fx_->clearLog();
    logs_ = std::make_unique<korvella::testing::LogCapture>();
    qr()->expireSeconds = 120;
    qr()->timeShift = 0;
    qr()->streamStatus = 200;
    sign_in::EmailVerificationStrip::clear();
    sign_in::EmailReminderLayer::hide();
    sign_in::BirthdayModel::clock() = [] { return QDateTime::currentDateTime(); };
    outsidePresses_ = 0;
  }

  Q_INVOKABLE QString screenshot(const QString& name) const {
    return korvella::testing::screenshotPath(name + QStringLiteral(".png"));
  }
  Q_INVOKABLE QString location() const { return shell_->router().currentLocation(); }

  // Every request the service received: {method, path, body (parsed JSON or null)}.
  Q_INVOKABLE QVariantList requests(const QString& path = {}) const {
    QVariantList out;
    for (const auto& e : fx_->log()) {
      if (!path.isEmpty() && e.request.path != path) continue;
      QVariantMap query;
      for (const auto& [k, v] : e.request.query) query.insert(k, v);
      out.append(QVariantMap{{"method", e.request.method},
                             {"path", e.request.path},
                             {"query", query},
                             {"headers", QVariant::fromValue(headerNames(e.request))},
                             {"body", QJsonDocument::fromJson(e.request.body).toVariant()}});
    }
    return out;
  }
  Q_INVOKABLE QString code(const QString& bType, const QString& content) const {
    return QString::fromStdString(fx_->state.code(bType.toStdString(), content.toStdString()));
  }
  // The next sign-in answer: "drop" closes the connection, "slow" refuses after 300 ms.
  Q_INVOKABLE void scriptSignIn(const QString& how) {
    fake::Answer a = fake::Answer::fail(1001, "wrong account or password");
    if (how == QLatin1String("drop")) a.dropConnection = true;
    if (how == QLatin1String("slow")) a.delay = std::chrono::milliseconds(300);
    fx_->answer("AccountApi.passwordSignIn", a);
  }
  Q_INVOKABLE QVariant preference(const QString& key) const {
    const auto v = dal::Preferences::instance().getMap(key);
    return v ? QJsonDocument::fromJson(QByteArray::fromStdString(v->dump())).toVariant() : QVariant();
  }
  Q_INVOKABLE QString token() const {
    const auto& user = bl::loggedInUser().value().user;
    return user ? QString::fromStdString(user->token) : QString();
  }
  // Signed out as after a restart without the account: what the form remembers stays.
  Q_INVOKABLE void forgetSignIn() {
    bl::loggedInUser().setValue({});
    QCoro::waitFor(bl::flushLoggedInUserWrites());
    utils::AuthRouteManager::dispose();
    fx_->clearLog();
  }
  // The address-change step asked for while no sign-in screen holds the stack.
  Q_INVOKABLE void askIpChangeWithoutScreen() {
    utils::AuthRouteManager::dispose();
    utils::AuthRouteManager::push(utils::AuthMode::ipChange);
  }
  Q_INVOKABLE bool signedIn() const { return bool(bl::loggedInUser().value().user); }
  Q_INVOKABLE int ipCheckStatus() const {
    const auto& user = bl::loggedInUser().value().user;
    return user ? int(user->ipCheckStatus) : -1;
  }
  Q_INVOKABLE QString storedToken() const {
    QCoro::waitFor(bl::flushLoggedInUserWrites());
    const auto v = QCoro::waitFor(secrets_->read(QStringLiteral("loggedInUser")));
    return v ? QString::fromUtf8(*v) : QString();
  }
  Q_INVOKABLE QString preferencesFile() const {
    QFile file(QDir(home_.path()).filePath(".config/korvella/preferences.json"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  Q_INVOKABLE bool logsContain(const QString& text) const { return logs_->contains(text.toStdString()); }
  Q_INVOKABLE void setNickname(const QString& nickname) { utils::SignUpFlow::setNickname(nickname); }
  Q_INVOKABLE QVariantMap signUpBody() const {
    return QJsonDocument::fromJson(QByteArray::fromStdString(bl::getSignUpBody().toJson().dump())).toVariant().toMap();
  }

  // The QR sign-in's phone and stream, on the fake.
  Q_INVOKABLE QString qrLastCode() const { return qr()->lastCode(); }
  Q_INVOKABLE int qrIssued() const { return int(qr()->issued().size()); }
  Q_INVOKABLE QString qrContent(const QString& code) const { return qr()->contentOf(code); }
  Q_INVOKABLE bool qrStreamOpen(const QString& code) const { return qr()->streamOpen(code); }
  Q_INVOKABLE int qrOpenStreams() const { return qr()->openStreams(); }
  Q_INVOKABLE void qrNextCodes(int timeShift, int streamStatus) {
    qr()->timeShift = timeShift;
    qr()->streamStatus = streamStatus;
  }
  Q_INVOKABLE bool qrScan(const QString& code, const QString& nickname, const QString& avatar) {
    return qr()->scan(code, nickname.toStdString(), avatar.toStdString());
  }
  // The window's e-mail verification strip: shown as the home start's check does, cleared as the event socket's
  // "verified" does; the presses outside it so far.
  Q_INVOKABLE void showVerificationStrip() { sign_in::EmailVerificationStrip::show(); }
  Q_INVOKABLE void emailVerifiedByService() {
    utils::EmailVerification::applyVerified();
    if (const auto& clear = utils::EmailVerification::clearVerificationStrip()) clear();
  }
  // The portrait layout of a phone's browser, where "/login" is the sign-in root page and the sign-up,
  // reset and verification steps are full pages.
  Q_INVOKABLE void setMobileBrowser(bool on) {
    router::setPlatform({true, on});
    bl::DizuzuravEdarozizX::setUserAgentForTesting(
        on ? QStringLiteral("Mozilla/5.0 (iPhone; CPU iPhone OS 17_0) Mobile/15E148") : QString());
  }
  // A sign-in with an outside provider's identity, as the platform's provider sign-in would hand it over.
  Q_INVOKABLE void thirdPartySignIn(const QString& provider, const QString& userId, const QString& name) {
    routes::ThirdPartyInfo info{{{"provider", provider}, {"userId", userId}, {"token", provider + "-token"}, {"name", name}}};
    utils::LoginAndRegisterUtils::thirdPartySignIn(std::move(info), shell_);
  }
  // The service's "register_age_limit" answer; an empty text refuses the setting.
  Q_INVOKABLE void setAgeLimit(const QString& text) {
    fx_->answer("ConfigTagApi.keySetting", text.isEmpty() ? fake::Answer::fail(1004, "no such setting")
                                                          : fake::Answer::ok(fake::Json(text.toStdString())));
  }
  // The birthday step counts its limit from this moment (local time).
  Q_INVOKABLE void holdClock(const QDateTime& now) {
    sign_in::BirthdayModel::clock() = [now] { return now; };
  }
  // The signed-in record as an account whose address is not verified yet.
  Q_INVOKABLE void markEmailUnchecked() {
    const auto& user = bl::loggedInUser().value().user;
    if (!user) return;
    api::LoggedInUser changed = *user;
    changed.status = api::AccountEmailCheckStatus::unchecked;
    bl::loggedInUser().setValue({std::make_shared<const api::LoggedInUser>(std::move(changed))});
  }
  Q_INVOKABLE QString signedInEmail() const {
    const auto& user = bl::loggedInUser().value().user;
    return user ? QString::fromStdString(user->email) : QString();
  }
  // As the home start's check or HomePageNeedEmailVerifyEvent asks.
  Q_INVOKABLE void askForEmailVerification() { sign_in::askForEmailVerification(); }
  // The signed-in record as one that still owes the address-change check; the home start's check of it.
  Q_INVOKABLE void markIpUnchecked() {
    const auto& user = bl::loggedInUser().value().user;
    if (!user) return;
    api::LoggedInUser changed = *user;
    changed.ipCheckStatus = api::AccountIpCheckStatus::unchecked;
    bl::loggedInUser().setValue({std::make_shared<const api::LoggedInUser>(std::move(changed))});
  }
  Q_INVOKABLE void openIpChangeVerification() { sign_in::openIpChangeVerification(); }
  Q_INVOKABLE void showReminderLayer() { sign_in::EmailReminderLayer::show(true, false); }
  Q_INVOKABLE bool reminderLayerShown() const { return sign_in::EmailReminderLayer::instance()->shown(); }
  Q_INVOKABLE bool verificationStripShown() const { return sign_in::EmailVerificationStrip::instance()->shown(); }
  // The event socket connected and bound the user.
  Q_INVOKABLE void fireSocketReady() { GlobalEvents::instance().fire<GlobalEventReady>(); }
  Q_INVOKABLE int routeDepth() const { return int(shell_->router().configuration().size()); }
  Q_INVOKABLE int outsidePresses() const { return outsidePresses_; }
  // While held, the main host keeps its answers back (the code request stays loading).
  Q_INVOKABLE void holdAnswers(bool hold) { fx_->fakeOf(fake::Host::main).holdAnswers(hold); }
  Q_INVOKABLE bool qrRefuse(const QString& code) { return qr()->refuse(code); }
  Q_INVOKABLE bool qrConfirm(const QString& code, const QString& username) {
    for (const auto& [id, user] : fx_->state.users)
      if (user.value("username", "") == username.toStdString()) return qr()->confirm(code, id);
    return false;
  }
  // "cut", "finish", "utf8" (malformed), "oversized" (a line over its bound), "cmd3" (an unknown command).
  Q_INVOKABLE bool qrBreak(const QString& code, const QString& how) {
    if (how == QLatin1String("cut"))
      qr()->cut(code);
    else if (how == QLatin1String("finish"))
      qr()->finish(code);
    else if (how == QLatin1String("utf8"))
      return qr()->send(code, "data: {\"cmd\": \"\xC3\x28\"}\n\n");
    else if (how == QLatin1String("oversized"))
      return qr()->send(code, "data: " + QByteArray(70 * 1024, 'x'));
    else if (how == QLatin1String("cmd3"))
      return qr()->sendEvent(code, fake::Json{{"cmd", 3}, {"payload", nullptr}});
    else
      return false;
    return true;
  }
  // The text of the QR code in a saved picture; empty when none is found.
  Q_INVOKABLE QString decodeQr(const QString& file) const {
    return korvella::testing::readQrCode(file);
  }

 private:
  static QStringList headerNames(const fake::Request& r) {
    QStringList names;
    for (auto it = r.headers.begin(); it != r.headers.end(); ++it) names << QString::fromLatin1(it.key());
    return names;
  }
  fake::QrLoginFake* qr() const { return fake::QrLoginFake::of(fx_->fakeOf(fake::Host::main)); }
  QTemporaryDir home_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  std::shared_ptr<secure_store::FileSecureStore> secrets_;
  std::unique_ptr<korvella::testing::LogCapture> logs_;
  shell::RootShell* shell_ = nullptr;
  int outsidePresses_ = 0;
};

void setUpSignInQml() {
  auto* control = new SignInTestControl(QCoreApplication::instance());
  qmlRegisterSingletonInstance("Korvella.SignInTest", 1, 0, "TestShell", control->shell());
  qmlRegisterSingletonInstance("Korvella.SignInTest", 1, 0, "SignInTest", control);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpSignInQml)

#include "sign_in_qml_setup.moc"
