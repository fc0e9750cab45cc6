// The tool bar under a text field on touch layouts: which input it shows
// (the keyboard, the emoji panel or a picker), whether the user is typing,
// and the largest keyboard height seen, which stays free under the bar so the
// emoji panel takes the keyboard's place without the field jumping.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>

#include <optional>

namespace korvella::im {

enum class MobileInputType { text, emoji, at, channel, image };

// The space kept under the bar when no emoji panel shows.
double mobileBarSpaceBelow(double keyboardInset, double safeBottom, std::optional<double> remembered, bool inputting);
// The emoji panel's height: the remembered keyboard height, else the inset but at least 280.
double mobileEmojiPanelHeight(std::optional<double> remembered, double keyboardInset);

// The "more" grid of an editor's tool panel for an available width.
struct MoreTabGridLayout {
  int columns = 0;
  double horizontalGap = 0;
  double verticalGap = 32;
  double cellHeight = 88;
  double sidePadding = 35.5;
  double topPadding = 32;
  int shown = 0;  // items drawn: the grid has room for four
  bool operator==(const MoreTabGridLayout&) const = default;
};
// Narrower than two columns (201) the grid keeps two columns without a gap.
MoreTabGridLayout moreTabGridLayout(double width, int items);

class MobileInputBarState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // A MobileInputType value.
  Q_PROPERTY(int inputType READ inputType WRITE setInputType NOTIFY inputTypeChanged FINAL)
  Q_PROPERTY(bool inputting READ inputting NOTIFY inputtingChanged FINAL)
  // -1 while no keyboard has shown.
  Q_PROPERTY(double lastKeyboardHeight READ lastKeyboardHeight NOTIFY lastKeyboardHeightChanged FINAL)
  // What the host and the platform tell: any field focused, the keyboard shown and its inset.
  Q_PROPERTY(bool anyFocus READ anyFocus WRITE setAnyFocus NOTIFY anyFocusChanged FINAL)
  Q_PROPERTY(bool keyboardVisible READ keyboardVisible WRITE setKeyboardVisible NOTIFY keyboardVisibleChanged FINAL)
  Q_PROPERTY(double keyboardInset READ keyboardInset WRITE setKeyboardInset NOTIFY keyboardInsetChanged FINAL)
  Q_PROPERTY(double safeBottom READ safeBottom WRITE setSafeBottom NOTIFY safeBottomChanged FINAL)
  // Set while a picker sheet covers the field: focus and keyboard changes leave the typing state alone.
  Q_PROPERTY(bool focusSyncPaused READ focusSyncPaused WRITE setFocusSyncPaused NOTIFY focusSyncPausedChanged FINAL)
  // The height under the row: the emoji panel's or the kept space.
  Q_PROPERTY(double belowHeight READ belowHeight NOTIFY belowHeightChanged FINAL)

 public:
  explicit MobileInputBarState(QObject* parent = nullptr);

  int inputType() const { return int(type_); }
  void setInputType(int type);
  bool inputting() const { return inputting_; }
  double lastKeyboardHeight() const { return remembered_.value_or(-1); }
  bool anyFocus() const { return anyFocus_; }
  void setAnyFocus(bool focus);
  bool keyboardVisible() const { return keyboardVisible_; }
  void setKeyboardVisible(bool visible);
  double keyboardInset() const { return inset_; }
  void setKeyboardInset(double inset);
  double safeBottom() const { return safeBottom_; }
  void setSafeBottom(double safe);
  bool focusSyncPaused() const { return paused_; }
  void setFocusSyncPaused(bool paused);
  double belowHeight() const;

  // An item's press: the bar shows that input until `actionEnded` (the emoji panel stays).
  Q_INVOKABLE void itemPressed(int type);
  Q_INVOKABLE void actionEnded(int type);

 signals:
  void inputTypeChanged();
  void inputtingChanged();
  void lastKeyboardHeightChanged();
  void anyFocusChanged();
  void keyboardVisibleChanged();
  void keyboardInsetChanged();
  void safeBottomChanged();
  void focusSyncPausedChanged();
  void belowHeightChanged();
  // Each change of the typing state, and each new largest keyboard height (after the frame).
  void typingChanged(bool inputting);
  void keyboardHeightGrew(double height);

 private:
  bool shouldPause() const { return type_ == MobileInputType::emoji || paused_; }
  void setInputting(bool inputting);
  void syncFocus();

  MobileInputType type_ = MobileInputType::text;
  bool inputting_ = false;
  std::optional<double> remembered_;
  bool anyFocus_ = false;
  bool keyboardVisible_ = false;
  double inset_ = 0;
  double safeBottom_ = 0;
  bool paused_ = false;
};

class MoreTabGridRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  // {columns, horizontalGap, verticalGap, cellHeight, sidePadding, topPadding, shown}
  Q_INVOKABLE QVariantMap layout(double width, int items) const;
};

}  // namespace korvella::im
