// Copy and cut of the composer's field: the selection as plain text only,
// mentions as the names the field shows and emoji as "[name]", so what lands
// elsewhere reads as it did here. A cut removes the range only when the text
// is still the one that was copied.
#pragma once

#include <QtCore/QString>

class QQuickItem;

namespace korvella::im {

class ImCopyAction {
 public:
  static bool isActionEnabled(bool focused, int selectionStart, int selectionEnd) {
    return focused && selectionStart != selectionEnd;
  }
  // False (nothing done) for a collapsed selection or an unfocused field.
  static bool invoke(QQuickItem* editor, bool cut);
};

}  // namespace korvella::im
