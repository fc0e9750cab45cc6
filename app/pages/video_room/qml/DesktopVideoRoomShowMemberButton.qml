// The pill under a big card that shows or hides the strip of members; it fades with the call's controls.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.VideoRoom

KvlTooltip {
    id: tip
    property bool membersShown: true
    property bool hudVisible: true
    objectName: "showMemberButton"
    message: membersShown ? Tr.callHideMembers : Tr.callShowMembers
    direction: KvlTooltip.Up
    cursorShape: Qt.PointingHandCursor
    opacity: hudVisible ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0, 0, 1, 1, 1] } }
    Rectangle {
        width: 56
        height: 32
        radius: 16
        color: Theme.tokens.colors.fill04
        Row {
            anchors.centerIn: parent
            spacing: 2
            KvlIcon { codePoint: 0xF2CC; size: 18 }
            KvlIcon { codePoint: tip.membersShown ? 0xF2D8 : 0xF2DC; size: 14 }
        }
        TapHandler { onTapped: VideoRoomCommands.toggleShowMembers() }
    }
}
