// The head of a conversation's history: a channel's welcome, a direct or encrypted conversation's partner, or a
// group chat's introduction and controls.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Im

Column {
    id: root
    // "channel", "dm", "crypto" or "group"; empty shows nothing.
    property string kind
    // The partner of a direct or encrypted conversation.
    property string recipient
    property string username
    property bool deleted: false
    property string displayName
    // The group's picture and the members of its mosaic.
    property string groupIcon
    property var avatarMembers: []
    readonly property bool partnerStart: kind === "dm" || kind === "crypto"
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

    RealtimeAvatar {
        objectName: "partnerAvatar"
        visible: root.partnerStart
        userId: root.recipient
        size: 80
        showUserInfoOnTap: true
    }
    RealtimeNickname {
        objectName: "partnerName"
        visible: root.partnerStart
        userId: root.recipient
        showUserInfoOnTap: true
        userName: root.displayName
        font: Qt.font({ family: Theme.controls.fontFamily, pixelSize: root.kind === "dm" ? 24 : 20, weight: Font.DemiBold })
    }
    Text {
        objectName: "partnerUsername"
        visible: root.partnerStart && !root.deleted
        width: root.width - 32
        elide: Text.ElideRight
        text: root.username
        font.family: Theme.controls.fontFamily; font.pixelSize: 16; font.weight: Font.DemiBold
        color: Theme.tokens.colors.text03
    }
    Text {
        objectName: "partnerSentence"
        visible: root.partnerStart
        width: root.width - 32
        wrapMode: Text.Wrap
        textFormat: root.kind === "crypto" ? Text.StyledText : Text.PlainText
        // The partner's name stands out in the encrypted sentence; it is escaped, as any name.
        text: {
            if (root.kind !== "crypto") return Tr.youAndStarted(root.displayName)
            const marker = "\u0001"
            const parts = Tr.startEncryptedWith(marker).split(marker)
            const esc = (t) => t.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;")
            return esc(parts[0]) + "<font color=\"" + Theme.tokens.colors.primary02 + "\">" + esc(root.displayName) + "</font>"
                + esc(parts.length > 1 ? parts[1] : "")
        }
        font.family: Theme.controls.fontFamily; font.pixelSize: 16
        color: Theme.tokens.colors.text03
    }
    Rectangle {
        objectName: "cryptoRules"
        visible: root.kind === "crypto"
        width: root.width - 32
        height: root.kind === "crypto" ? rules.implicitHeight + 24 : 0
        radius: 8
        color: Theme.tokens.colors.fill14
        Column {
            id: rules
            x: 12; y: 12
            width: parent.width - 24
            spacing: 8
            Repeater {
                model: [Tr.cryptoRuleEndToEnd, Tr.cryptoRuleNoTraces, Tr.cryptoRuleNoForward]
                delegate: Row {
                    required property string modelData
                    spacing: 8
                    Rectangle { width: 4; height: 4; radius: 2; anchors.verticalCenter: parent.verticalCenter; color: Theme.tokens.colors.icon03 }
                    Text {
                        width: rules.width - 12
                        elide: Text.ElideRight
                        text: modelData
                        font.family: Theme.controls.fontFamily; font.pixelSize: 12
                        color: Theme.tokens.colors.text02
                    }
                }
            }
        }
    }
    Rectangle {
        objectName: "dmDivider"
        visible: root.kind === "dm"
        width: root.width - 32
        height: 0.5
        color: Theme.tokens.colors.line03
    }
    // The group's round picture comes from the chat pages' module when it is there; else a plain circle.
    Loader {
        id: groupIconLoader
        objectName: "groupIcon"
        visible: root.kind === "group"
        active: root.kind === "group"
        width: 80; height: 80
        Component.onCompleted: setSource("qrc:/qt-project.org/imports/Korvella/Chat/Components/GroupChatIcon.qml",
                                         { size: 80, icon: Qt.binding(() => root.groupIcon),
                                           avatarMembers: Qt.binding(() => root.avatarMembers) })
        Rectangle {
            visible: groupIconLoader.status !== Loader.Ready
            width: 80; height: 80; radius: 40
            color: Theme.tokens.colors.orangePrimary
        }
    }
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
        visible: root.kind === "channel" || root.kind === "group"
        width: root.width - 32
        elide: Text.ElideRight
        text: root.kind === "channel" ? "# " + root.name : root.name
        font.family: Theme.controls.fontFamily; font.pixelSize: 24; font.weight: Font.DemiBold
        color: root.kind === "channel" ? Theme.tokens.colors.primary02 : Theme.tokens.colors.text02
    }
    Text {
        visible: root.kind === "channel" || root.kind === "group"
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
    Column {
        objectName: "groupPrivacyTips"
        visible: root.kind === "group" && root.groupPrivate
        width: root.width - 32
        spacing: 4
        Repeater {
            model: [Tr.groupPrivacyTipNoPrivateChat, Tr.groupPrivacyTipNoNicknames, Tr.groupPrivacyTipFriends]
            delegate: Row {
                required property string modelData
                spacing: 4
                // The icon font has no privacy glyph yet: a dot in its place.
                Item {
                    width: 16; height: 16
                    Rectangle { anchors.centerIn: parent; width: 4; height: 4; radius: 2; color: Theme.tokens.colors.icon03 }
                }
                Text {
                    width: root.width - 52
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    text: modelData
                    font.family: Theme.controls.fontFamily; font.pixelSize: 12
                    color: Theme.tokens.colors.text03
                }
            }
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
