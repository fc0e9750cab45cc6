// A phone browser's details above a voice channel's callers: quick actions, introduction, share takeover (for
// managers) and the access row.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n

Column {
    id: root
    objectName: "mobileVoiceDetails"
    required property QtObject head
    spacing: 12
    ChannelMemberListTopActions {
        width: root.width
        head: root.head
    }
    ChannelMemberListDescription {
        width: root.width
        head: root.head
        visible: root.head.description !== ""
    }
    Column {
        width: root.width
        SwitchListItem {
            objectName: "memberShareTakeover"
            width: parent.width
            visible: root.head.shareTakeoverShown
            title: Tr.memberHeadShareTakeover
            value: root.head.shareTakeover
            changeHandler: (on) => root.head.setShareTakeover(on)
        }
        ChannelMemberListAccessItem {
            width: parent.width
            head: root.head
        }
    }
}
