// A stadium label 20 high: an optional glyph and an optional text in one colour.
import QtQuick
import Korvella.Design

Rectangle {
    id: tag
    property string text
    property color textColor: Theme.tokens.colors.text01
    property color backgroundColor: "transparent"
    property int icon: 0
    implicitWidth: row.implicitWidth + 12
    implicitHeight: 20
    radius: height / 2
    color: backgroundColor

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 2
        KvlIcon {
            visible: tag.icon > 0
            codePoint: tag.icon
            size: 16
            color: tag.textColor
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "tagText"
            visible: tag.text.length > 0
            text: tag.text
            textFormat: Text.PlainText
            color: tag.textColor
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            font.weight: Font.Medium
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
