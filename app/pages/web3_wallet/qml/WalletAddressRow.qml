// One chain address of a wallet: the chain's badge, its name (with the address type on Bitcoin) and the
// shortened address; `actions` adds the copy and receive buttons.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: row
    required property var modelData
    required property int index
    property bool actions: false
    signal copyRequested()
    signal receiveRequested()
    signal tapped()
    readonly property var colors: Theme.tokens.colors
    objectName: "addressRow_" + index
    width: parent ? parent.width : 320
    height: 64

    Rectangle {
        visible: row.index > 0
        anchors { left: parent.left; leftMargin: 60; right: parent.right; top: parent.top }
        height: 1
        color: row.colors.line04
    }
    Rectangle {
        id: badge
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        width: 32; height: 32; radius: 16
        color: row.colors.bluePrimary
        Text {
            anchors.centerIn: parent
            text: row.modelData.name.substring(0, 1)
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            font.weight: Font.Bold
            color: "#FFFFFF"
        }
    }
    Column {
        anchors { left: badge.right; leftMargin: 12; right: buttons.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 4
        Row {
            spacing: 6
            Text {
                text: row.modelData.name
                font.family: Theme.controls.fontFamily
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: row.colors.text01
            }
            Rectangle {
                visible: row.modelData.bitcoin
                anchors.verticalCenter: parent.verticalCenter
                width: tag.implicitWidth + 8; height: 18; radius: 4
                color: row.colors.background01
                Text {
                    id: tag
                    anchors.centerIn: parent
                    text: row.modelData.type.indexOf("SegWit") >= 0 || row.modelData.address.startsWith("bc1") ? "SegWit" : "Legacy"
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 11
                    color: row.colors.text07
                }
            }
        }
        Text {
            objectName: "addressText"
            text: row.modelData.shortAddress
            font.family: Theme.controls.fontFamily
            font.pixelSize: 13
            color: row.colors.text07
        }
    }
    Row {
        id: buttons
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 4
        AppIconButton {
            objectName: "copyAddress"
            visible: row.actions
            glyph: 0xF1EC
            iconSize: 18
            tapHandler: function() { row.copyRequested() }
        }
        AppIconButton {
            objectName: "receiveAddress"
            visible: row.actions
            glyph: 0xF1A2
            iconSize: 18
            tapHandler: function() { row.receiveRequested() }
        }
        KvlIcon {
            visible: !row.actions
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF1DC
            size: 16
            color: row.colors.icon03
        }
    }
    TapHandler { enabled: !row.actions; onTapped: row.tapped() }
}
