// Moving the keyboard focus onto the editor's web-view surface: onto the first descendant that can take it,
// or onto the surface item itself when none can.
#pragma once

class QQuickItem;

namespace korvella::quill {

// The first descendant, depth first in child order, that takes focus (activeFocusOnTab) and is visible and
// enabled along its whole chain of ancestors; null when there is none.
QQuickItem* firstFocusableFocusDescendant(QQuickItem* node);
void requestRichTextWebViewSurfaceFocus(QQuickItem* node);

}  // namespace korvella::quill
