/*
 * Runs the wallet pages and dialogs: creating, importing, renaming, backing up and deleting
 * wallets, setting and checking their passwords, and showing their secrets. Page controllers take
 * their parameters from the top route in the constructor, so they must be built while their page
 * is on top. Wallet data is read through root() and changes go to walletState(). The flows are
 * coroutines that suspend at dialogs, pushed pages and storage; the controllers' destructors set
 * the shared alive_ flag to false, and a flow tests its own copy before touching the object again.
 * Opening a secret, deleting and backing up pass through authenticate.
 */
#include "app/pages/web3_wallet/src/wallet_screens.h"

#include "app/pages/web3_wallet/src/screen_support.h"

#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQml/QJSValue>

#include <chrono>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/components/format/src/format_widgets.h"
#include "app/components/sheets/src/choice_sheets.h"
#include "app/routes/generated/app_routes.h"
#include "app/routes/src/navigation_helpers.h"
#include "app/utils/sign_in_ports.h"
#include "boxes/src/boxes.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/web3/web3_wallet.h"
#include "business_layer/src/providers/web3/web3_wallet_selector.h"
#include "data_access_layer/src/api/account_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "web3_wallet/src/web3_wallet_sdk.h"

namespace korvella::wallet_screens {
namespace {

using namespace std::chrono_literals;

// The trailing slash matters, because showPackageDialog appends a bare file name to this prefix.
const QString kPages = QStringLiteral("qrc:/qt-project.org/imports/Korvella/Web3Wallet/");

using support::nav;
using support::root;
using support::topRoute;
using support::walletState;

// A missing root and a provider state without a value both give an empty list, so a caller cannot
// tell "no wallets" from "not loaded".
std::vector<web3::WalletInfo> wallets() {
  if (!root()) return {};
  const auto& v = root()->read(bl::web3WalletProvider);
  return v.hasValue() ? v.value().walletInfoList : std::vector<web3::WalletInfo>{};
}

std::optional<web3::WalletInfo> walletById(const QString& id) {
  if (!root()) return std::nullopt;
  return bl::Web3WalletSelector::walletById(root()->read(bl::web3WalletProvider), id.toStdString());
}

std::optional<web3::WalletInfo> currentWallet() {
  if (!root()) return std::nullopt;
  return bl::Web3WalletSelector::selectedWallet(root()->read(bl::web3WalletProvider));
}

// A missing wallet, an unset password and an empty password all count as having no password.
// authenticate hands this answer to identityStep.
bool hasPassword(const std::optional<web3::WalletInfo>& w) { return w && w->password && !w->password->empty(); }

// The pointer form of any_cast gives null for another type instead of throwing, which makes it
// usable as a test on every stack entry.
bool isAssets(const router::StackEntry& e) { return std::any_cast<routes::MyAssetsPageRoute>(&e.match.route); }

// After a create or an import: back to the assets page when it is below, else the two top pages give way to it.
void landOnAssets() {
  auto* r = nav();
  if (!r) return;
  const auto& stack = r->configuration();
  if (std::any_of(stack.begin(), stack.end(), isAssets)) {
    // The loop stops at the assets page or as soon as a pop is refused, so it cannot spin on a
    // page that will not leave. With home, assets, add, password on the stack it pops twice.
    while (!isAssets(r->configuration().back()) && r->pop(true)) {
    }
    return;
  }
  // No assets page exists below, so with home, welcome, password on the stack both upper pages go
  // and the result is home, assets.
  r->pop();
  r->pop();
  r->pushLocation(routes::MyAssetsPageRoute{}.location());
}

// what() is decoded as UTF-8, so messages with characters outside ASCII stay readable in the
// toast.
QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

void toastError(const QString& text) { design::Toast::instance()->error(text); }

}  // namespace

// Hosts one QML file of this package inside the shared dialog route and waits for its result. The
// parameters are taken by value because they must survive the suspension. Callers treat an empty
// result as a refusal.
QCoro::Task<std::optional<QVariant>> showPackageDialog(QString file, QVariantMap properties, bool dismissible) {
  components::DialogRouteOptions options;
  options.dialog = {{QStringLiteral("childSource"), QUrl(kPages + file)},
                    {QStringLiteral("childProperties"), properties},
                    {QStringLiteral("padding"), QVariantMap{{"left", 0}, {"top", 0}, {"right", 0}, {"bottom", 0}}},
                    {QStringLiteral("width"), 360},
                    {QStringLiteral("showDialogClose"), false}};
  options.barrierDismissible = dismissible;
  co_return co_await components::showDialogRoute(std::move(options));
}

namespace {

// True only for the confirmation's OK.
QCoro::Task<bool> confirm(QString title, QString text, QString ok, QString cancel, bool dangerous) {
  components::ConfirmationOptions options;
  options.okText = ok;
  options.cancelText = cancel;
  options.dangerous = dangerous;
  const auto answer = co_await components::showConfirmationDialog(nav(), {}, text, title, options);
  // An empty answer and an explicit false both mean no. The optional is tested first, since
  // reading an empty one is undefined.
  co_return answer && *answer;
}

// The secret view; with a proof only when the caller has just verified the user for this wallet.
void pushSecretView(const QString& walletId, models::OpenWalletTagEnum tag, const QString& addressMapKey,
                    bool verified) {
  routes::ViewMnemonicPrivateKeyPageRoute route;
  route.openWalletTagEnum = tag;
  route.walletId = walletId;
  // An empty key leaves the route field unset, and WalletSecretView reads an unset field back as
  // an empty string.
  if (!addressMapKey.isEmpty()) route.addressMapKey = addressMapKey;
  // The proof travels in the route's extra value, not in its location. WalletSecretView redeems it
  // to show the secret at once; without it the view runs authenticate itself.
  if (verified) route.extra = routes::WalletSecretGate::issue(walletId);
  if (auto* r = nav()) r->pushLocation(route.location(), route.extraValue());
}

}  // namespace

// ---- verification -------------------------------------------------------------

BiometricCheck& biometricCheck() {
  // The check is a static function object handed out by reference, so assigning another one
  // changes every later biometric question. With the default answer, createNewWallet goes straight
  // to the password page.
  static BiometricCheck check = []() -> QCoro::Task<BiometricAuthenticationResults> {
    // The host's local-auth channel answers that no biometric or device credential exists here.
    co_return BiometricAuthenticationResults::notAvailable;
  };
  return check;
}

QCoro::Task<BiometricAuthenticationResults> onlyBiometricAuth() { co_return co_await biometricCheck()(); }

// Reads the kind stored under the key prefix plus the wallet id. A closed box, a missing entry and
// an entry that is not text all fall back to biometric, so a wallet that never had a kind stored
// is first asked for biometrics.
VerifyType storedVerifyType(const QString& walletId) {
  if (!boxes::Boxes::userPrefs) return VerifyType::biometric;
  const auto v = boxes::Boxes::userPrefs.get(kVerifyTypeKey + walletId.toStdString());
  if (!v || v->kind() != boxes::BoxValue::Kind::text) return VerifyType::biometric;
  return verifyTypeFromStorage(QString::fromStdString(v->asText()));
}

// The value must be written as text, because storedVerifyType ignores any other kind. The key is
// built the same way there and in runDelete, and the three must stay in step.
QCoro::Task<> storeVerifyType(const QString& walletId, VerifyType type) {
  co_await boxes::Boxes::userPrefs.put(kVerifyTypeKey + walletId.toStdString(),
                                       boxes::BoxValue(verifyTypeText(type).toStdString()));
}

// Resolves to true only when the user has been verified for this wallet. identityStep picks the
// step from the stored kind, the platform's answer and whether the wallet has a password; a
// dismissed dialog or page counts as a refusal.
QCoro::Task<bool> authenticate(QString walletId) {
  const VerifyType kind = storedVerifyType(walletId);
  // A wallet whose stored kind is password keeps this starting value, so no biometric prompt
  // appears for it.
  auto platform = BiometricAuthenticationResults::notAvailable;
  if (kind == VerifyType::biometric) {
    platform = co_await onlyBiometricAuth();
    if (platform == BiometricAuthenticationResults::notAvailable) log::info("生物识别不可用，切换到密码认证");
  }
  // The wallet is looked up after the biometric wait, so a password set or removed meanwhile is
  // taken into account.
  switch (identityStep(kind, platform, hasPassword(walletById(walletId)))) {
    case IdentityStep::accept:
      co_return true;
    case IdentityStep::refuse:
      co_return false;
    case IdentityStep::walletPassword: {
      const auto r = co_await showPackageDialog(QStringLiteral("WalletPasswordDialog.qml"),
                                                {{QStringLiteral("walletId"), walletId}});
      co_return r && r->toBool();
    }
    case IdentityStep::accountPasswordThenSet: {
      // Whoever holds the client must not pass by setting a new wallet password: the account's comes first.
      const auto account = co_await showPackageDialog(
          QStringLiteral("WalletPasswordDialog.qml"),
          {{QStringLiteral("walletId"), walletId}, {QStringLiteral("account"), true}});
      // The navigator is tested again because it may have gone while the dialog was open, and the
      // next step pushes a page.
      if (!account || !account->toBool() || !nav()) co_return false;
      routes::SetPasswordCreateWalletPageRoute route;
      // This flag makes WalletSetPassword save the password and pop with true, which is the value
      // awaited below. Leaving the page without that result fails the verification.
      route.onlySetPwd = true;
      route.walletAddress = walletId;
      const auto set = co_await nav()->push<QVariant>(route.location());
      co_return set && set->toBool();
    }
  }
  // Only a step value outside the cases above gets here, and it counts as a refusal.
  co_return false;
}

namespace {
// The kind is tested before the value is read as a boolean. A closed box, a missing key and a
// value of another kind all read as "not backed up".
bool storedTrue(const std::string& key) {
  if (!boxes::Boxes::userPrefs) return false;
  const auto v = boxes::Boxes::userPrefs.get(key);
  return v && v->kind() == boxes::BoxValue::Kind::boolean && v->asBool();
}
}  // namespace

bool WalletBackupStatusTracker::isCloudBackedUp() const { return storedTrue(key("Cloud")); }
bool WalletBackupStatusTracker::isManuallyBackedUp() const { return storedTrue(key("ManualOperation")); }

QCoro::Task<> WalletBackupStatusTracker::markCloudBackedUp() {
  co_await boxes::Boxes::userPrefs.put(key("Cloud"), boxes::BoxValue(true));
}
QCoro::Task<> WalletBackupStatusTracker::markManuallyBackedUp() {
  co_await boxes::Boxes::userPrefs.put(key("ManualOperation"), boxes::BoxValue(true));
}
// Removes only the key that markCloudBackedUp writes, so the record of a manual backup stays.
QCoro::Task<> WalletBackupStatusTracker::clearCloudBackup() { co_await boxes::Boxes::userPrefs.remove(key("Cloud")); }

// Takes the wallet key out of each file name and marks that wallet, one write after the other.
// Marks are only added: a wallet with no file in the list keeps the flag it had. An empty list
// changes nothing.
QCoro::Task<> WalletBackupStatusTracker::syncFromFiles(QStringList fileNames) {
  for (const QString& name : fileNames)
    co_await WalletBackupStatusTracker(splitBackupFileName(name).walletKey).markCloudBackedUp();
}

// ---- the add-wallet sheet -------------------------------------------------------

void WalletScreens::showImportWalletSheet(bool welcomeEnter) {
  // The lambda has no captures on purpose: its arguments are copied into the coroutine frame,
  // while captures would die with the temporary lambda at the first suspension. The other flows of
  // this class use the same shape. The task starts at once and runs on after its handle is
  // dropped, so the caller returns while the sheet is still open.
  [](bool welcomeEnter) -> QCoro::Task<> {
    const auto& t = l10n::tr();
    const QVariantList items{
        QVariantMap{{"label", t.w3CreateNewWallet()}, {"icon", 0xF1F8}, {"value", "create"}},
        QVariantMap{{"label", t.w3ImportMnemonicRow()}, {"icon", 0xF100}, {"value", "mnemonic"}},
        QVariantMap{{"label", t.w3ImportKeyRow()}, {"icon", 0xF1A2}, {"value", "key"}}};
    auto options = components::actionSheetRoute(QVariantMap{{"items", items}, {"showCancel", true}}, t.w3AddWallet());
    const auto chosen = co_await components::showDialogRoute(std::move(options));
    // Cancelling leaves nothing chosen. Otherwise the strings compared below must equal the
    // "value" entries of the items above.
    if (!chosen) co_return;
    const QString v = chosen->toString();
    if (v == QLatin1String("create")) createNewWallet(welcomeEnter);
    if (v == QLatin1String("mnemonic")) importCreateWallet(int(models::ImportMethodEnum::importMnemonic));
    if (v == QLatin1String("key")) importCreateWallet(int(models::ImportMethodEnum::importPrivatekey));
  }(welcomeEnter);
}

// The biometric answer picks the path. Success creates the wallet here without a password,
// notAvailable opens the password page, which creates the wallet itself, and fail does nothing.
void WalletScreens::createNewWallet(bool welcomeEnter) {
  [](bool welcomeEnter) -> QCoro::Task<> {
    const auto check = co_await onlyBiometricAuth();
    auto* r = nav();
    if (!r) co_return;
    if (check == BiometricAuthenticationResults::success) {
      try {
        if (auto* w = walletState()) co_await w->createWallet();
      } catch (const std::exception& e) {
        toastError(errorText(e));
        co_return;
      }
      // The navigator is fetched again because createWallet suspended in between. Only an entry
      // from the welcome page is replaced by the assets page; otherwise the user stays where they
      // were.
      if (welcomeEnter && (r = nav())) {
        r->pop();
        r->pushLocation(routes::MyAssetsPageRoute{}.location());
      }
    } else if (check == BiometricAuthenticationResults::notAvailable) {
      r->pushLocation(routes::SetPasswordCreateWalletPageRoute{}.location());
    }
  }(welcomeEnter);
}

void WalletScreens::importCreateWallet(int method) {
  [](int method) -> QCoro::Task<> {
    const auto check = co_await onlyBiometricAuth();
    // Only a failed check stops the import. An unavailable one goes on, with the import page
    // asking for a password in its place.
    if (check == BiometricAuthenticationResults::fail || !nav()) co_return;
    routes::ImportMnemonicPrivateKeyPageRoute route;
    route.importMethodEnum = models::ImportMethodEnum(method);
    // Success gives false and notAvailable gives true, so an imported wallet gets a password
    // exactly when biometrics did not vouch for the user.
    route.needSetPwd = check != BiometricAuthenticationResults::success;
    nav()->pushLocation(route.location());
  }(method);
}

void WalletScreens::showWalletBackupSheet(const QString& walletId, const QString& walletName) {
  [](QString walletId, QString) -> QCoro::Task<> {
    const auto& t = l10n::tr();
    const QVariantList items{QVariantMap{{"label", t.w3BackupImmediately()}, {"value", "backup"}}};
    auto options = components::actionSheetRoute(QVariantMap{{"items", items}, {"showCancel", true}}, t.w3BackupWallet(),
                                                t.w3BackupSubtitle());
    const auto chosen = co_await components::showDialogRoute(std::move(options));
    if (!chosen || chosen->toString() != QLatin1String("backup")) co_return;
    // The manual backup: verify, open the phrase with a proof, mark it at once.
    const bool ok = co_await authenticate(walletId);
    log::info(std::string("生物认证结果 = ") + (ok ? "true" : "false"));
    if (!ok || !nav()) co_return;
    pushSecretView(walletId, models::OpenWalletTagEnum::mnemonicTag, {}, true);
    co_await WalletBackupStatusTracker(walletId).markManuallyBackedUp();
  }(walletId, walletName);
}

// ---- set password ---------------------------------------------------------------

WalletSetPassword::WalletSetPassword(QObject* parent) : QObject(parent) {
  // The route's extra value carries a mnemonic to restore, and its presence together with
  // onlySetPwd decides the mode. If another route is on top, the members keep their defaults.
  if (const auto r = topRoute<routes::SetPasswordCreateWalletPageRoute>()) {
    walletId_ = r->walletAddress.value_or(QString());
    mnemonic_ = r->extra.value_or(QString());
    mode_ = setPasswordMode(r->onlySetPwd.value_or(false), !mnemonic_.isEmpty());
  }
}

WalletSetPassword::~WalletSetPassword() { *alive_ = false; }

QString WalletSetPassword::buttonText() const {
  const auto& t = l10n::tr();
  switch (mode_) {
    case SetPasswordMode::setPasswordOnly:
      return t.w3Ok();
    case SetPasswordMode::create:
      return t.w3CreateWallet();
    case SetPasswordMode::restore:
      return t.w3RestoreWallet();
  }
  return {};
}

// Shortest time a create or restore takes on screen. It is returned by reference so that it can be
// changed, and run reads it afresh each time.
std::chrono::milliseconds& walletSetPasswordFloor() {
  static std::chrono::milliseconds floor = 500ms;
  return floor;
}

// Shows one problem at a time: the confirmation is judged only once the password itself is
// acceptable.
void WalletSetPassword::submit(const QString& password, const QString& confirm) {
  passwordError_ = setPasswordError(password);
  confirmError_.clear();
  if (passwordError_.isEmpty()) confirmError_ = confirmPasswordError(confirm, password);
  emit changed();
  // Equality is tested directly as well, so run starts only with two matching entries, whatever
  // text confirmPasswordError gave.
  if (!passwordError_.isEmpty() || password != confirm) return;
  (void)run(password);
}

// Either saves a password for an existing wallet and returns, or creates or restores a wallet,
// gives it the password and lands on the assets page. An exception shows its text and leaves the
// page open for another try.
QCoro::Task<> WalletSetPassword::run(QString password) {
  auto alive = alive_;
  auto* w = walletState();
  if (!w) co_return;
  const auto started = std::chrono::steady_clock::now();
  try {
    if (mode_ == SetPasswordMode::setPasswordOnly) {
      co_await w->saveWalletPassword(walletId_.toStdString(), password.toStdString());
      if (!*alive) co_return;
      // The true popped here is what authenticate and WalletPasswordSetting wait for after pushing
      // this page.
      if (nav()) nav()->pop(true);
      emit finished();
      co_return;
    }
    if (mode_ == SetPasswordMode::create)
      co_await w->createWallet();
    else
      co_await w->importWalletByMnemonic(mnemonic_.toStdString());
    // The new wallet is found as the selected one, so this relies on creating and importing a
    // wallet to select it. With nothing selected there is no id to save a password for, and the
    // flow ends.
    const auto made = currentWallet();
    if (!made) co_return;
    co_await w->saveWalletPassword(made->walletId, password.toStdString());
    const QString kindFor = mode_ == SetPasswordMode::create ? QString::fromStdString(made->walletId) : walletId_;
    if (!kindFor.isEmpty()) co_await storeVerifyType(kindFor, VerifyType::password);
  } catch (const std::exception& e) {
    toastError(errorText(e));
    co_return;
  }
  const auto spent = std::chrono::steady_clock::now() - started;
  // With the 500 ms floor, work that took 120 ms waits another 380 ms, and work that took 700 ms
  // goes on at once.
  if (const auto floor = walletSetPasswordFloor(); spent < floor) {
    // The timer lives in the coroutine frame, so it stays valid across the wait. Its timeout needs
    // the event loop, so starting it before the await cannot lose the signal.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(std::chrono::duration_cast<std::chrono::milliseconds>(floor - spent));
    co_await qCoro(&timer, &QTimer::timeout);
  }
  if (!*alive) co_return;
  landOnAssets();
  emit finished();
}

// ---- import ---------------------------------------------------------------------

WalletImport::WalletImport(QObject* parent) : QObject(parent) {
  if (const auto r = topRoute<routes::ImportMnemonicPrivateKeyPageRoute>()) {
    // Any method other than importMnemonic is treated as a private key, and a route without
    // needSetPwd asks for a password.
    mnemonic_ = r->importMethodEnum == models::ImportMethodEnum::importMnemonic;
    needSetPwd_ = r->needSetPwd.value_or(true);
  }
}

WalletImport::~WalletImport() { *alive_ = false; }

QString WalletImport::format(const QString& text) const { return mnemonic_ ? formatMnemonic(text) : text; }

QString WalletImport::clipboardText() const {
  auto* c = QGuiApplication::clipboard();
  return c ? format(c->text()) : QString();
}

// Line breaks become spaces, so a phrase pasted over two lines as "one" and "two" is checked as
// "one two". submit makes the same replacement, so what is imported is what was checked. Without a
// wallet state every secret counts as invalid.
bool WalletImport::validateSecret(const QString& text) {
  auto* w = walletState();
  const std::string s = QString(text).replace(QChar('\n'), QChar(' ')).toStdString();
  const bool ok = w && (mnemonic_ ? w->isValidMnemonic(s) : w->isValidPrivateKey(s));
  const auto& t = l10n::tr();
  secretError_ = ok ? QString() : (mnemonic_ ? t.w3InvalidMnemonic() : t.w3InvalidPrivateKey());
  emit changed();
  return ok;
}

void WalletImport::scan(const QJSValue& onText) {
  [](QJSValue onText, std::shared_ptr<bool> alive) -> QCoro::Task<> {
    if (!nav()) co_return;
    routes::ScanQrCodeRoute route;
    // Makes the scanner return its text to this push instead of acting on a link itself.
    route.returnResultByRouteInsteadOfLinkHandler = true;
    const auto text = co_await nav()->push<QString>(route.location());
    // A scan that was left without a result calls back with an empty string. The callback is
    // skipped once this object is gone.
    if (*alive && onText.isCallable()) onText.call({QJSValue(text.value_or(QString()))});
  }(onText, alive_);
}

// With a password to set, secret, password and confirmation are all judged before returning, so
// every error shows at once. Without one, none of these checks run and the secret is first
// validated in run, which reports a bad one as a toast.
void WalletImport::submit(const QString& secret, const QString& password, const QString& confirm) {
  if (needSetPwd_) {
    // Both fields take the same filtered characters, so a password typed in one can always be matched.
    const bool secretOk = validateSecret(secret);
    passwordError_ = setPasswordError(password);
    confirmError_ = confirmPasswordError(confirm, password);
    emit changed();
    if (!secretOk || !passwordError_.isEmpty() || !confirmError_.isEmpty()) return;
  }
  (void)run(QString(secret).replace(QChar('\n'), QChar(' ')).toStdString(), password);
}

// Validates the secret again, because submit skips that when no password is needed. The secret is
// moved into the wallet call and must not be read afterwards.
QCoro::Task<> WalletImport::run(std::string secret, QString password) {
  auto alive = alive_;
  auto* w = walletState();
  if (!w) co_return;
  const auto& t = l10n::tr();
  try {
    if (mnemonic_) {
      if (!w->isValidMnemonic(secret)) {
        toastError(t.w3ImportFailed());
        co_return;
      }
      co_await w->importWalletByMnemonic(std::move(secret));
    } else {
      if (!w->isValidPrivateKey(secret)) {
        toastError(t.w3ImportFailed());
        co_return;
      }
      // A private key already in the wallet list is refused before anything is written.
      if (w->checkWalletExist(secret)) {
        toastError(t.w3WalletExists());
        co_return;
      }
      co_await w->importWalletByPrivateKey(std::move(secret));
    }
    if (needSetPwd_) {
      const auto made = currentWallet();
      if (!made) co_return;
      // The password is saved before the kind is switched. If saving throws, the catch below runs
      // and the wallet is not left asking for a password it does not have.
      co_await w->saveWalletPassword(made->walletId, password.toStdString());
      co_await storeVerifyType(QString::fromStdString(made->walletId), VerifyType::password);
    }
  } catch (const std::exception& e) {
    toastError(errorText(e));
    co_return;
  }
  if (!*alive) co_return;
  landOnAssets();
  design::Toast::instance()->success(t.w3ImportSuccess());
}

// ---- one wallet's pages ---------------------------------------------------------

WalletAccount::WalletAccount(QObject* parent) : QObject(parent) {
  // Three pages share this controller, and whichever route is on top supplies the wallet id. Only
  // the private key list sets keyList_. On any other page the id stays empty until setWalletId is
  // called.
  if (const auto r = topRoute<routes::WalletAccountItemDetailPageRoute>())
    walletId_ = r->walletId;
  else if (const auto a = topRoute<routes::WalletAddressListPageRoute>())
    walletId_ = a->walletId;
  else if (const auto k = topRoute<routes::PrivateKeyListPageRoute>()) {
    walletId_ = k->walletId;
    keyList_ = true;
  }
  // The listener captures this, so the subscription held in sub_ must not outlive the object. The
  // direct read that follows fills the fields without depending on a first notification.
  if (root())
    sub_ = root()->listen(bl::web3WalletProvider, [this](const auto*, const auto&) { read(); });
  read();
}

WalletAccount::~WalletAccount() { *alive_ = false; }

void WalletAccount::setWalletId(const QString& id) {
  // An unchanged id returns early, so setting it again causes no new lookup and no changed signal.
  if (id == walletId_) return;
  walletId_ = id;
  read();
}

// Refreshes the cached wallet and the count together. Once the wallet is deleted wallet_ is empty,
// and name, hasMnemonic and addresses then give empty answers.
void WalletAccount::read() {
  wallet_ = walletById(walletId_);
  walletCount_ = int(wallets().size());
  emit changed();
}

QString WalletAccount::name() const { return wallet_ ? QString::fromStdString(wallet_->walletName) : QString(); }
bool WalletAccount::hasMnemonic() const { return wallet_ && !wallet_->mnemonic.empty(); }

QString WalletAccount::verifyKindLabel() const {
  const auto& t = l10n::tr();
  return storedVerifyType(walletId_) == VerifyType::password ? t.w3PasswordKind() : t.w3Biometric();
}

// Flattens the address map into rows for QML. The "key" entry is what openPrivateKey and
// openReceive expect back, so it must be passed on unchanged.
QVariantList WalletAccount::addresses() const {
  QVariantList out;
  if (!wallet_) return out;
  for (const auto& [key, item] : wallet_->addressMap.entries()) {
    const QString address = QString::fromStdString(item.content);
    const QString type = QString::fromStdString(item.type);
    out.append(QVariantMap{{"key", QString::fromStdString(key)},
                           {"name", QString::fromStdString(item.name)},
                           {"type", type},
                           {"address", address},
                           {"shortAddress", shortAddress(address)},
                           {"bitcoin", type.contains(QLatin1String("bitcoin"), Qt::CaseInsensitive)}});
  }
  return out;
}

// An invalid name, an unchanged one and a missing wallet are ignored silently. The new name comes
// back through the provider listener, not from here.
void WalletAccount::rename(const QString& name) {
  if (!walletNameError(name).isEmpty() || !wallet_ || name.toStdString() == wallet_->walletName) return;
  if (auto* w = walletState()) (void)w->updateWalletName(walletId_.toStdString(), name.toStdString());
}

void WalletAccount::openAddressList() {
  routes::WalletAddressListPageRoute route;
  route.walletId = walletId_;
  if (auto* r = nav()) r->pushLocation(route.location());
}

// Runs the step only after a passed verification and only while this object still exists. Callers
// capture a copy of the id, so the step itself does not read the object.
QCoro::Task<> WalletAccount::verifyThen(std::function<void()> next) {
  auto alive = alive_;
  const bool ok = co_await authenticate(walletId_);
  if (ok && *alive) next();
}

void WalletAccount::openPrivateKeyList() {
  (void)verifyThen([id = walletId_] {
    routes::PrivateKeyListPageRoute route;
    route.walletId = id;
    if (auto* r = nav()) r->pushLocation(route.location());
  });
}


void WalletAccount::openMnemonic() {
  (void)verifyThen([id = walletId_] { pushSecretView(id, models::OpenWalletTagEnum::mnemonicTag, {}, true); });
}

void WalletAccount::openPrivateKey(const QString& addressMapKey) {
  // The key list is no proof by itself: the key view runs the check for this opening.
  pushSecretView(walletId_, models::OpenWalletTagEnum::privateKeyTag, addressMapKey, false);
}

void WalletAccount::openPasswordSetting() {
  routes::PasswordSettingPageRoute route;
  route.walletId = walletId_;
  if (auto* r = nav()) r->pushLocation(route.location());
}

void WalletAccount::openReceive(const QString& addressMapKey) {
  routes::WalletReceiveTokenPageRoute route;
  route.walletId = walletId_;
  route.addressMapKey = addressMapKey;
  route.isFromAddressDetail = true;
  route.tokenName = QString();
  if (auto* r = nav()) r->pushLocation(route.location());
}

void WalletAccount::copyAddress(const QString& address) { components::CopyText::copy(address); }

void WalletAccount::deleteWallet() { (void)runDelete(); }

// Deletion needs two agreements in order, the confirmation and then the identity check, and the
// object is tested after each wait.
QCoro::Task<> WalletAccount::runDelete() {
  auto alive = alive_;
  const auto& t = l10n::tr();
  if (!co_await confirm(t.w3DeleteWallet(), t.w3DeleteWalletText(), t.w3Yes(), t.w3No(), true) || !*alive) co_return;
  const QString id = walletId_;
  // Taken before the deletion, because the provider's update would refresh walletCount_ and the
  // choice of page below would then use the wrong count.
  const bool onlyThis = walletCount_ <= 1;
  if (!co_await authenticate(id) || !*alive) co_return;
  // The kind is stored by wallet id and would be read again for any wallet with the same id. A
  // failure here is only logged, so it cannot block the deletion.
  try {
    co_await boxes::Boxes::userPrefs.remove(kVerifyTypeKey + id.toStdString());
  } catch (const std::exception& e) {
    log::warning(std::string("removing a wallet's verification kind failed: ") + e.what());
  }
  if (auto* w = walletState()) (void)w->deleteWallet(id.toStdString());
  auto* r = nav();
  if (!r) co_return;
  // After the last wallet the stack goes back home with the welcome page on top; with others left,
  // only this page closes.
  if (onlyThis) {
    routes::backHomeOrRoute(*r);
    r->pushLocation(routes::WelcomeWalletPageRoute{}.location());
  } else {
    r->pop();
  }
}

// ---- the secret view ------------------------------------------------------------

WalletSecretView::WalletSecretView(QObject* parent) : QObject(parent) {
  const auto r = topRoute<routes::ViewMnemonicPrivateKeyPageRoute>();
  if (!r) return;
  // Every tag other than privateKeyTag shows the mnemonic.
  mnemonicTag_ = r->openWalletTagEnum != models::OpenWalletTagEnum::privateKeyTag;
  walletId_ = r->walletId.value_or(QString());
  addressMapKey_ = r->addressMapKey.value_or(QString());
  wallet_ = walletById(walletId_);
  if (root())
    sub_ = root()->listen(bl::web3WalletProvider, [this](const auto*, const auto&) {
      // The last known wallet is kept when the lookup finds none, so a provider update without
      // this wallet does not blank a secret already on screen.
      if (auto w = walletById(walletId_)) wallet_ = std::move(w);
      emit changed();
    });
  // A redeemed proof skips the prompt. Otherwise shown_ stays false, and secret() stays empty,
  // until verify has passed.
  if (r->redeemSecretView())
    shown_ = true;
  else
    (void)verify();
}

WalletSecretView::~WalletSecretView() { *alive_ = false; }

// A refusal closes the page, so it does not stay open with nothing to show.
QCoro::Task<> WalletSecretView::verify() {
  auto alive = alive_;
  const bool ok = co_await authenticate(walletId_);
  if (!*alive) co_return;
  if (!ok) {
    if (auto* r = nav()) r->pop();
    co_return;
  }
  shown_ = true;
  emit changed();
}

// The single gate for the secret: words and copy read it through here, so neither can hand it out
// before shown_ is set.
QString WalletSecretView::secret() const {
  if (!shown_ || !wallet_) return {};
  if (mnemonicTag_) return QString::fromStdString(wallet_->mnemonic);
  return QString::fromStdString(privateKeyFor(wallet_->privateKeyMap, addressMapKey_.toStdString()));
}

QStringList WalletSecretView::words() const {
  if (!mnemonicTag_) return {};
  static const QRegularExpression space(QStringLiteral("\\s+"));
  // Splits on any run of white space, so extra spaces or line breaks do not produce blank words. A
  // secret still hidden gives an empty list rather than one empty word.
  return secret().split(space, Qt::SkipEmptyParts);
}

void WalletSecretView::copy() const { components::CopyText::copy(secret()); }

// ---- the password dialog --------------------------------------------------------

WalletPasswordCheck::WalletPasswordCheck(QObject* parent) : QObject(parent) {}
WalletPasswordCheck::~WalletPasswordCheck() { *alive_ = false; }

// The prefix keeps two counters for one wallet, such as "wallet:42" and "account:42", so wrong
// wallet passwords do not delay the account prompt.
std::string WalletPasswordCheck::attemptsKey() const {
  return (account_ ? "account:" : "wallet:") + walletId_.toStdString();
}

void WalletPasswordCheck::submit(const QString& entry) {
  // One check runs at a time; a second submit during it is dropped without a message.
  if (busy_) return;
  // The account password keeps the account's own length rules; only an empty entry is refused here.
  error_ = account_ ? (entry.isEmpty() ? l10n::tr().w3PasswordHint() : QString()) : walletPasswordError(entry);
  // The waiting time is looked up only for an entry that passed the form check. A positive count
  // blocks the attempt and is shown in the message; zero lets it through.
  if (error_.isEmpty()) {
    const auto wait = PasswordAttempts::shared().waitLeft(attemptsKey());
    if (wait.count() > 0) error_ = l10n::tr().w3TryAgainIn(QString::number(wait.count()));
  }
  if (!error_.isEmpty()) {
    emit changed();
    return;
  }
  (void)run(entry);
}

QCoro::Task<> WalletPasswordCheck::run(QString entry) {
  auto alive = alive_;
  busy_ = true;
  emit changed();
  bool ok = false;
  // The id and the kind of check are copied before suspending, so a property changed meanwhile
  // cannot redirect this attempt.
  const std::string id = walletId_.toStdString();
  const bool account = account_;
  try {
    if (account) {
      // The api object stays in the coroutine frame until the answer has arrived, so the request
      // can go on using it.
      const api::AccountApi api(dal::dio());
      auto answer = api.verifyPassword(entry.toStdString(), "wallet_password");
      const auto result = co_await std::move(answer);
      ok = result.status;
    } else {
      ok = co_await web3::Web3WalletSdk::instance().checkWalletPassword(id, entry.toStdString());
    }
  } catch (const std::exception&) {
    // Any thrown error is handled like a wrong password: it counts as a failed attempt and shows
    // the same message.
    ok = false;
  }
  auto& attempts = PasswordAttempts::shared();
  ok ? attempts.succeeded(attemptsKey()) : attempts.failed(attemptsKey());
  if (!*alive) co_return;
  busy_ = false;
  error_ = ok ? QString() : l10n::tr().w3PasswordError();
  emit changed();
  // Emitted last, after busy_ and error_ are settled, so a handler that closes the dialog finds
  // nothing left to run here.
  if (ok) emit accepted();
}

// ---- the password setting -------------------------------------------------------

WalletPasswordSetting::WalletPasswordSetting(QObject* parent) : QObject(parent) {
  if (const auto r = topRoute<routes::PasswordSettingPageRoute>()) walletId_ = r->walletId;
}
WalletPasswordSetting::~WalletPasswordSetting() { *alive_ = false; }

QString WalletPasswordSetting::kind() const { return verifyTypeText(storedVerifyType(walletId_)); }

void WalletPasswordSetting::choose(const QString& value) { (void)run(value); }

QCoro::Task<> WalletPasswordSetting::run(QString value) {
  auto alive = alive_;
  const auto check = co_await onlyBiometricAuth();
  const auto& t = l10n::tr();
  // Only the exact biometric text takes this branch; every other value goes to the password
  // branch.
  if (verifyTypeFromStorage(value) == VerifyType::biometric && value == verifyTypeText(VerifyType::biometric)) {
    // Biometric is stored only after a check has just succeeded. When it is unavailable the user
    // gets a notice with a single button, and after a failure nothing is shown.
    if (check == BiometricAuthenticationResults::success) {
      co_await storeVerifyType(walletId_, VerifyType::biometric);
    } else if (check == BiometricAuthenticationResults::notAvailable && *alive) {
      components::ConfirmationOptions options;
      options.okText = t.w3IGotIt();
      options.showCancel = false;
      (void)components::showConfirmationDialog(nav(), {}, t.w3BiometricUnavailable(), t.w3SafetyTips(), options);
    }
  } else if (check != BiometricAuthenticationResults::fail) {
    if (!hasPassword(currentWallet()) && *alive && nav()) {
      routes::SetPasswordCreateWalletPageRoute route;
      route.onlySetPwd = true;
      route.walletAddress = walletId_;
      const auto set = co_await nav()->push<QVariant>(route.location());
      // Leaving the page without saving gives no true result, and the old kind stays stored.
      if (set && set->toBool()) co_await storeVerifyType(walletId_, VerifyType::password);
    } else {
      co_await storeVerifyType(walletId_, VerifyType::password);
    }
  }
  // A refused or pending change snaps the radio back to the stored kind.
  if (*alive) emit changed();
}

// ---- cloud backup ---------------------------------------------------------------

namespace {
// Thrown by the listing and download calls below. Deriving from runtime_error lets the general
// catch in WalletRestoreList::load handle it and log its text.
struct NoCloudStore : std::runtime_error {
  NoCloudStore() : std::runtime_error("no cloud document store on this device") {}
};
}  // namespace

QCoro::Task<bool> CloudBackupRepository::upload(QString, QString, QString) {
  // Nothing is staged: without a store no copy of the phrase is written to the cache folder.
  co_return false;
}
// The co_return after the throw is never reached, but it makes the function a coroutine. The
// exception is therefore kept in the task and raised where the caller awaits it, not at the call.
QCoro::Task<QString> CloudBackupRepository::downloadMnemonic(QString) { throw NoCloudStore(); co_return {}; }
QCoro::Task<QStringList> CloudBackupRepository::listFiles() { throw NoCloudStore(); co_return {}; }
// Reports failure as false instead of throwing, so deleteBackup shows its failure toast and leaves
// the stored flag alone.
QCoro::Task<bool> CloudBackupRepository::remove(QString) { co_return false; }

WalletCloudBackup::WalletCloudBackup(QObject* parent) : QObject(parent) {
  if (const auto r = topRoute<routes::CloudBackupPageRoute>()) {
    walletId_ = r->walletAddress;
    walletName_ = r->walletName;
    mnemonic_ = r->extra;
  }
  // The flag is read when the page opens, and it decides whether act deletes the backup or makes
  // one.
  backedUp_ = WalletBackupStatusTracker(walletId_).isCloudBackedUp();
}

WalletCloudBackup::~WalletCloudBackup() { *alive_ = false; }

void WalletCloudBackup::act() {
  if (busy_) return;
  backedUp_ ? (void)deleteBackup() : (void)backup();
}

// Verifies the user, uploads, and marks the wallet only after the upload succeeded. busy_ covers
// the whole run, so act ignores further presses.
QCoro::Task<> WalletCloudBackup::backup() {
  auto alive = alive_;
  busy_ = true;
  emit changed();
  const bool ok = co_await authenticate(walletId_);
  log::info(std::string("生物认证结果 = ") + (ok ? "true" : "false"));
  // Stays false when the verification is refused; the page then remains open without a toast.
  bool uploaded = false;
  if (ok) {
    uploaded = co_await CloudBackupRepository().upload(mnemonic_, walletId_, walletName_);
    const auto& t = l10n::tr();
    if (uploaded) {
      co_await WalletBackupStatusTracker(walletId_).markCloudBackedUp();
      design::Toast::instance()->success(t.w3BackupSuccessful());
    } else {
      toastError(t.w3BackupFailed());
    }
    if (*alive) emit toasted(uploaded ? t.w3BackupSuccessful() : t.w3BackupFailed());
  }
  if (!*alive) co_return;
  busy_ = false;
  emit changed();
  if (uploaded && nav()) nav()->pop();
}

// The confirmation comes first, then the file is removed and only then the flag is cleared. A
// failed removal keeps both the flag and the page, so the user can try again.
QCoro::Task<> WalletCloudBackup::deleteBackup() {
  auto alive = alive_;
  const auto& t = l10n::tr();
  if (!co_await confirm(t.w3DeleteBackup(), t.w3DeleteBackupText(), t.w3Ok(), t.w3Cancel(), false) || !*alive)
    co_return;
  if (!co_await CloudBackupRepository().remove(backupFileName(walletId_, walletName_))) {
    toastError(t.w3DeleteFailed());
    co_return;
  }
  co_await WalletBackupStatusTracker(walletId_).clearCloudBackup();
  design::Toast::instance()->success(t.w3DeleteSuccessfully());
  if (*alive && nav()) nav()->pop();
}

WalletRestoreList::WalletRestoreList(QObject* parent) : QObject(parent) { (void)load(); }
WalletRestoreList::~WalletRestoreList() { *alive_ = false; }

// Lists the backups and marks their wallets before showing them. Both steps share one try, so an
// error in either is logged and leaves an empty list, and changed is emitted even then.
QCoro::Task<> WalletRestoreList::load() {
  auto alive = alive_;
  QStringList files;
  try {
    files = co_await CloudBackupRepository().listFiles();
    co_await WalletBackupStatusTracker::syncFromFiles(files);
  } catch (const std::exception& e) {
    log::info(std::string("the cloud backups could not be listed: ") + e.what());
    files.clear();
  }
  if (!*alive) co_return;
  files_ = files;
  emit changed();
}

}  // namespace korvella::wallet_screens
