// The channel's role groups and members, built lazily: building a row loads its page of 50. In a phone's
// browser the channel's quick actions, introduction and access row come first.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design
import Korvella.Components
import Korvella.Home.MemberList

Item {
    id: pane
    objectName: "memberListPane"
    required property QtObject controller
    property QtObject head: null

    ListView {
        id: list
        objectName: "memberList"
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        clip: true
        model: pane.controller.rows
        cacheBuffer: 0
        boundsBehavior: Flickable.StopAtBounds
        header: pane.head !== null ? headParts : null
        footer: Item { width: 1; height: 16 }
        T.ScrollBar.vertical: KvlScrollBar {}
        delegate: MemberRow {
            controller: pane.controller
            width: list.width
        }
    }
    Component {
        id: headParts
        Column {
            width: list.width
            topPadding: 12
            bottomPadding: 12
            spacing: 12
            ChannelMemberListTopActions {
                width: list.width
                head: pane.head
            }
            ChannelMemberListDescription {
                width: list.width
                head: pane.head
                visible: pane.head.description !== ""
            }
            ChannelMemberListAccessItem {
                width: list.width
                head: pane.head
            }
        }
    }
    // The launchers are made from their files at the first request, so that the pane does not compile the
    // dialogs they open before one is asked for; each is then kept.
    property var made: ({})
    function madeOnce(file, properties) {
        if (!made[file])
            made[file] = Qt.createComponent(Qt.resolvedUrl(file)).createObject(pane, properties || {})
        return made[file]
    }
    function remark() { return madeOnce("RemarkDialogLauncher.qml") }
    function profile() { return madeOnce("UserProfileLauncher.qml") }
    function mute() {
        const launcher = madeOnce("MuteMemberLauncher.qml", { controller: pane.controller })
        launcher.controller = Qt.binding(() => pane.controller)
        return launcher
    }
    Connections {
        target: pane.controller
        function onRemarkRequested(userId, username) { pane.remark().open(userId, username) }
        function onProfileRequested(index) {
            const card = pane.controller.cardOf(index)
            if (card.userId)
                pane.profile().open(card.userId, pane.controller.communityId, pane.controller.channelId,
                                    pane.controller, index, !!card.bot)
        }
        function onScreenRequested(what, userId) {
            if (what === "muteForm")
                pane.mute().open(userId)
        }
    }
    Connections {
        target: UserContextMenuController
        function onMemberRemoved(userId, communityId) {
            if (communityId === pane.controller.communityId)
                pane.controller.forgetUser(userId)
        }
    }
}
