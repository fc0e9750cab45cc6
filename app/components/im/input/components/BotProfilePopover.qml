// A bot's profile card beside its avatar: the picture, the name with its app tag and its frequently used
// commands. It opens to the right, aligned to the top, and a press outside closes it.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design
import Korvella.Components
import Korvella.Im.Input

T.Popup {
    id: card
    objectName: "botProfilePopover"

    property string botId: ""
    property string channelId: ""
    property string communityId: ""
    property bool joined: true
    // The avatar it stands beside, in the parent's coordinates.
    property rect anchorRect: Qt.rect(0, 0, 0, 0)
    // It closed because a command opened or all commands were shown.
    signal left()

    modal: false
    dim: false
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    padding: 16
    width: 300
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    x: parent ? Math.max(12, Math.min(anchorRect.x + anchorRect.width + 8, parent.width - width - 12)) : 0
    y: parent ? Math.max(12, Math.min(anchorRect.y, parent.height - height - 12)) : 0

    background: KvlShadowBox {
        shadow: Theme.tokens.effects.shadowPopover
        radius: 12
        color: Theme.tokens.colors.background01
        border.width: 1
        border.color: Theme.tokens.colors.border01
        // Presses on the card stay here: a message row under it (a sticker, a picture) must not take them.
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true }
    }

    contentItem: Column {
        spacing: 12
        RealtimeAvatar { userId: card.botId; size: 64; showUserInfoOnTap: false }
        RealtimeNickname {
            objectName: "botProfileName"
            width: parent.width
            userId: card.botId
            showUserInfoOnTap: false
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        UserInfoBotCommandsSection {
            objectName: "botProfileCommands"
            width: parent.width
            botId: card.botId
            channelId: card.channelId
            communityId: card.communityId
            joined: card.joined
            sheetHost: card.parent
            onLeaving: { card.close(); card.left() }
        }
    }
}
