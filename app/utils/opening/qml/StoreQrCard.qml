// One store of the download dialog: its name and the code of its page inside the corner brackets.
import QtQuick
import Korvella.Design
import Korvella.Opening

Column {
    id: card
    property string label: ""
    property string url: ""
    spacing: 16
    Item {
        width: 180; height: 180
        anchors.horizontalCenter: parent.horizontalCenter
        SquareGapBorder {
            anchors.fill: parent
            lineColor: Theme.tokens.colors.line03
            gapColor: Theme.tokens.colors.fill04
        }
        QrCode {
            objectName: "storeQr_" + card.label
            anchors.centerIn: parent
            width: 150; height: 150
            margin: 1
            text: card.url
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: card.label
        font.pixelSize: 12
        color: Theme.tokens.colors.text03
    }
}
