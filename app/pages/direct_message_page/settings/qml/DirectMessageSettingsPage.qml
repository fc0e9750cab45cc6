// One direct conversation's overview: the peer, the quick actions, starting a group chat or an encrypted
// conversation with the peer, and the two members. A conversation that is not among the direct messages shows
// an empty page.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.GroupAdmin
import Korvella.DirectMessagePage

Rectangle {
    id: page
    objectName: "directMessageSettingsPage"
    property string channelId
    readonly property alias settings: settings
    readonly property var colors: Theme.tokens.colors
    color: colors.background01

    DmConversationSettings {
        id: settings
        channelId: page.channelId
    }
    Component.onCompleted: {
        if (page.channelId !== "") return
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) { settings.pageKey = p.pageKey; return }
    }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: ""
        backgroundColor: "transparent"
        // Opened through its route: back to the page below.
        leading: settings.pageKey === "" ? null : back
    }
    Component {
        id: back
        AppIconButton {
            objectName: "overviewBack"
            glyph: 0xF104
            tapHandler: function() { DialogHost.popRoutes(1) }
        }
    }

    Column {
        id: head
        visible: settings.present
        anchors.top: bar.bottom
        // A readable column on a wide window.
        width: Math.min(parent.width - 32, 640)
        x: (parent.width - width) / 2
        spacing: 0
        RealtimeAvatar {
            objectName: "overviewAvatar"
            anchors.horizontalCenter: parent.horizontalCenter
            userId: settings.peerId
            size: 80
            showUserInfoOnTap: false
        }
        Item { width: 1; height: 12 }
        RealtimeNickname {
            objectName: "overviewName"
            anchors.horizontalCenter: parent.horizontalCenter
            userId: settings.peerId
            channelId: settings.channelId
            showUserInfoOnTap: false
            font: Qt.font({ family: Theme.controls.fontFamily, pixelSize: 20, weight: Font.DemiBold })
        }
        Text {
            objectName: "overviewUsername"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: settings.peerUsername
            elide: Text.ElideRight
            font { family: Theme.controls.fontFamily; pixelSize: 13 }
            color: page.colors.text03
        }
        Item { width: 1; height: 20 }
        AppIconButtonLayout {
            objectName: "overviewActions"
            width: parent.width
            size: ButtonStyle.ButtonSize.Large
            variant: ButtonStyle.IconButtonVariant.Secondary
            items: {
                const out = [{ key: "search", glyph: 0xF261, label: Tr.dmOverviewSearch, tapHandler: () => settings.openSearch() }]
                if (settings.showMute)
                    out.push({ key: "mute", glyph: settings.muted ? 0xF161 : 0xF11E, label: Tr.dmOverviewMute,
                               tapHandler: () => settings.toggleMute() })
                if (settings.showPin)
                    out.push({ key: "pin", glyph: 0xF22F, label: Tr.dmOverviewPin, tapHandler: () => settings.openPins() })
                out.push({ key: "settings", glyph: 0xF2C7, label: Tr.dmOverviewSettings, tapHandler: () => settings.openSettings() })
                return out
            }
        }
        Item { width: 1; height: settings.showCreateGroupChat ? 16 : 0 }
        FormSection {
            visible: settings.showCreateGroupChat
            width: parent.width
            GroupSettingsRow {
                objectName: "overviewCreateGroupChat"
                title: Tr.dmOverviewCreateGroupChat
                onTapped: settings.createGroupChat()
            }
        }
        Item { width: 1; height: settings.showCreatePrivate ? 12 : 0 }
        FormSection {
            visible: settings.showCreatePrivate
            width: parent.width
            GroupSettingsRow {
                objectName: "overviewCreatePrivate"
                title: Tr.memberMenuCreatePrivate
                onTapped: settings.createPrivateConversation()
            }
        }
        Item { width: 1; height: 16 }
    }

    Flickable {
        id: members
        visible: settings.present
        anchors { left: parent.left; right: parent.right; top: head.bottom; bottom: parent.bottom }
        contentHeight: memberSection.implicitHeight + 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        FormSection {
            id: memberSection
            width: Math.min(members.width - 32, 640)
            x: (members.width - width) / 2
            title: Tr.dmOverviewMembers
            Repeater {
                model: [settings.peerId, settings.myId]
                Item {
                    id: member
                    required property string modelData
                    required property int index
                    objectName: "overviewMember_" + index
                    width: parent ? parent.width : 0
                    implicitHeight: 52
                    Rectangle { anchors.fill: parent; color: memberHover.hovered ? page.colors.fill02 : "transparent" }
                    HoverHandler { id: memberHover; cursorShape: Qt.PointingHandCursor }
                    TapHandler { onTapped: settings.openMember(member.modelData) }
                    Row {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 12
                        RealtimeAvatar {
                            anchors.verticalCenter: parent.verticalCenter
                            userId: member.modelData
                            size: 32
                            showUserInfoOnTap: false
                        }
                        RealtimeNickname {
                            anchors.verticalCenter: parent.verticalCenter
                            userId: member.modelData
                            channelId: settings.channelId
                            showUserInfoOnTap: false
                        }
                    }
                }
            }
        }
    }
}
