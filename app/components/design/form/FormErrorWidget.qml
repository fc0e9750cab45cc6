// The error line of forms: a glyph and the text on the error container colour. Empty text shows nothing.
import QtQuick
import Korvella.Design

Rectangle {
    id: root
    property string error

    visible: error.length > 0
    implicitWidth: row.implicitWidth + 24
    implicitHeight: visible ? Math.max(glyph.implicitHeight, label.implicitHeight) : 0
    radius: 4
    color: Theme.tokens.colors.schemesErrorContainer

    Row {
        id: row
        x: 12
        width: root.width - 24
        spacing: 6
        KvlIcon {
            id: glyph
            codePoint: 0xF135
            size: 16
            color: Theme.tokens.colors.schemesOnErrorContainer
        }
        Text {
            id: label
            objectName: "errorText"
            width: row.width - glyph.width - row.spacing
            text: root.error
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            font.weight: 400
            lineHeight: 1.33
            color: Theme.tokens.colors.schemesOnErrorContainer
        }
    }
}
