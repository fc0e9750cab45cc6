// One row of the friends and blocked panes: avatar, live name and user name, the trailing control; a hoverable
// desktop row with the user's right-click menu.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.WebPc.Components
import Korvella.Home.MemberList

Rectangle {
    id: row
    required property string userId
    required property string name
    required property string username
    required property string avatar
    property Component trailing: null
    property var tapAction: null
    property bool lastRow: false
    objectName: "friendRow_" + userId
    implicitHeight: 60
    color: hover.hovered ? Theme.tokens.colors.fill02 : "transparent"
    radius: 6

    HoverHandler { id: hover }
    TapHandler { enabled: row.tapAction !== null; onTapped: row.tapAction() }

    ListRowAvatar { id: avatar; x: 12; anchors.verticalCenter: parent.verticalCenter; url: row.avatar; size: 36; color: Theme.tokens.colors.fill02 }
    Column {
        anchors { left: avatar.right; leftMargin: 12; right: end.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
        Text {
            objectName: "friendRowName"
            width: parent.width
            elide: Text.ElideRight
            text: row.name
            font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
            color: Theme.tokens.colors.text01
        }
        Text {
            width: parent.width
            elide: Text.ElideRight
            text: row.username
            font { family: Theme.controls.fontFamily; pixelSize: 12 }
            color: Theme.tokens.colors.text07
        }
    }
    Loader {
        id: end
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        sourceComponent: row.trailing
    }
    // The person's own right-click menu, as on their name anywhere else; left presses pass through to the row.
    // It is made on the first right click, so that a long list builds none; from then on it takes the clicks.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onPressed: (mouse) => {
            menu.active = true
            menu.item.openAt(mouse.x, mouse.y)
        }
    }
    Loader {
        id: menu
        anchors.fill: parent
        active: false
        sourceComponent: UserContextMenu {
            objectName: "friendRowMenu"
            implicitWidth: 0
            implicitHeight: 0
            userId: row.userId
        }
    }
    Rectangle {
        visible: !row.lastRow
        anchors { bottom: parent.bottom; left: parent.left; leftMargin: 60; right: parent.right }
        height: 0.5
        color: Theme.tokens.colors.line03
    }
}
