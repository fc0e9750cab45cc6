// The desktop reaction viewer: the message's reactions in a narrow column, and page by page the users of the
// chosen one. Closes itself when the last reaction is removed.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im

Item {
    id: root
    objectName: "reactionViewer"
    required property imMessage message
    required property string name
    property var reactionList: []
    implicitWidth: 480
    implicitHeight: 420

    ReactionUsers {
        id: store
        channelId: root.message.channelId
        messageId: root.message.messageId
        communityId: root.message.communityId
        onEmptied: DialogHost.popRoute(root)
    }
    Component.onCompleted: Qt.callLater(() => store.initialize(root.reactionList, root.name))

    ListView {
        id: column
        objectName: "reactionColumn"
        width: 102
        height: parent.height
        spacing: 12
        clip: true
        model: store.reactions
        delegate: Rectangle {
            required property var modelData
            objectName: "reactionTile_" + modelData.name
            width: 90
            x: 6
            height: 36
            radius: 6
            color: modelData.name === store.selected || tileHover.hovered ? Theme.tokens.colors.fill01 : "transparent"
            Row {
                anchors.centerIn: parent
                spacing: 4
                Image { width: 28; height: 28; sourceSize: Qt.size(56, 56); source: ImRows.emojiUrl(parent.parent.modelData.name) }
                Text { anchors.verticalCenter: parent.verticalCenter; text: parent.parent.modelData.count
                       font.family: Theme.controls.fontFamily; font.pixelSize: 14; color: Theme.tokens.colors.text01 }
            }
            HoverHandler { id: tileHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: store.selectReaction(parent.modelData.name) }
        }
    }
    Rectangle { x: 102; width: 1; height: parent.height; color: Theme.tokens.colors.line06 }

    Item {
        x: 103
        width: parent.width - 103
        height: parent.height
        visible: store.reactions.some(r => r.name === store.selected)
        Item {
            id: header
            width: parent.width
            height: 48
            Text {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: store.selected
                font.family: Theme.controls.fontFamily
                font.pixelSize: 16
                font.weight: Font.Medium
                color: Theme.tokens.colors.text02
            }
            AppTextButton {
                objectName: "removeReactions"
                visible: store.mayManage
                variant: ButtonStyle.TextVariant.Dangerous
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                glyph: 0xF170
                label: Tr.reactionsRemove
                pressHandler: () => store.removeReaction(store.selected)
            }
        }
        ListView {
            id: users
            objectName: "reactionUsers"
            y: 48
            width: parent.width
            height: parent.height - 48
            clip: true
            model: store.users
            onAtYEndChanged: if (atYEnd && count > 0) store.loadData()
            footer: Item {
                width: users.width
                height: store.loading ? 40 : 0
                LoadingIndicator { anchors.centerIn: parent; visible: store.loading; size: 20; color: Theme.tokens.colors.icon04 }
            }
            delegate: Rectangle {
                id: userRow
                required property string userId
                required property string name
                objectName: "reactionUser_" + userId
                width: users.width
                height: 48
                radius: 6
                color: rowHover.hovered ? Theme.tokens.colors.fill01 : "transparent"
                HoverHandler { id: rowHover }
                Row {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Rectangle { width: 32; height: 32; radius: 16; color: Theme.tokens.colors.fill02 }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: userRow.name
                        textFormat: Text.PlainText
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: Theme.tokens.colors.text02
                    }
                }
                AppIconButton {
                    objectName: "removeUserReaction"
                    visible: rowHover.hovered && store.canRemove(userRow.userId)
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24; height: 24
                    glyph: 0xF1F2
                    tapHandler: () => store.removeReactionUser(store.selected, userRow.userId)
                }
            }
        }
    }
}
