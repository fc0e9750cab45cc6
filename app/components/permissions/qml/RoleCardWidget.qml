// The tag of a role: a pill with the role glyph and the name in the role's colour.
import QtQuick
import Korvella.Design

Rectangle {
    id: tag
    property color roleColor: Theme.tokens.colors.text01
    // Unset: the theme's line colour.
    property var borderColor: undefined
    property string name: ""
    property real maxWidth: 240
    implicitWidth: Math.min(maxWidth, row.implicitWidth + 16)
    implicitHeight: 28
    radius: 32
    color: "transparent"
    border.width: 0.5
    border.color: borderColor !== undefined ? borderColor : Theme.tokens.colors.line03
    Row {
        id: row
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        KvlIcon { codePoint: 0xF199; size: 20; color: tag.roleColor; anchors.verticalCenter: parent.verticalCenter }
        Text {
            objectName: "roleCardName"
            width: Math.min(implicitWidth, tag.maxWidth - 40)
            anchors.verticalCenter: parent.verticalCenter
            text: tag.name
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: tag.roleColor
        }
    }
}
