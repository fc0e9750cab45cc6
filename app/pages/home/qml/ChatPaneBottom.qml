// Under a community channel's messages: the composer, the mute notice with its countdown, or the visitor's
// join bar; under that, across the width, the notice of a user who may not send. Each bar but the composer comes
// from its file while it shows, so that a channel the user may write in loads none of them.
import QtQuick
import Korvella.Im
import Korvella.Im.Input
import Korvella.Home

Column {
    id: paneBottom
    objectName: "chatPaneBottom"
    property alias communityId: gate.communityId
    property alias channelId: gate.channelId
    property string channelName
    // The preview's controller: its join runs from the join bar.
    property QtObject visitor
    readonly property alias gate: gate

    // The message list's selection, shared through its store under (community id, channel id).
    MultiSelection {
        id: selectionState
        communityId: paneBottom.communityId
        channelId: paneBottom.channelId
    }
    ChatPaneGate { id: gate; multiSelect: selectionState.active }
    // The ids come one at a time: with only one of them the gate reads a visitor who may not send.
    readonly property bool placed: gate.communityId !== "" && gate.channelId !== ""

    Loader {
        objectName: "multiSelectBarLoader"
        active: gate.bar === "multiSelect"
        width: paneBottom.width
        height: active && item ? item.implicitHeight : 0
        Component.onCompleted: setSource("qrc:/qt-project.org/imports/Korvella/Im/MultiSelectBottom.qml",
                                         { selection: selectionState })
    }

    Item {
        width: paneBottom.width
        height: composer.active ? composer.implicitHeight + 16 : 0
        Loader {
            id: composer
            objectName: "composerLoader"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
            active: gate.bar === "input" && gate.channelId !== ""
            sourceComponent: ImInput {
                channelId: gate.channelId
                toolBar: true
            }
        }
    }
    Loader {
        active: paneBottom.placed && gate.bar === "muted"
        width: paneBottom.width
        height: active && item ? item.implicitHeight : 0
        source: "ChatPaneMuteNotice.qml"
        onLoaded: item.communityId = Qt.binding(() => gate.communityId)
    }
    Loader {
        objectName: "joinBarLoader"
        active: paneBottom.placed && gate.bar === "join"
        width: paneBottom.width
        height: active ? 84 : 0
        source: "qrc:/qt-project.org/imports/Korvella/Opening/JoinCommunityView.qml"
        onLoaded: item.joiner = Qt.binding(() => paneBottom.visitor)
    }
    Loader {
        active: paneBottom.placed && gate.notice !== ""
        width: paneBottom.width
        height: active && item ? item.implicitHeight : 0
        source: "MayNoSendPermission.qml"
        onLoaded: {
            item.subscribable = Qt.binding(() => gate.notice === "subscribe")
            item.subscribeRequested.connect(() => gate.subscribe())
        }
    }
}
