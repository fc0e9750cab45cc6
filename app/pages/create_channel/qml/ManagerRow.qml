// One row of the channels manager: a category header (name and "Edit", or a drag handle in category mode),
// or a channel of a group with its icon, name and a chevron (a drag handle while editing).
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: row
    property string channelId: ""
    property string name: ""
    property int type: 0
    property real flags: 0
    property bool header: false
    property bool draggable: false
    property bool groupTop: false
    property bool groupBottom: false
    property bool editing: false
    property bool dragging: false
    signal opened()
    readonly property var colors: Theme.tokens.colors

    implicitHeight: header ? (editing && draggable ? 56 : 44) : 52

    Rectangle {
        // The group's card: rounded only at its ends.
        visible: !row.header
        x: 16
        width: row.width - 32
        height: row.height
        color: row.dragging ? row.colors.fill01 : row.colors.background03
        radius: row.groupTop || row.groupBottom ? 10 : 0
        // Square the corners of the end that is not the group's.
        Rectangle {
            visible: row.groupTop !== row.groupBottom
            width: parent.width
            height: parent.height / 2
            y: row.groupTop ? parent.height / 2 : 0
            color: parent.color
        }
        Rectangle {
            visible: !row.groupBottom
            anchors { left: parent.left; leftMargin: 52; right: parent.right; bottom: parent.bottom }
            height: 0.5
            color: row.colors.line03
        }
    }
    Rectangle {
        visible: row.header && row.draggable
        x: 16
        width: row.width - 32
        height: row.height - 8
        y: 4
        radius: 10
        color: row.dragging ? row.colors.fill01 : row.colors.background03
    }
    ChannelIcon {
        visible: !row.header
        x: 32
        anchors.verticalCenter: parent.verticalCenter
        channelId: row.channelId
        type: row.type
        flags: row.flags
        size: 20
        color: row.colors.icon02
    }
    Text {
        objectName: "managerRowName"
        x: row.header ? (row.draggable ? 32 : 20) : 64
        anchors { verticalCenter: parent.verticalCenter; verticalCenterOffset: row.header && !row.draggable ? 4 : 0 }
        width: row.width - x - 96
        elide: Text.ElideRight
        text: row.name
        textFormat: Text.PlainText
        font { family: Theme.controls.fontFamily; pixelSize: row.header ? 13 : 16; weight: row.header ? Font.DemiBold : Font.Normal }
        color: row.header ? row.colors.text03 : row.colors.text01
    }
    AppLinkButton {
        objectName: "categoryEdit"
        visible: row.header && !row.editing
        anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter; verticalCenterOffset: 4 }
        label: Tr.cmgEdit
        pressHandler: () => row.opened()
    }
    KvlIcon {
        visible: !row.header && !row.editing
        anchors { right: parent.right; rightMargin: 32; verticalCenter: parent.verticalCenter }
        codePoint: 0xF1DC
        size: 16
        color: row.colors.icon03
    }
    KvlIcon {
        objectName: "dragHandle"
        visible: row.editing && row.draggable
        anchors { right: parent.right; rightMargin: 32; verticalCenter: parent.verticalCenter }
        codePoint: 0xF27E
        size: 18
        color: row.colors.icon03
    }
    TapHandler {
        enabled: !row.editing && !row.header
        onTapped: row.opened()
    }
}
