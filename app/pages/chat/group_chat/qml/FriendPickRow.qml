// One person of a member picker: live avatar, live name over the user name, and a trailing tick, or a custom
// trailing view. A locked row (a present member) is ticked, dimmed and takes no taps.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: row
    required property string userId
    required property string username
    required property bool selected
    required property bool locked
    property real bottomGap: 0
    property real avatarSize: 40
    property real dividerIndent: 0
    property bool showDivider: false
    property bool hideUsername: false
    property Component trailing: null
    signal toggled(string userId)
    readonly property var colors: Theme.tokens.colors

    objectName: "pickRow_" + userId
    height: 56 + bottomGap

    // Made only under the pointer: lists create many rows.
    Loader {
        active: hover.hovered && !row.locked
        sourceComponent: Rectangle { width: row.width; height: 56; color: row.colors.stateLayersOnSurfaceOpacity08 }
    }
    HoverHandler { id: hover; enabled: !row.locked; cursorShape: Qt.PointingHandCursor }
    TapHandler { enabled: !row.locked && row.trailing === null; onTapped: row.toggled(row.userId) }
    Rectangle {
        visible: row.showDivider
        x: row.dividerIndent
        width: parent.width - row.dividerIndent - 16
        height: 1
        color: row.colors.line03
    }
    Item { id: line; width: parent.width; height: 56 }
    RealtimeAvatar {
        id: avatar
        x: 16
        anchors.verticalCenter: line.verticalCenter
        userId: row.userId
        size: row.avatarSize
        showUserInfoOnTap: false
    }
    Column {
        anchors.left: avatar.right
        anchors.leftMargin: 12
        anchors.right: tail.left
        anchors.rightMargin: 12
        anchors.verticalCenter: line.verticalCenter
        RealtimeNickname {
            width: parent.width
            userId: row.userId
            showUserInfoOnTap: false
            colorByRole: false
            font: Qt.font({ family: Theme.controls.fontFamily, pixelSize: 14, weight: Font.DemiBold })
            color: row.colors.text01
        }
        RealtimeUsername {
            objectName: "pickUsername"
            visible: !row.hideUsername
            width: parent.width
            userId: row.userId
            username: row.username
            font.pixelSize: 12
            color: row.colors.text04
        }
    }
    Item {
        id: tail
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: line.verticalCenter
        width: custom.item ? custom.item.implicitWidth : box.implicitWidth
        height: custom.item ? custom.item.implicitHeight : box.implicitHeight
        AppCheckbox {
            id: box
            objectName: "pickTick"
            visible: row.trailing === null
            anchors.centerIn: parent
            opacity: row.locked ? 0.4 : 1
            value: row.selected || row.locked
            changeHandler: row.locked ? null : function() { row.toggled(row.userId) }
        }
        Loader { id: custom; anchors.centerIn: parent; sourceComponent: row.trailing }
    }
}
