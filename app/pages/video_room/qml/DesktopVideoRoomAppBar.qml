// The strip along the top of a desktop call: the conversation's icon (the channel's, the other person's avatar, the
// group's picture) and name and, for a direct-message or group call, "Invite Friends", the member panel's toggle
// (a group call's half-screen) and the pinned messages; no action while the window is full screen. It fades with
// the call's controls.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.VideoRoom

Item {
    id: bar
    objectName: "desktopVideoRoomAppBar"
    property string channelId
    property string title
    property bool channelScene: true
    property bool hudVisible: true
    property bool memberToggleShown: false
    property bool memberPanelExpanded: false
    property bool windowFullScreen: false
    // The call's controls model: its conversation record decides the invite and pin actions.
    property QtObject conversation: null
    readonly property bool conversationActions: conversation !== null && conversation.conversationCall && !windowFullScreen
    signal memberPanelToggled()
    height: 56
    opacity: hudVisible ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0, 0, 1, 1, 1] } }
    // The bar's children read its theme: a lookup of their own would make a theme object for each.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: bar.Theme.tokens.colors.background05 }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    Row {
        x: 24
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        // The voice channel's glyph as the channel icon draws it for a channel not in the call (this bar's
        // never animates), painted: the shared icon builds a hidden animation and three text items.
        Item {
            objectName: "appBarChannelIcon"
            visible: bar.channelScene
            width: 20
            height: 20
            anchors.verticalCenter: parent.verticalCenter
            KvlGlyph {
                anchors.centerIn: parent
                codePoint: Identity.channelGlyph(1, Identity.isNotice(1, 0), Identity.channelIsPrivate(bar.channelId))
                size: 20
                color: bar.Theme.tokens.colors.icon01
            }
        }
        // A one-to-one call: the other person's avatar. Only what shows is made: a channel call's first frame
        // builds no hidden avatar or action.
        Loader {
            active: bar.conversation !== null && bar.conversation.recipientId !== ""
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: RealtimeAvatar {
                objectName: "appBarAvatar"
                userId: bar.conversation ? bar.conversation.recipientId : ""
                size: 24
                showUserInfoOnTap: false
            }
        }
        // A group call: the group's picture or its members' mosaic, from the chat module the call screens do not
        // build on. Its source is set when it first turns active: a channel call's bar makes none of its bindings.
        Loader {
            objectName: "appBarGroupIcon"
            active: bar.conversation !== null && bar.conversation.groupCall
            anchors.verticalCenter: parent.verticalCenter
            function follow() {
                if (active && source.toString() === "")
                    setSource("qrc:/qt-project.org/imports/Korvella/Chat/Components/GroupChatIcon.qml",
                              { icon: Qt.binding(() => bar.conversation ? bar.conversation.groupIcon : ""),
                                avatarMembers: Qt.binding(() => bar.conversation ? bar.conversation.groupAvatarMembers : []),
                                size: 24 })
            }
            Component.onCompleted: follow()
            onActiveChanged: follow()
        }
        // Painted from the shared shaped line: a Text item lays out and builds its glyph node at every call.
        KvlRowText {
            objectName: "appBarTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: bar.title
            elide: false
            pixelSize: 16
            weight: Font.DemiBold
            color: bar.Theme.tokens.colors.text01
        }
    }
    Row {
        objectName: "appBarActions"
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        spacing: 4
        Loader {
            active: bar.conversationActions
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: KvlTooltip {
                message: Tr.callInviteFriends
                AppIconButton3 {
                    objectName: "appBarInvite"
                    size: ButtonStyle.ButtonSize.Small
                    variant: ButtonStyle.IconButtonVariant.Standard
                    glyph: 0xF23F
                    pressHandler: () => bar.conversation.inviteFriends()
                }
            }
        }
        Loader {
            active: bar.memberToggleShown
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: KvlTooltip {
                message: bar.memberPanelExpanded ? Tr.homeHideMemberList : Tr.homeExpandMemberList
                AppIconButton3 {
                    objectName: "appBarMemberToggle"
                    size: ButtonStyle.ButtonSize.Small
                    variant: ButtonStyle.IconButtonVariant.Standard
                    glyph: bar.memberPanelExpanded ? 0xF133 : 0xF160
                    pressHandler: () => bar.memberPanelToggled()
                }
            }
        }
        // The conversation's pinned messages, from the chat module, which the call screens do not build on.
        Loader {
            objectName: "appBarPin"
            active: bar.conversationActions
            anchors.verticalCenter: parent.verticalCenter
            function follow() {
                if (active && source.toString() === "")
                    setSource("qrc:/qt-project.org/imports/Korvella/Im/PinPopWidget.qml",
                              { channelId: Qt.binding(() => bar.channelId), communityId: "" })
            }
            Component.onCompleted: follow()
            onActiveChanged: follow()
        }
    }
}
