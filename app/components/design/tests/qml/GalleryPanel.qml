// One theme's half of a gallery: a fixed mode, the page background and a caption.
import QtQuick
import Korvella.Design

Rectangle {
    id: panel
    property int mode: Theme.Light
    property string title: mode === Theme.Dark ? "Dark" : "Light"
    default property alias content: body.data
    Theme.mode: mode
    color: Theme.tokens.colors.background02
    implicitWidth: body.childrenRect.width + 32
    implicitHeight: body.childrenRect.height + 56

    Text {
        x: 16
        y: 12
        text: panel.title
        textFormat: Text.PlainText
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: Theme.tokens.colors.text03
    }
    Item {
        id: body
        x: 16
        y: 40
    }
}
