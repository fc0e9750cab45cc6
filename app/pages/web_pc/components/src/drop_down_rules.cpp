/*
 * Works out a drop-down's value, geometry and look without keeping state. The results feed each
 * other: the current value gives the selected index, and the list height goes into the side test
 * and then, with that answer, into the top edge.
 */
#include "app/pages/web_pc/components/src/drop_down_rules.h"

#include <algorithm>

namespace korvella::webpc {

namespace {
// Zero and false count as held, so they are not replaced by a fallback.
bool holdsValue(const QVariant& v) { return v.isValid() && !v.isNull(); }
}  // namespace

QVariant dropDownCurrentValue(const QVariant& formValue, const QVariant& initialValue, const QVariantList& items) {
  if (holdsValue(formValue)) return formValue;
  if (holdsValue(initialValue)) return initialValue;
  if (items.isEmpty()) return {};
  // An entry without "value" gives an invalid variant, which then selects index -1.
  return items.first().toMap().value(QStringLiteral("value"));
}

int dropDownSelectedIndex(const QVariantList& items, const QVariant& value) {
  if (!holdsValue(value)) return -1;
  for (int i = 0; i < items.size(); ++i) {
    if (items[i].toMap().value(QStringLiteral("value")) == value) return i;
  }
  return -1;
}

qreal dropDownListHeight(int count, qreal rowHeight) {
  return std::min(std::max(0, count) * rowHeight, kDropDownListMaxHeight);
}

bool dropDownOpensAbove(bool laidOut, qreal windowHeight, qreal buttonTop, qreal buttonHeight, qreal listHeight) {
  // In a 600 px window, a 32 px button at 400 leaves 168 below it, so a 280 px list opens above,
  // with its top at 400 - 4 - 280 = 116.
  return laidOut && windowHeight - buttonTop - buttonHeight < listHeight;
}

qreal dropDownListTop(bool above, qreal buttonTop, qreal buttonHeight, qreal listHeight) {
  return above ? buttonTop - kDropDownGap - listHeight : buttonTop + buttonHeight + kDropDownGap;
}

qreal searchPopListMaxHeight(bool laidOut, qreal windowHeight, qreal fieldBottom) {
  if (!laidOut) return -1;
  return std::max(qreal(0), windowHeight - (fieldBottom + kDropDownGap) - 24);
}

QVariantList toggledSelection(const QVariantList& selection, const QVariant& value) {
  QVariantList out = selection;
  // Only the first equal entry is removed; a duplicate stays selected.
  if (!out.removeOne(value)) out.append(value);
  return out;
}

QVariantMap DropDownRules::buttonLook(bool disabled, bool open) const {
  // Tested before open, so a disabled button looks disabled even while its list is open.
  if (disabled) {
    return {{"background", "fill03"},
            {"border", "border01"},
            {"text", "text04"},
            {"glyph", 62095},
            {"glyphColor", "text04"}};
  }
  if (open) {
    return {{"background", "fill04"},
            {"border", "primary03"},
            {"text", "text02"},
            {"glyph", 62045},
            {"glyphColor", "icon07"}};
  }
  return {
      {"background", "fill03"}, {"border", "line03"}, {"text", "text02"}, {"glyph", 62095}, {"glyphColor", "icon07"}};
}

}  // namespace korvella::webpc
