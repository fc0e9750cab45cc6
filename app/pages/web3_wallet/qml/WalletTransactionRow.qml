// One row of the transfer history: the direction's disc, the result text, the receiving address and the time;
// a tap hands the row out through `tapped`. `background`, the colour under the list, fills the row: an opaque row
// keeps the software renderer's repaint region simple while the list scrolls.
import QtQuick
import Korvella.Design
import Korvella.L10n

Item {
    id: row
    required property int index
    required property string resultText
    required property string toAddress
    required property string timeText
    required property bool sent
    required property bool alert
    readonly property var colors: Theme.tokens.colors
    property color background: "transparent"
    signal tapped()
    height: 76
    Rectangle {
        anchors.fill: parent
        color: row.background
    }
    Rectangle {
        visible: row.index > 0
        anchors { left: parent.left; leftMargin: 60; right: parent.right; top: parent.top }
        height: 1
        color: row.colors.line04
    }
    Rectangle {
        id: disc
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        width: 32; height: 32; radius: 16
        color: row.sent ? row.colors.primary01 : row.colors.blueQuinary
        KvlIcon {
            anchors.centerIn: parent
            codePoint: 0xF232
            size: 20
            // Received points down, sent the other way round.
            rotation: row.sent ? 270 : 90
            color: row.sent ? row.colors.primary03 : row.colors.bluePrimary
        }
    }
    Column {
        anchors { left: disc.right; leftMargin: 12; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        spacing: 3
        Text {
            text: row.resultText
            font.family: Theme.controls.fontFamily
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: row.alert ? row.colors.redPrimary : row.colors.text01
        }
        Text {
            width: parent.width
            elide: Text.ElideMiddle
            text: Tr.w3ReceivingAddressColon(row.toAddress)
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: row.colors.text03
        }
        Text {
            visible: row.timeText !== ""
            text: row.timeText
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: row.colors.text04
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: row.tapped()
    }
}
