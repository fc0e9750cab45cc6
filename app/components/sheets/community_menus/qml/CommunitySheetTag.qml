// One tag of the community sheet's statistics line: an outlined box with a glyph and a label.
import QtQuick
import Korvella.Design

Rectangle {
    id: tag
    property int glyph: 0
    property color glyphColor: Theme.tokens.colors.text02
    property string label: ""
    implicitWidth: content.implicitWidth + 16
    implicitHeight: 24
    radius: 6
    color: "transparent"
    border.width: 1
    border.color: Theme.tokens.colors.border05
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4
        KvlIcon {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: tag.glyph
            size: 14
            color: tag.glyphColor
        }
        Text {
            objectName: "tagLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: tag.label
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: Theme.tokens.colors.text02
        }
    }
}
