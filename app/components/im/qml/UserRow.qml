// Avatar, name and time above the first message of a run.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Im

Row {
    id: root
    required property imMessage message
    property string communityId
    leftPadding: 24
    rightPadding: 16
    spacing: 0
    height: 48

    RealtimeAvatar {
        objectName: "authorAvatar"
        userId: root.message.author
        size: 40
        showUserInfoOnTap: true
    }
    Item { width: 6; height: 1 }
    RealtimeNickname {
        objectName: "authorName"
        y: 2
        userId: root.message.author
        communityId: root.communityId
        channelId: root.message.channelId
        showUserInfoOnTap: false
        userName: ImRows.namesVersion >= 0 ? ImRows.userName(root.message.author) : ""
        font: Qt.font({ family: Theme.controls.fontFamily, pixelSize: 14, weight: Font.Medium })
    }
    Item { width: 8; height: 1 }
    Text {
        objectName: "time"
        y: 4
        text: ImRows.humanTime(root.message)
        font.family: Theme.controls.fontFamily
        font.pixelSize: 12
        color: Theme.tokens.colors.text04
    }
}
