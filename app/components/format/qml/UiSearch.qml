// The one search field: a leading search icon, the text, a clear control while the user types in it, and a
// rounded outline that follows the focus. It reports changes, submits and focus; its owner decides what to search
// and when. The desktop form (landscape) and the mobile form differ in corners, borders, fill and icons.
import QtQuick
import Korvella.Design
import Korvella.Components

Rectangle {
    id: search
    objectName: "uiSearch"
    property alias text: input.text
    property string hintText: ""
    property bool autofocus: false
    // The desktop form unless the client runs in a mobile browser.
    property bool landscape: FormRules.desktopForm
    // Mobile form only; the desktop form keeps its own fill.
    property var fillColor: undefined
    property var hintColor: undefined
    property real hintPixelSize: 14
    property var textColor: undefined
    property real cursorHeight: 0
    // Space around the text; null takes the form's own.
    property var contentPadding: null
    // Replaces the search icon; placed after the clear control.
    property Component prefixIcon: null
    property Component suffix: null
    signal changed(string text)
    // The keyboard's search key; the field then gives up its focus.
    signal submitted(string text)
    // Every change of focus or text, with the current focus.
    signal focusChange(bool hasFocus)
    readonly property alias fieldFocus: input.activeFocus
    readonly property bool clearShown: input.activeFocus && input.text.length > 0
    readonly property var padding: contentPadding ? contentPadding
        : landscape ? ({ left: 14, top: 16, right: 8, bottom: 16 }) : ({ left: 8, top: 11, right: 8, bottom: 11 })
    function focusField() { input.forceActiveFocus() }
    function unFocus() { if (input.activeFocus) input.focus = false }
    // Empties the field and reports it; no submit, the focus stays.
    function clear() { input.text = "" }

    implicitHeight: Math.max(20, input.implicitHeight) + padding.top + padding.bottom
    implicitWidth: 240
    radius: landscape ? 8 : height / 2
    border.width: landscape ? 1 : 0.5
    border.color: landscape ? (input.activeFocus ? Theme.tokens.colors.primary03 : Theme.tokens.colors.border01)
                            : Theme.tokens.colors.line03
    color: landscape ? (input.activeFocus ? Theme.tokens.colors.fill04 : Theme.tokens.colors.fill03)
                     : (fillColor !== undefined ? fillColor : Theme.tokens.colors.fill01)

    Component.onCompleted: if (autofocus) input.forceActiveFocus()

    // A press on the padding takes the focus too.
    MouseArea { anchors.fill: parent; cursorShape: Qt.IBeamCursor; onPressed: input.forceActiveFocus() }

    Loader {
        id: prefix
        objectName: "searchPrefix"
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: search.prefixIcon ? search.prefixIcon : defaultPrefix
    }
    Component {
        id: defaultPrefix
        KvlIcon {
            objectName: "searchGlyph"
            codePoint: 0xF2AA
            size: search.landscape ? 20 : 16
            color: search.landscape ? Theme.tokens.colors.icon07 : Theme.tokens.colors.icon03
        }
    }
    TextInput {
        id: input
        objectName: "searchInput"
        anchors.left: prefix.right
        anchors.leftMargin: search.landscape ? 6 : 4
        anchors.right: suffixRow.left
        anchors.rightMargin: search.padding.right
        anchors.verticalCenter: parent.verticalCenter
        clip: true
        font.pixelSize: 14
        font.weight: search.landscape ? Font.Normal : Font.Medium
        color: search.textColor !== undefined ? search.textColor
             : search.landscape ? Theme.tokens.colors.text02 : Theme.tokens.colors.text01
        selectByMouse: true
        inputMethodHints: Qt.ImhNoPredictiveText
        cursorDelegate: search.cursorHeight > 0 ? caret : null
        onTextChanged: { search.changed(text); search.focusChange(activeFocus) }
        onActiveFocusChanged: search.focusChange(activeFocus)
        onAccepted: { search.submitted(text); search.unFocus() }
        onEditingFinished: search.unFocus()
        Text {
            objectName: "searchHint"
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            visible: input.text.length === 0
            text: search.hintText
            elide: Text.ElideRight
            font.pixelSize: search.hintPixelSize
            color: search.hintColor !== undefined ? search.hintColor : Theme.tokens.colors.text04
        }
    }
    Component {
        id: caret
        Rectangle {
            width: 1
            height: search.cursorHeight
            y: (input.height - height) / 2
            color: input.color
            visible: input.cursorVisible
        }
    }
    Row {
        id: suffixRow
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: 20
        Item { width: clearButton.visible ? 6 : 0; height: 1 }
        AppIconButton {
            id: clearButton
            objectName: "searchClear"
            visible: search.clearShown
            anchors.verticalCenter: parent.verticalCenter
            glyph: 0xF1DD
            iconSize: search.landscape ? 15 : 16
            iconColor: Theme.tokens.colors.icon04
            backgroundColor: "transparent"
            tapHandler: function() { search.clear() }
        }
        Item { width: clearButton.visible ? (search.landscape ? 16 : 10) : 0; height: 1 }
        Loader {
            objectName: "searchSuffix"
            anchors.verticalCenter: parent.verticalCenter
            active: search.suffix !== null
            sourceComponent: search.suffix
        }
    }
}
