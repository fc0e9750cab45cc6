// Items grouped by letter, "A" to "Z" then "#", with a side bar of all 27 symbols; only symbols with
// items are drawn, and tapping or dragging over one scrolls to its section.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: root
    property var items: []
    // function(item) -> its group letter
    property var keyOf: (item) => "#"
    // Built with {symbol, items}: the view of one group, and its header.
    property Component groupDelegate
    property Component sectionHeader
    property real insets: 0

    readonly property var sections: ListDecisions.sections(items.map(root.keyOf))
    readonly property var drawn: sections.map(s => s.symbol)
    property string activeSymbol: sections.length > 0 ? sections[0].symbol : ""

    ListView {
        id: list
        objectName: "alphabetList"
        anchors.fill: parent
        anchors.margins: root.insets
        anchors.rightMargin: root.insets + 22
        clip: true
        model: root.sections
        delegate: Column {
            id: section
            required property var modelData
            width: list.width
            Loader {
                width: parent.width
                sourceComponent: root.sectionHeader
                property string symbol: section.modelData.symbol
            }
            Loader {
                width: parent.width
                sourceComponent: root.groupDelegate
                property string symbol: section.modelData.symbol
                property var groupItems: section.modelData.items.map(i => root.items[i])
            }
        }
        onContentYChanged: {
            const at = indexAt(0, contentY + 1)
            if (at >= 0 && !bar.dragging) root.activeSymbol = root.sections[at].symbol
        }
    }

    Column {
        id: bar
        objectName: "alphabetBar"
        property bool dragging: drag.active
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 16
        Repeater {
            model: ListDecisions.symbols()
            delegate: Item {
                required property string modelData
                width: 16
                height: 24
                Text {
                    anchors.centerIn: parent
                    visible: root.drawn.indexOf(parent.modelData) >= 0
                    text: parent.modelData
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: root.activeSymbol === parent.modelData ? Theme.controls.schemePrimary
                                                                  : Theme.tokens.colors.text03
                }
            }
        }
        function jump(y) {
            const symbol = ListDecisions.symbols()[Math.max(0, Math.min(26, Math.floor(y / 24)))]
            const at = root.drawn.indexOf(symbol)
            if (at < 0) return
            root.activeSymbol = symbol
            list.positionViewAtIndex(at, ListView.Beginning)
        }
        DragHandler { id: drag; target: null; onCentroidChanged: if (active) bar.jump(centroid.position.y) }
        TapHandler { onTapped: (point) => bar.jump(point.position.y) }
    }

    Rectangle {
        objectName: "alphabetOverlay"
        visible: drag.active
        anchors.centerIn: parent
        width: 64
        height: 64
        radius: 12
        color: Theme.tokens.colors.fill04
        Text { anchors.centerIn: parent; text: root.activeSymbol; font.pixelSize: 28; color: Theme.tokens.colors.text01 }
    }
}
