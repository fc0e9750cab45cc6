// The desktop's landing card of an invitation code not yet taken up: who invites, to what, and the code.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

FocusScope {
    id: card
    objectName: "invitationDialog"
    property string code: ""
    property string inviterName: ""
    property string targetName: ""
    property real cardWidth: 440
    implicitWidth: cardWidth
    implicitHeight: column.implicitHeight + 64
    focus: true
    Keys.onEscapePressed: DialogHost.popRoute(card)

    Rectangle { anchors.fill: parent; radius: 16; color: Theme.tokens.colors.background03 }
    Column {
        id: column
        x: 24
        y: 32
        width: parent.width - 48
        spacing: 8
        Text {
            objectName: "invitationInviter"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.linkInvitedBy(card.inviterName)
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: Theme.tokens.colors.text02
        }
        Text {
            objectName: "invitationTarget"
            width: parent.width
            visible: card.targetName !== ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: card.targetName
            textFormat: Text.PlainText
            font.pixelSize: 20; font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Text {
            objectName: "invitationCode"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Tr.linkInvitationCode(card.code)
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: Theme.tokens.colors.text03
        }
        Item { width: 1; height: 16 }
        AppFilledButton {
            objectName: "invitationClose"
            width: parent.width
            size: ButtonStyle.ButtonSize.Large
            label: Tr.linkClose
            pressHandler: function() { DialogHost.popRoute(card, true) }
        }
    }
}
