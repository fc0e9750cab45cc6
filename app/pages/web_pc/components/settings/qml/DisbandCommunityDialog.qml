// The disband confirmation's content: the centred title above a red-framed warning.
import QtQuick
import Korvella.Design
import Korvella.L10n

Column {
    objectName: "disbandCommunityDialog"
    width: parent ? parent.width : 372
    spacing: 16
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: Tr.wpsDisbandCommunity
        font.family: Theme.controls.fontFamily
        font.pixelSize: 18
        font.weight: Font.DemiBold
        color: Theme.tokens.colors.text01
    }
    Rectangle {
        width: parent.width
        height: 64
        radius: 12
        color: "transparent"
        border.color: Theme.tokens.colors.redPrimary
        Text {
            anchors { fill: parent; leftMargin: 16; rightMargin: 16 }
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: Tr.wpsDisbandWarning
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: Theme.tokens.colors.redPrimary
        }
    }
}
