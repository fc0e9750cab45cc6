// A small captioned QR code inside corner brackets, with a glyph tile over its centre.
import QtQuick
import Korvella.Design

Column {
    id: root
    property string caption: ""
    property int glyph: 0
    // `data` is the list of children of every item.
    property string qrData: ""
    spacing: 16

    // Corner brackets: the square's sides with their middle 150 covered by the gap colour.
    component SquareGapBorder: Item {
        id: border
        property color lineColor
        property color gapColour
        width: 180
        height: 180
        Rectangle { anchors.fill: parent; color: border.gapColour; border.width: 1; border.color: border.lineColor }
        Rectangle { x: 15; y: 0; width: 150; height: 1; color: border.gapColour }
        Rectangle { x: 15; y: 179; width: 150; height: 1; color: border.gapColour }
        Rectangle { x: 0; y: 15; width: 1; height: 150; color: border.gapColour }
        Rectangle { x: 179; y: 15; width: 1; height: 150; color: border.gapColour }
    }

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 180
        height: 180
        SquareGapBorder {
            lineColor: Theme.tokens.colors.line03
            gapColour: Theme.tokens.colors.fill04
        }
        Item {
            objectName: "qrWidgetCapture"
            anchors.fill: parent
            AppQrImage {
                anchors.fill: parent
                qrData: root.qrData
                size: 220
                quietZone: 11
                centreImageSize: Qt.size(62, 62)
                errorLevel: 3
            }
            Rectangle {
                anchors.centerIn: parent
                width: 40
                height: 40
                radius: 8
                color: Theme.tokens.colors.background03
                KvlIcon {
                    anchors.centerIn: parent
                    codePoint: root.glyph
                    size: 32
                    color: Theme.tokens.colors.icon02
                }
            }
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.caption
        font.pixelSize: 12
        color: Theme.tokens.colors.text03
    }
}
