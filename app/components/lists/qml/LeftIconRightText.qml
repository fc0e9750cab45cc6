// A bordered row of an icon and a text that acts as one button.
import QtQuick
import Korvella.Design

Item {
    id: root
    property int icon: 0
    property string text: ""
    property real fontSize: 16
    property bool showBorder: true
    property var onTap: null
    implicitWidth: run.implicitWidth + 32
    implicitHeight: run.implicitHeight + 24

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: "transparent"
        border.width: root.showBorder ? 0.5 : 0
        border.color: Theme.tokens.colors.border02
    }
    Row {
        id: run
        anchors.centerIn: parent
        spacing: 4
        KvlIcon { codePoint: root.icon; size: 24; color: Theme.tokens.colors.icon01 }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font.pixelSize: root.fontSize
            color: Theme.tokens.colors.text01
        }
    }
    TapHandler { onTapped: if (typeof root.onTap === "function") root.onTap() }
}
