// The user card beside a member row: the picture and the names; a bot's card adds its frequently used commands.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Im.Input

Popover {
    id: pop
    objectName: "userCardPopover"
    property var card: ({})
    position: 7
    offset: 8
    screenPadding: 12
    popup: Component {
        Rectangle {
            objectName: "userCard"
            implicitWidth: 280
            implicitHeight: body.implicitHeight + 32
            radius: 12
            color: Theme.tokens.colors.background01
            border.color: Theme.tokens.colors.border01
            Column {
                id: body
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 8
                Avatar {
                    size: 64
                    url: pop.card.avatar || ""
                }
                Row {
                    spacing: 6
                    Text {
                        objectName: "userCardName"
                        text: pop.card.name || ""
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 18
                        font.weight: Font.DemiBold
                        color: Theme.tokens.colors.text01
                    }
                    AppTag {
                        visible: !!pop.card.bot
                        isOfficial: !!pop.card.official
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                Text {
                    objectName: "userCardUsername"
                    visible: !pop.card.masked && (pop.card.username || "") !== ""
                    text: "@" + (pop.card.username || "")
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 13
                    color: Theme.tokens.colors.text03
                }
                Loader {
                    width: parent.width
                    active: !!pop.card.bot
                    visible: active
                    sourceComponent: UserInfoBotCommandsSection {
                        objectName: "userCardCommands"
                        botId: pop.card.userId || ""
                        communityId: pop.card.communityId || ""
                        channelId: pop.card.channelId || ""
                        // Everyone in the member list has joined the community.
                        joined: true
                        sheetHost: pop.Window.window ? pop.Window.window.contentItem : null
                        onLeaving: pop.openChanged(false)
                    }
                }
            }
        }
    }
}
