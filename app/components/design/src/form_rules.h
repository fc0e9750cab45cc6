// The decisions of form fields and list rows: desktop or mobile form, sizes, and which colour token a control
// shows in which state (token names, so each subtree reads them from its own theme).
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQuick/QQuickItem>

namespace korvella::components {

namespace ListStyles {
Q_NAMESPACE
enum ListStyle { grouped, inset, round };
Q_ENUM_NS(ListStyle)
}  // namespace ListStyles

namespace InputFieldStyles {
Q_NAMESPACE
enum InputFieldStyle { fill, outline };
Q_ENUM_NS(InputFieldStyle)
}  // namespace InputFieldStyles

namespace InputSizes {
Q_NAMESPACE
enum InputSize { large, small };
Q_ENUM_NS(InputSize)
}  // namespace InputSizes

namespace ChoiceQuestionTypes {
Q_NAMESPACE
enum ChoiceQuestionType { checkbox, radio };
Q_ENUM_NS(ChoiceQuestionType)
}  // namespace ChoiceQuestionTypes

// QML reads enumerations only by capitalised keys; these keep their own names as constants.
class ListStyleValues : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(ListStyle)
  QML_SINGLETON
  Q_PROPERTY(int grouped READ grouped CONSTANT FINAL)
  Q_PROPERTY(int inset READ inset CONSTANT FINAL)
  Q_PROPERTY(int round READ round CONSTANT FINAL)
 public:
  using QObject::QObject;
  int grouped() const { return ListStyles::grouped; }
  int inset() const { return ListStyles::inset; }
  int round() const { return ListStyles::round; }
};

class InputFieldStyleValues : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(InputFieldStyle)
  QML_SINGLETON
  Q_PROPERTY(int fill READ fill CONSTANT FINAL)
  Q_PROPERTY(int outline READ outline CONSTANT FINAL)
 public:
  using QObject::QObject;
  int fill() const { return InputFieldStyles::fill; }
  int outline() const { return InputFieldStyles::outline; }
};

class InputSizeValues : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(InputSize)
  QML_SINGLETON
  Q_PROPERTY(int large READ large CONSTANT FINAL)
  Q_PROPERTY(int small READ small CONSTANT FINAL)
 public:
  using QObject::QObject;
  int large() const { return InputSizes::large; }
  int small() const { return InputSizes::small; }
};

class ChoiceQuestionTypeValues : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(ChoiceQuestionType)
  QML_SINGLETON
  Q_PROPERTY(int checkbox READ checkbox CONSTANT FINAL)
  Q_PROPERTY(int radio READ radio CONSTANT FINAL)
 public:
  using QObject::QObject;
  int checkbox() const { return ChoiceQuestionTypes::checkbox; }
  int radio() const { return ChoiceQuestionTypes::radio; }
};

// "ListStyle.grouped", "InputFieldStyle.fill", "InputSize.large", "ChoiceQuestionType.radio".
QString toString(ListStyles::ListStyle value);
QString toString(InputFieldStyles::InputFieldStyle value);
QString toString(InputSizes::InputSize value);
QString toString(ChoiceQuestionTypes::ChoiceQuestionType value);

// The look of a single-line field in one state.
struct InputFieldLook {
  Q_GADGET
  Q_PROPERTY(QString border MEMBER border FINAL)
  Q_PROPERTY(qreal borderWidth MEMBER borderWidth FINAL)
  Q_PROPERTY(QString fill MEMBER fill FINAL)
  Q_PROPERTY(bool filled MEMBER filled FINAL)
 public:
  QString border;       // token name
  qreal borderWidth = 1;
  QString fill;         // token name; empty when the caller's fill colour applies or nothing is filled
  bool filled = true;
  bool operator==(const InputFieldLook&) const = default;
};

// Corners of a row of a hand-made rounded list.
struct WrapCorners {
  Q_GADGET
  Q_PROPERTY(qreal top MEMBER top FINAL)
  Q_PROPERTY(qreal bottom MEMBER bottom FINAL)
 public:
  qreal top = 0;
  qreal bottom = 0;
  bool operator==(const WrapCorners&) const = default;
};

class FormRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // Desktop operating system and not a browser of a mobile device.
  Q_PROPERTY(bool desktopForm READ desktopForm CONSTANT FINAL)
  Q_PROPERTY(bool mobileBrowser READ mobileBrowser CONSTANT FINAL)
 public:
  using QObject::QObject;
  static bool desktopForm();
  static bool mobileBrowser();

  // Single-line field: the desktop and the mobile look. `hasCallerFill` / `hasFocusedBorder` say whether the
  // caller replaced the resting fill or the mobile focused border (the caller's colour then applies).
  Q_INVOKABLE static korvella::components::InputFieldLook inputFieldLook(bool desktop, bool filled, bool focused,
                                                                         bool hovered, bool error,
                                                                         bool hasCallerFill, bool hasFocusedBorder);
  // Multi-line field box.
  Q_INVOKABLE static korvella::components::InputFieldLook multilineLook(bool desktop, bool focused, bool hovered,
                                                                        bool hasCallerFill);
  // The switch thumb, first match wins.
  Q_INVOKABLE static QString switchThumb(bool hovered, bool focused, bool on);
  Q_INVOKABLE static korvella::components::WrapCorners wrapCorners(int index, int length, bool desktop);
  Q_INVOKABLE static qreal inputIconSize(int size);
  Q_INVOKABLE static qreal inputPadding(int size);
  // Whether a row resolves to the spacers of the grouped and round styles.
  Q_INVOKABLE static bool rowHasSpacers(int listStyle) { return listStyle != ListStyles::inset; }
  Q_INVOKABLE static qreal rowHeight(bool desktop) { return desktop ? 62 : 56; }
  Q_INVOKABLE static qreal rowSpacer(bool desktop) { return desktop ? 16 : 12; }
  Q_INVOKABLE static qreal leadingWidgetSize(bool desktop) { return desktop ? 36 : 32; }
  Q_INVOKABLE static qreal sectionRadius(bool desktop) { return desktop ? 8 : 12; }
  Q_INVOKABLE static qreal dividerThickness(bool mobileBrowser) { return mobileBrowser ? 0.5 : 1.0; }
  // A row's view made at run time, put in its place among its siblings (QML's Item offers no stackBefore).
  Q_INVOKABLE static void stackBefore(QQuickItem* item, QQuickItem* sibling) {
    if (item && sibling) item->stackBefore(sibling);
  }
  // A section's row follows the width of the column it is laid out in, as `Qt.binding` would, without a script
  // closure and binding for every row. Assigning or binding the row's width ends it.
  Q_INVOKABLE static void followWidth(QQuickItem* item, QQuickItem* source);
};

}  // namespace korvella::components
