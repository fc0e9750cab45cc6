// The channel's shortcut commands over the composer in a phone's browser: a plain row of pills that
// scrolls by touch, without arrows.
import QtQuick
import Korvella.Design
import Korvella.Im.Input

Item {
    id: row
    objectName: "botCommandRow"
    required property BotCommandRowModel model
    implicitHeight: 44

    ListView {
        id: list
        objectName: "botCommandList"
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: 4
        orientation: ListView.Horizontal
        spacing: 8
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: row.model
        delegate: Rectangle {
            id: pill
            required property int index
            required property string name
            required property string icon
            objectName: "botCommand_" + index
            width: Math.min(160, body.implicitWidth + 16)
            height: 32
            radius: 24
            color: "transparent"
            border.width: 0.5
            border.color: Theme.tokens.colors.line03
            Row {
                id: body
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Rectangle {
                    width: 20
                    height: 20
                    radius: 10
                    color: Theme.tokens.colors.fill02
                    Image { anchors.fill: parent; source: pill.icon; visible: pill.icon !== "" }
                }
                Text {
                    width: Math.min(implicitWidth, 160 - 16 - 24)
                    anchors.verticalCenter: parent.verticalCenter
                    text: pill.name
                    elide: Text.ElideRight
                    lineHeight: 1
                    font { family: Theme.controls.fontFamily; pixelSize: 14 }
                    color: Theme.tokens.colors.text02
                }
            }
            // An item, not a handler: a press that a menu over the row took never reaches it.
            MouseArea { anchors.fill: parent; onClicked: row.model.open(pill.index) }
        }
    }
}
