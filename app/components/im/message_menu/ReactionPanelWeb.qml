// The desktop reaction picker: the built-in emoji in a grid; a click hands the name back.
import QtQuick
import Korvella.Design
import Korvella.Im

Rectangle {
    id: root
    objectName: "reactionPanelWeb"
    signal selected(string name)
    readonly property var names: MessageMenuActions.emojiNames()
    implicitWidth: grid.implicitWidth + 16
    implicitHeight: Math.min(grid.implicitHeight + 16, 280)
    color: "transparent"
    Flickable {
        anchors.fill: parent
        anchors.margins: 8
        contentHeight: grid.implicitHeight
        clip: true
        Grid {
            id: grid
            columns: 10
            spacing: 4
            Repeater {
                model: root.names
                Rectangle {
                    required property string modelData
                    objectName: "pick_" + modelData
                    width: 36
                    height: 36
                    radius: 6
                    color: hover.hovered ? Theme.tokens.colors.fill01 : "transparent"
                    Image {
                        anchors.centerIn: parent
                        width: 28
                        height: 28
                        sourceSize: Qt.size(56, 56)
                        source: ImRows.emojiUrl(parent.modelData)
                    }
                    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
                    TapHandler { onTapped: root.selected(parent.modelData) }
                }
            }
        }
    }
}
