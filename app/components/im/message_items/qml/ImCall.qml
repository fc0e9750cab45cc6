// A call message: one status line in direct messages (a tap joins a running call), a join panel or an ended
// line in group chats; nothing outside conversations.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

Item {
    id: root
    required property var message
    property bool own: false
    property string ownUserId
    // The status changes only with the call data; the running timer refreshes the duration.
    readonly property var info: ImItems.callInfo(message)
    readonly property string status: info.status || ""
    property int duration: info.status === "callFailed" ? 0 : ImItems.callDurationSeconds(message)
    readonly property bool dm: info.conversation === "dm"
    readonly property string joinState: callWatch.joinState
    implicitWidth: info.conversation === "none" || status === "" ? 0 : content.implicitWidth + (dm ? 24 : 0)
    implicitHeight: info.conversation === "none" || status === "" ? 0 : content.implicitHeight + (dm ? 24 : 0)
    width: implicitWidth
    height: implicitHeight
    visible: implicitWidth > 0

    ImCallWatch {
        id: callWatch
        channelId: root.dm || root.info.conversation === "none" ? "" : root.message.channelId
        ownUserId: root.ownUserId
    }
    // Who is in the call, from which the user joins: the message list's member dialog, loaded from its file at the
    // first opening.
    function showVoiceMemberList() {
        const window = root.Window.window
        const d = Qt.createComponent(Qt.resolvedUrl("GroupCallMembersDialog.qml"))
                    .createObject(window ? window.contentItem : root, { channelId: root.message.channelId })
        d.closed.connect(() => d.destroy())
        d.open()
        return d
    }
    Timer {
        objectName: "durationTimer"
        interval: 1000
        repeat: true
        running: root.status === "callIn"
        onTriggered: root.duration = ImItems.callDurationSeconds(root.message)
    }
    function tick() { root.duration = ImItems.callDurationSeconds(root.message) }

    MouseArea {
        anchors.fill: parent
        enabled: root.dm
        cursorShape: root.dm ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: ImItems.tapDmCall(root.message)
    }
    Loader {
        id: content
        x: root.dm ? 12 : 0
        y: root.dm ? 12 : 0
        sourceComponent: root.dm ? dmLine : root.status === "callIn" ? groupPanel : groupEnded
    }
    component StatusText: Text {
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        color: Theme.tokens.colors.text01
        textFormat: Text.PlainText
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    }
    Component {
        id: dmLine
        Row {
            objectName: "dmLine"
            spacing: 8
            KvlIcon {
                objectName: "callGlyph"
                anchors.verticalCenter: parent.verticalCenter
                size: 20
                codePoint: root.status === "callIn" ? 61853 : root.status === "callEnded" ? 61847 : 61720
                color: root.status === "callIn" ? Theme.tokens.colors.schemesPrimary
                     : root.status === "callEnded" ? Theme.tokens.colors.icon01 : Theme.tokens.colors.redPrimary
                SequentialAnimation on rotation {
                    running: root.status === "callIn" && !root.info.started
                    loops: Animation.Infinite
                    NumberAnimation { from: -12; to: 12; duration: 120 }
                    NumberAnimation { from: 12; to: -12; duration: 120 }
                    PauseAnimation { duration: 600 }
                }
            }
            StatusText {
                objectName: "callStatus"
                text: root.status === "callIn" ? Tr.callInProgress
                    : root.status === "callEnded" ? Tr.callEnded
                    : root.status === "missedCall" ? (root.own ? Tr.callNotConnected : Tr.callMissed)
                    : Tr.callFailed
            }
            StatusText {
                objectName: "callDetail"
                visible: root.status === "callIn" || root.status === "callEnded"
                text: root.status === "callIn" && !root.info.started ? Tr.callClickToJoin : ImItems.formatDuration(root.duration)
                color: root.status === "callIn" && !root.info.started ? Theme.tokens.colors.schemesPrimary : Theme.tokens.colors.text03
                elide: Text.ElideRight
            }
        }
    }
    Component {
        id: groupPanel
        Column {
            objectName: "groupPanel"
            spacing: 10
            Row {
                spacing: 4
                KvlIcon { size: 20; codePoint: 61853; color: Theme.tokens.colors.schemesPrimary }
                StatusText { text: Tr.groupCallInitiated; font.pixelSize: 16 }
            }
            Row {
                spacing: 4
                KvlIcon { size: 20; codePoint: 62126; color: Theme.tokens.colors.schemesPrimary }
                StatusText { objectName: "attendees"; text: callWatch.attendeeCount }
                Item { width: 8; height: 1 }
                StatusText { objectName: "callDetail"; text: ImItems.formatDuration(root.duration); color: Theme.tokens.colors.schemesPrimary }
            }
            AppFilledButton {
                objectName: "joinButton"
                width: 378
                label: root.joinState === "joined" ? Tr.groupCallJoined
                     : root.joinState === "connecting" ? Tr.groupCallConnecting : Tr.groupCallJoin
                enabled: root.joinState === "join"
                pressHandler: () => root.showVoiceMemberList()
            }
        }
    }
    Component {
        id: groupEnded
        Row {
            objectName: "groupEnded"
            spacing: 4
            KvlIcon { size: 20; codePoint: 61847; color: Theme.tokens.colors.icon01 }
            StatusText { objectName: "callStatus"; text: Tr.groupCallEnded }
            Item { width: 4; height: 1 }
            StatusText { objectName: "callDetail"; text: ImItems.formatDuration(root.duration); color: Theme.tokens.colors.text03 }
        }
    }
}
