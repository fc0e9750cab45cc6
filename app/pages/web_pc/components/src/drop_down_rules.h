// The decisions of the desktop drop-downs and pop-ups: which entry a form value selects, how high the list is
// and on which side of the button it opens, the button's look per state, the search pop-up's height and the
// check-box menu's selection order.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>

namespace korvella::webpc {

inline constexpr qreal kDropDownListMaxHeight = 280;
inline constexpr qreal kDropDownGap = 4;

// The form's value; when it holds none, the initial value; without that, the first entry's (none when empty).
QVariant dropDownCurrentValue(const QVariant& formValue, const QVariant& initialValue, const QVariantList& items);
// The first entry whose "value" equals `value`; -1 for none.
int dropDownSelectedIndex(const QVariantList& items, const QVariant& value);
qreal dropDownListHeight(int count, qreal rowHeight);
// Above only when the button is laid out and the room under it is smaller than the list.
bool dropDownOpensAbove(bool laidOut, qreal windowHeight, qreal buttonTop, qreal buttonHeight, qreal listHeight);
// The list's top edge in window coordinates.
qreal dropDownListTop(bool above, qreal buttonTop, qreal buttonHeight, qreal listHeight);
// The direct-message search pop-up's height limit: the room under the field less 4 and 24, never below 0;
// negative (no limit) while the field has no size.
qreal searchPopListMaxHeight(bool laidOut, qreal windowHeight, qreal fieldBottom);
// The check-box menu's toggle: removed when present, else added at the end.
QVariantList toggledSelection(const QVariantList& selection, const QVariant& value);

class DropDownRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE QVariant currentValue(const QVariant& formValue, const QVariant& initialValue,
                                    const QVariantList& items) const {
    return dropDownCurrentValue(formValue, initialValue, items);
  }
  Q_INVOKABLE int selectedIndex(const QVariantList& items, const QVariant& value) const {
    return dropDownSelectedIndex(items, value);
  }
  Q_INVOKABLE qreal listHeight(int count, qreal rowHeight) const { return dropDownListHeight(count, rowHeight); }
  Q_INVOKABLE bool opensAbove(bool laidOut, qreal windowHeight, qreal buttonTop, qreal buttonHeight,
                              qreal listHeight) const {
    return dropDownOpensAbove(laidOut, windowHeight, buttonTop, buttonHeight, listHeight);
  }
  Q_INVOKABLE qreal listTop(bool above, qreal buttonTop, qreal buttonHeight, qreal listHeight) const {
    return dropDownListTop(above, buttonTop, buttonHeight, listHeight);
  }
  // { background, border, text, glyph, glyphColor }: colour token names and the arrow's code point.
  Q_INVOKABLE QVariantMap buttonLook(bool disabled, bool open) const;
  Q_INVOKABLE qreal searchPopMaxHeight(bool laidOut, qreal windowHeight, qreal fieldBottom) const {
    return searchPopListMaxHeight(laidOut, windowHeight, fieldBottom);
  }
  Q_INVOKABLE QVariantList toggled(const QVariantList& selection, const QVariant& value) const {
    return toggledSelection(selection, value);
  }
  Q_INVOKABLE bool contains(const QVariantList& selection, const QVariant& value) const {
    return selection.contains(value);
  }
};

}  // namespace korvella::webpc
