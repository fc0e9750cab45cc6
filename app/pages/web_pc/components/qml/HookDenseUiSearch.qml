// The compact search field of desktop pages: the search box with a leading search glyph, never focused by
// itself; text changes go to changeHandler, focus changes to focusChangeHandler.
import QtQuick
import Korvella.Design
import Korvella.Components

UiSearch {
    id: field
    objectName: "hookDenseUiSearch"
    property var changeHandler: null
    property var focusChangeHandler: null
    property int hintPixelSize: 14
    property real cursorHeight: 0
    onChanged: (text) => { if (typeof changeHandler === "function") changeHandler(text) }
    onFieldFocusChanged: if (typeof focusChangeHandler === "function") focusChangeHandler(fieldFocus)
    // The box's leading slot (its first child) makes room for the glyph: 15 inset, 14 wide, 2 after it.
    Component.onCompleted: children[0].width = 15 + 14 + 2 - 6 - 6 + 4

    KvlIcon {
        objectName: "searchGlyph"
        x: 15
        anchors.verticalCenter: parent.verticalCenter
        codePoint: 62122
        size: 14
        color: Theme.tokens.colors.icon07
    }
}
