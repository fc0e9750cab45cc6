// The phone call's invite strip while the caller is alone: it folds away once a second person is in.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.VideoRoom

Item {
    id: bar
    property int participantCount: 0
    property bool groupConversation: false
    property string label
    signal tapped()
    readonly property bool shown: participantCount < 2
    height: shown ? 56 : 0
    opacity: shown ? 1 : 0
    clip: true
    Behavior on height { NumberAnimation { duration: 300; easing.type: Easing.OutQuad } }
    Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutQuad } }
    Rectangle {
        anchors { fill: parent; leftMargin: 16; rightMargin: 16 }
        radius: 12
        color: Theme.tokens.colors.fill04
        KvlIcon { x: 16; anchors.verticalCenter: parent.verticalCenter; codePoint: 0xF16C; size: 20 }
        Text {
            x: 48
            anchors.verticalCenter: parent.verticalCenter
            text: bar.label !== "" ? bar.label : bar.groupConversation ? Tr.callInviteMembersToGroupCall : Tr.callAddPeopleToVoiceChat
            color: Theme.tokens.colors.icon01
            font.pixelSize: 15
        }
        KvlIcon {
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            codePoint: 0xF1DC
            size: 16
        }
        TapHandler { onTapped: bar.tapped() }
    }
}
