/*
 * Turns ticks, keyboard reports, search text and wheel picks into state that QML views bind to.
 * Each object stores its inputs, leaves the rules to functions and classes in utils, and emits a
 * signal once its members are up to date, so a handler reads the new values. The countdown and the
 * keyboard area are driven by timers; the country list and the wheels change only when a view sets
 * or selects something. The keyboard height is the one value kept in the preferences. The
 * clipboard helpers at the end hold no state.
 */
#include "format_widgets.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include "app/utils/format/date_time_formatter.h"
#include "app/utils/format/input_rules.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/utils/link_utils.h"
#include "data_access_layer/src/http/preferences.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::components {

namespace {
// Read in the KeyboardInsetState constructor and written in observeHeight(); a different key would
// lose the heights already stored.
const QString kKeyboardHeightKey = QStringLiteral("keyboardHeight");
constexpr int kKeyboardDebounceMs = 50;
// Comes on top of the debounce, so a change is reported about 250 ms after the last flip.
constexpr int kVisibilityReportDelayMs = 200;
}  // namespace

// --- countdown

VerificationCodeCountdownState::VerificationCodeCountdownState(QObject* parent) : QObject(parent) {
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, &VerificationCodeCountdownState::tick);
}

void VerificationCodeCountdownState::setSeconds(int seconds) {
  if (seconds == seconds_) return;
  seconds_ = seconds;
  // A countdown under way keeps its seconds. Going from 60 to 30 with 45 left, it still runs down
  // from 45, and the reset then shows 30.
  if (!isCounting_) secondsRemaining_ = seconds;
  emit changed();
}

QString VerificationCodeCountdownState::label() const {
  // Worked out at each read, so a change to any of these three values must be followed by
  // changed().
  return utils::countdownLabel(isCounting_, secondsRemaining_, sendCount_);
}

void VerificationCodeCountdownState::setManualTicks(bool manual) {
  if (manual == manualTicks_) return;
  manualTicks_ = manual;
  // running_ is left alone, so a countdown under way goes on through manual calls of tick().
  if (manual) timer_.stop();
  emit changed();
}

void VerificationCodeCountdownState::startCountdownTimer() {
  isCounting_ = true;
  // Counts restarts too and outlives resetCountdownTimer(), so the label can still depend on
  // earlier sends once the counting is over.
  ++sendCount_;
  // A running timer starts over; the seconds left stay as they are.
  timer_.stop();
  // Kept apart from the QTimer's own state, because with manual ticks that timer never starts and
  // tick() must still act.
  running_ = true;
  if (!manualTicks_) timer_.start();
  emit changed();
}

void VerificationCodeCountdownState::resetCountdownTimer() {
  timer_.stop();
  running_ = false;
  isCounting_ = false;
  secondsRemaining_ = seconds_;
  emit changed();
}

// Zero is shown for one whole tick: from 60, the 60th tick reaches 0 and the 61st ends the
// countdown and restores the full number of seconds.
void VerificationCodeCountdownState::tick() {
  // A call without a countdown must not lower the number shown.
  if (!running_) return;
  if (secondsRemaining_ < 1) {
    resetCountdownTimer();
    return;
  }
  --secondsRemaining_;
  emit changed();
}

// --- keyboard area

KeyboardInsetState::KeyboardInsetState(QObject* parent) : QObject(parent) {
  // A missing or non-numeric entry leaves the default height of the header in place.
  if (const auto stored = dal::Preferences::instance().get(kKeyboardHeightKey); stored && stored->is_number())
    keyboardHeight_ = stored->get<double>();
  // Starting a single-shot timer again restarts its wait, so a burst of reports ends in one
  // timeout. Insets of 100, 200 and 300 arriving less than 50 ms apart pass only 300 to
  // observeHeight().
  for (QTimer* t : {&visibilityDebounce_, &visibilityDelay_, &heightDebounce_}) t->setSingleShot(true);
  visibilityDebounce_.setInterval(kKeyboardDebounceMs);
  visibilityDelay_.setInterval(kVisibilityReportDelayMs);
  heightDebounce_.setInterval(kKeyboardDebounceMs);
  connect(&visibilityDebounce_, &QTimer::timeout, this, [this] {
    // reserveSpace_ is looked at when the debounce ends, not when the keyboard changed; if it is
    // false then, this change is not reported.
    if (reserveSpace_) visibilityDelay_.start();
  });
  // Sends the visibility at the moment of firing, so a keyboard hidden and quickly shown again is
  // reported once, as visible.
  connect(&visibilityDelay_, &QTimer::timeout, this, [this] { emit keyboardVisibilityChanged(visible_); });
  connect(&heightDebounce_, &QTimer::timeout, this, [this] { observeHeight(pendingHeight_); });
}

void KeyboardInsetState::setReserveSpace(bool reserve) {
  if (reserve == reserveSpace_) return;
  reserveSpace_ = reserve;
  emit changed();
}

void KeyboardInsetState::setSafeBottom(double v) {
  if (v == safeBottom_) return;
  safeBottom_ = v;
  emit changed();
}

double KeyboardInsetState::areaHeight() const {
  return utils::keyboardAreaHeight(reserveSpace_, keyboardHeight_, inset_, safeBottom_);
}

void KeyboardInsetState::reportKeyboard(bool visible, double inset) {
  // Must be compared before visible_ is overwritten. An inset that grows while the keyboard stays
  // visible does not restart the visibility debounce.
  const bool visibilityChanged = visible != visible_;
  visible_ = visible;
  inset_ = visible ? inset : 0;
  if (visibilityChanged) visibilityDebounce_.start();
  // Hiding is not a height to learn from: the pending height keeps the last inset of the visible
  // keyboard.
  if (visible) {
    pendingHeight_ = inset;
    heightDebounce_.start();
  }
  emit changed();
}

void KeyboardInsetState::observeHeight(double height) {
  const auto remember = utils::keyboardHeightToRemember(height, keyboardHeight_);
  if (!remember) return;
  keyboardHeight_ = *remember;
  // Stored without its fraction: 291.6 is used as it is for now but read back as 291 at the next
  // start.
  dal::Preferences::instance().set(kKeyboardHeightKey, static_cast<int>(keyboardHeight_));
  emit changed();
}

// --- countries

CountryListModel::CountryListModel(QObject* parent) : QAbstractListModel(parent), language_(l10n::tr().localeName()) {
  // The language is taken once, at construction; the search and the shown names both use it from
  // then on.
  search_ = std::make_unique<utils::CountrySearch>(utils::phoneCountries(), language_);
  shown_ = search_->filter({});
}

// A list has no children below its rows, so a valid parent has to give 0.
int CountryListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(shown_.size()); }

QVariant CountryListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(shown_.size())) return {};
  // shown_ holds positions in phoneCountries(), not countries: with shown_ = {5, 9}, row 1 is the
  // country at 9. This relies on the table keeping the order the search was built on.
  const auto& c = utils::phoneCountries()[size_t(shown_[size_t(index.row())])];
  switch (role) {
    case NameRole:
      return c.shownName(language_);
    case DialCodeRole:
      return c.dialCode;
    case IsoCodeRole:
      return c.isoCode;
  }
  return {};
}

QHash<int, QByteArray> CountryListModel::roleNames() const {
  return {{NameRole, "name"}, {DialCodeRole, "dialCode"}, {IsoCodeRole, "isoCode"}};
}

void CountryListModel::setQuery(const QString& query) {
  if (query == query_) return;
  query_ = query;
  emit queryChanged();
  // Only the search sees the trimmed text; query_ keeps what was typed. Going from "fr" to "fr "
  // therefore emits queryChanged but leaves the rows alone, and the views are spared a reset.
  std::vector<int> next = search_->filter(query.trimmed());
  if (next == shown_) return;
  // A new result set: the rows are few (about 250) and change wholesale with each keystroke.
  beginResetModel();
  shown_ = std::move(next);
  endResetModel();
  emit countChanged();
}

QVariantMap CountryListModel::country(int row) const {
  // The row comes straight from QML, so negative numbers are possible here; they give an empty
  // map.
  if (row < 0 || row >= int(shown_.size())) return {};
  const auto& c = utils::phoneCountries()[size_t(shown_[size_t(row)])];
  return {{"name", c.shownName(language_)}, {"isoCode", c.isoCode}, {"iso3Code", c.iso3Code}, {"dialCode", c.dialCode}};
}

// --- wheels

DateTimeWheelsModel::DateTimeWheelsModel(QObject* parent) : QObject(parent) {
  initial_ = minimum_ = utils::DateTimeFormatter::clock()();
  // Creates wheels_, which the other methods use without a null check.
  rebuild();
}

void DateTimeWheelsModel::setInitialDateTime(const QDateTime& v) {
  if (v == initial_) return;
  initial_ = v;
  rebuild();
}

void DateTimeWheelsModel::setMinimumDateTime(const QDateTime& v) {
  if (v == minimum_) return;
  minimum_ = v;
  rebuild();
}

// Replaces the wheels as a whole, so a selection made by the user is dropped. Both signals follow
// the replacement because their handlers read the new values.
void DateTimeWheelsModel::rebuild() {
  // The local year can differ from the UTC one: 23:30 UTC on 31 December is already the next year
  // at UTC+2.
  const int currentYear = utils::DateTimeFormatter::clock()().toLocalTime().date().year();
  wheels_ = std::make_unique<utils::DateTimeWheels>(initial_, minimum_, currentYear);
  emit reset();
  emit selectionChanged();
}

QVariantList DateTimeWheelsModel::values(int column) const {
  QVariantList out;
  // The column number is cast unchecked, so Column in the header must keep the same order as
  // utils::WheelColumn.
  for (int v : wheels_->values(utils::WheelColumn(column))) out.push_back(v);
  return out;
}

int DateTimeWheelsModel::selectedIndex(int column) const { return wheels_->selectedIndex(utils::WheelColumn(column)); }

int DateTimeWheelsModel::selectedValue(int column) const {
  switch (utils::WheelColumn(column)) {
    case utils::WheelColumn::year:
      return wheels_->year();
    case utils::WheelColumn::month:
      return wheels_->month();
    case utils::WheelColumn::day:
      return wheels_->day();
    case utils::WheelColumn::hour:
      return wheels_->hour();
    case utils::WheelColumn::minute:
      return wheels_->minute();
  }
  return 0;
}

bool DateTimeWheelsModel::isDisabled(int column, int value) const {
  return wheels_->isDisabled(utils::WheelColumn(column), value);
}

QString DateTimeWheelsModel::label(int column, int value) const {
  const auto& tr = l10n::tr();
  switch (utils::WheelColumn(column)) {
    case utils::WheelColumn::year:
      // Plain digits without a group separator: 2026, not 2,026.
      return QString::number(value);
    case utils::WheelColumn::month:
      return tr.wheelMonthItem(value);
    case utils::WheelColumn::day:
      return tr.wheelDayItem(value);
    case utils::WheelColumn::hour:
      return tr.wheelHourItem(utils::twoDigits(value));
    case utils::WheelColumn::minute:
      return tr.wheelMinuteItem(utils::twoDigits(value));
  }
  return {};
}

// The wheels have already taken the pick when the signals go out. The moves are a local copy, so a
// handler that calls select() again does not disturb the loop over the bounces.
void DateTimeWheelsModel::select(int column, int index) {
  const utils::WheelMoves moves = wheels_->select(utils::WheelColumn(column), index);
  if (moves.changed) emit selectionChanged();
  if (moves.dayJump) emit dayJump(*moves.dayJump);
  for (const auto& b : moves.bounces) emit bounce(int(b.column), b.index);
}

// --- helpers

QString FormatHelpers::ymd(const QDateTime& time) const { return utils::DateTimeFormatter::ymd(time); }
QString FormatHelpers::hM(const QDateTime& time) const { return utils::DateTimeFormatter::hM(time); }
QString FormatHelpers::twoDigits(int value) const { return utils::twoDigits(value); }

QVariant FormatHelpers::parseEditedTime(const QString& hour, const QString& minute) const {
  const auto t = utils::parseEditedTime(hour, minute);
  if (!t) return {};
  return QVariantMap{{"hour", t->hour()}, {"minute", t->minute()}};
}

bool FormatHelpers::datePanelOpensBelow(const QRectF& box, double windowHeight) const {
  // A rectangle without a positive width and height counts as no box at all.
  return utils::datePanelOpensBelow(box.isValid() ? std::optional<QRectF>(box) : std::nullopt, windowHeight);
}

double FormatHelpers::copyGlyphSize(double iconSize, double fontSize, double lineHeight) const {
  // NaN also fails the comparison and counts as not given.
  const auto given = [](double v) { return v > 0 ? std::optional<double>(v) : std::nullopt; };
  return utils::copyGlyphSize(given(iconSize), given(fontSize), given(lineHeight));
}

QString FormatHelpers::invitationLink(const QString& code) const { return bl::LinkUtils::getInvitationLink(code); }

void FormatHelpers::copy(const QString& text) const { CopyText::copy(text); }

void FormatHelpers::copyLink(const QString& link) const { CopyLinkMenuItem::action(link); }

void FormatHelpers::share(const QString& link) const { ShareUtils::share(link); }

void CopyText::copy(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  design::Toast::instance()->success(l10n::tr().copied());
}

void CopyLinkMenuItem::action(const QString& link, const std::function<void()>& onCopied) {
  CopyText::copy(link);
  // Calling an empty std::function would throw.
  if (onCopied) onCopied();
}

void ShareUtils::share(const QString& link) {
  // Trimmed here, whereas CopyText::copy() puts the text on the clipboard unchanged.
  QGuiApplication::clipboard()->setText(link.trimmed());
  design::Toast::instance()->success(l10n::tr().linkCopied());
}

}  // namespace korvella::components
