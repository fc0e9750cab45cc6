// A channel's whole description, scrolling when long.
import QtQuick
import Korvella.Design

Flickable {
    id: view
    property string text
    implicitWidth: 432
    implicitHeight: Math.min(body.implicitHeight + 40, 420)
    contentHeight: body.implicitHeight + 40
    clip: true
    Text {
        id: body
        objectName: "channelDescriptionText"
        x: 0; y: 20
        width: view.width
        text: view.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font { family: Theme.controls.fontFamily; pixelSize: 14 }
        color: Theme.tokens.colors.text03
    }
}
