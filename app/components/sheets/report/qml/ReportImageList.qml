// The evidence images in a row of 76 tiles: each removable and movable one place left or right, then the add
// tile while there is room.
import QtQuick
import Korvella.Design

Flickable {
    id: list
    required property QtObject form
    signal addRequested()
    height: 76
    contentWidth: row.implicitWidth
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    Row {
        id: row
        spacing: 8
        Repeater {
            model: list.form.images
            delegate: Rectangle {
                id: tile
                required property string modelData
                required property int index
                objectName: "reportImage_" + index
                width: 76; height: 76
                radius: 8
                color: Theme.tokens.colors.fill02
                clip: true
                Image {
                    anchors.fill: parent
                    source: "file://" + tile.modelData
                    fillMode: Image.PreserveAspectCrop
                    sourceSize.width: 152
                    asynchronous: true
                }
                HoverHandler { id: hover }
                Row {
                    visible: hover.hovered
                    anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: 4 }
                    spacing: 4
                    ReportTileButton { visible: tile.index > 0; label: "\u2039"; onTapped: list.form.moveImage(tile.index, tile.index - 1) }
                    ReportTileButton { visible: tile.index < list.form.images.length - 1; label: "\u203A"; onTapped: list.form.moveImage(tile.index, tile.index + 1) }
                }
                ReportTileButton {
                    objectName: "reportImageRemove_" + tile.index
                    anchors { top: parent.top; right: parent.right; margins: 4 }
                    label: "\u00D7"
                    onTapped: list.form.removeImage(tile.index)
                }
            }
        }
        Rectangle {
            objectName: "reportImageAdd"
            visible: list.form.canAddImages
            width: 76; height: 76
            radius: 8
            color: Theme.tokens.colors.fill02
            border.color: Theme.tokens.colors.border01
            Text { anchors.centerIn: parent; text: "+"; font.pixelSize: 28; color: Theme.tokens.colors.text03 }
            TapHandler { onTapped: list.addRequested() }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
