// A grey hint below a section or a field.
import QtQuick
import Korvella.Design

Item {
    id: root
    property string tips
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight + 4
    Text {
        id: label
        y: 4
        width: root.width
        text: root.tips
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: Theme.controls.fontFamily
        font.pixelSize: 12
        font.weight: 400
        lineHeight: 1.33
        color: Theme.tokens.colors.text07
    }
}
