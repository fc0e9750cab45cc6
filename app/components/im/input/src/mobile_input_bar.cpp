/*
 * Turns focus, keyboard and item-press reports into one typing state and the height to keep free
 * under the bar. The setters store a change, announce it and pass it on through syncFocus(), which
 * copies the focus into the typing state unless the emoji panel or a pause holds it. The largest
 * keyboard inset is remembered and feeds belowHeight(), so panel and keyboard take up the same
 * space. The "more" grid's arithmetic stands apart and shares none of this state.
 */
#include "mobile_input_bar.h"

#include <QtCore/QTimer>
#include <QtCore/QVariantMap>

#include <algorithm>
#include <cmath>

namespace korvella::im {

double mobileBarSpaceBelow(double keyboardInset, double safeBottom, std::optional<double> remembered, bool inputting) {
  if (!remembered || !inputting) return keyboardInset + (keyboardInset > safeBottom ? 0 : safeBottom);
  // While typing, the full remembered height is reserved at once: an inset of 120 on its way to a
  // remembered 300 already gives 300.
  return std::max(keyboardInset, *remembered);
}

double mobileEmojiPanelHeight(std::optional<double> remembered, double keyboardInset) {
  // The minimum of 280 applies only before a keyboard height is known; a remembered 250 is used as
  // it is.
  return remembered ? *remembered : std::max(keyboardInset, 280.0);
}

MoreTabGridLayout moreTabGridLayout(double width, int items) {
  MoreTabGridLayout out;
  // 71 is both side paddings of 35.5. A width of 375 leaves 304, which gives 4 columns and a gap
  // of (304 - 256) / 3 = 16.
  const double room = width - 71;
  // At least two columns also keeps the divisor of the gap below from being zero.
  out.columns = std::max(2, int(std::floor(room / 65)));
  out.horizontalGap = std::max(0.0, (room - 64.0 * out.columns) / (out.columns - 1));
  out.shown = std::clamp(items, 0, 4);
  return out;
}

MobileInputBarState::MobileInputBarState(QObject* parent) : QObject(parent) {}

void MobileInputBarState::setInputting(bool inputting) {
  if (inputting == inputting_) return;
  inputting_ = inputting;
  emit inputtingChanged();
  emit belowHeightChanged();
  emit typingChanged(inputting);
}

void MobileInputBarState::syncFocus() {
  if (!shouldPause()) setInputting(anyFocus_);
}

void MobileInputBarState::setInputType(int type) {
  const auto next = MobileInputType(std::clamp(type, 0, int(MobileInputType::image)));
  if (next == type_) return;
  type_ = next;
  emit inputTypeChanged();
  emit belowHeightChanged();
  // Leaving the emoji panel lifts its hold, so focus changes ignored meanwhile are applied here.
  // `type_` must already be set, since shouldPause() reads it.
  syncFocus();
}

void MobileInputBarState::setAnyFocus(bool focus) {
  if (focus == anyFocus_) return;
  anyFocus_ = focus;
  emit anyFocusChanged();
  syncFocus();
}

void MobileInputBarState::setKeyboardVisible(bool visible) {
  if (visible == keyboardVisible_) return;
  keyboardVisible_ = visible;
  emit keyboardVisibleChanged();
  if (shouldPause()) {
    // The user tapped the field again: the keyboard takes the panel's place.
    if (visible) setInputType(int(MobileInputType::text));
  } else if (visible) {
    // Hiding the keyboard ends typing without clearing the focus, so showing it again resumes from
    // `anyFocus_`.
    syncFocus();
  } else {
    setInputting(false);  // a hidden keyboard ends typing even while the field keeps its focus
  }
}

void MobileInputBarState::setKeyboardInset(double inset) {
  if (inset == inset_) return;
  inset_ = inset;
  emit keyboardInsetChanged();
  // The remembered height only grows; a smaller inset later leaves it alone.
  if (inset > 0 && inset > remembered_.value_or(0)) {
    remembered_ = inset;
    emit lastKeyboardHeightChanged();
    // Several growing insets may arrive before the event loop runs again. Each queued call
    // compares its value with the current one, so of 100, 200 and 300 only 300 is reported.
    QTimer::singleShot(0, this, [this, inset] {
      if (remembered_ == inset) emit keyboardHeightGrew(inset);
    });
  }
  emit belowHeightChanged();
}

void MobileInputBarState::setSafeBottom(double safe) {
  if (safe == safeBottom_) return;
  safeBottom_ = safe;
  emit safeBottomChanged();
  emit belowHeightChanged();
}

void MobileInputBarState::setFocusSyncPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  emit focusSyncPausedChanged();
  // On release the typing state catches up with the current focus, unless the emoji panel still
  // holds it.
  syncFocus();
}

double MobileInputBarState::belowHeight() const {
  if (type_ == MobileInputType::emoji) return mobileEmojiPanelHeight(remembered_, inset_);
  return mobileBarSpaceBelow(inset_, safeBottom_, remembered_, inputting_);
}

void MobileInputBarState::itemPressed(int type) { setInputType(type); }

void MobileInputBarState::actionEnded(int type) {
  // The emoji panel outlives its action and closes when the keyboard shows or another input is
  // chosen.
  if (MobileInputType(type) != MobileInputType::emoji) setInputType(int(MobileInputType::text));
}

QVariantMap MoreTabGridRules::layout(double width, int items) const {
  const MoreTabGridLayout l = moreTabGridLayout(width, items);
  return {{QStringLiteral("columns"), l.columns},
          {QStringLiteral("horizontalGap"), l.horizontalGap},
          {QStringLiteral("verticalGap"), l.verticalGap},
          {QStringLiteral("cellHeight"), l.cellHeight},
          {QStringLiteral("sidePadding"), l.sidePadding},
          {QStringLiteral("topPadding"), l.topPadding},
          {QStringLiteral("shown"), l.shown}};
}

}  // namespace korvella::im
