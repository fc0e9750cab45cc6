// A pill: an optional glyph and a one-line text in a 32 px rounded outline, as narrow as its content.
import QtQuick
import Korvella.Design

Rectangle {
    id: root
    property int icon: 0
    property real iconSize: 16
    property color iconColor: Theme.tokens.colors.icon03
    property color borderColor: Theme.tokens.colors.line04
    property string text: ""
    property int textPixelSize: 14
    property color textColor: Theme.tokens.colors.text03
    property real maxWidth: Infinity
    readonly property real horizontalPadding: text === "" ? 4 : 8
    radius: 32
    color: "transparent"
    border.width: 0.5
    border.color: borderColor
    implicitWidth: Math.min(maxWidth, row.implicitWidth + 2 * horizontalPadding)
    implicitHeight: row.implicitHeight + 8

    Row {
        id: row
        x: root.horizontalPadding
        anchors.verticalCenter: parent.verticalCenter
        spacing: root.icon > 0 && root.text !== "" ? 4 : 0
        KvlIcon {
            visible: root.icon > 0
            codePoint: root.icon
            size: root.iconSize
            color: root.iconColor
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            visible: root.text !== ""
            width: Math.min(implicitWidth, root.maxWidth - 2 * root.horizontalPadding)
            text: root.text
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: root.textPixelSize
            color: root.textColor
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
