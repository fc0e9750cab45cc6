// One authorised application: its icon, its name and, on the phone, a chevron.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: row
    required property string appId
    required property string name
    required property string icon
    property bool desktop: true
    property bool last: false
    signal clicked()
    objectName: "authApp_" + appId
    height: desktop ? 50 : 48

    Rectangle {
        anchors.fill: parent
        radius: row.desktop ? 8 : 0
        color: area.pressed ? Theme.tokens.colors.fill03 : area.containsMouse ? Theme.tokens.colors.fill02
                                                                                : "transparent"
    }
    AppIconTile {
        id: tile
        x: row.desktop ? 8 : 12
        anchors.verticalCenter: parent.verticalCenter
        width: 32; height: 32
        source: row.icon
        name: row.name
    }
    Text {
        objectName: "authAppName"
        anchors { left: tile.right; leftMargin: 8; right: chevron.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        text: row.name
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: Theme.controls.fontFamily
        font.pixelSize: 15
        color: Theme.tokens.colors.text01
    }
    KvlIcon {
        id: chevron
        anchors { right: parent.right; rightMargin: row.desktop ? 0 : 12; verticalCenter: parent.verticalCenter }
        visible: !row.desktop
        width: row.desktop ? 0 : 20
        height: 20
        codePoint: 0xF1DC
        size: 20
        color: Theme.tokens.colors.icon03
    }
    Rectangle {
        visible: !row.desktop && !row.last
        anchors { left: tile.left; right: parent.right; bottom: parent.bottom }
        height: 0.5
        color: Theme.tokens.colors.border01
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: row.clicked()
    }
}
