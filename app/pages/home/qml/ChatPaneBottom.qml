// Under a community channel's messages: the composer, the mute notice with its countdown, or the visitor's
// join bar; under that, across the width, the notice of a user who may not send.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im
import Korvella.Im.Input
import Korvella.Home
import Korvella.Opening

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

    Loader {
        objectName: "multiSelectBarLoader"
        active: gate.bar === "multiSelect"
        width: paneBottom.width
        height: active && item ? item.implicitHeight : 0
        sourceComponent: MultiSelectBottom { selection: selectionState }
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
    BlockedMessageBar {
        objectName: "muteNotice"
        visible: gate.bar === "muted"
        width: paneBottom.width
        height: visible ? implicitHeight : 0
        text: Tr.homeMutedSpeaking
        CommunityUserMuteCountdown { communityId: gate.communityId }
    }
    Loader {
        objectName: "joinBarLoader"
        active: gate.bar === "join"
        width: paneBottom.width
        height: active ? 84 : 0
        sourceComponent: JoinCommunityView { joiner: paneBottom.visitor }
    }
    MayNoSendPermission {
        visible: gate.notice !== ""
        width: paneBottom.width
        height: visible ? implicitHeight : 0
        subscribable: gate.notice === "subscribe"
        onSubscribeRequested: gate.subscribe()
    }
}
