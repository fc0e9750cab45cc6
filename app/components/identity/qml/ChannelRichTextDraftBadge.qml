// A dot over its child while the channel keeps an unsent rich-text draft.
import QtQuick
import Korvella.Design
import Korvella.Provider

Item {
    id: root
    property string channelId
    property point offset: Qt.point(0, 0)
    default property alias content: badge.content
    // Exposed by the conversation state: whether a rich-text draft is stored for the channel.
    readonly property bool hasDraft: draft.value === true
    implicitWidth: badge.implicitWidth
    implicitHeight: badge.implicitHeight

    ProviderValue {
        id: draft
        provider: "channelRichTextDraft"
        key: root.channelId
    }
    KvlBadge {
        id: badge
        anchors.fill: parent
        show: root.hasDraft
        count: 0
        offset: root.offset
    }
}
