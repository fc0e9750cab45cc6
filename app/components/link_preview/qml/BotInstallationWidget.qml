// An app's card: "Add App", the bot's icon and name, and the button that starts adding it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

LinkCardFrame {
    id: root
    tappable: false
    button: action

    Text {
        text: Tr.botAppAdd
        font.family: Theme.controls.fontFamily; font.pixelSize: 12
        color: Theme.tokens.colors.text03
    }
    Row {
        width: parent.width
        spacing: 8
        Avatar { url: root.card.image || ""; size: 32 }
        Text {
            objectName: "serviceCardTitle"
            width: parent.width - 40
            anchors.verticalCenter: parent.verticalCenter
            text: root.card.title || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.controls.fontFamily; font.pixelSize: 14; font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
    }
    AppFilledButton {
        id: action
        objectName: "linkCardButton"
        width: parent.width
        glyph: 0xF1F8
        label: Tr.botAppAdd
        pressHandler: () => root.tapped()
    }
}
