// A stadium label 20 high: an optional glyph and an optional text in one colour. It is in many rows (the bot
// label beside a name), so without a glyph it is the stadium and its text alone; the glyph and the text beside it
// are made only while a glyph shows.
import QtQuick
import Korvella.Design

Rectangle {
    id: tag
    property string text
    property color textColor: Theme.tokens.colors.text01
    property color backgroundColor: "transparent"
    property int icon: 0
    implicitWidth: (withGlyph.item ? withGlyph.item.implicitWidth : label.visible ? label.implicitWidth : 0) + 12
    implicitHeight: 20
    radius: height / 2
    color: backgroundColor

    Text {
        id: label
        objectName: "tagText"
        visible: tag.icon <= 0 && tag.text.length > 0
        anchors.centerIn: parent
        text: tag.text
        textFormat: Text.PlainText
        color: tag.textColor
        font.family: tag.Theme.controls.fontFamily
        font.pixelSize: 12
        font.weight: Font.Medium
    }
    Loader {
        id: withGlyph
        anchors.centerIn: parent
        active: tag.icon > 0
        sourceComponent: Row {
            spacing: 2
            KvlIcon {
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
                font: label.font
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
