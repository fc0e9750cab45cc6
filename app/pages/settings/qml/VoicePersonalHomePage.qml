// The details of a call in a one-to-one conversation or a group chat: who it is with, the voice settings for
// it, the group's screen-share rules for its owner and admins, and the members with camera and microphone.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

SettingsScaffold {
    id: page
    objectName: "voicePersonalHomePage"
    property string channelId
    property string userId
    color: Theme.tokens.colors.background02

    CallDetailsModel {
        id: details
        channelId: page.channelId
        userId: page.userId
        // Opened by its route: the route entry names the channel and the user.
        Component.onCompleted: if (page.channelId === "" && page.userId === "") fromRoute()
    }
    // The page user's name as it was at opening.
    readonly property string peerName: details.nameOf(details.userId)

    Column {
        width: parent.width
        spacing: 8
        Rectangle {
            objectName: "detailsHeaderPicture"
            width: 80; height: 80; radius: 40
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.tokens.colors.primary03
            Text {
                anchors.centerIn: parent
                text: (details.groupPage ? details.groupName : page.peerName).slice(0, 1).toUpperCase()
                color: "white"
                font.pixelSize: 32
                font.weight: Font.DemiBold
            }
        }
        Text {
            objectName: "detailsHeaderName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: details.groupPage ? details.groupName : page.peerName
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: details.groupPage ? 16 : 20
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
    }
    VoiceSettingWidget { width: parent.width; channelId: details.channelId }
    FormSection {
        objectName: "shareSettingsSection"
        width: parent.width
        visible: details.groupPage && details.managesSharing
        SwitchListItem {
            objectName: "takeoverSwitch"
            width: parent.width
            title: Tr.apsAllowShareTakeover
            value: details.takeover
            disabled: details.hostOnly
            changeHandler: function(on) { details.setTakeover(on) }
        }
        SwitchListItem {
            objectName: "hostOnlySwitch"
            width: parent.width
            title: Tr.apsOnlyHostsCanShare
            value: details.hostOnly
            changeHandler: function(on) { details.setHostOnly(on) }
        }
    }
    FormSection {
        objectName: "membersSection"
        width: parent.width
        header: Component {
            Text {
                objectName: "memberCount"
                // "$2$ Members": the number between the dollar signs in the heavier style.
                readonly property var parts: details.countText.split("$")
                text: parts.length >= 3 ? parts[0] + "<b>" + parts[1] + "</b>" + parts.slice(2).join("$")
                                        : details.countText
                textFormat: Text.StyledText
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                font.weight: Font.Medium
                color: Theme.tokens.colors.text02
            }
        }
        Repeater {
            model: details.members
            ListItem {
                required property var modelData
                objectName: "memberRow"
                title: details.nameOf(modelData.userId) || modelData.userId
                trailing: Component {
                    Row {
                        spacing: 8
                        visible: modelData.icons
                        Text {
                            objectName: "videoIcon"
                            visible: modelData.video
                            text: "▶"
                            font.pixelSize: 16
                            color: Theme.tokens.colors.primary03
                        }
                        Text {
                            objectName: modelData.audio ? "microphoneOn" : "microphoneOff"
                            text: "🎙"
                            font.pixelSize: 16
                            color: modelData.audio ? Theme.tokens.colors.primary03 : Theme.tokens.colors.redPrimary
                        }
                    }
                }
            }
        }
    }
}
