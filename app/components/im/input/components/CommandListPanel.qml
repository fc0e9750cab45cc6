// The "/" panel above the composer: section headers per bot and command rows
// (name, description, the bot's name); the keyboard-selected row is lit. The
// field keeps the keyboard; the composer hands it Up, Down and Enter first.
import QtQuick
import QtQuick.Controls.Basic as Basic
import Korvella.Design
import Korvella.Im.Input

KvlShadowBox {
    id: panel
    objectName: "commandListPanel"
    required property CommandListModel model
    readonly property bool open: model.active && model.count > 0
    signal rowPressed()

    visible: open
    height: model.panelHeight
    radius: 8
    clip: true
    color: Theme.tokens.colors.schemesSurfaceContainerLowest
    border.width: 1
    border.color: Theme.tokens.colors.line03

    // Presses on the panel stay here: rows under it must not take them too.
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true }

    ListView {
        id: list
        objectName: "commandList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: panel.model
        currentIndex: panel.model.selectedIndex
        highlightFollowsCurrentItem: false
        onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)
        Basic.ScrollBar.vertical: KvlScrollBar {}

        delegate: Item {
            id: row
            required property int index
            required property bool header
            required property string name
            required property string description
            required property string botName
            objectName: (header ? "commandHeader_" : "commandRow_") + index
            width: ListView.view.width
            height: header ? panel.model.headerHeight : panel.model.rowHeight

            Rectangle {
                anchors.fill: parent
                anchors.margins: 4
                radius: 6
                visible: !row.header
                color: row.index === panel.model.selectedIndex ? Theme.tokens.colors.fill01
                       : rowHover.hovered ? Theme.tokens.colors.fill02 : "transparent"
            }
            Text {
                visible: row.header
                anchors.verticalCenter: parent.verticalCenter
                x: 16
                width: parent.width - 32
                text: row.name
                elide: Text.ElideRight
                font { family: Theme.controls.fontFamily; pixelSize: 13; weight: Font.DemiBold }
                color: Theme.tokens.colors.text02
            }
            Column {
                visible: !row.header
                anchors.verticalCenter: parent.verticalCenter
                x: 16
                width: parent.width - botLabel.width - 40
                spacing: 4
                Text {
                    objectName: "commandName"
                    width: parent.width
                    text: "/" + row.name
                    elide: Text.ElideRight
                    font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
                    color: Theme.tokens.colors.text01
                }
                Text {
                    width: parent.width
                    text: row.description
                    elide: Text.ElideRight
                    opacity: 0.6
                    font { family: Theme.controls.fontFamily; pixelSize: 12 }
                    color: Theme.tokens.colors.text01
                }
            }
            Text {
                id: botLabel
                objectName: "commandBotName"
                visible: !row.header
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: row.botName
                font { family: Theme.controls.fontFamily; pixelSize: 12 }
                color: Theme.tokens.colors.text03
            }
            HoverHandler { id: rowHover; enabled: !row.header }
            TapHandler {
                enabled: !row.header
                onPressedChanged: if (pressed) panel.rowPressed()
                onTapped: panel.model.pick(row.index)
            }
        }
    }

    // The bot of the rows at the top edge keeps its header there while they scroll under it.
    Rectangle {
        objectName: "commandPinnedHeader"
        readonly property int row: panel.model.count >= 0 && !panel.model.searching
                                   ? panel.model.pinnedHeaderRow(list.contentY - list.originY) : -1
        // Read again whenever the rows change, even when the row number stays.
        readonly property string name: row >= 0 && panel.model.count > row
                                       ? panel.model.data(panel.model.index(row, 0), Qt.UserRole + 2) : ""
        visible: row >= 0
        // Inside the frame's outline.
        x: 1
        y: 1
        width: list.width - 2
        height: panel.model.headerHeight - 1
        color: panel.color
        radius: panel.radius
        Text {
            anchors.verticalCenter: parent.verticalCenter
            x: 15
            width: parent.width - 32
            text: parent.name
            elide: Text.ElideRight
            font { family: Theme.controls.fontFamily; pixelSize: 13; weight: Font.DemiBold }
            color: Theme.tokens.colors.text02
        }
    }
}
