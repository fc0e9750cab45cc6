// Who is in a voice channel's call: "Channel Members - n" over their rows (avatar 36, live name); in a phone's
// browser the channel's details come first.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.MemberList

Item {
    id: root
    objectName: "voiceChannelMemberList"
    property string channelId: ""
    property string communityId: ""
    property QtObject head: null
    VoiceMemberList { id: attendees; channelId: root.channelId }

    ListView {
        id: list
        objectName: "voiceMemberList"
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        clip: true
        model: attendees
        header: Column {
            width: list.width
            Loader {
                width: list.width
                active: root.head !== null
                sourceComponent: MobileVoiceChannelDetails {
                    topPadding: 12
                    head: root.head
                }
            }
            Text {
                objectName: "voiceMembersHeader"
                width: list.width
                height: 40
                verticalAlignment: Text.AlignBottom
                bottomPadding: 6
                leftPadding: 4
                text: Tr.voiceChannelMembers + " - " + attendees.count
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                font.weight: Font.Bold
                color: Theme.tokens.colors.text03
            }
        }
        footer: Item { width: 1; height: 16 }
        delegate: Item {
            id: attendee
            required property string userId
            required property int index
            objectName: "voiceMember_" + index
            width: list.width
            height: 44
            // A right click gives the call menu of the member.
            UserContextMenu {
                objectName: "voiceMemberMenu"
                anchors.fill: parent
                userId: attendee.userId
                channelId: root.channelId
                communityId: root.communityId
                callMember: true
                TapToShowUserInfo {
                    anchors.fill: parent
                    userId: attendee.userId
                    RealtimeAvatar {
                        x: 10
                        y: 4
                        userId: attendee.userId
                        size: 36
                        showUserInfoOnTap: false
                    }
                    RealtimeNickname {
                        x: 56
                        y: 12
                        width: attendee.width - 66
                        userId: attendee.userId
                        showUserInfoOnTap: false
                    }
                }
            }
            Rectangle {
                visible: attendee.index < attendees.count - 1
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 56 }
                height: 1
                color: Theme.tokens.colors.border01
            }
        }
    }
}
