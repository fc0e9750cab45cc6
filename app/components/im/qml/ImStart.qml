// The head of a conversation's history: a channel's welcome, or a group chat's introduction and controls.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

Column {
    id: root
    // "channel" or "group"; empty shows nothing.
    property string kind
    property string name
    property bool isPrivate: false
    property bool isNotice: false
    property bool canManageChannels: false
    property int accessUsers: 0
    property int accessRoles: 0
    property bool groupPrivate: false
    property bool ownerOrAdmin: false
    property bool inviteOnlyOwner: false
    signal channelSettings()
    signal inviteFriends()
    signal groupSettings()
    width: parent ? parent.width : 600
    padding: 16
    spacing: 8
    visible: kind !== ""

    Rectangle {
        visible: root.kind === "channel"
        width: 80; height: 80; radius: 40
        color: Qt.rgba(0x38 / 255, 0xC5 / 255, 0x85 / 255, 26 / 255)
        KvlIcon {
            anchors.centerIn: parent
            codePoint: ImRows.channelStartGlyph(root.isNotice, root.isPrivate)
            size: 48
            color: Theme.tokens.colors.primary03
        }
    }
    Text {
        visible: root.kind === "channel"
        text: Tr.startWelcomeTo
        font.family: Theme.controls.fontFamily; font.pixelSize: 24; font.weight: Font.DemiBold
        color: Theme.tokens.colors.text02
    }
    Text {
        objectName: "startTitle"
        width: root.width - 32
        elide: Text.ElideRight
        text: root.kind === "channel" ? "# " + root.name : root.name
        font.family: Theme.controls.fontFamily; font.pixelSize: 24; font.weight: Font.DemiBold
        color: root.kind === "channel" ? Theme.tokens.colors.primary02 : Theme.tokens.colors.text02
    }
    Text {
        width: root.width - 32
        wrapMode: Text.Wrap
        text: root.kind === "channel" ? Tr.startThisIsChannel(root.name, root.isPrivate ? Tr.channelPrivate : Tr.channelPublic)
                                      : Tr.groupChatEstablished
        font.family: Theme.controls.fontFamily; font.pixelSize: root.kind === "channel" ? 14 : 16
        color: root.kind === "channel" ? Theme.tokens.colors.text01 : Theme.tokens.colors.text03
    }
    Row {
        objectName: "channelSettingsLink"
        visible: root.kind === "channel" && root.canManageChannels
        spacing: 4
        KvlIcon { codePoint: 0xF18B; size: 20; color: Theme.tokens.colors.icon03 }
        Text {
            text: Tr.channelSettings
            font.family: Theme.controls.fontFamily; font.pixelSize: 14; font.weight: Font.Medium
            color: Theme.tokens.colors.bluePrimary
        }
        TapHandler { onTapped: root.channelSettings() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
    Row {
        objectName: "accessRow"
        visible: root.kind === "channel" && root.isPrivate
        spacing: 0
        Text {
            objectName: "accessSummary"
            text: ImRows.accessSummary(root.accessUsers, root.accessRoles)
            font.family: Theme.controls.fontFamily; font.pixelSize: 14; font.weight: Font.DemiBold
            color: Theme.tokens.colors.primary02
        }
        Text {
            text: Tr.canAccessThisChannel
            font.family: Theme.controls.fontFamily; font.pixelSize: 14; font.weight: Font.DemiBold
            color: Theme.tokens.colors.text02
        }
    }
    Row {
        objectName: "groupControls"
        visible: root.kind === "group" && ImRows.showGroupStartControls(root.ownerOrAdmin, root.inviteOnlyOwner)
        spacing: 8
        AppFilledButton {
            objectName: "inviteFriends"
            label: Tr.inviteFriends
            pressHandler: () => root.inviteFriends()
        }
        AppOutlinedButton {
            objectName: "groupSettings"
            visible: root.ownerOrAdmin
            label: Tr.groupChatSettings
            pressHandler: () => root.groupSettings()
        }
    }
}
