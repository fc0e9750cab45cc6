/*
 * Decides how form controls look from the state flags passed in, answering with colour names and
 * sizes and drawing nothing itself. The desktop and mobile forms follow separate rules, and a fill
 * left unset means that no colour was chosen here.
 */
#include "app/components/design/src/form_rules.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QPointer>

#include "business_layer/src/utils/small_utils.h"
#include "kvl_design/src/theme/theme.h"

namespace korvella::components {

namespace {
template <typename E>
QString enumText(const char* type, E value) {
  // InputSizes::small gives "InputSize.small". A value without an enumerator leaves nothing after
  // the dot, as valueToKey() then returns null.
  return QString::fromLatin1(type) + QLatin1Char('.') +
         QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
}
}  // namespace

QString toString(ListStyles::ListStyle value) { return enumText("ListStyle", value); }
QString toString(InputFieldStyles::InputFieldStyle value) { return enumText("InputFieldStyle", value); }
QString toString(InputSizes::InputSize value) { return enumText("InputSize", value); }
QString toString(ChoiceQuestionTypes::ChoiceQuestionType value) { return enumText("ChoiceQuestionType", value); }

bool FormRules::mobileBrowser() { return korvella::bl::DizuzuravEdarozizX::isMobileBrowser(); }
// A mobile browser gets the mobile form even where isDesktop() holds.
bool FormRules::desktopForm() { return korvella::design::isDesktop() && !mobileBrowser(); }

InputFieldLook FormRules::inputFieldLook(bool desktop, bool filled, bool focused, bool hovered, bool error,
                                         bool hasCallerFill, bool hasFocusedBorder) {
  InputFieldLook look;
  look.filled = filled;
  if (desktop) {
    look.borderWidth = 1;
    // An error outranks focus, so a focused field with an error keeps the error border.
    look.border = error ? QStringLiteral("redSecondary") : focused ? QStringLiteral("primary03")
                                                                    : QStringLiteral("border01");
    if (filled) {
      // Focus or hover replaces even the caller's own fill, which therefore shows only at rest.
      if (focused || hovered) look.fill = QStringLiteral("fill04");
      else if (!hasCallerFill) look.fill = QStringLiteral("fill03");
    }
    return look;
  }
  // The mobile form never shows error borders.
  look.borderWidth = 0.5;
  if (filled) {
    // Empty: the caller's focused border colour.
    look.border = focused && hasFocusedBorder ? QString() : QStringLiteral("border01");
    if (!hasCallerFill) look.fill = QStringLiteral("fill01");
  } else {
    look.border = focused ? QStringLiteral("text03") : QStringLiteral("border02");
  }
  return look;
}

InputFieldLook FormRules::multilineLook(bool desktop, bool focused, bool hovered, bool hasCallerFill) {
  InputFieldLook look;
  if (desktop) {
    look.borderWidth = 1;
    look.border = focused ? QStringLiteral("primary03") : QStringLiteral("border01");
    // Unlike in inputFieldLook(), a caller's fill stays in every state, hover and focus included.
    if (!hasCallerFill) look.fill = focused || hovered ? QStringLiteral("fill04") : QStringLiteral("fill03");
  } else {
    look.borderWidth = 0.5;
    look.border = QStringLiteral("border01");
    if (!hasCallerFill) look.fill = QStringLiteral("fill01");
  }
  return look;
}

QString FormRules::switchThumb(bool hovered, bool focused, bool on) {
  // Hover is tested first, so the last two cases are for an unhovered thumb. Focus counts only
  // together with hover: a focused, unhovered switch that is off still gets the outline colour.
  if (hovered && (focused || on)) return QStringLiteral("schemesPrimaryContainer");
  if (hovered) return QStringLiteral("schemesOnSurfaceVariant");
  if (on) return QStringLiteral("schemesOnPrimary");
  return QStringLiteral("schemesOutline");
}

WrapCorners FormRules::wrapCorners(int index, int length, bool desktop) {
  const qreal radius = sectionRadius(desktop);
  // Of three rows, row 0 gets the first radius, row 2 the second and row 1 neither; a single row
  // gets both.
  return {index == 0 ? radius : 0, index == length - 1 ? radius : 0};
}

qreal FormRules::inputIconSize(int size) { return size == InputSizes::small ? 16 : 20; }
qreal FormRules::inputPadding(int size) { return size == InputSizes::small ? 8 : 12; }

void FormRules::followWidth(QQuickItem* item, QQuickItem* source) {
  if (!item || !source) return;
  // Reading width() inside the binding makes it a dependency, so the item follows later changes of
  // the source. The guarded pointer gives 0 if the binding is evaluated after the source is gone.
  item->bindableWidth().setBinding([source = QPointer<QQuickItem>(source)] { return source ? source->width() : 0.0; });
}

}  // namespace korvella::components
