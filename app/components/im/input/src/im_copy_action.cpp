/*
 * Puts the field's selected text on the clipboard and, for a cut, takes it out of the field,
 * reading and changing the editor through its QML properties and its remove method.
 */
#include "app/components/im/input/src/im_copy_action.h"

#include <algorithm>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItem>

namespace korvella::im {

bool ImCopyAction::invoke(QQuickItem* editor, bool cut) {
  if (!editor) return false;
  const int a = editor->property("selectionStart").toInt(), b = editor->property("selectionEnd").toInt();
  if (!isActionEnabled(editor->hasActiveFocus(), a, b)) return false;
  // Ends of 7 and 3 become from 3 and to 7, so mid(3, 4) copies four characters.
  const int from = std::min(a, b), to = std::max(a, b);
  const QString before = editor->property("text").toString();
  auto* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return true;  // no clipboard: nothing written, nothing removed
  clipboard->setText(before.mid(from, to - from));
  if (cut && editor->property("text").toString() == before && !editor->property("readOnly").toBool()) {
    QMetaObject::invokeMethod(editor, "remove", Q_ARG(int, from), Q_ARG(int, to));
    editor->setProperty("cursorPosition", from);
  }
  return true;
}

}  // namespace korvella::im
