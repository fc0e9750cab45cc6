// One store of the download dialog: its name and the code of its page inside the corner brackets, the store's
// mark on a small tile over the code's centre (error correction Q reads past it).
import QtQuick
import Korvella.Design
import Korvella.Opening

Column {
    id: card
    property string label: ""
    property string url: ""
    property int glyph: 0
    spacing: 16
    Item {
        width: 180; height: 180
        anchors.horizontalCenter: parent.horizontalCenter
        // The code fills the box; its quiet zone is 11 at a 220 side, so 9 here.
        QrCode {
            objectName: "storeQr_" + card.label
            anchors.fill: parent
            quietZone: 9
            text: card.url
            Rectangle {
                objectName: "storeBadge_" + card.label
                anchors.centerIn: parent
                width: 40; height: 40
                radius: 8
                color: Theme.tokens.colors.background03
                KvlIcon {
                    anchors.centerIn: parent
                    codePoint: card.glyph
                    size: 32
                    color: Theme.tokens.colors.icon02
                }
            }
        }
        // Over the code's light quiet zone, so the brackets show in either theme.
        SquareGapBorder {
            anchors.fill: parent
            lineColor: Theme.tokens.colors.line03
            gapColor: Theme.tokens.colors.fill04
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: card.label
        font.pixelSize: 12
        color: Theme.tokens.colors.text03
    }
}
