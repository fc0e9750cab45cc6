// The member pane beside a channel's chat: the call's attendees for a voice channel, the members otherwise.
// No app bar on the desktop layout; in a phone's browser an app bar and the channel's details above the list.
// Nothing for a channel that is not known.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Home.MemberList

Rectangle {
    id: root
    objectName: "homeMemberListWindow"
    property string communityId: ""
    property string channelId: ""
    property color backgroundColor: Theme.tokens.colors.background02
    property bool landscape: !FormRules.mobileBrowser
    // Shown as a page of its own (its back button closes it) rather than as the home pager's window.
    property bool shownAsPage: false
    readonly property QtObject controller: ctl
    readonly property QtObject head: details
    // The home pager's window to show: 0 the index, 1 the chat, 2 this one.
    signal windowRequested(int window)
    color: backgroundColor

    MemberListController {
        id: ctl
        communityId: root.communityId
        channelId: root.channelId
    }
    ChannelMemberListHeadState {
        id: details
        communityId: root.communityId
        channelId: root.landscape ? "" : root.channelId
        onWindowRequested: (window) => root.windowRequested(window)
    }
    MemberListAppBar {
        id: bar
        visible: !root.landscape && ctl.view !== "none"
        width: parent.width
        height: visible ? 52 : 0
        channelId: root.channelId
        channelType: details.channelType
        onBackTapped: details.back(root.shownAsPage)
        onTitleTapped: details.titleTapped()
    }
    // The desktop's way into the channel's search; the phone browser has it among the quick actions.
    Rectangle {
        id: searchEntry
        objectName: "memberSearchEntry"
        visible: root.landscape && ctl.view === "members"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: visible ? 8 : 0 }
        height: visible ? 32 : 0
        radius: 6
        color: hover.hovered ? Theme.tokens.colors.background03 : Theme.tokens.colors.background01
        KvlIcon {
            id: searchGlyph
            anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
            codePoint: 0xF261
            size: 16
            color: Theme.tokens.colors.icon02
        }
        Text {
            anchors { left: searchGlyph.right; leftMargin: 6; right: parent.right; rightMargin: 10
                      verticalCenter: parent.verticalCenter }
            elide: Text.ElideRight
            text: Tr.memberHeadSearch
            font.family: Theme.controls.fontFamily
            font.pixelSize: 13
            color: Theme.tokens.colors.text03
        }
        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: ctl.openSearch() }
    }
    Item {
        anchors { left: parent.left; right: parent.right; top: searchEntry.bottom; bottom: parent.bottom }
        Loader {
            anchors.fill: parent
            active: ctl.view === "members"
            sourceComponent: MemberListPane {
                controller: ctl
                head: root.landscape ? null : details
            }
        }
        Loader {
            anchors.fill: parent
            active: ctl.view === "voice"
            // By URL, so that a text channel's pane does not load the call's list.
            source: "VoiceChannelMemberList.qml"
            onLoaded: {
                item.channelId = Qt.binding(() => root.channelId)
                item.communityId = Qt.binding(() => root.communityId)
                item.head = Qt.binding(() => root.landscape ? null : details)
            }
        }
    }
}
