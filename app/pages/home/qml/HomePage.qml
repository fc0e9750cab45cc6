// The signed-in home screen on the desktop: the community rail, the channel list slot and the chat pane.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home
import Korvella.Home.Components
import Korvella.Im
import Korvella.Im.Input
import Korvella.Chat.List
import Korvella.DirectMessagePage

Rectangle {
    id: page
    objectName: "homePage"
    color: Theme.tokens.colors.background01

    HomeController { id: home }

    Rectangle {
        id: rail
        objectName: "communityRail"
        width: 72
        height: parent.height
        color: Theme.tokens.colors.background03

        Column {
            id: railTop
            width: parent.width
            topPadding: 12
            RailButton {
                id: dmItem
                objectName: "railItem_dm"
                tooltip: Tr.homeRailDirectMessages
                selected: home.selectedId === "dm"
                onTapped: home.open("dm")
                Rectangle {
                    anchors.fill: parent
                    radius: dmItem.selected ? 16 : 24
                    color: Theme.tokens.colors.primary02
                    Rectangle {
                        anchors.centerIn: parent
                        width: 22; height: 16; radius: 5
                        color: "white"
                    }
                }
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 32; height: 2; radius: 1
                color: Theme.tokens.colors.border01
            }
        }

        ListView {
            id: list
            objectName: "railList"
            anchors { top: railTop.bottom; topMargin: 6; bottom: railBottom.top; left: parent.left; right: parent.right }
            clip: true
            model: home.communities
            delegate: RailButton {
                id: row
                required property string communityId
                required property string name
                required property string icon
                required property bool current
                objectName: "railItem_" + communityId
                selected: current
                tooltip: name
                onTapped: home.open(communityId)
                CommunityIcon {
                    objectName: "railIcon"
                    name: row.name
                    icon: row.icon
                    size: 48
                    radius: row.selected ? 16 : 24
                }
            }
        }

        Column {
            id: railBottom
            anchors.bottom: parent.bottom
            width: parent.width
            bottomPadding: 12
            RailButton {
                objectName: "railCreate"
                tooltip: Tr.homeRailCreateCommunity
                Rectangle {
                    anchors.fill: parent
                    radius: 24
                    color: Theme.tokens.colors.background01
                    Text {
                        anchors.centerIn: parent
                        text: "+"
                        font.pixelSize: 26
                        color: Theme.tokens.colors.primary02
                    }
                }
            }
            RailButton {
                objectName: "railSettings"
                tooltip: Tr.homeRailAccountSettings
                onTapped: home.openAccountSettings()
                Rectangle {
                    anchors.fill: parent
                    radius: 24
                    color: Theme.tokens.colors.background01
                    KvlIcon {
                        anchors.centerIn: parent
                        codePoint: 0xF2C7
                        size: 22
                        color: Theme.tokens.colors.primary02
                    }
                }
            }
            RailButton {
                objectName: "railExplore"
                tooltip: Tr.homeRailExploreCommunities
                selected: home.selectedId === "explore"
                onTapped: home.open("explore")
                Rectangle {
                    anchors.fill: parent
                    radius: 24
                    color: Theme.tokens.colors.background01
                    Rectangle {
                        anchors.centerIn: parent
                        width: 20; height: 20; radius: 10
                        color: "transparent"
                        border.width: 2
                        border.color: Theme.tokens.colors.primary02
                        Rectangle {
                            anchors.centerIn: parent
                            width: 7; height: 7
                            rotation: 45
                            color: Theme.tokens.colors.primary02
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        id: centre
        objectName: "channelListSlot"
        anchors { left: rail.right; top: parent.top; bottom: parent.bottom }
        width: 240
        color: Theme.tokens.colors.background02
        readonly property bool community: home.selectedId !== "" && home.selectedId !== "dm"
                                          && home.selectedId !== "explore"
        ChannelListPane {
            id: channelPane
            anchors.fill: parent
            visible: centre.community
            communityId: centre.community ? home.selectedId : ""
        }
        Loader {
            id: dmPane
            objectName: "dmPaneLoader"
            anchors.fill: parent
            active: home.selectedId === "dm"
            sourceComponent: DmConversationPane {}
        }
        Text {
            visible: !centre.community && !dmPane.active
            anchors.centerIn: parent
            width: parent.width - 32
            text: Tr.homeChannelListPending
            color: Theme.tokens.colors.text03
            font.pixelSize: 13
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }

    Item {
        id: chatPane
        objectName: "chatPane"
        anchors { left: centre.right; right: parent.right; top: parent.top; bottom: parent.bottom }
        readonly property string channelId: centre.community ? channelPane.controller.channelId : ""
        readonly property string channelName: channelId !== "" ? channelPane.controller.channelName(channelId) : ""
        // A conversation chosen in the conversation list while the rail's "dm" item is selected.
        readonly property string dmChannelId: home.selectedId === "dm" && home.selectedDmId !== "" && home.selectedDmId !== "fl"
                                              ? home.selectedDmId : ""
        Loader {
            id: dmLoader
            objectName: "dmChatLoader"
            anchors.fill: parent
            active: chatPane.dmChannelId !== ""
            sourceComponent: DirectMessagePane { channelId: chatPane.dmChannelId }
        }
        Text {
            objectName: "chatPaneTitle"
            readonly property string channelName: channelPane.controller.channelId !== ""
                                                  ? channelPane.controller.channelName(channelPane.controller.channelId) : ""
            visible: chatPane.channelId === "" && chatPane.dmChannelId === ""
            anchors.centerIn: parent
            text: channelName !== "" ? "# " + channelName : Tr.homeChatPending
            color: Theme.tokens.colors.text03
            font.pixelSize: 14
        }
        // Over the chat: "Connecting..." while the event socket is down, the network error while offline.
        Rectangle {
            anchors.fill: connectionBar
            z: 1
            color: Theme.tokens.colors.background02
        }
        ConnectivityBar {
            id: connectionBar
            objectName: "chatConnectionBar"
            z: 2
            connectivity: SocketConnectivity {}
        }
        Loader {
            id: listLoader
            objectName: "chatListLoader"
            anchors { left: parent.left; right: parent.right; top: connectionBar.bottom; bottom: composerSlot.top }
            active: chatPane.channelId !== ""
            sourceComponent: MessageList {
                communityId: home.selectedId
                channelId: chatPane.channelId
            }
        }
        // Under the list: the composer of the open channel.
        Item {
            id: composerSlot
            objectName: "composerSlot"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: composer.active ? composer.implicitHeight + 16 : 0
            Loader {
                id: composer
                objectName: "composerLoader"
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
                active: chatPane.channelId !== ""
                sourceComponent: ImInput {
                    channelId: chatPane.channelId
                }
            }
        }
    }
}
