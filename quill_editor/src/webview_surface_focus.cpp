/*
 * Searches the item tree recursively for a focus target and gives it the active focus, falling
 * back to the given item.
 */
#include "quill_editor/src/webview_surface_focus.h"

#include <QtQuick/QQuickItem>

namespace korvella::quill {

QQuickItem* firstFocusableFocusDescendant(QQuickItem* node) {
  if (!node) return nullptr;
  for (QQuickItem* child : node->childItems()) {
    // A hidden or disabled item hides and disables its whole subtree.
    if (!child->isVisible() || !child->isEnabled()) continue;
    if (child->activeFocusOnTab()) return child;
    // The child's whole subtree is searched before its next sibling; a null result lets the loop
    // go on.
    if (QQuickItem* inner = firstFocusableFocusDescendant(child)) return inner;
  }
  return nullptr;
}

void requestRichTextWebViewSurfaceFocus(QQuickItem* node) {
  if (!node) return;
  QQuickItem* target = firstFocusableFocusDescendant(node);
  (target ? target : node)->forceActiveFocus(Qt::OtherFocusReason);
}

}  // namespace korvella::quill
