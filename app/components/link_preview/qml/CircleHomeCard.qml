// A circle's home: the community's icon and name over the circle's label, and "Go to View".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

LinkCardFrame {
    id: root
    tappable: false
    button: action

    Row {
        width: parent.width
        spacing: 8
        CommunityIcon { icon: root.card.image || ""; name: root.card.title || ""; size: 40; radius: 8 }
        Column {
            width: parent.width - 48
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                objectName: "serviceCardTitle"
                width: parent.width
                text: root.card.title || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Theme.controls.fontFamily; font.pixelSize: 14; font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
            }
            Row {
                spacing: 4
                KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xF2A6; size: 14; color: Theme.tokens.colors.icon03 }
                Text {
                    text: Tr.channelPaneCircle
                    font.family: Theme.controls.fontFamily; font.pixelSize: 12
                    color: Theme.tokens.colors.text03
                }
            }
        }
    }
    AppFilledButton {
        id: action
        objectName: "linkCardButton"
        label: Tr.linkPreviewGoToView
        size: ButtonStyle.ButtonSize.Small
        pressHandler: () => root.tapped()
    }
}
