// The header of a community channel's chat: its glyph, name and description, and for a member the notification
// menu, the pinned messages and the member list's toggle. Nothing shows for a channel the store does not hold. The description, cut to the line here, opens
// whole in a dialog.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im

Rectangle {
    id: bar
    objectName: "channelTitleBar"
    property string channelId
    property string communityId
    property bool member: true
    property bool memberListShown: false
    signal toggleMemberList()
    readonly property var colors: Theme.tokens.colors
    readonly property bool known: live.name !== ""

    visible: known
    implicitHeight: known ? 55 : 0
    color: colors.background01

    LiveChannelName {
        id: live
        channelId: bar.channelId
    }

    function openDescription() {
        DialogHost.showDialogRoute({
            cardWidth: 480, maxHeight: 600,
            title: { title: live.name },
            childSource: Qt.resolvedUrl("ChannelDescription.qml"),
            childProperties: { text: live.description }
        })
    }

    Row {
        id: title
        anchors { left: parent.left; leftMargin: 16; right: actions.left; rightMargin: 8 }
        height: 54
        spacing: 4
        ChannelIcon {
            anchors.verticalCenter: parent.verticalCenter
            channelId: bar.channelId
            type: live.type
            size: 24
            color: bar.colors.icon02
        }
        Text {
            id: name
            objectName: "channelTitleName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, title.width - 28)
            text: live.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
            color: bar.colors.text02
        }
        Text {
            objectName: "channelTitleDescription"
            visible: live.description !== ""
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, title.width - 28 - name.width - 4)
            text: "  " + live.description.replace(/\s+/g, " ")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font { family: Theme.controls.fontFamily; pixelSize: 14 }
            color: bar.colors.text03
            TapHandler {
                cursorShape: Qt.PointingHandCursor
                onTapped: bar.openDescription()
            }
        }
    }

    Row {
        id: actions
        anchors { right: parent.right; rightMargin: 16; verticalCenter: title.verticalCenter }
        spacing: 8
        ChannelMutePopWidget {
            visible: bar.member
            channelId: bar.channelId
            communityId: bar.communityId
        }
        PinPopWidget {
            visible: bar.member
            channelId: bar.channelId
            communityId: bar.communityId
        }
        KvlTooltip {
            visible: bar.member
            message: bar.memberListShown ? Tr.homeHideMemberList : Tr.homeExpandMemberList
            direction: KvlTooltip.Down
            AppIconButton3 {
                objectName: "memberListToggle"
                size: ButtonStyle.ButtonSize.Small
                glyph: bar.memberListShown ? 0xF133 : 0xF160
                pressHandler: () => bar.toggleMemberList()
            }
        }
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: bar.colors.line03
    }
}
