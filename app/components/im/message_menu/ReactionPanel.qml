// The quick emoji grid under the touch message menu: one row of five and the expand button, or the whole set.
import QtQuick
import Korvella.Design
import Korvella.Im

Item {
    id: root
    objectName: "reactionPanel"
    signal selected(string name)
    signal expandChanged(bool expanded)
    property bool expanded: false
    readonly property var rows: MessageMenuActions.reactionPanelRows()
    implicitHeight: expanded ? 148 : 44
    clip: true
    function toggleExpanded() {
        const next = !expanded
        expandChanged(next)
        expanded = next
    }

    ListView {
        anchors.fill: parent
        interactive: root.expanded
        spacing: 12
        model: root.expanded ? root.rows : root.rows.slice(0, 1)
        delegate: Row {
            required property var modelData
            width: ListView.view.width
            spacing: 8
            Repeater {
                model: 6
                Item {
                    required property int index
                    readonly property string name: index < modelData.length ? modelData[index] : ""
                    objectName: name === "" ? "" : "panel_" + name
                    width: (root.width - 40) / 6
                    height: 28
                    Image {
                        visible: parent.name !== "" && parent.name !== "_end"
                        anchors.centerIn: parent
                        width: 28; height: 28
                        sourceSize: Qt.size(56, 56)
                        source: visible ? ImRows.emojiUrl(parent.name) : ""
                        TapHandler { onTapped: { const name = parent.parent.name; root.selected(name); root.expandChanged(false) } }
                    }
                    AppIconButton {
                        objectName: "panelExpand"
                        visible: parent.name === "_end"
                        anchors.centerIn: parent
                        width: 28; height: 28
                        glyph: root.expanded ? 0xF25D : 0xF28F
                        // Outside the cell's own handler: the flip rebuilds the rows, this cell among them.
                        tapHandler: () => Qt.callLater(root.toggleExpanded)
                    }
                }
            }
        }
    }
}
