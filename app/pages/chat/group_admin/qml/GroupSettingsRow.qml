// One row of the group settings: a title, an optional value or badge on the right, and a forward arrow; red
// rows carry no arrow.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: row
    property string title
    property string value: ""
    property string badge: ""
    property bool danger: false
    property bool chevron: !danger
    signal tapped()
    readonly property var colors: Theme.tokens.colors
    width: parent ? parent.width : 0
    implicitHeight: 52

    Rectangle {
        anchors.fill: parent
        color: hover.hovered ? row.colors.fill02 : "transparent"
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: row.tapped() }
    Text {
        id: label
        objectName: "rowTitle"
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        width: Math.min(implicitWidth, row.width - 32 - trailing.width)
        text: row.title
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        font.weight: row.value !== "" ? 600 : 400
        color: row.danger ? row.colors.redPrimary : row.colors.text01
    }
    Row {
        id: trailing
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 4
        Text {
            objectName: "rowValue"
            visible: row.value !== ""
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, row.width * 0.5)
            horizontalAlignment: Text.AlignRight
            text: row.value
            elide: Text.ElideRight
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: row.colors.text04
        }
        Rectangle {
            objectName: "rowBadge"
            visible: row.badge !== ""
            anchors.verticalCenter: parent.verticalCenter
            height: 16
            width: Math.max(16, badgeText.implicitWidth + 8)
            radius: 8
            color: row.colors.redPrimary
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: row.badge
                font.family: Theme.controls.fontFamily
                font.pixelSize: 11
                color: "white"
            }
        }
        KvlIcon {
            visible: row.chevron
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF1DC
            size: 16
            color: row.colors.icon03
        }
    }
}
