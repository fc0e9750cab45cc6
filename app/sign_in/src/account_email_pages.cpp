/*
 * Backs the birthday step, the two address-change pages and the tap layer that leads to the
 * verification reminders. The page models validate input locally and hand QML a Pending for the
 * running request; a refused form yields a failing Pending of the same kind. The new address
 * travels from the first change page to the password page in the route's query. The reminder layer
 * is a singleton whose flags record which reminders a tap must open, while its visual item is
 * created and removed separately. Work resumed after a wait checks again that the router, and
 * where needed the account, is still there.
 */
#include "app/sign_in/src/account_email_pages.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <algorithm>

#include "app/routes/generated/app_routes.h"
#include "app/sign_in/src/email_verification_tips.h"
#include "app/sign_in/src/sign_in_models.h"
#include "app/sign_in/src/sign_up_pages.h"
#include "app/utils/auth_route_manager.h"
#include "app/utils/email_verification.h"
#include "app/utils/format/date_time_formatter.h"
#include "app/utils/ip_change_verification.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/sign_in_rules.h"
#include "app/utils/sign_up_flow.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/utils/small_utils.h"
#include "kvl_design/src/host/ui_host.h"

namespace korvella::sign_in {
namespace {

// A false result is turned into an exception so that the Pending ends as failed. The task is
// passed as a parameter, not captured, to keep it in the coroutine's frame.
design::Pending* accountPending(QCoro::Task<bool> task, QObject* parent) {
  return design::Pending::fromTask(
      [](QCoro::Task<bool> t) -> QCoro::Task<> {
        if (!co_await std::move(t)) throw std::runtime_error("refused");
      }(std::move(task)),
      parent);
}

// Lets callers return a Pending for invalid input too, so QML handles a local refusal like one
// from the server.
design::Pending* refusedAtOnce(QObject* parent) {
  return accountPending([]() -> QCoro::Task<bool> { co_return false; }(), parent);
}

QString signedInEmail() {
  const auto& user = bl::loggedInUser().value().user;
  return user ? QString::fromStdString(user->email) : QString();
}

// False when nobody is signed in, so a sign-out does not bring the reminder back.
bool stillUnchecked() {
  const auto& user = bl::loggedInUser().value().user;
  return user && user->status == api::AccountEmailCheckStatus::unchecked;
}

}  // namespace

// ---- birth-date wheels ------------------------------------------------------------------

BirthDateWheels::BirthDateWheels(QDate earliest, QDate latest, QDate initial)
    : earliest_(earliest), latest_(std::max(earliest, latest)) {
  // The initial date may lie outside the range. latest_ was raised to at least earliest_ because
  // std::clamp requires ordered bounds.
  date_ = clamp(initial.year(), initial.month(), initial.day());
}

// Year and month are settled first, since they decide how many days exist: 31 January turned to
// February 2023 gives the 28th. The final clamp handles the range: with a latest date of 20 May
// 2010, turning 31 December 2009 to 2010 gives 20 May 2010.
QDate BirthDateWheels::clamp(int y, int m, int d) const {
  y = std::clamp(y, earliest_.year(), latest_.year());
  m = std::clamp(m, 1, 12);
  d = std::clamp(d, 1, QDate(y, m, 1).daysInMonth());
  return std::clamp(QDate(y, m, d), earliest_, latest_);
}

int BirthDateWheels::first(Column c) const {
  switch (c) {
    case year:
      return earliest_.year();
    case month:
      return date_.year() == earliest_.year() ? earliest_.month() : 1;
    case day:
      return date_.year() == earliest_.year() && date_.month() == earliest_.month() ? earliest_.day() : 1;
  }
  return 1;
}

// The limits narrow only at the edge of the range. With a latest date of 20 May 2010, the months
// of 2010 end at 5 and the days of that May at 20, but those of April 2010 at 30.
int BirthDateWheels::last(Column c) const {
  switch (c) {
    case year:
      return latest_.year();
    case month:
      return date_.year() == latest_.year() ? latest_.month() : 12;
    case day:
      return date_.year() == latest_.year() && date_.month() == latest_.month() ? latest_.day() : date_.daysInMonth();
  }
  return 1;
}

int BirthDateWheels::value(Column c) const {
  return c == year ? date_.year() : c == month ? date_.month() : date_.day();
}

// One turn can move the other wheels as well, because the whole date goes through clamp.
void BirthDateWheels::select(Column c, int v) {
  if (c == year) date_ = clamp(v, date_.month(), date_.day());
  if (c == month) date_ = clamp(date_.year(), v, date_.day());
  if (c == day) date_ = clamp(date_.year(), date_.month(), v);
}

// ---- birthday step ----------------------------------------------------------------------

BirthdayModel::BirthdayModel(QObject* parent) : QObject(parent), ageLimit_(utils::SignUpFlow::kDefaultAgeLimit) {
  installScreenPorts();
  // Not awaited: the default limit applies until the answer arrives.
  loadLimit();
}

// loadLimit holds its own share of this flag, so it can still read it after the model is gone.
BirthdayModel::~BirthdayModel() { *alive_ = false; }

std::function<QDateTime()>& BirthdayModel::clock() {
  static std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
  return now;
}

QCoro::Task<> BirthdayModel::loadLimit() {
  // Copied into the coroutine's frame before the wait; reading alive_ afterwards would touch a
  // destroyed model.
  const std::shared_ptr<bool> alive = alive_;
  const int limit = co_await utils::SignUpFlow::fetchAgeLimit();
  // The flag is tested first because ageLimit_ is itself a member of the model.
  if (!*alive || limit == ageLimit_) co_return;
  ageLimit_ = limit;
  emit changed();
}

QString BirthdayModel::dateText() const {
  return chosen_.isValid() ? utils::DateTimeFormatter::bySkeleton(chosen_, "yMd") : QString();
}

QDate BirthdayModel::latestDate() const { return utils::SignUpFlow::latestBirthDate(clock()(), ageLimit_).date(); }

void BirthdayModel::openPicker() {
  const QDate initial = chosen_.isValid() ? chosen_.date() : clock()().date();
  wheels_ = std::make_unique<BirthDateWheels>(utils::SignUpFlow::earliestBirthDate(), latestDate(), initial);
  // first, count and selected are plain calls without a notify signal; QML bindings can read the
  // revision to be evaluated again.
  ++revision_;
  emit wheelsChanged();
}

int BirthdayModel::first(int column) const { return wheels_ ? wheels_->first(BirthDateWheels::Column(column)) : 0; }

int BirthdayModel::count(int column) const {
  if (!wheels_) return 0;
  const auto c = BirthDateWheels::Column(column);
  // Both ends count: months 1 to 5 make 5 rows.
  return wheels_->last(c) - wheels_->first(c) + 1;
}

int BirthdayModel::selected(int column) const { return wheels_ ? wheels_->value(BirthDateWheels::Column(column)) : 0; }

void BirthdayModel::select(int column, int value) {
  if (!wheels_ || column < 0 || column > 2) return;
  wheels_->select(BirthDateWheels::Column(column), value);
  ++revision_;
  emit wheelsChanged();
}

void BirthdayModel::confirmPicker() {
  if (!wheels_) return;
  // The time of day is kept from when the page was opened; only the date is picked.
  chosen_ = QDateTime(wheels_->date(), clock()().time());
  emit changed();
}

design::Pending* BirthdayModel::create() {
  if (!chosen_.isValid()) {
    utils::showToast(utils::SignInToast::error, l10n::tr().selectYourBirthDate());
    return refusedAtOnce(this);
  }
  return accountPending(utils::SignUpFlow::createWithBirthday(chosen_), this);
}

// ---- address change ---------------------------------------------------------------------

ChangeEmailModel::ChangeEmailModel(QObject* parent) : QObject(parent), currentEmail_(signedInEmail()) {
  installScreenPorts();
}

void ChangeEmailModel::setEmail(const QString& v) {
  if (v == email_) return;
  email_ = v;
  // No message from the validator becomes an empty string, which valid() reads as a correct field.
  emailError_ = utils::validateField(utils::SignInField::email, v).value_or(QString());
  emit changed();
}

design::Pending* ChangeEmailModel::confirmTheChange() {
  if (!valid()) return refusedAtOnce(this);
  return accountPending(
      [](QString email) -> QCoro::Task<bool> {
        // The address is a coroutine parameter, so later edits to the field do not change what is
        // checked and passed on. If the address is not free, no page opens and the Pending fails.
        if (!co_await utils::EmailVerification::newEmailFree(email)) co_return false;
        routes::ChangeEmailVerifyPasswordPageRoute next;
        next.newEmail = email;
        if (auto* r = utils::rootRouter()) r->pushLocation(next.location());
        co_return true;
      }(email_),
      this);
}

// Read once at construction, so the password page's route must already be current. Full decoding
// turns "%2B" back into "+". Without the parameter the address is empty, valid() stays false and
// enter() refuses.
ChangeEmailPasswordModel::ChangeEmailPasswordModel(QObject* parent)
    : QObject(parent), newEmail_(currentRouteQuery().queryItemValue(QStringLiteral("new-email"), QUrl::FullyDecoded)) {
  installScreenPorts();
}

void ChangeEmailPasswordModel::setPassword(const QString& v) {
  if (v == password_) return;
  password_ = v;
  passwordError_ = utils::validateField(utils::SignInField::password, v).value_or(QString());
  emit changed();
}

design::Pending* ChangeEmailPasswordModel::enter() {
  if (!valid()) return refusedAtOnce(this);
  return accountPending(utils::EmailVerification::changeEmail(newEmail_, password_), this);
}

// ---- blocking layer and reminder --------------------------------------------------------

namespace {
const QUrl kLayerHost(QStringLiteral("qrc:/qt-project.org/imports/Korvella/SignIn/EmailReminderLayerHost.qml"));

// The window's layer owns the item and may delete it; QPointer then becomes null and placeLayer
// can build a new one.
QPointer<QQuickItem>& layerItem() {
  static QPointer<QQuickItem> item;
  return item;
}

void placeLayer() {
  if (layerItem()) return;
  QQuickItem* layer = design::UiHost::instance()->layer();
  QQmlEngine* engine = layer ? qmlEngine(layer) : nullptr;
  // Without an installed host layer nothing is placed; the installedChanged handler tries again
  // later.
  if (!engine) return;
  QQmlComponent component(engine, kLayerHost);
  QObject* made = component.create(qmlContext(layer));
  auto* item = qobject_cast<QQuickItem*>(made);
  if (!item) {
    qWarning("e-mail reminder layer: %s", qPrintable(component.errorString()));
    delete made;
    return;
  }
  // The visual parent makes the item appear in the window; the QObject parent ties its lifetime to
  // the layer.
  item->setParentItem(layer);
  item->setParent(layer);
  // Above everything else in the window: nothing under it takes a tap.
  item->setZ(10000);
  layerItem() = item;
}

void removeLayer() {
  if (QQuickItem* item = layerItem().data()) {
    // Cleared at once, because deleteLater leaves the item alive until the event loop runs and
    // placeLayer would otherwise take it for the current one.
    layerItem() = nullptr;
    item->setParentItem(nullptr);
    item->deleteLater();
  }
}
}  // namespace

EmailReminderLayer::EmailReminderLayer(QObject* parent) : QObject(parent) {
  // A window that installs its layers later (or anew) gets the layer while it is up.
  connect(design::UiHost::instance(), &design::UiHost::installedChanged, this, [this] {
    // The old item goes first, even if still alive in the previous layer, since placeLayer does
    // nothing while one exists.
    removeLayer();
    if (shown_) placeLayer();
  });
}

EmailReminderLayer* EmailReminderLayer::instance() {
  static EmailReminderLayer* layer = new EmailReminderLayer(QCoreApplication::instance());
  return layer;
}

EmailReminderLayer* EmailReminderLayer::create(QQmlEngine*, QJSEngine*) {
  // C++ code shares this instance, so the QML engine must not delete it.
  QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
  return instance();
}

void EmailReminderLayer::show(bool forEmailVerify, bool forIpChange) {
  auto* l = instance();
  // Flags add up until hide() clears them: show(true, false) followed by show(false, true) leaves
  // both reminders due.
  l->forEmailVerify_ = l->forEmailVerify_ || forEmailVerify;
  l->forIpChange_ = l->forIpChange_ || forIpChange;
  placeLayer();
  if (l->shown_) return;
  l->shown_ = true;
  emit l->shownChanged();
}

void EmailReminderLayer::hide() {
  auto* l = instance();
  l->forEmailVerify_ = l->forIpChange_ = false;
  removeLayer();
  if (!l->shown_) return;
  l->shown_ = false;
  emit l->shownChanged();
}

void EmailReminderLayer::tapped() {
  if (!shown_) return;
  // Copied first because hide() resets both flags.
  const bool email = forEmailVerify_, ipChange = forIpChange_;
  hide();
  if (email) showEmailVerificationReminder();
  if (ipChange) utils::IpChangeVerification::showIPChangeVerification();
}

QCoro::Task<> EmailReminderLayer::showEmailVerificationReminder() {
  auto* r = utils::rootRouter();
  if (!r) co_return;
  // The window and its router may be destroyed while the dialog is open, so the raw pointer is not
  // used after the wait.
  const QPointer<router::Router> router(r);
  const auto& t = l10n::tr();
  routes::ConfirmationDialogRoute dialog;
  dialog.title = t.authTips();
  dialog.subtitle = t.emailVerifyReminder();
  dialog.barrierDismissible = false;
  const std::optional<bool> answer = co_await dialog.push<bool>(*r);
  // Gone with the window, or signed out meanwhile: nothing more to remind of.
  if (!router || !bl::loggedInUser().value().user) co_return;
  // A dialog closed without an answer counts as Cancel.
  if (answer.value_or(false)) {
    if (!bl::DizuzuravEdarozizX::isMobileBrowser()) {
      EmailVerificationStrip::show();
      co_return;
    }
    co_await router->push<QVariant>(routes::VerifyEmailAddressPageRoute{}.location());
    // The status is read after the page has closed, so a verification completed there keeps the
    // layer away.
    if (router && stillUnchecked()) show(true, false);
    co_return;
  }
  show(true, false);
}

QCoro::Task<> openIpChangeVerification() {
  auto* r = utils::rootRouter();
  if (!r) co_return;
  if (!bl::DizuzuravEdarozizX::isMobileBrowser()) {
    // The step is pushed onto the sign-in flow, so its root page is opened first if no flow exists
    // yet.
    if (!utils::AuthRouteManager::exists()) routes::LoginSignupRootPageRoute{}.go(*r);
    utils::AuthRouteManager::push(utils::AuthMode::ipChange);
    co_return;
  }
  const QPointer<router::Router> router(r);
  co_await r->push<QVariant>(routes::IPChangeVerificationPageRoute{}.location());
  // Fetched after the wait, as the account may have been checked or signed out while the page was
  // open; either case leaves the layer down.
  const auto& user = bl::loggedInUser().value().user;
  if (router && user && user->ipCheckStatus == api::AccountIpCheckStatus::unchecked)
    EmailReminderLayer::show(false, true);
}

void askForEmailVerification() {
  if (bl::DizuzuravEdarozizX::isMobileBrowser())
    EmailReminderLayer::show(true, false);
  else
    EmailVerificationStrip::show();
}

}  // namespace korvella::sign_in
