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
    onChanged: (text) => { if (typeof changeHandler === "function") changeHandler(text) }
    onFieldFocusChanged: if (typeof focusChangeHandler === "function") focusChangeHandler(fieldFocus)
    // The box's leading slot (its first child, 6 from the edge and 6 before the text) makes room for the
    // glyph (15 in, 14 wide): the text starts at 35.
    Component.onCompleted: children[0].width = 23

    KvlIcon {
        objectName: "searchGlyph"
        x: 15
        anchors.verticalCenter: parent.verticalCenter
        codePoint: 62122
        size: 14
        color: Theme.tokens.colors.icon07
    }
}
