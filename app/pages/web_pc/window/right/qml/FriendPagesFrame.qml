// "/friend" on the desktop until the friends pages land: a plain tab frame around the add-friend page.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.WebPc.Right

Rectangle {
    objectName: "friendPagesFrame"
    color: Theme.tokens.colors.background03
    Row {
        id: tabs
        x: 24
        height: 48
        spacing: 24
        Text {
            objectName: "friendTabAdd"
            anchors.verticalCenter: parent.verticalCenter
            text: Tr.webPcAddFriend
            font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
            color: Theme.tokens.colors.primary02
        }
    }
    Rectangle { anchors.top: tabs.bottom; width: parent.width; height: 0.5; color: Theme.tokens.colors.line01 }
    AddFriendsWidget { anchors { top: tabs.bottom; topMargin: 1; left: parent.left; right: parent.right; bottom: parent.bottom } }
}
