// A user's small live avatar and live name on one line: the author row of search cards.
import QtQuick
import Korvella.Design
import Korvella.Components

Row {
    id: row
    objectName: "linkUserRow"
    required property string userId
    visible: userId !== ""
    spacing: 6
    RealtimeAvatar { userId: row.userId; size: 20; showUserInfoOnTap: false }
    RealtimeNickname {
        anchors.verticalCenter: parent.verticalCenter
        userId: row.userId
        showUserInfoOnTap: false
        colorByRole: false
        font: Qt.font({ family: Theme.controls.fontFamily, pixelSize: 12 })
        color: Theme.tokens.colors.text03
    }
}
