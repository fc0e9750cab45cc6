// What the pages that sit over the stack share (dialogs and sheets): the open page holds the keyboard,
// Escape closes it as a tap on its barrier would, and the keyboard goes back to where it was when it goes.
import QtQuick

FocusScope {
    id: modal
    property bool barrierDismissible: true
    // A page lies above this one.
    property bool covered: false
    readonly property bool escapeCloses: barrierDismissible && !covered
    signal dismissRequested()
    // Back on top, it holds the keyboard again: a page that was above took it along when it went.
    onCoveredChanged: if (!covered) forceActiveFocus()

    // Where the keyboard was when the page opened.
    property Item _returnFocus: null
    Component.onCompleted: {
        // A screen that took the keyboard while it was built is already inside.
        let inside = false
        for (let p = Window.activeFocusItem; p && !inside; p = p.parent)
            inside = p === modal
        if (!inside)
            _returnFocus = Window.activeFocusItem
        forceActiveFocus()
    }
    // Called as the page leaves the stack, while it still holds the keyboard: a page closed under another
    // leaves the keyboard where it is.
    function giveFocusBack() {
        if (activeFocus && _returnFocus)
            _returnFocus.forceActiveFocus()
    }
    // Content with its own rule for Escape handles it first.
    Keys.onEscapePressed: (event) => {
        if (modal.escapeCloses) modal.dismissRequested()
        else event.accepted = false
    }
}
