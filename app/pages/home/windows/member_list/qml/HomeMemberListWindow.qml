// The member pane beside a channel's chat: the call's attendees for a voice channel, the members otherwise.
// No app bar on the desktop layout; nothing for a channel that is not known.
import QtQuick
import Korvella.Design
import Korvella.Home.MemberList

Rectangle {
    id: root
    objectName: "homeMemberListWindow"
    property string communityId: ""
    property string channelId: ""
    property color backgroundColor: Theme.tokens.colors.background02
    readonly property QtObject controller: ctl
    color: backgroundColor

    MemberListController {
        id: ctl
        communityId: root.communityId
        channelId: root.channelId
    }
    Loader {
        anchors.fill: parent
        active: ctl.view === "members" && root.communityId !== ""
        sourceComponent: MemberListPane { controller: ctl }
    }
    Loader {
        anchors.fill: parent
        active: ctl.view === "voice"
        sourceComponent: VoiceChannelMemberList {
            channelId: root.channelId
            communityId: root.communityId
        }
    }
}
